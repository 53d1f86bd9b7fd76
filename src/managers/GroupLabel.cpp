#include "managers/GroupLabel.h"

#include "data/Group.h"

GroupLabel::GroupLabel(std::weak_ptr<Group> group, wxWindow* parent, int maxLines, const wxPoint& position,
                       const wxSize& size, int flags)
    : ItemLabel<Group>(std::move(group), parent, windowId, maxLines, position, size, flags,
                       wxColour(204, 213, 224))
{
    updateCount();
    createMeasureDC();
    rescale();
    updateToolTip();
}

wxString GroupLabel::getCountText()
{
    return hasFlag(showCount) ? wxString::Format("%d", getCount()) : wxString();
}

void GroupLabel::recount()
{
    const auto group = getGroup().lock();
    // Every entry counts, also one whose item is gone, as the member list
    // shows them.
    setCount(group ? group->getMemberCount() : 0);
}
