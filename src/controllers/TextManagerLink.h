// What the group view's controllers need of the text manager: its selection,
// the two selection mode bits they switch, and its SELECT_TEXT announcement.
// The text manager's own folder adapts the panel to it, so the views reach the
// panel without depending on it.
#pragma once

#include "components/ManagerSignals.h"

#include <list>
#include <memory>

class Text;

class TextManagerLink {
public:
    // The text manager's mode bits this link switches.
    static constexpr int noSelection = 1;
    static constexpr int multipleSelection = 4;

    virtual ~TextManagerLink() = default;

    // In the order they were selected; entries of deleted texts may remain.
    virtual std::list<std::weak_ptr<Text>> getSelectedTexts() const = 0;
    // Announces SELECT_TEXT only when the selection changes.
    virtual void setSelectedTexts(const std::list<std::weak_ptr<Text>>& texts) = 0;
    virtual void setStateFlags(int mask) = 0;
    virtual void clearStateFlags(int mask) = 0;
    // Where SELECT_TEXT is announced.
    virtual TextManagerActionObserveable& getTextManagerActions() = 0;
};
