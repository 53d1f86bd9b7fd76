// The group member list: rows against the model, the head line and hint,
// the remove button, and reordering by drag and drop with the indicator,
// undone and redone to the identical project.
#include "ManagerFixture.h"
#include "commands/Command.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvLabel.h"
#include "managers/DragState.h"
#include "managers/GroupMemberItem.h"
#include "managers/GroupMemberManager.h"

#include <wx/sizer.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Writes down the list's actions by name.
class ActionLog : public ActionListener {
public:
    explicit ActionLog(GroupMemberManager* list)
    {
        list->GroupMemberManagerActionObserveable::connect(GroupMemberManagerAction::CHANGE_MEMBER,
                                                           &ActionLog::onMember, this);
        list->GroupMemberManagerActionObserveable::connect(GroupMemberManagerAction::CHANGE_GROUP,
                                                           &ActionLog::onGroup, this);
        list->GroupMemberManagerActionObserveable::connect(GroupMemberManagerAction::ACTIVATE_MANAGER,
                                                           &ActionLog::onActivate, this);
        list->GroupMemberManagerActionObserveable::connect(GroupMemberManagerAction::DEACTIVATE_MANAGER,
                                                           &ActionLog::onDeactivate, this);
    }
    Lines take() { return std::exchange(lines, {}); }

private:
    SlotResult note(const char* line) { return lines.emplace_back(line), SlotResult::NEXT_SLOT; }
    SlotResult onMember(GroupMemberManagerActionSlotData) { return note("CHANGE_MEMBER"); }
    SlotResult onGroup(GroupMemberManagerActionSlotData) { return note("CHANGE_GROUP"); }
    SlotResult onActivate(GroupMemberManagerActionSlotData) { return note("ACTIVATE_MANAGER"); }
    SlotResult onDeactivate(GroupMemberManagerActionSlotData) { return note("DEACTIVATE_MANAGER"); }

    Lines lines;
};

class GroupMemberManagerTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        PreferenceManager::ValueMap values;
        values["GROUP_MEMBER_MANAGER_STD_HEAD_LABEL"] = "Group";
        values["GROUP_MEMBER_MANAGER_NO_GROUP_SELECTED"] = "select a Group to view";
        values["GROUP_MEMBER_MANAGER_EMPTY_GROUP_SELECTED"] = "select Text(s)";
        values["REMOVE_FROM_FILTER"] = "Remove from selection";
        PreferenceManager::texts().overlayValues(values);
    }
    void TearDown() override
    {
        clearCurrentDrag();
        desktop.pointerPosition = nullptr;
        ManagerTest::TearDown();
    }

    GroupMemberManager* makeList()
    {
        GroupMemberManager* list = GroupMemberManager::create(frame->frame());
        list->SetSize(frame->frame()->GetClientSize());
        return list;
    }
    Group::Ptr newGroup(const std::wstring& name)
    {
        CommandStack::execute(Command::createNewGroupCommand(name, project, -1));
        return GroupRegistry::getLastGroup(project);
    }
    Text::Ptr newText(const std::wstring& title)
    {
        Text::Ptr made = DocumentRegistry::createText(title, std::vector<std::wstring>{L"some words"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(made, project));
        return made;
    }
    void add(const Group::Ptr& group, const std::shared_ptr<Groupable>& member)
    {
        CommandStack::execute(Command::createAddGroupMemberCommand(group, member));
    }
    // "Women": the fixture's text T, the code Joy and a new text t2.
    Group::Ptr textsAroundACode(Text::Ptr& t2)
    {
        const Group::Ptr group = newGroup(L"Women");
        t2 = newText(L"t2");
        add(group, text);
        add(group, newCode(L"Joy"));
        add(group, t2);
        return group;
    }
    static void show(GroupMemberManager* list, const Group::Ptr& group)
    {
        GroupMemberManagerData data;
        data.group = group;
        list->setData(data);
    }
    // The rows' titles, top to bottom.
    static Lines rows(GroupMemberManager* list)
    {
        Lines titles;
        for (GroupMemberItem* item : list->getItems())
            titles.push_back(item->getTitle().ToStdString());
        return titles;
    }
    // The hint when shown, else "-"; then the head text and its tool tip.
    static std::string head(GroupMemberManager* list)
    {
        const std::string hint =
            list->getInfoLabel()->IsShown() ? list->getInfoLabel()->getText().ToStdString() : "-";
        return hint + " | " + list->getHeadLabel()->getFullText().ToStdString() + " | "
               + list->getHeadLabel()->GetToolTipText().ToStdString();
    }
    // Every member by name in member order, codes and memos included.
    static std::string members(const Group::Ptr& group)
    {
        std::string line;
        for (const auto& entry : group->getMembers()) {
            const auto member = entry.lock();
            const auto named = std::dynamic_pointer_cast<Memoable>(member);
            line += (line.empty() ? "" : " ")
                    + (named ? wxString(named->getTitle()).ToStdString()
                             : std::dynamic_pointer_cast<Memo>(member) ? std::string("memo") : std::string("?"));
        }
        return line;
    }
};

} // namespace

