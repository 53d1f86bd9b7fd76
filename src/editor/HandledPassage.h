// Input: the passage the mouse and keys work on, with its drag handles.
#pragma once

#include "commands/EditorCommand.h"
#include "data/Passage.h"
#include "editor/text/Block.h"

#include <wx/gdicmn.h>

#include <memory>

// The passage the user works on and its two drag handles.
class HandledPassage : public PassageHandlerTarget {
public:
    static constexpr int NO_DRAG = 0;
    static constexpr int DRAG_START = 1;
    static constexpr int DRAG_END = 2;

    void reset();
    void setPassage(std::weak_ptr<Passage> value) override;
    void setStartHandleRect(const wxRect& rect) { startHandleRect = rect; }
    void setEndHandleRect(const wxRect& rect) { endHandleRect = rect; }
    wxRect getStartHandleRect() const { return startHandleRect; }
    wxRect getEndHandleRect() const { return endHandleRect; }
    void setDragMode(int mode) { dragMode = mode; }
    int getDragMode() const { return dragMode; }
    bool isSet() const { return !passage.expired(); }
    std::shared_ptr<Passage> lock() const { return passage.lock(); }
    bool isInStartHandle(const wxPoint& point) const { return isSet() && startHandleRect.Contains(point); }
    bool isInEndHandle(const wxPoint& point) const { return isSet() && endHandleRect.Contains(point); }
    bool hasHandle() const { return startHandleRect != NO_RECT || endHandleRect != NO_RECT; }
    // Also moves a living selection to the range.
    void setDragRange(const Range& range);
    Range getDragRange() const;

private:
    wxRect startHandleRect = NO_RECT;
    wxRect endHandleRect = NO_RECT;
    std::weak_ptr<Passage> passage;
    int dragMode = NO_DRAG;
    Range dragRange = Range::NONE;
};
