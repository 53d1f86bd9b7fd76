// The group view's controllers against the real group manager, member list
// and editor, with a stand-in text manager: the list follows the group
// manager, the text manager's selection becomes member commands, the editor
// shows the members' memos, and the comment selector gets the first group.
#include "GroupViewFixture.h"

#include "editor/Editor.h"
#include "gui/ScrollBar.h"
#include "managers/GroupManager.h"
#include "managers/GroupMemberManager.h"
#include "panels/CommentSelector.h"
#include "views/GroupCommentSelectorController.h"
#include "views/GroupMemberControllers.h"

namespace {

// Wires three controllers around one member list: groupLink ties it to the group manager, textLink
// to the text manager and editorLink to the editor. The tests act on one end and read the result
// at another.
class GroupMemberControllersTest : public GroupViewTest {
protected:
    void SetUp() override
    {
        GroupViewTest::SetUp();
        groupManager = GroupManager::create(frame->frame());
        groupManager->rebuildLabels();
        members = GroupMemberManager::create(frame->frame());
        editor = new Editor(frame->frame(), wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        // Connected in the view's order.
        groupLink.setGroupManager(groupManager);
        groupLink.setGroupMemberManager(members);
        textLink.setTextManager(&textManager);
        textLink.setGroupMemberManager(members);
        editorLink.setGroupMemberManager(members);
        editorLink.setEditor(editor);
    }

    // Replaces the group manager's whole selection. The order of the vector counts, because the
    // list shows the first entry; an empty vector clears the selection.
    void select(const std::vector<Group::Ptr>& groups)
    {
        GroupManagerData chosen;
        chosen.selectedGroups.assign(groups.begin(), groups.end());
        groupManager->setData(chosen);
    }
    // The list holds its group weakly, so null means either that no group is set or that the group
    // no longer exists.
    Group::Ptr shown() const { return members->getData().group.lock(); }
    // Keeps the order of the editor's ranges, so comparing the result with a vector also checks
    // the order in which memos are shown.
    std::vector<Document::Ptr> editorDocuments() const
    {
        std::vector<Document::Ptr> shownDocuments;
        for (const DocRange& range : editor->getData().ranges)
            shownDocuments.push_back(range.getDocument());
        return shownDocuments;
    }

    GroupManager* groupManager = nullptr;
    GroupMemberManager* members = nullptr;
    Editor* editor = nullptr;
    // Declared before the controllers, so C++ destroys it after them and the address given to
    // textLink stays valid as long as textLink lives.
    FakeTextManager textManager;
    GroupMemberGroupManagerController groupLink;
    GroupMemberTextManagerController textLink;
    GroupMemberEditorController editorLink;
};

TEST_F(GroupMemberControllersTest, TheListFollowsTheGroupManagerWhileActive)
{
    struct Case {
        const char* what;
        bool active;
        std::vector<Group::Ptr> selected;
        Group::Ptr expected;
    };
    members->setActive(true);
    // The rows share one list and run in order. The last one expects null because the third row
    // emptied the list and selecting g1 while it is inactive must not fill it again.
    const std::vector<Case> cases = {
        {"one group", true, {g1}, g1},
        {"several groups: the first", true, {g2, g1}, g2},
        {"none: no group", true, {}, nullptr},
        {"inactive list: unchanged", false, {g1}, nullptr},
    };
    for (const Case& c : cases) {
        // Set before the selection, since the state at the moment the selection arrives decides
        // whether the list follows it.
        members->setActive(c.active);
        select(c.selected);
        EXPECT_EQ(shown(), c.expected) << c.what;
    }
}

TEST_F(GroupMemberControllersTest, ActivationPublishesTheGroupAndItsTexts)
{
    const int done = doneCount();
    // List and group manager are made to disagree, g1 against g2, while the list is still
    // inactive. Activation has to settle this in favour of the list, so g2 gives way to g1.
    members->setData(GroupMemberManagerData{g1});
    select({g2});
    members->setActive(true);
    // The group manager holds just the shown group, the text manager its texts.
    const auto chosen = groupManager->getSelectedGroups();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front().lock(), g1);
    EXPECT_EQ(shown(), g1);
    EXPECT_EQ(textManager.selection(), membersOf(g1));
    // A shown group turns multipleSelection on and noSelection off; without a group, as further
    // down, the two bits are the other way round.
    EXPECT_TRUE(textManager.flags & TextManagerLink::multipleSelection);
    EXPECT_FALSE(textManager.flags & TextManagerLink::noSelection);

