/*
 * Three controllers meet at one member list, and each asks it for its group anew whenever a signal
 * arrives instead of storing the group. Signals from the group manager and the text manager change
 * the list or the group, and signals from the list change those managers and the memo editor.
 * Because this runs in both directions, the text controller guards itself with a flag and by
 * comparing before it executes commands. The managers are plain pointers that may be null, so the
 * handlers test them before use.
 */
#include "views/GroupMemberControllers.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "controllers/TextManagerLink.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/CursorManager.h"
#include "gui/ModalScope.h"
#include "gui/ScrollBar.h"
#include "managers/GroupManager.h"
#include "managers/GroupMemberManager.h"

#include <algorithm>

namespace {

// The list holds its group weakly. Locking it keeps the group alive for as long as the caller
// holds the result, and null stands for no manager, no group or a group that is gone.
std::shared_ptr<Group> shownGroup(const GroupMemberManager* manager)
{
    return manager ? manager->getData().group.lock() : nullptr;
}

bool isActive(const GroupMemberManager* manager)
{
    return manager && manager->getState().active;
}

} // namespace

// ---- Group manager ----------------------------------------------------------

void GroupMemberGroupManagerController::setGroupManager(GroupManager* manager)
{
    groupManager = manager;
    if (manager)
        manager->GroupManagerActionObserveable::connect(GroupManagerAction::SELECT_GROUP,
                                                        &GroupMemberGroupManagerController::onGroupSelected, this);
}

void GroupMemberGroupManagerController::setGroupMemberManager(GroupMemberManager* manager)
{
    memberManager = manager;
    if (!manager)
        return;
    manager->GroupMemberManagerActionObserveable::connect(GroupMemberManagerAction::ACTIVATE_MANAGER,
                                                          &GroupMemberGroupManagerController::onManagerActivated, this);
    manager->GroupMemberManagerActionObserveable::connect(
        GroupMemberManagerAction::DEACTIVATE_MANAGER, &GroupMemberGroupManagerController::onManagerDeactivated, this);
}

SlotResult GroupMemberGroupManagerController::onGroupSelected(GroupManagerActionSlotData)
{
    // An inactive list keeps the group it has, whatever is selected in the group manager
    // meanwhile.
    if (!groupManager || !isActive(memberManager))
        return SlotResult::NEXT_SLOT;
    const auto selected = groupManager->getSelectedGroups();
    GroupMemberManagerData shown;
    if (!selected.empty())
        shown.group = selected.front();
    // With groups B and C selected, B is shown. With none selected the data stays empty and the
    // list loses its group.
    memberManager->setData(shown);
    return SlotResult::NEXT_SLOT;
}

SlotResult GroupMemberGroupManagerController::onManagerActivated(GroupMemberManagerActionSlotData)
{
    if (!groupManager)
        return SlotResult::NEXT_SLOT;
    // Without a shown group the group manager keeps its own selection.
    if (const auto group = shownGroup(memberManager))
        groupManager->setData(GroupManagerData{{group}});
    return SlotResult::NEXT_SLOT;
}

// Deactivation changes neither manager; the handler only lets the signal travel on.
SlotResult GroupMemberGroupManagerController::onManagerDeactivated(GroupMemberManagerActionSlotData)
{
    return SlotResult::NEXT_SLOT;
}

// ---- Text manager -----------------------------------------------------------

void GroupMemberTextManagerController::setTextManager(TextManagerLink* manager)
{
    textManager = manager;
    if (manager)
        manager->getTextManagerActions().connect(TextManagerAction::SELECT_TEXT,
                                                 &GroupMemberTextManagerController::onTextSelected, this);
}

void GroupMemberTextManagerController::setGroupMemberManager(GroupMemberManager* manager)
{
    memberManager = manager;
    if (!manager)
        return;
    // The cast names the base whose connect is meant, once for the three calls below.
    auto& actions = static_cast<GroupMemberManagerActionObserveable&>(*manager);
    actions.connect(GroupMemberManagerAction::CHANGE_MEMBER, &GroupMemberTextManagerController::onMemberChanged, this);
    actions.connect(GroupMemberManagerAction::CHANGE_GROUP, &GroupMemberTextManagerController::onGroupChanged, this);
    actions.connect(GroupMemberManagerAction::ACTIVATE_MANAGER, &GroupMemberTextManagerController::onManagerActivated,
                    this);
}

