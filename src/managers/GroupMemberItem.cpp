#include "managers/GroupMemberItem.h"

#include "data/Text.h"

const wxColour GroupMemberItem::dragColour(36, 36, 36);

GroupMemberItem::GroupMemberItem(wxWindow* parent, const std::shared_ptr<Text>& text)
    : FilterItem(parent, withRemoveButton, std::weak_ptr<Memoable>(text)), ExtendedMouseEventObserver(this),
      normalColour(GetBackgroundColour())
{
}

GroupMemberItem::~GroupMemberItem()
{
    // No click or drag callback reaches the row while its parts go.
    releaseMouseEvents();
}

std::shared_ptr<Groupable> GroupMemberItem::getMember() const
{
    return std::dynamic_pointer_cast<Groupable>(getItem().lock());
}

void GroupMemberItem::onDragStart(wxMouseEvent&)
{
    setCurrentDrag(this);
    // Only repainted: hiding and showing the row would end GTK's pointer
    // grab, and with it the drag.
    setColour(dragColour);
    Update();
}

void GroupMemberItem::dragFinished()
{
    setColour(normalColour);
}
