// The three controllers that tie the group view's member list to its
// neighbours: the group manager's choice goes into the list (and back when the
// list becomes active), the text manager selects the shown group's texts and
// turns a changed selection into added and removed members, and the view's
// editor shows the members' memos. Each handler passes the action on to the
// other handlers (NEXT_SLOT).
#pragma once

#include "components/ActionObserveable.h"
#include "components/ManagerSignals.h"

class Editor;
class GroupManager;
class GroupMemberManager;
class TextManagerLink;

class GroupMemberGroupManagerController : public ActionListener {
public:
    void setGroupManager(GroupManager* manager);
    void setGroupMemberManager(GroupMemberManager* manager);

    // The list follows the first selected group while it is active.
    SlotResult onGroupSelected(GroupManagerActionSlotData data);
    // The group manager selects just the group the list shows.
    SlotResult onManagerActivated(GroupMemberManagerActionSlotData data);
    SlotResult onManagerDeactivated(GroupMemberManagerActionSlotData data);

private:
    GroupManager* groupManager = nullptr;
    GroupMemberManager* memberManager = nullptr;
};

class GroupMemberTextManagerController : public ActionListener {
public:
    void setTextManager(TextManagerLink* manager);
    void setGroupMemberManager(GroupMemberManager* manager);

    SlotResult onTextSelected(TextManagerActionSlotData data);
    SlotResult onMemberChanged(GroupMemberManagerActionSlotData data);
    SlotResult onGroupChanged(GroupMemberManagerActionSlotData data);
    SlotResult onManagerActivated(GroupMemberManagerActionSlotData data);

    // With a group shown a click adds or removes a text; without one a click
    // adds nothing.
    void updateTextManagerMode();
    // The text manager selects the shown group's texts (none without a group).
    void selectGroupTexts();
    // Each text selected beyond the group's becomes a member, each member text
    // no longer selected leaves: one undo step per text. An equal selection
    // executes nothing.
    void applySelectionToGroup();

private:
    TextManagerLink* textManager = nullptr;
    GroupMemberManager* memberManager = nullptr;
    // Set while the member commands of one selection run: the member changes
    // they cause must not overwrite the selection being applied.
    bool applying = false;
};

class GroupMemberEditorController : public ActionListener {
public:
    GroupMemberEditorController() = default;
    GroupMemberEditorController(const GroupMemberEditorController&) = delete;
    GroupMemberEditorController& operator=(const GroupMemberEditorController&) = delete;
    virtual ~GroupMemberEditorController() = default;

    void setGroupMemberManager(GroupMemberManager* manager);
    // Also gives the editor the option bits of the views' passage editors.
    void setEditor(Editor* editor);

    SlotResult onMemberChanged(GroupMemberManagerActionSlotData data);
    SlotResult onGroupChanged(GroupMemberManagerActionSlotData data);

    // Shows the memos of the shown group's members in member order, members
    // without a memo skipped. With keepPlace the caret and the first visible
    // line stay where they were when their memo is still shown.
    void loadMemberMemos(bool keepPlace);

    // The option bits the editor gets.
    static constexpr unsigned editorFlags = 44;

private:
    Editor* editor = nullptr;
    GroupMemberManager* memberManager = nullptr;
};