SlotResult GroupMemberTextManagerController::onTextSelected(TextManagerActionSlotData)
{
    if (textManager && memberManager)
        applySelectionToGroup();
    return SlotResult::NEXT_SLOT;
}

SlotResult GroupMemberTextManagerController::onMemberChanged(GroupMemberManagerActionSlotData)
{
    selectGroupTexts();
    return SlotResult::NEXT_SLOT;
}

SlotResult GroupMemberTextManagerController::onGroupChanged(GroupMemberManagerActionSlotData)
{
    // The mode comes first, so the texts are selected under the flags that fit the new group.
    updateTextManagerMode();
    selectGroupTexts();
    return SlotResult::NEXT_SLOT;
}

SlotResult GroupMemberTextManagerController::onManagerActivated(GroupMemberManagerActionSlotData)
{
    // While the list was inactive, selectGroupTexts did nothing, so the selection has to catch up
    // here.
    updateTextManagerMode();
    selectGroupTexts();
    return SlotResult::NEXT_SLOT;
}

void GroupMemberTextManagerController::updateTextManagerMode()
{
    if (!textManager || !memberManager)
        return;
    // The two flags are always switched as opposites. This does not ask whether the list is
    // active, so the mode is right even before an activation.
    if (shownGroup(memberManager)) {
        textManager->setStateFlags(TextManagerLink::multipleSelection);
        textManager->clearStateFlags(TextManagerLink::noSelection);
    } else {
        textManager->clearStateFlags(TextManagerLink::multipleSelection);
        textManager->setStateFlags(TextManagerLink::noSelection);
    }
}

void GroupMemberTextManagerController::selectGroupTexts()
{
    // An inactive list must not change the text manager's selection, and while commands run the
    // selection is the input and not the result.
    if (!textManager || applying || !isActive(memberManager))
        return;
    std::list<std::weak_ptr<Text>> texts;
    if (const auto group = shownGroup(memberManager))
        for (const auto& text : GroupRegistry::getTextsOfGroup(group))
            texts.emplace_back(text);
    // Without a group the list is empty, which takes back the whole selection.
    textManager->setSelectedTexts(texts);
}

