// The command through which a document's style runs change: adding or
// removing a style flag over a range, and the runs following a text insertion
// or removal. Undo puts back exactly the runs that were there: a command saves
// the runs of the range it changes into its inverse, which restores them after
// its own change.
#pragma once

#include <memory>

#include "commands/Command.h"
#include "data/Range.h"
#include "data/StyleMap.h"

class StylingCommand : public Command {
public:
    StylingCommand(int kind, std::shared_ptr<Document> document, const Range& range, int style);

    Ptr createInverse() const;
    Ptr execute() override;
    // The runs to put back after this command's own change, cut to range.
    void setRestoreData(const StyleMap& styles, const Range& range);

private:
    // Clears every flag over restoreRange and puts the saved runs back.
    void restoreRuns();
    void saveInto(Command& inverse) const;

    std::shared_ptr<Document> document;
    Range range;
    // A flag of StyleMap; 0 (no style) only in the inverse of a removal.
    int style;
    int kind;
    StyleMap savedStyles;
    bool restore = false;
    Range restoreRange;
};
