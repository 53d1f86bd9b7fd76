// The label of one group in the group manager: its name, with showCount the
// number of its member entries, the name as tooltip. Dragged, it reorders
// the groups or merges with another. Drag type 2.
#pragma once

#include "data/Group.h"
#include "managers/ItemLabel.h"

class GroupLabel : public ItemLabel<Group> {
public:
    static constexpr int windowId = 113;

    GroupLabel(std::weak_ptr<Group> group, wxWindow* parent, int maxLines, const wxPoint& position,
               const wxSize& size, int flags);

    const std::weak_ptr<Group>& getGroup() const { return getItem(); }
    void setGroup(std::weak_ptr<Group> group) { setItem(std::move(group)); }
    bool showsGroup(const std::shared_ptr<Group>& group) const { return showsItem(group); }

    wxString getCountText() override;
    void recount() override;
    int getDragType() override { return groupDragType; }
};
