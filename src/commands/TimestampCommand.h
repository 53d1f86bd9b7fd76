// The command through which a text's time marks change: a new mark with its
// character, a mark's time, adding and removing a mark, and the marks
// following text inserted into or removed from the text. The mark character
// itself is text: a new mark inserts it by a nested text insertion, and the
// removal of a mark leaves it to the text removal that issued it.
#pragma once

#include <memory>
#include <vector>

#include "commands/Command.h"
#include "data/Range.h"
#include "data/Text.h"
#include "data/Timestamp.h"

class TimestampCommand : public Command {
public:
    TimestampCommand(int kind, std::shared_ptr<Text> text, int position, const Timestamp& timestamp,
                     const Range& range);

    Ptr execute() override;

private:
    Ptr shiftOnRemove();
    void notifyMarkChanged();
    void notifyMarkChanged(int at);

    Timestamp timestamp;
    std::shared_ptr<Text> text;
    int position;
    int kind;
    // ADJUST_INSERT and ADJUST_REMOVE: the text inserted or removed.
    Range range;
    // ADJUST_INSERT undoing a removal: the marks the removed text held, put
    // back all at once.
    std::vector<TimestampMark> marksBack;
};
