// What the group manager does to groups: the new-group menu, the tool
// popup's buttons, the edit dialog's placement, and the drags that end on
// the manager (reorder, FUSION, ADD).
#include "managers/GroupManager.h"

#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "data/Memoable.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/GroupEditDlg.h"
#include "gui/DrawingUtils.h"
#include "gui/MessageDlg.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "managers/GroupLabel.h"
#include "managers/ManagerSupport.h"
#include "managers/TextLabel.h"

#include <wx/sizer.h>

namespace {

// The question names at most this many members; a longer list would push
// the buttons off the display.
constexpr size_t listedMembersMax = 10;

// Empty for a member that is gone or is not a Memoable; the cast of a null pointer just gives
// null. agreeToDelete leaves such members out of its list.
wxString memberName(const Groupable::WeakPtr& member)
{
    const auto locked = member.lock();
    const auto* item = dynamic_cast<const Memoable*>(locked.get());
    return item ? wxString(item->getName()) : wxString();
}

// Asks before a group with members goes, naming them; an empty group goes
// without asking (undo brings it back either way).
bool agreeToDelete(wxWindow* parent, const Group& group)
{
    const auto& members = group.getMembers();
    if (members.empty())
        return true;
    wxString question = PreferenceManager::texts().getString("DELETE_GROUP_QUESTION");
    question.Replace("%group%", wxString(group.getName()));
    // Counts the members by getMemberCount, so the number can exceed the names listed below it.
    question.Replace("%number%", wxString::Format("%d", group.getMemberCount()));
    MessageDlg* dialog = MessageDlg::createYesNo(parent, question);
    size_t listed = 0;
    for (const auto& member : members) {
        const wxString name = memberName(member);
        if (name.empty())
            continue;
        // Tested before adding, so exactly ten names show no ellipsis, while an eleventh is
        // replaced by one. Members without a name do not use up a place.
        if (listed == listedMembersMax) {
            dialog->addText(L"\u2026", BaseSize<int>(4), true);
            break;
        }
        dialog->addText(name, BaseSize<int>(4), true);
        ++listed;
    }
    dialog->relayout();
    dialog->moveInsideDisplay(getPointerPosition());
    const int answer = dialog->showModal();
    dialog->Destroy();
    // Any answer other than yes keeps the group.
    return answer == ID_MSG_YES;
}

} // namespace

// ---- New group --------------------------------------------------------------

void GroupManager::onNewGroupMenu(wxCommandEvent& event)
{
    // Stored before the notice, so observers can read through getNewGroupSource which entry was
    // chosen.
    state.newGroupSource = event.GetId();
    GroupManagerActionObserveable::notify(GroupManagerAction::NEW_GROUP);
}

void GroupManager::setGroupFromAEnabled(bool on)
{
    newGroupMenu->enableEntry(groupFromAId, on);
}

void GroupManager::setGroupFromBEnabled(bool on)
{
    newGroupMenu->enableEntry(groupFromBId, on);
}

// Each call reuses the same dialog. The order is close, place, fill, show, so the dialog appears
// only once it holds the new group and stands at its position.
void GroupManager::showEditDialog(const std::shared_ptr<Group>& group, GroupLabel* label, bool newGroup)
{
    // getEditDialog also creates the dialog when needed; the direct uses of groupEditDlg below
    // depend on this call.
    getEditDialog()->close();
    // A dialog on another display first adopts the main window's.
    if (groupEditDlg->getScale() != getScale())
        if (wxWindow* mainWindow = wxWindow::FindWindowById(mainWindowId))
            groupEditDlg->centreOn(mainWindow);
    const wxRect button(newGroupButton->GetScreenPosition(), newGroupButton->GetSize());
    wxPoint anchor;
    if (label) {
        anchor.x = button.GetRight();
        // Puts the dialog's anchor point level with the label's middle. A label at y 200 with
        // height 40 and an anchor offset of 50 gives 200 + 20 - 50 = 170.
        anchor.y = label->GetScreenPosition().y + label->GetSize().y / 2 - groupEditDlg->getAnchorOffset();
    } else {
        anchor.x = GetScreenPosition().x + GetSize().x - 11;
        anchor.y = button.y + button.height / 2 - groupEditDlg->getAnchorOffset();
    }
    groupEditDlg->setGroup(GroupEditDlgData{group});
    groupEditDlg->setNewGroup(newGroup);
    groupEditDlg->moveInsideDisplay(anchor);
    groupEditDlg->Show();
}

