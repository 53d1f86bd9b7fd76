// One row of the group member list: a text of the shown group, as a filter
// row with its remove button. The row can be dragged (drag type 4); the list
// decides where it lands and moves the member.
#pragma once

#include "filters/FilterItem.h"
#include "gui/ExtendedMouseEvents.h"
#include "managers/DragState.h"

#include <memory>

class Groupable;
class Text;

class GroupMemberItem : public FilterItem, public ExtendedMouseEventObserver, public Dragable {
public:
    // The row colour while the row is dragged.
    static const wxColour dragColour;

    GroupMemberItem(wxWindow* parent, const std::shared_ptr<Text>& text);
    ~GroupMemberItem() override;

    // The text as a group member; empty once it is gone.
    std::shared_ptr<Groupable> getMember() const;
    const wxColour& getNormalColour() const { return normalColour; }

    void onClick(int, wxMouseEvent&) override {}
    void onDragStart(wxMouseEvent& event) override;
    void onDragging(wxMouseEvent&) override { Refresh(); }
    void onDragEnd(wxMouseEvent&) override {}
    void onMouseEvent(wxMouseEvent&) override {}

    int getDragType() override { return memberDragType; }
    void dragFinished() override;

private:
    wxColour normalColour;
};