TEST_F(GroupMemberManagerTest, ShowsTheGroupsTextsInMemberOrder)
{
    Text::Ptr t2;
    const Group::Ptr group = textsAroundACode(t2);
    const Group::Ptr other = newGroup(L"Men");
    const Group::Ptr empty = newGroup(L"E");
    GroupMemberManager* list = makeList();
    ActionLog log(list);
    EXPECT_EQ(head(list), "select a Group to view | Group | ");
    EXPECT_TRUE(rows(list).empty());

    struct Step {
        const char* what;
        std::function<void()> act;
        Lines rows;
        std::string head;
        Lines actions;
    };
    const Text::Ptr t3 = newText(L"t3");
    const Step steps[] = {
        {"the group: its texts only", [&] { show(list, group); }, {"T", "t2"}, "- | Women | Women", {"CHANGE_GROUP"}},
        {"the same group again", [&] { show(list, group); }, {"T", "t2"}, "- | Women | Women", {}},
        {"a member added", [&] { add(group, t3); }, {"T", "t2", "t3"}, "- | Women | Women", {"CHANGE_MEMBER"}},
        {"a member moved", [&] { CommandStack::execute(Command::createMoveGroupMemberCommand(group, t3, text)); },
         {"t3", "T", "t2"}, "- | Women | Women", {"CHANGE_MEMBER"}},
        {"a text renamed", [&] { CommandStack::execute(Command::createSetTextTitleCommand(t2, L"Ana")); },
         {"t3", "T", "Ana"}, "- | Women | Women", {}},
        {"the group renamed", [&] { CommandStack::execute(Command::createRenameGroupCommand(group, L"W")); },
         {"t3", "T", "Ana"}, "- | W | W", {}},
        {"another group renamed or changed",
         [&] {
             CommandStack::execute(Command::createRenameGroupCommand(other, L"M"));
             add(other, text);
         },
         {"t3", "T", "Ana"}, "- | W | W", {}},
        {"a member removed", [&] { CommandStack::execute(Command::createRemoveGroupMemberCommand(group, text)); },
         {"t3", "Ana"}, "- | W | W", {"CHANGE_MEMBER"}},
        {"an empty group", [&] { show(list, empty); }, {}, "select Text(s) | E | E", {"CHANGE_GROUP"}},
        {"its first member", [&] { add(empty, t2); }, {"Ana"}, "- | E | E", {"CHANGE_MEMBER"}},
        {"its last member removed", [&] { stack->undo(); }, {}, "select Text(s) | E | E", {"CHANGE_MEMBER"}},
        {"the shown group deleted", [&] { CommandStack::execute(Command::createRemoveGroupCommand(empty)); }, {},
         "select a Group to view | Group | ", {"CHANGE_GROUP"}},
        {"no group when none is shown", [&] { list->setData({}); }, {}, "select a Group to view | Group | ", {}},
        {"the deletion undone, another group shown", [&] { stack->undo(); show(list, other); }, {"T"},
         "- | M | M", {"CHANGE_GROUP"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<GroupMemberItem*> before = list->getItems();
        step.act();
        EXPECT_EQ(rows(list), step.rows);
        EXPECT_EQ(head(list), step.head);
        EXPECT_EQ(log.take(), step.actions);
        // Renames keep the rows; only member changes rebuild them.
        if (step.actions.empty()) {
            EXPECT_EQ(list->getItems(), before);
        }
    }
    // A long name ends in the list's width instead of widening it.
    CommandStack::execute(Command::createRenameGroupCommand(other, std::wstring(300, L'x')));
    list->Layout();
    EXPECT_LE(list->getHeadLabel()->GetSize().x, list->GetSize().x);
}

TEST_F(GroupMemberManagerTest, ActiveFlagFiresOnEveryCall)
{
    GroupMemberManager* list = makeList();
    ActionLog log(list);
    EXPECT_FALSE(list->getState().active);
    list->setActive(true);
    list->setActive(true);
    EXPECT_TRUE(list->getState().active);
    list->setActive(false);
    EXPECT_FALSE(list->getState().active);
    EXPECT_EQ(log.take(), (Lines{"ACTIVATE_MANAGER", "ACTIVATE_MANAGER", "DEACTIVATE_MANAGER"}));
}

// The remove button takes the row's text out of the group in one undoable
// step; undo and redo bring back exactly the projects before and after.
TEST_F(GroupMemberManagerTest, RemoveButtonRemovesTheMember)
{
    Text::Ptr t2;
    const Group::Ptr group = textsAroundACode(t2);
    GroupMemberManager* list = makeList();
    show(list, group);
    ActionLog log(list);
    const auto start = state();

    list->getItems().at(0)->getRemoveButton()->click();
    qvtest::pumpEvents();
    EXPECT_EQ(rows(list), Lines{"t2"});
    EXPECT_EQ(members(group), "Joy t2");
    EXPECT_EQ(log.take(), (Lines{"CHANGE_MEMBER", "CHANGE_MEMBER"}));
    const auto removed = state();
    stack->undo();
    EXPECT_EQ(state(), start);
    EXPECT_EQ(rows(list), (Lines{"T", "t2"}));
    stack->redo();
    EXPECT_EQ(state(), removed);
    EXPECT_EQ(rows(list), Lines{"t2"});
}

// A queued request whose row went with a rebuild removes nothing, even when
// a new row took the old one's place.
TEST_F(GroupMemberManagerTest, RequestOfARebuiltRowRemovesNothing)
{
    const Group::Ptr group = newGroup(L"Women");
    const Group::Ptr other = newGroup(L"Men");
    const Text::Ptr t2 = newText(L"t2");
    add(group, text);
    add(other, t2);
    GroupMemberManager* list = makeList();
    show(list, group);
    // The button's click reaches the row, which queues its request.
    GroupMemberItem* row = list->getItems().at(0);
    wxCommandEvent click(wxEVT_BUTTON, FilterItem::removeButtonId);
    click.SetEventObject(row->getRemoveButton());
    row->ProcessWindowEvent(click);
    show(list, other);
    qvtest::pumpEvents();
    EXPECT_EQ(members(group), "T");
    EXPECT_EQ(members(other), "t2");
    EXPECT_EQ(rows(list), Lines{"t2"});
}

TEST_F(GroupMemberManagerTest, MemberRowIsADraggableOfTypeFour)
{
    const Group::Ptr group = newGroup(L"Women");
    add(group, text);
    GroupMemberManager* list = makeList();
    show(list, group);
    GroupMemberItem* row = list->getItems().at(0);
    const wxColour normal = row->GetBackgroundColour();
    EXPECT_EQ(row->getDragType(), memberDragType);
    // A click changes nothing.
    wxMouseEvent release(wxEVT_LEFT_UP);
    row->onClick(1, release);
    EXPECT_EQ(getCurrentDrag(), nullptr);
    wxMouseEvent motion(wxEVT_MOTION);
    row->onDragStart(motion);
    EXPECT_EQ(getCurrentDrag(), row);
    EXPECT_TRUE(isActiveDragOfType(memberDragType));
    EXPECT_EQ(row->GetBackgroundColour(), wxColour(36, 36, 36));
    finishCurrentDrag();
    EXPECT_EQ(row->GetBackgroundColour(), normal);
    clearCurrentDrag();
    EXPECT_EQ(row->GetBackgroundColour(), normal);
}

namespace {

// A shown list of a group whose texts T, t2 and t3 stand among a code and a
// memo: members Joy T memo t2 t3, rows T t2 t3. Drags go through the global
// event catchers with the pointer placed by the test.
class MemberDragTest : public GroupMemberManagerTest {
protected:
    void SetUp() override
    {
        GroupMemberManagerTest::SetUp();
        group = newGroup(L"Women");
        t2 = newText(L"t2");
        t3 = newText(L"t3");
        memo = DocumentRegistry::createMemo(text);
        add(group, newCode(L"Joy"));
        add(group, text);
        add(group, memo);
        add(group, t2);
        add(group, t3);
        list = makeList();
        show(list, group);
        frame->show();
        list->Layout();
        qvtest::pumpEvents();
        desktop.pointerPosition = [this] { return pointer; };
    }

    GroupMemberItem* row(const std::string& title) const
    {
        for (GroupMemberItem* item : list->getItems())
            if (item->getTitle() == title)
                return item;
        return nullptr;
    }
    // Over the row, a little below its top or a little above its bottom.
    void pointAt(const std::string& title, bool upper)
    {
        GroupMemberItem* item = row(title);
        const int y = upper ? 3 : item->GetSize().y - 3;
        pointer = item->GetScreenPosition() + wxPoint(20, y);
    }
    static wxMouseEvent mouse(wxEventType type, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetLeftDown(leftDown);
        return event;
    }
    bool dispatch(wxEventType type, bool leftDown)
    {
        wxMouseEvent event = mouse(type, leftDown);
        return GlobalEventCatcher::dispatchEvent(event, nullptr);
    }
    // Presses on the row and starts its drag as the mouse machinery does.
    void startDrag(const std::string& title)
    {
        pointAt(title, true);
        dispatch(wxEVT_LEFT_DOWN, true);
        wxMouseEvent motion = mouse(wxEVT_MOTION, true);
        row(title)->onDragStart(motion);
    }
    // Where the indicator stands: "before <title>", "end" or "none"; and its
    // place among the sizer's items, which are only rows besides it.
    std::string indicator() const
    {
        if (!list->isDropIndicatorShown())
            return "none";
        size_t index = 0;
        const auto children = list->getContentPanel()->GetSizer()->GetChildren();
        for (wxSizerItem* entry : children) {
            if (entry->GetWindow() == list->getDropIndicator())
                break;
            ++index;
        }
        GroupMemberItem* before = list->getDropBeforeItem();
        const std::vector<GroupMemberItem*> items = list->getItems();
        const size_t expected = before ? std::find(items.begin(), items.end(), before) - items.begin() : items.size();
        EXPECT_EQ(index, expected);
        return before ? "before " + before->getTitle().ToStdString() : "end";
    }

    Group::Ptr group;
    Text::Ptr t2;
    Text::Ptr t3;
    Memo::Ptr memo;
    GroupMemberManager* list = nullptr;
    wxPoint pointer;
};

} // namespace

// The indicator shows only where a drop changes the member order, counted
// among all members: the code and the memo between the rows count too. The
// release moves the member there in one step that undo and redo take back
// and bring again to the identical project.
TEST_F(MemberDragTest, IndicatorAndDropFollowMemberPositions)
{
    struct Row {
        const char* what;
        std::string dragged;
        std::string over;
        bool upper;
        std::string indicator;
        std::string members;
    };
    const std::string start = "Joy T memo t2 t3";
    const Row cases[] = {
        {"in front of itself", "T", "T", true, "none", start},
        {"behind the memo that follows it", "T", "t2", true, "before t2", "Joy memo T t2 t3"},
        {"below the last row's middle: the end", "T", "t3", false, "end", "Joy memo t2 t3 T"},
        {"to the top, in front of the first text", "t2", "T", true, "before T", "Joy t2 T memo t3"},
        {"upper half of its own row", "t2", "t2", true, "none", start},
        {"lower half of its own row: in front of its follower", "t2", "t2", false, "none", start},
        {"in front of the row after it", "t2", "t3", true, "none", start},
        {"the last to the end", "t3", "t3", false, "none", start},
        {"the last upwards", "t3", "t2", true, "before t2", "Joy T memo t3 t2"},
        {"a middle row to the end", "t2", "t3", false, "end", "Joy T memo t3 t2"},
    };
    const auto startDump = state();
    for (const Row& row : cases) {
        SCOPED_TRACE(row.what);
        startDrag(row.dragged);
        pointAt(row.over, row.upper);
        dispatch(wxEVT_MOTION, true);
        EXPECT_EQ(indicator(), row.indicator);
        const bool moves = row.indicator != "none";
        // A move takes the release; otherwise it goes on.
        EXPECT_EQ(dispatch(wxEVT_LEFT_UP, false), !moves);
        EXPECT_FALSE(list->isDropIndicatorShown());
        EXPECT_EQ(getCurrentDrag(), nullptr);
        EXPECT_EQ(members(group), row.members);
        // The rows follow the texts' new order, none in its dragged look.
        for (GroupMemberItem* item : list->getItems())
            EXPECT_EQ(item->GetBackgroundColour(), item->getNormalColour());
        if (!moves)
            continue;
        const auto moved = state();
        stack->undo();
        EXPECT_EQ(state(), startDump);
        EXPECT_EQ(members(group), start);
        stack->redo();
        EXPECT_EQ(state(), moved);
        stack->undo();
        EXPECT_EQ(rows(list), (Lines{"T", "t2", "t3"}));
    }
}

TEST_F(MemberDragTest, PointerLeavingTheListAndLostButtons)
{
    startDrag("T");
    GroupMemberItem* dragged = row("T");
    pointAt("t3", false);
    dispatch(wxEVT_MOTION, true);
    EXPECT_EQ(indicator(), "end");
    // Pictures of the drag: the dragged row dark, the indicator a grey bar
    // of 5 pixels on the list's light ground.
    list->Update();
    const wxBitmap shot = qvtest::captureWindow(list->getContentPanel());
    ASSERT_TRUE(shot.IsOk());
    const wxPoint bar = list->getDropIndicator()->GetPosition();
    EXPECT_EQ(list->getDropIndicator()->GetSize().y, 5);
    EXPECT_TRUE(qvtest::colourNear(shot, bar + wxPoint(10, 2), wxColour(192, 192, 192)));
    EXPECT_TRUE(qvtest::colourNear(shot, dragged->GetPosition() + wxPoint(4, 4), wxColour(36, 36, 36)));
    EXPECT_TRUE(qvtest::colourNear(shot, bar + wxPoint(10, 9), wxColour(236, 236, 236)));

    // Out of the list the indicator goes; back in it comes again.
    pointer = list->GetScreenPosition() + wxPoint(list->GetSize().x + 30, 10);
    dispatch(wxEVT_MOTION, true);
    EXPECT_EQ(indicator(), "none");
    pointAt("t2", true);
    dispatch(wxEVT_MOTION, true);
    EXPECT_EQ(indicator(), "before t2");

    // A release outside moves nothing and leaves the drag to other targets.
    pointer = list->GetScreenPosition() + wxPoint(list->GetSize().x + 30, 10);
    EXPECT_TRUE(dispatch(wxEVT_LEFT_UP, false));
    EXPECT_EQ(members(group), "Joy T memo t2 t3");
    EXPECT_EQ(getCurrentDrag(), dragged);
    EXPECT_EQ(indicator(), "none");
    clearCurrentDrag();

    // A motion with no button down ends the drag, and its indicator.
    startDrag("T");
    pointAt("t3", false);
    dispatch(wxEVT_MOTION, true);
    EXPECT_EQ(indicator(), "end");
    dispatch(wxEVT_MOTION, false);
    EXPECT_EQ(getCurrentDrag(), nullptr);
    EXPECT_EQ(indicator(), "none");
    EXPECT_EQ(row("T")->GetBackgroundColour(), row("T")->getNormalColour());
    dispatch(wxEVT_LEFT_UP, false);
    // The press's registrations ended with its release.
    pointAt("t3", false);
    startDrag("T");
    dispatch(wxEVT_LEFT_UP, false);
    dispatch(wxEVT_MOTION, true);
    EXPECT_EQ(indicator(), "none");
}