// ---- Tool popup buttons ---------------------------------------------------------

void GroupManager::onToolButton(wxCommandEvent& event)
{
    // Held as a shared pointer for the whole handler, so the group outlasts the dismissal of the
    // popup that supplied it.
    const auto group = toolPopup->getGroup();
    if (!group)
        return;
    switch (event.GetId()) {
    case pinBoardButtonId:
        pinBoard->pinGroup(group);
        toolPopup->dismiss();
        break;
    case editButtonId:
        // Without a label in the list there is nothing to place the dialog beside, and the button
        // does nothing.
        if (GroupLabel* label = findLabel(group))
            showEditDialog(group, label, false);
        break;
    case deleteButtonId:
        // Dismissed before the question, so the popup does not stay open beside a modal dialog.
        toolPopup->dismiss();
        deleteGroup(group);
        break;
    case fusionButtonId:
        fuseDraggedGroup(group);
        break;
    case addButtonId:
        addDraggedText(group);
        break;
    default:
        break;
    }
}

// Touches neither the list nor the selection itself; both follow when the registry announces the
// removal to groupRemoving.
void GroupManager::deleteGroup(const std::shared_ptr<Group>& group)
{
    if (!group || !agreeToDelete(this, *group))
        return;
    CommandBundle bundle(CommandContext::DELETE_GROUP, group->getProject());
    bundle.add(Command::createRemoveGroupCommand(group));
    bundle.execute();
}

// ---- Dragging -------------------------------------------------------------------

bool GroupManager::catchGlobalEvent(wxEvent& event)
{
    return trackDrop({this, this, [this](wxPoint pointer) { return toolPopup->containsScreenPoint(pointer); },
                      [this] { hideDropMarker(); }, [this](wxMouseEvent& motion) { updateDropMarker(motion); },
                      [this] {
                          // A drop counts only while the marker is in the list and the current
                          // drag is the very one that placed it. Over a spot where the group would
                          // not move the marker is hidden, so a release there reorders nothing.
                          return isDropMarkerShown() && isCurrentDragOfType(groupDragType)
                                 && getCurrentDrag() == trackedDrag;
                      },
                      [this] { return dropDraggedGroup(); }},
                     event);
}

bool GroupManager::dropDraggedGroup()
{
    // Read before hideDropMarker, which sets dropBeforeLabel to null. A null target stands for the
    // end of the list.
    const auto target = dropBeforeLabel ? dropBeforeLabel->getGroup().lock() : nullptr;
    auto* label = dynamic_cast<GroupLabel*>(getCurrentDrag());
    const auto moved = label ? label->getGroup().lock() : nullptr;
    hideDropMarker();
    if (moved) {
        ModalScope scope(nullptr);
        // The drag is over before the command runs, so retireLabel, reached through groupMoved,
        // finds no current drag left to clear.
        clearCurrentDrag();
        // Before the command: the move re-creates the label.
        label->stopDragging();
        CommandStack::execute(Command::createMoveGroupCommand(moved, target));
    }
    updateToolPopupRow();
    return false;
}

// Asks whether the marker is in the sizer, not whether its window is visible.
bool GroupManager::isDropMarkerShown() const
{
    return listSizer && dropMarker && listSizer->GetItem(dropMarker) != nullptr;
}