// Compares the selection with the group's texts and executes only the difference. If the group
// holds A and B, and B and C are selected, C is added and A is removed, while B causes no command.
void GroupMemberTextManagerController::applySelectionToGroup()
{
    if (applying || !isActive(memberManager))
        return;
    const auto group = shownGroup(memberManager);
    if (!group)
        return;
    std::vector<std::shared_ptr<Text>> selected;
    // Entries whose text no longer exists are skipped. The locked pointers keep the others alive
    // until all commands have run.
    for (const auto& entry : textManager->getSelectedTexts())
        if (auto text = entry.lock())
            selected.push_back(std::move(text));
    // A copy taken before the first command, so both differences are worked out against the same
    // state of the group.
    const std::vector<std::shared_ptr<Text>> groupTexts = GroupRegistry::getTextsOfGroup(group);
    const auto holds = [](const std::vector<std::shared_ptr<Text>>& list, const std::shared_ptr<Text>& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    std::vector<std::shared_ptr<Text>> toAdd, toRemove;
    for (const auto& text : selected)
        if (!holds(groupTexts, text) && !holds(toAdd, text))
            toAdd.push_back(text);
    for (const auto& text : groupTexts)
        if (!holds(selected, text))
            toRemove.push_back(text);
    // Also ends the circle between the two managers: a selection that was set from the group
    // itself finds no difference here.
    if (toAdd.empty() && toRemove.empty())
        return;
    applying = true;
    for (const auto& text : toAdd)
        CommandStack::execute(Command::createAddGroupMemberCommand(group, text));
    for (const auto& text : toRemove)
        CommandStack::execute(Command::createRemoveGroupMemberCommand(group, text));
    // Must be reset before the call below, which would otherwise return at its own test of the
    // flag.
    applying = false;
    // The selection now mirrors the group again (also when a command was refused).
    selectGroupTexts();
}

// ---- Editor -----------------------------------------------------------------

void GroupMemberEditorController::setGroupMemberManager(GroupMemberManager* manager)
{
    memberManager = manager;
    if (!manager)
        return;
    auto& actions = static_cast<GroupMemberManagerActionObserveable&>(*manager);
    actions.connect(GroupMemberManagerAction::CHANGE_GROUP, &GroupMemberEditorController::onGroupChanged, this);
    actions.connect(GroupMemberManagerAction::CHANGE_MEMBER, &GroupMemberEditorController::onMemberChanged, this);
}

void GroupMemberEditorController::setEditor(Editor* value)
{
    editor = value;
    // The flags are applied only here, so each editor handed over gets them once.
    if (editor)
        editor->setFlags(editorFlags);
}

SlotResult GroupMemberEditorController::onMemberChanged(GroupMemberManagerActionSlotData)
{
    // In full, so the memo of a member that left goes too.
    loadMemberMemos(true);
    return SlotResult::NEXT_SLOT;
}

SlotResult GroupMemberEditorController::onGroupChanged(GroupMemberManagerActionSlotData)
{
    // Another group shows other memos, so the old place is dropped and the view starts at the top.
    loadMemberMemos(false);
    return SlotResult::NEXT_SLOT;
}

// Rebuilds the editor's content in a fixed order: note the place, clear, collect the memos, add
// them, lay out, then restore the place. The place has to be read before the clearing and can be
// restored only once the new layout exists.
void GroupMemberEditorController::loadMemberMemos(bool keepPlace)
{
    // Leaves before the busy cursor is set, since only the end of the method resets it.
    if (!editor || !memberManager)
        return;
    const ModalScope scope(nullptr);
    CursorManager::getInstance().setBusy(this);

    // The place, held by the documents themselves, so a memo that went with
    // its member is never touched.
    std::weak_ptr<Document> caretDocument;
    std::weak_ptr<Document> anchorDocument;
    int caret = 0;
    ViewAnchor anchor;
    if (keepPlace) {
        caretDocument = editor->getCaretDocument();
        caret = editor->getCaretPosition();
        anchor = editor->getVisibleAnchor();
        // The anchor names its document by plain pointer, which cannot tell whether the document
        // still exists. The matching range supplies a handle that can.
        for (const DocRange& range : editor->getData().ranges)
            if (range.getDocument().get() == anchor.document)
                anchorDocument = range.getDocument();
    }

    editor->clear();
    std::vector<std::shared_ptr<Document>> shown;
    if (const auto group = shownGroup(memberManager)) {
        const auto nullMemo = DocumentRegistry::getNullMemo();
        for (const auto& entry : group->getMembers()) {
            // A member that is gone, or that cannot carry a memo, gives null here and is skipped.
            const auto memoable = std::dynamic_pointer_cast<Memoable>(entry.lock());
            if (!memoable)
                continue;
            const std::shared_ptr<Memo> memo = memoable->getMemo();
            // The registry's null memo counts as no memo.
            if (memo && memo != nullMemo)
                shown.push_back(memo);
        }
    }
    // The editor puts each new document in front: the last member goes first.
    for (auto memo = shown.rbegin(); memo != shown.rend(); ++memo)
        editor->addDocumentRange(*memo, 0, 0, false);
    // The status text is shown as it is, never read as a format.
    editor->relayout(false, PreferenceManager::texts().getString("LOADING_SELECTIVE_VIEW").ToStdWstring());
    editor->applyMemosShown();

    // Being alive is not enough: the memo of a member that left the group may still exist but is
    // no longer in the editor. Only a document that is also among those shown is returned.
    const auto stillShown = [&shown](const std::weak_ptr<Document>& document) {
        const auto locked = document.lock();
        return locked && std::find(shown.begin(), shown.end(), locked) != shown.end() ? locked : nullptr;
    };
    // Without keepPlace both handles are empty, so this goes to the top and the caret to the first
    // memo.
    if (const auto document = stillShown(anchorDocument))
        editor->scrollToPosition(document.get(), anchor.position, anchor.offset, ScrollBar::SCROLL_PLAIN);
    else
        editor->scrollTo(0, ScrollBar::SCROLL_PLAIN);
    // The memo may have become shorter: a caret at 120 in a text of 80 characters lands at 80.
    // With no memo shown the caret is not set at all.
    if (const auto document = stillShown(caretDocument))
        editor->setCaret(std::min(caret, document->getLength()), document.get());
    else if (!shown.empty())
        editor->setCaret(0, shown.front().get());
    editor->Refresh();
    CursorManager::getInstance().resetCursor(this);
}
