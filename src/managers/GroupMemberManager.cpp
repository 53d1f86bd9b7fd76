/*
 * Keeps one row per text of the shown group and turns row buttons and drags into commands on that
 * group. setData, groupChanged and groupRemoving carry the model's state into the head line, the
 * hint and the rows, and the rows are deleted and built anew instead of being patched.
 * onItemRequest and catchGlobalEvent work the other way: they execute a command and do not touch
 * the rows themselves, which follow once the registry reports the change. A drag runs from press
 * through motion to release and shares trackedDrag and dropBeforeItem, which are forgotten when
 * the indicator is taken out.
 */
#include "managers/GroupMemberManager.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Group.h"
#include "data/Text.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/ModalScope.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvLabel.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"
#include "managers/DragState.h"
#include "managers/GroupMemberItem.h"

#include <wx/sizer.h>

namespace {

const wxColour listBackground(255, 255, 255);
const wxColour innerBackground(236, 236, 236);
const wxColour indicatorColour(192, 192, 192);
const wxColour scrollBarColour(207, 205, 210);

wxString text(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

} // namespace

// The constructor is private, so a list comes from here with its elements built. The parent window
// owns it, as with other wxWidgets children.
GroupMemberManager* GroupMemberManager::create(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                               const wxSize& size)
{
    auto* list = new GroupMemberManager(parent, id, position, size);
    list->init();
    return list;
}

GroupMemberManager::GroupMemberManager(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                       const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this)
{
    // Only the press is watched all the time; motion and release join in catchGlobalEvent. The
    // element pointers are still null at this point, which is why getItems, relayout and
    // isDropIndicatorShown test for null.
    registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

GroupMemberManager::~GroupMemberManager()
{
    // Leaves the registries before the rows go, so that no notice or event
    // reaches a half-destroyed list.
    GlobalEventCatcher::unregisterFromAll(this);
    trackedDrag = nullptr;
    dropBeforeItem = nullptr;
}

void GroupMemberManager::initElements()
{
    innerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                             "panel");
    innerPanel->SetDoubleBuffered(true);
    headLabel = new QvLabel(this, text("GROUP_MEMBER_MANAGER_STD_HEAD_LABEL"), true);
    infoLabel = new QvExtendedLabel(innerPanel, text("GROUP_MEMBER_MANAGER_NO_GROUP_SELECTED"));
    infoLabel->setFontKind(TEXT_FONT_NORMAL);
    scrollPanel = new QvScrollPanel(innerPanel, wxID_ANY, scrollBarId, wxDefaultPosition, GetSize(),
                                    wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    scrollPanel->SetBackgroundColour(innerBackground);
    contentPanel = scrollPanel->getContentPanel();
    // The indicator is a child of the same panel as the rows, because the row sizer places both.
    // It stays hidden and outside the sizer until a drag needs it.
    dropIndicator = new wxPanel(contentPanel, dropIndicatorId, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    dropIndicator->SetBackgroundColour(indicatorColour);
    dropIndicator->Hide();
    // Comes last because it uses each element created above.
    layoutElements();
}

void GroupMemberManager::layoutElements()
{
    // Only the height is fixed; the width comes from wxEXPAND when the indicator is put between
    // the rows.
    setWindowSize(dropIndicator, BaseSize<wxSize>(-1, 5));
    SetBackgroundColour(listBackground);
    headLabel->setFontKind(FILTER_MAIN_FONT);
    headLabel->SetBackgroundColour(listBackground);
    infoLabel->SetBackgroundColour(innerBackground);
    rowSizer = new wxBoxSizer(wxVERTICAL);
    contentPanel->SetSizer(rowSizer);
    scrollPanel->setScrollBarColour(scrollBarColour);
    scrollPanel->setScrollBarThickness(BaseSize<int>(16).setStyle0(12), BaseSize<int>(8).setStyle0(6));
    infoLabel->setMultiline(true);
    infoLabel->setFontKind(FILTER_NORMAL_FONT);

    const BaseSize<int> outer = BaseSize<int>(32).setStyle0(24);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(headLabel, 0, wxEXPAND);
    addSpacer(column, BaseSize<int>(24).setStyle0(16));
    column->Add(innerPanel, 1, wxEXPAND);
    SetSizer(column, true);

    innerPanel->SetBackgroundColour(innerBackground);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    addSpacer(inner, outer);
    // The hint and the row area both have proportion 1. A sizer skips hidden windows, so the rows
    // get the whole height once updateInfoLabel hides the hint.
    setBorder(inner->Add(infoLabel, 1, wxEXPAND | wxLEFT | wxRIGHT, 24), BaseSize<int>(24));
    auto* rows = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(rows, BaseSize<int>(24));
    rows->Add(scrollPanel, 1, wxEXPAND);
    addSpacer(rows, BaseSize<int>(8).setStyle0(16));
    inner->Add(rows, 1, wxEXPAND);
    addSpacer(inner, outer);
    innerPanel->SetSizer(inner, true);
}

void GroupMemberManager::initConnections()
{
    GroupRegistry::addObserver(this, true);
    // Command events travel up the window parents, so this one binding also serves rows that are
    // built later.
    Bind(wxEVT_BUTTON, &GroupMemberManager::onItemRequest, this, FilterItem::windowId);
    bindBackgroundPaint(contentPanel);
}

// ---- Component --------------------------------------------------------------

void GroupMemberManager::setData(const GroupMemberManagerData& newData)
{
    const auto group = newData.group.lock();
    // The locked objects are compared, so an expired group counts as no group: going from an
    // expired one to none ends here, without a notice.
    if (group == data.group.lock())
        return;
    // Stored before the rows are rebuilt, since rebuildItems reads the group from data and not
    // from a parameter.
    data = newData;
    updateInfoLabel(group);
    showHead(group);
    rebuildItems();
    // Sent last, so that observers asking for the rows or the head line already find those of the
    // new group.
    GroupMemberManagerActionObserveable::notify(GroupMemberManagerAction::CHANGE_GROUP);
}

void GroupMemberManager::setActive(bool active)
{
    // Set before the notice, so that an observer reading getState sees the new value.
    state.active = active;
    GroupMemberManagerActionObserveable::notify(active ? GroupMemberManagerAction::ACTIVATE_MANAGER
                                                       : GroupMemberManagerAction::DEACTIVATE_MANAGER);
}

void GroupMemberManager::showHead(const std::shared_ptr<Group>& group)
{
    if (group) {
        headLabel->setText(group->getName());
        // The tooltip carries the full name, which the label itself may have to cut.
        headLabel->SetToolTip(group->getName());
    } else {
        headLabel->setText(text("GROUP_MEMBER_MANAGER_STD_HEAD_LABEL"));
        headLabel->UnsetToolTip();
    }
    // A long name ends with an ellipsis in the list's width instead of
    // widening the list.
    headLabel->SetMinSize(wxSize(0, headLabel->GetBestSize().y));
    Layout();
    headLabel->Refresh();
}

void GroupMemberManager::updateInfoLabel(const std::shared_ptr<Group>& group)
{
    // The hint depends on the group alone and not on the rows, so it may be updated before the
    // rows are rebuilt, as in setData, or after, as in groupChanged.
    if (!group) {
        infoLabel->setText(text("GROUP_MEMBER_MANAGER_NO_GROUP_SELECTED"));
        infoLabel->Show();
    } else if (group->isEmpty()) {
        infoLabel->setText(text("GROUP_MEMBER_MANAGER_EMPTY_GROUP_SELECTED"));
        infoLabel->Show();
    } else {
        infoLabel->Hide();
    }
    relayout();
}

// ---- Rows -------------------------------------------------------------------

std::vector<GroupMemberItem*> GroupMemberManager::getItems() const
{
    // The sizer's order is the order on screen. The cast drops the indicator, which may stand
    // among the rows during a drag.
    std::vector<GroupMemberItem*> items;
    if (rowSizer == nullptr)
        return items;
    for (wxSizerItem* entry : rowSizer->GetChildren())
        if (auto* item = dynamic_cast<GroupMemberItem*>(entry->GetWindow()))
            items.push_back(item);
    return items;
}

void GroupMemberManager::deleteItems()
{
    // The indicator first, so that it is not deleted with the rows.
    removeDropIndicator();
    if (rowSizer)
        rowSizer->Clear(true);
}

void GroupMemberManager::clearItems()
{
    deleteItems();
}

void GroupMemberManager::rebuildItems()
{
    // Runs even without a group, so that switching to none leaves an empty list.
    deleteItems();
    if (const auto group = data.group.lock())
        for (const auto& entry : group->getMembers())
            if (auto member = std::dynamic_pointer_cast<Text>(entry.lock()))
                addItem(member);
    relayout();
}

void GroupMemberManager::addItem(const std::shared_ptr<Text>& member)
{
    // The content panel owns the row, and appending it keeps the rows in member order. The later
    // Clear(true) in deleteItems destroys it.
    auto* item = new GroupMemberItem(contentPanel, member);
    setBorder(rowSizer->Add(item, 0, wxEXPAND | wxTOP | wxBOTTOM, 2), BaseSize<int>(2).setStyle0(1));
}

void GroupMemberManager::relayout()
{
    if (scrollPanel == nullptr)
        return;
    // Goes from the inside out: the inner sizer first gives the scroll panel its size, which
    // changes when the hint comes or goes, and then the scroll panel updates its own layout.
    innerPanel->Layout();
    scrollPanel->updateLayout();
    Layout();
    Refresh();
}

// ---- Model notices ----------------------------------------------------------

void GroupMemberManager::groupChanged(const Group::WeakPtr& group, int kind)
{
    const auto changed = group.lock();
    // The registry reports on other groups too; only the one shown here matters. A notice whose
    // group has already expired is dropped.
    if (!changed || changed != data.group.lock())
        return;
    if (kind == GroupRegistryObserver::MEMBERS) {
        rebuildItems();
        updateInfoLabel(changed);
        GroupMemberManagerActionObserveable::notify(GroupMemberManagerAction::CHANGE_MEMBER);
    } else if (kind == GroupRegistryObserver::NAME) {
        showHead(changed);
    }
}

void GroupMemberManager::groupRemoving(const Group::WeakPtr& group)
{
    const auto removed = group.lock();
    if (!removed || removed != data.group.lock())
        return;
    deleteItems();
    // The group is still alive here, so setData sees a change from it to none, resets the head
    // line and the hint, and sends CHANGE_GROUP.
    setData(GroupMemberManagerData{});
}

// ---- Remove requests --------------------------------------------------------

GroupMemberItem* GroupMemberManager::findRequestingItem(const wxCommandEvent& event) const
{
    // The request was queued: its row may have gone with a rebuild, and a new
    // row may even sit at the same address. Only a live row of this list that
    // still shows the entity named in the request counts.
    const wxObject* sender = event.GetEventObject();
    for (GroupMemberItem* item : getItems()) {
        // Both sides are brought to wxObject pointers first, because a row has several base
        // classes and the event carries only the wxObject part.
        if (static_cast<const wxObject*>(static_cast<const wxWindow*>(item)) != sender)
            continue;
        const auto entity = item->getItem().lock();
        return entity && entity->getId() == event.GetExtraLong() ? item : nullptr;
    }
    return nullptr;
}

void GroupMemberManager::onItemRequest(wxCommandEvent& event)
{
    if (event.GetInt() != FilterItem::removeRequest)
        return;
    const auto group = data.group.lock();
    if (!group)
        return;
    GroupMemberItem* item = findRequestingItem(event);
    // The strong reference keeps the text alive through the command, even if the row that showed
    // it is deleted meanwhile.
    const auto member = item ? std::dynamic_pointer_cast<Text>(item->getItem().lock()) : nullptr;
    if (!member)
        return;
    CommandStack::execute(Command::createRemoveGroupMemberCommand(group, member));
    GroupMemberManagerActionObserveable::notify(GroupMemberManagerAction::CHANGE_MEMBER);
}

// ---- Moving a member by drag and drop ---------------------------------------

bool GroupMemberManager::isPointerInside() const
{
    // Measured in screen coordinates, since the caught events may belong to any window and their
    // own positions would be relative to that window.
    return wxRect(GetScreenPosition(), GetSize()).Contains(getPointerPosition());
}

bool GroupMemberManager::isDropIndicatorShown() const
{
    return dropIndicator && rowSizer && rowSizer->GetItem(dropIndicator) != nullptr;
}

// Follows one press at a time: the press adds the motion and release catchers, motion moves the
// indicator, and the release drops and removes both catchers again. The answer is true except when
// dropTrackedMember took the release.
bool GroupMemberManager::catchGlobalEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        // Only a press inside the list makes it follow the mouse.
        if (isPointerInside()) {
            registerCatcher(this, wxEVT_MOTION, false);
            registerCatcher(this, wxEVT_LEFT_UP, false);
        }
        return true;
    }
    if (type == wxEVT_MOTION) {
        // Leaving the list also forgets the tracked drag; coming back with the button still down
        // picks it up again on the next motion.
        if (isPointerInside())
            updateDropIndicator(static_cast<wxMouseEvent&>(event));
        else
            removeDropIndicator();
        return true;
    }
    if (type != wxEVT_LEFT_UP)
        return true;

    // These values are read before removeDropIndicator, which clears both pointers and takes the
    // indicator out of the sizer. Read afterwards, no drop would ever count as shown.
    const bool shown = isDropIndicatorShown();
    GroupMemberItem* beforeItem = dropBeforeItem;
    const auto before = beforeItem ? beforeItem->getMember() : nullptr;
    Dragable* tracked = trackedDrag;
    removeDropIndicator();
    bool goOn = true;
    if (isPointerInside()) {
        // A row that stood behind the indicator but lost its text would turn
        // the move into a move to the end: nothing is moved then.
        const bool beforeKnown = beforeItem == nullptr || before != nullptr;
        if (shown && beforeKnown && isCurrentDragOfType(memberDragType) && tracked == getCurrentDrag())
            goOn = dropTrackedMember(before);
        else
            clearCurrentDrag();
    }
    unregisterCatcher(this, wxEVT_MOTION);
    unregisterCatcher(this, wxEVT_LEFT_UP);
    return goOn;
}

bool GroupMemberManager::dropTrackedMember(const std::shared_ptr<Groupable>& before)
{
    // The row, its member and the group are fetched before the drag is cleared. The two strong
    // references must outlast the row, which the command's rebuild deletes.
    auto* row = dynamic_cast<GroupMemberItem*>(getCurrentDrag());
    const auto member = row ? row->getMember() : nullptr;
    const auto group = data.group.lock();
    if (row)
        row->stopDragging();
    // The release is taken either way: the row leaves its dragged look now.
    clearCurrentDrag();
    if (member && group) {
        // Keeps the event filter from handing input to anyone while the
        // command rebuilds the rows (the dragged one among them).
        ModalScope scope(nullptr);
        CommandStack::execute(Command::createMoveGroupMemberCommand(group, member, before));
    }
    return false;
}

void GroupMemberManager::updateDropIndicator(wxMouseEvent& event)
{
    if (!event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        // The release went somewhere else: the drag is over, and so is its
        // indicator.
        removeDropIndicator();
        clearCurrentDrag();
        return;
    }
    if (!isActiveDragOfType(memberDragType))
        return;
    // The first motion adopts the running drag. A different drag is then ignored until the
    // indicator has been removed and trackedDrag is null again.
    if (trackedDrag == nullptr)
        trackedDrag = getCurrentDrag();
    else if (trackedDrag != getCurrentDrag())
        return;
    auto* dragged = dynamic_cast<GroupMemberItem*>(trackedDrag);
    const auto group = data.group.lock();
    const auto member = dragged ? dragged->getMember() : nullptr;
    // A row of another member list has the same drag type but another parent, and is refused here.
    if (!dragged || dragged->GetParent() != contentPanel || !group || !member) {
        removeDropIndicator();
        return;
    }
    // Brings the pointer into the coordinates of the rows' positions: a pointer at 500 over a
    // panel starting at 380 gives 120.
    const int y = getPointerPosition().y - contentPanel->GetScreenPosition().y;
    // Taken out before the search, so that k counts rows only and the indicator is never inserted
    // twice. The rows keep the positions of the last layout until the next pass.
    rowSizer->Detach(dropIndicator);

    // The first row whose middle is at or below the pointer; none: the end.
    size_t k = 0;
    GroupMemberItem* before = nullptr;
    for (wxSizerItem* entry : rowSizer->GetChildren()) {
        auto* row = dynamic_cast<GroupMemberItem*>(entry->GetWindow());
        if (row == nullptr)
            continue;
        // With rows 20 high at 2, 26 and 50 the middles are 12, 36 and 60: a y of 30 or 36 picks
        // the second row with k = 1, and a y of 70 picks none with k = 3.
        if (row->GetPosition().y + row->GetSize().y / 2 >= y) {
            before = row;
            break;
        }
        ++k;
    }
    // Rows show only the texts among the members: the place is compared in
    // member positions, where a drop right before or after the dragged
    // member changes nothing.
    const int p = group->indexOfMember(member);
    const auto beforeMember = before ? before->getMember() : nullptr;
    const int q = beforeMember ? group->indexOfMember(beforeMember) : group->getMemberCount();
    // With members A, B, C and B dragged, p is 1, so q = 1 (before B) and q = 2 (before C) change
    // nothing, while 0 and 3 move it. With A, a member that is no text, and B, dragging A before B
    // gives p = 0 and q = 2: a real move, although the two rows are neighbours.
    if ((before && !beforeMember) || q == p || q == p + 1) {
        removeDropIndicator();
        return;
    }
    dropBeforeItem = before;
    // A fixed pixel above and below at every scale.
    rowSizer->Insert(k, dropIndicator, 0, wxEXPAND | wxTOP | wxBOTTOM, 1);
    dropIndicator->Show();
    relayoutParents(dropIndicator, 2);
    dropIndicator->Update();
}

void GroupMemberManager::removeDropIndicator()
{
    // trackedDrag is set before the indicator is ever inserted, so null means there is nothing to
    // take out. Detaching is harmless when updateDropIndicator has already done it.
    if (dropIndicator == nullptr || trackedDrag == nullptr)
        return;
    rowSizer->Detach(dropIndicator);
    dropIndicator->Hide();
    relayoutParents(dropIndicator, 2);
    trackedDrag = nullptr;
    dropBeforeItem = nullptr;
}