void GroupManager::updateDropMarker(wxMouseEvent& event)
{
    if (!event.ButtonIsDown(wxMOUSE_BTN_ANY) || !isActiveDragOfType(groupDragType) || !listSizer)
        return;
    // The marker belongs to the drag that first placed it. Another drag is ignored until
    // hideDropMarker forgets the tracked one.
    if (trackedDrag && trackedDrag != getCurrentDrag())
        return;
    auto* draggedLabel = dynamic_cast<GroupLabel*>(getCurrentDrag());
    const auto dragged = draggedLabel ? draggedLabel->getGroup().lock() : nullptr;
    if (!dragged)
        return;
    trackedDrag = getCurrentDrag();
    // Both positions are in screen coordinates, so the difference is the pointer's height within
    // the content panel.
    const int y = getPointerPosition().y - contentPanel->GetScreenPosition().y;
    // Taken out first because index counts labels alone; a marker still in the sizer would shift
    // every position after it by one.
    if (isDropMarkerShown())
        listSizer->Detach(dropMarker);

    const std::vector<GroupLabel*> labels = getLabels();
    const size_t index = dropIndexAt(labels, y);
    const int from = GroupRegistry::indexOf(dragged);
    // Indexes are gaps between labels. With A, B, C and B dragged, from is 1: gap 1 lies just
    // before B and gap 2 just after it, so neither moves it. Gap 0 puts it before A and gap 3 at
    // the end.
    if (int(index) == from || int(index) == from + 1) {
        // Released there the group would stay where it is.
        hideDropMarker();
        return;
    }
    dropBeforeLabel = index < labels.size() ? labels[index] : nullptr;
    insertDropMarker(listSizer, dropMarker, index);
}

// Also called when no marker is shown, to forget the tracked drag. The three values are reset
// together, so dropBeforeLabel cannot outlive the marker it describes.
void GroupManager::hideDropMarker()
{
    takeOutDropMarker(listSizer, dropMarker);
    trackedDrag = nullptr;
    dropBeforeLabel = nullptr;
}

void GroupManager::updateToolPopupRow()
{
    bool expanded = false;
    const auto popupGroup = toolPopup->getGroup();
    // A group dragged over its own popup keeps the first row, matching fuseDraggedGroup, which
    // refuses to merge a group with itself.
    if (auto* group = dynamic_cast<GroupLabel*>(getCurrentDrag()); group && isActiveDragOfType(groupDragType))
        expanded = group->getGroup().lock() != popupGroup;
    // For any other drag, or none, the row falls back to the first.
    if (dynamic_cast<TextLabel*>(getCurrentDrag()))
        expanded = isActiveDragOfType(textDragType);
    toolPopup->setExpanded(expanded);
}

void GroupManager::fuseDraggedGroup(const std::shared_ptr<Group>& target)
{
    auto* label = dynamic_cast<GroupLabel*>(getCurrentDrag());
    const auto dragged = label ? label->getGroup().lock() : nullptr;
    // A group is never merged with itself.
    if (!dragged || dragged == target)
        return;
    const auto project = dragged->getProject();
    // Built before the command, while both groups are still there to be asked. Target Red and
    // dragged Blue give Red/Blue.
    const std::wstring name = target->getName() + L"/" + dragged->getName();
    toolPopup->dismiss();
    // Ended before the merge, which may remove the dragged group's label from the list.
    label->stopDragging();
    clearCurrentDrag();
    CommandStack::execute(Command::createMergeGroupsCommand(name, target, dragged));
    const auto merged = GroupRegistry::getLastGroup(project);
    // The merged group is looked up as the project's last one. Comparing names keeps the dialog
    // from opening on some other group if the merge added none.
    if (merged && merged->getName() == name)
        showEditDialog(merged, findLabel(merged), false);
}

void GroupManager::addDraggedText(const std::shared_ptr<Group>& group)
{
    auto* label = dynamic_cast<TextLabel*>(getCurrentDrag());
    const auto text = label ? label->getText().lock() : nullptr;
    if (!text)
        return;
    // Null for a text that is a member already: nothing to run then.
    if (auto command = Command::createAddGroupMemberCommand(group, text))
        CommandStack::execute(std::move(command));
    // The drag itself is left to the event filter, which ends it on the
    // release and forgets it on the next press.
    toolPopup->dismiss();
}