    // Deactivated: nothing changes anywhere.
    const int calls = textManager.setCalls;
    members->setActive(false);
    EXPECT_EQ(textManager.setCalls, calls);
    EXPECT_EQ(groupManager->getSelectedGroups().front().lock(), g1);

    // Without a group: the group manager is left alone, clicks add nothing.
    members->setData(GroupMemberManagerData{});
    members->setActive(true);
    EXPECT_EQ(groupManager->getSelectedGroups().front().lock(), g1);
    EXPECT_TRUE(textManager.selection().empty());
    EXPECT_FALSE(textManager.flags & TextManagerLink::multipleSelection);
    EXPECT_TRUE(textManager.flags & TextManagerLink::noSelection);
    // Publishing a selection is not an edit: none of the steps above may leave an entry on the
    // undo stack.
    EXPECT_EQ(doneCount(), done);
}

TEST_F(GroupMemberControllersTest, ASelectionBecomesOneCommandPerChangedMember)
{
    struct Case {
        const char* what;
        std::vector<int> selected;
        int commands;
        std::vector<int> members;
    };
    // A row starts from the members the one before it left. After {2, 3}, selecting {3, 0} takes
    // out 2 and adds 0, which makes two commands, and 0 goes behind the remaining 3. The last row
    // then removes 3 and 0, again two commands.
    const std::vector<Case> cases = {
        {"the group's texts: nothing", {0, 1}, 0, {0, 1}},
        {"the same texts in another order: nothing", {1, 0}, 0, {0, 1}},
        {"two more texts", {0, 1, 2, 3}, 2, {0, 1, 2, 3}},
        {"two texts deselected", {2, 3}, 2, {2, 3}},
        {"one in, one out", {3, 0}, 2, {3, 0}},
        {"none: every member leaves", {}, 2, {}},
    };
    members->setActive(true);
    select({g1});
    ASSERT_EQ(shown(), g1);
    for (const Case& c : cases) {
        std::vector<Text::Ptr> chosen;
        for (int index : c.selected)
            chosen.push_back(texts[index]);
        // The stack keeps growing through the loop, so a row is judged by the difference and not
        // by the total.
        const int before = doneCount();
        textManager.userSelects(chosen);
        EXPECT_EQ(doneCount() - before, c.commands) << c.what;
        std::vector<Text::Ptr> expected;
        for (int index : c.members)
            expected.push_back(texts[index]);
        EXPECT_EQ(membersOf(g1), expected) << c.what;
        // After member commands the selection mirrors the group again.
        if (c.commands > 0) {
            EXPECT_EQ(textManager.selection(), expected) << c.what;
        }
    }
    // Each member change is its own undo step.
    CommandStack::undoCurrent();
    // Two undos take back the two removals of the last row. The old order {3, 0} has to return as
    // well, so undoing a removal must restore the member's place.
    CommandStack::undoCurrent();
    EXPECT_EQ(membersOf(g1), (std::vector<Text::Ptr>{texts[3], texts[0]}));
}

TEST_F(GroupMemberControllersTest, SelectionsChangeNoGroupWhileInactiveOrWithoutOne)
{
    const int before = doneCount();
    // The group is set but the list is not active yet, so selecting texts[2] must not add it to
    // g1. Next comes the opposite case, an active list without a group.
    members->setData(GroupMemberManagerData{g1});
    textManager.userSelects({texts[2]});
    members->setActive(true);
    members->setData(GroupMemberManagerData{});
    textManager.userSelects({texts[3]});
    // An entry of a text that no longer exists is passed over.
    members->setData(GroupMemberManagerData{g2});
    // A default-constructed weak_ptr locks to null just like one whose text is gone. With that
    // entry passed over, texts[2] is left, which is exactly what g2 holds, so there is nothing to
    // add or remove.
    std::list<std::weak_ptr<Text>> withGone{texts[2], std::weak_ptr<Text>()};
    textManager.userSelectsEntries(withGone);
    EXPECT_EQ(doneCount(), before);
    EXPECT_EQ(membersOf(g1), (std::vector<Text::Ptr>{texts[0], texts[1]}));
    EXPECT_EQ(membersOf(g2), (std::vector<Text::Ptr>{texts[2]}));
}

TEST_F(GroupMemberControllersTest, TheEditorShowsTheMembersMemosAndDropsALeavingOnesMemo)
{
    EXPECT_EQ(editor->getFlags(), 44u);
    const auto memo1 = giveMemo(texts[0], L"First memo");
    const auto memo3 = giveMemo(texts[2], L"Third memo, with some words to place the caret in");
    // Makes the members texts[0], texts[1] and texts[2]. The middle one has no memo, which gives
    // the editor a gap to skip.
    CommandStack::execute(Command::createAddGroupMemberCommand(g1, texts[2]));
    members->setActive(true);
    select({g1});
    // Member order, the member without a memo skipped.
    EXPECT_EQ(editorDocuments(), (std::vector<Document::Ptr>{memo1, memo3}));

    // The caret goes into the memo that stays, behind the one about to leave. A position counted
    // over the whole content would shift with the removal; one counted within memo3 remains 9.
    ASSERT_EQ(editor->setCaret(9, memo3.get()), 9);
    // The first member leaves: its memo goes, the caret stays where it was.
    CommandStack::execute(Command::createRemoveGroupMemberCommand(g1, texts[0]));
    EXPECT_EQ(editorDocuments(), (std::vector<Document::Ptr>{memo3}));
    EXPECT_EQ(editor->getCaretDocument(), memo3);
    EXPECT_EQ(editor->getCaretPosition(), 9);
    // Back by undo: shown again, in member order.
    CommandStack::undoCurrent();
    // The undo covers the removal alone. texts[2], added by an earlier command, is still a member,
    // so memo1 comes back in front of memo3.
    EXPECT_EQ(editorDocuments(), (std::vector<Document::Ptr>{memo1, memo3}));
    EXPECT_EQ(editor->getCaretDocument(), memo3);
    EXPECT_EQ(editor->getCaretPosition(), 9);

    // A group whose members have no memos, and then no group: empty.
    select({g2});
    // texts[2] is the one member of g2 and carries memo3, so it has to leave before the editor can
    // be empty.
    CommandStack::execute(Command::createRemoveGroupMemberCommand(g2, texts[2]));
    EXPECT_TRUE(editorDocuments().empty());
    select({});
    EXPECT_TRUE(editorDocuments().empty());
}

TEST_F(GroupMemberControllersTest, AMemberChangeKeepsTheFirstVisibleLine)
{
    std::vector<std::shared_ptr<Memo>> memos;
    // Four memos of thirty sentences give the editor enough height to scroll and put plenty of
    // content above the third memo.
    for (int index = 0; index < 4; ++index) {
        std::wstring content;
        for (int line = 0; line < 30; ++line)
            content += L"Line " + std::to_wstring(line) + L" of the memo of T" + std::to_wstring(index + 1) + L". ";
        memos.push_back(giveMemo(texts[index], content));
    }
    for (int index : {2, 3})
        CommandStack::execute(Command::createAddGroupMemberCommand(g1, texts[index]));
    frame->show();
    members->setActive(true);
    select({g1});
    ASSERT_EQ(editorDocuments().size(), 4u);
    // How far the view's top lies below the start of the third memo.
    const auto intoThird = [this, &memos] {
        for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
            if (block->getDocument() == memos[2])
                return editor->getScrollPosition() - editor->getBlockTop(block);
        return -1;
    };
    editor->scrollToPosition(memos[2].get(), 40, 0, ScrollBar::SCROLL_PLAIN);
    // Lets pending layout and scroll events run before measuring, so that the values before and
    // after the removal are both settled ones.
    qvtest::pumpEvents();
    const int before = intoThird();
    ASSERT_GT(before, 0);
    // The position exceeds the distance just when the third memo's top is above zero, that is,
    // when there is content in front of it whose removal can shift the view.
    ASSERT_GT(editor->getScrollPosition(), before);

    // The removed memo lies above the visible part. The absolute scroll position has to shrink by
    // the height that goes, so the distance into the third memo is compared and not the position
    // itself.
    CommandStack::execute(Command::createRemoveGroupMemberCommand(g1, texts[0]));
    ASSERT_EQ(editorDocuments().size(), 3u);
    qvtest::pumpEvents();
    EXPECT_EQ(intoThird(), before);
    // A new group starts at the top.
    select({g2});
    EXPECT_EQ(editor->getScrollPosition(), 0);
}

// The loading text is shown as the translation gives it, never read as a format.
TEST_F(GroupMemberControllersTest, TheLoadingTextIsShownLiterally)
{
    // Collects the status texts instead of displaying them, so the exact strings the editor sends
    // can be compared afterwards.
    struct Statuses : EditorServices {
        void showStatus(const std::wstring& text, int) override { shown.push_back(text); }
        std::vector<std::wstring> shown;
    };
    const auto statuses = std::make_shared<Statuses>();
    editor->setServices(statuses);
    PreferenceManager::ValueMap values;
    // Read as a printf format, this text would ask for two arguments nobody passes and end in an
    // incomplete conversion, so it comes through unchanged just if it is treated as plain text.
    values["LOADING_SELECTIVE_VIEW"] = "%d of %ls, 100%";
    // Has to be in place before select, which loads the memos and thereby sends the status text.
    PreferenceManager::texts().overlayValues(values);
    giveMemo(texts[0], L"A memo");
    members->setActive(true);
    select({g1});
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(statuses->shown.empty());
    for (const std::wstring& text : statuses->shown)
        EXPECT_EQ(text, L"%d of %ls, 100%");
}

TEST(GroupCommentSelectorControllerTest, OffersTheFirstChosenGroup)
{
    // Declared first and so destroyed last: the manager and the selector, windows inside this
    // frame, outlive the controllers that point to them.
    qvtest::TestFrame frame;
    const auto project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    const auto a = GroupRegistry::createGroup(L"A", project, -1, true);
    const auto b = GroupRegistry::createGroup(L"B", project, -1, true);
    auto* manager = GroupManager::create(frame.frame());
    auto* selector = new CommentSelector(frame.frame(), wxID_ANY);
    GroupCommentSelectorController controller;
    controller.setGroupManager(manager);
    controller.setCommentSelector(selector);
    struct Case {
        const char* what;
        std::list<std::weak_ptr<Group>> chosen;
        std::vector<std::shared_ptr<Memoable>> offered;
    };
    // The middle row puts b in front of a, so the expected b shows that the order of the selection
    // counts and not the order of creation.
    const std::vector<Case> cases = {
        {"one", {a}, {a}},
        {"two: the first", {b, a}, {b}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        manager->setData(GroupManagerData{c.chosen});
        std::vector<std::shared_ptr<Memoable>> offered;
        for (const auto& entity : selector->getData().entities)
            offered.push_back(entity.lock());
        EXPECT_EQ(offered, c.offered) << c.what;
    }
    // Unwired, nothing is handed on.
    GroupCommentSelectorController unwired;
    // This controller has a manager but no selector and must cope with a selection it cannot pass
    // on. The selector was left empty by the last row, so the one entity found below comes from
    // the wired controller.
    unwired.setGroupManager(manager);
    manager->setData(GroupManagerData{{a}});
    EXPECT_EQ(selector->getData().entities.size(), 1u);
    // The registry lets go of the project before it is closed, so that a closed project does not
    // remain the current one.
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
}

} // namespace
