/*
 * Runs the group commands through the command stack and checks the project after doing, undoing
 * and redoing them. Groups and texts come from real commands, so each setup step also sits in the
 * history below the command under test. Results are compared in two ways: by pointer, which shows
 * that redo brings back the same object and not an equal one, and by the fixture's state(), which
 * must match a snapshot taken earlier. Two small observers add what a snapshot can't show: the
 * order of announcements and whether the history was touched.
 */
#include "commands/GroupCommand.h"

#include "CommandFixture.h"
#include "commands/CommandEvent.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"

namespace {

// Counts the HISTORY events and ignores other kinds, so a test can tell that a run of calls left
// the undo history as it was.
struct HistoryCounter : CommandStackObserver {
    int history = 0;
    void commandStackChanged(CommandStackEvent* event) override
    {
        if (event->getKind() == CommandStackEvent::HISTORY)
            ++history;
    }
};

// Document and group removals in the order they are announced.
struct RemovalLog : DocumentRegistryObserver, GroupRegistryObserver {
    // One shared list for both registries, so that the order between a document's removal and a
    // group's can be compared.
    std::vector<std::string> events;
    void documentRemoving(Document*) override { events.push_back("document"); }
    void groupRemoving(const Group::WeakPtr&) override { events.push_back("group"); }
    void groupChanged(const Group::WeakPtr&, int kind) override { events.push_back("changed " + std::to_string(kind)); }
};

} // namespace

class GroupCommandTest : public CommandTest {
protected:
    // Relies on getLastGroup answering the group created last, not the one at the end of the list:
    // with position 0 the new group stands in front and must still be returned.
    Group::Ptr newGroup(const std::wstring& name, int position = -1)
    {
        CommandStack::execute(Command::createNewGroupCommand(name, project, position));
        return GroupRegistry::getLastGroup(project);
    }
    Text::Ptr newText(const std::wstring& title)
    {
        CommandStack::execute(Command::createNewTextCommand(title, project));
        return DocumentRegistry::getLastCreatedText();
    }
    static std::vector<Groupable::Ptr> members(const Group::Ptr& group)
    {
        // A group refers to its members weakly, so one whose object is gone fails to lock and is
        // left out here.
        std::vector<Groupable::Ptr> living;
        for (const auto& member : group->getMembers())
            if (auto item = member.lock())
                living.push_back(item);
        return living;
    }
    void add(const Group::Ptr& group, const Groupable::Ptr& member)
    {
        CommandStack::execute(Command::createAddGroupMemberCommand(group, member));
    }
};

using Members = std::vector<Groupable::Ptr>;

TEST_F(GroupCommandTest, NewGroupRedoBringsBackTheSameGroup)
{
    newGroup(L"A");
    Group::Ptr b = newGroup(L"B");
    Group::Ptr first = newGroup(L"First", 0);
    EXPECT_EQ(first, GroupRegistry::getGroups(project).front());
    // The two undos take away First and then B; the redos bring back B and then First. The list is
    // then First, A, B, which puts B at index 2.
    stack->undo();
    stack->undo();
    stack->redo();
    stack->redo();
    EXPECT_EQ(b, GroupRegistry::getGroups(project)[2]);
    EXPECT_EQ(first, GroupRegistry::getGroups(project)[0]);
}

TEST_F(GroupCommandTest, RemovedMemberReturnsToItsPlaceAndNoOpsRecordNothing)
{
    Group::Ptr group = newGroup(L"G");
    Text::Ptr t1 = newText(L"t1");
    Text::Ptr t2 = newText(L"t2");
    Text::Ptr t3 = newText(L"t3");
    for (const auto& t : {t1, t2, t3})
        add(group, t);

    // The middle member is taken because an undo that merely appended it would give t1, t3, t2 and
    // be noticed.
    CommandStack::execute(Command::createRemoveGroupMemberCommand(group, t2));
    EXPECT_EQ((Members{t1, t3}), members(group));
    stack->undo();
    EXPECT_EQ((Members{t1, t2, t3}), members(group)) << "back at its old place";
    stack->redo();
    EXPECT_EQ((Members{t1, t3}), members(group));

    HistoryCounter counter;
    CommandStack::addCommandStackObserver(&counter, true);
    // The factories answer null when there would be nothing to do: t1 is already a member, and t2
    // is not one, so it can be neither removed nor moved.
    EXPECT_EQ(nullptr, Command::createAddGroupMemberCommand(group, t1));
    EXPECT_EQ(nullptr, Command::createRemoveGroupMemberCommand(group, t2));
    EXPECT_EQ(nullptr, Command::createMoveGroupMemberCommand(group, t2, t1));
    // The counter lives on this function's stack, so it must be taken off the list before the test
    // returns.
    CommandStack::removeCommandStackObserver(&counter);
    EXPECT_EQ(0, counter.history);
}

TEST_F(GroupCommandTest, MovedMembersAreUndoneToTheirPlace)
{
    Group::Ptr group = newGroup(L"G");
    Text::Ptr t1 = newText(L"t1");
    Text::Ptr t2 = newText(L"t2");
    Text::Ptr t3 = newText(L"t3");
    Text::Ptr outsider = newText(L"x");
    for (const auto& t : {t1, t2, t3})
        add(group, t);

    CommandStack::execute(Command::createMoveGroupMemberCommand(group, t3, t1));
    EXPECT_EQ((Members{t3, t1, t2}), members(group));
    stack->undo();
    EXPECT_EQ((Members{t1, t2, t3}), members(group));

    // The target is not in the group, so there is no place in front of it to move to.
    CommandStack::execute(Command::createMoveGroupMemberCommand(group, t1, outsider));
    EXPECT_EQ((Members{t2, t3, t1}), members(group)) << "kept, at the end";
    stack->undo();
    EXPECT_EQ((Members{t1, t2, t3}), members(group));
}

TEST_F(GroupCommandTest, RenameAndRemovalAreUndoneWhole)
{
    // A group on either side makes the undo of the removal restore a place in the middle of the
    // list.
    newGroup(L"Before");
    Group::Ptr group = newGroup(L"G");
    newGroup(L"After");
    add(group, newText(L"t"));
    CommandStack::execute(Command::createNewDocumentCommand(group, L"about G", {0}));
    const auto before = state();

    RemovalLog log;
    DocumentRegistry::addObserver(&log, false);
    GroupRegistry::addObserver(&log, false);
    CommandStack::execute(Command::createRenameGroupCommand(group, L"H"));
    CommandStack::execute(Command::createRemoveGroupCommand(group));
    stack->undo();
    stack->undo();
    DocumentRegistry::removeObserver(&log);
    GroupRegistry::removeObserver(&log);
    // The rename gives the first "changed 1". The removal announces the group's memo before the
    // group itself. Undoing the removal logs nothing, and undoing the rename gives the last
    // "changed 1".
    EXPECT_EQ((std::vector<std::string>{"changed 1", "document", "group", "changed 1"}), log.events);
    EXPECT_EQ(before, state());
}

TEST_F(GroupCommandTest, MergeKeepsTheMembersOfBothAndRedoTheSameGroup)
{
    Group::Ptr front = newGroup(L"Front");
    Group::Ptr a = newGroup(L"A");
    Group::Ptr b = newGroup(L"B");
    Text::Ptr t1 = newText(L"t1");
    Text::Ptr t2 = newText(L"t2");
    Text::Ptr t3 = newText(L"t3");
    add(a, t1);
    add(a, t2);
    // t2 is now in both groups, and the merged group must list it once.
    add(b, t2);
    add(b, t3);
    {
        auto gone = std::make_shared<Memo>();
        // Added directly, not by a command. The block's end drops the last strong pointer, so the
        // merge meets a member that no longer locks.
        a->addMember(gone); // expired by the time of the merge
    }
    CommandStack::execute(Command::createNewDocumentCommand(a, L"about A", {0}));
    CommandStack::execute(Command::createNewDocumentCommand(b, L"about B", {0}));
    const auto before = state();

    EXPECT_EQ(nullptr, Command::createMergeGroupsCommand(L"AA", a, a));
    CommandStack::execute(Command::createMergeGroupsCommand(L"AB", a, b));
    auto groups = GroupRegistry::getGroups(project);
    // Front, A and B become Front and AB, so the merged group is at index 1.
    ASSERT_EQ(2u, groups.size());
    Group::Ptr merged = groups[1];
    EXPECT_EQ(L"AB", merged->getName());
    EXPECT_EQ((Members{t1, t2, t3}), members(merged));
    ASSERT_TRUE(merged->hasMemo());
    EXPECT_NE(std::wstring::npos, merged->getMemo()->getContent().find(L"about B"));
    const auto after = state();

    stack->undo();
    EXPECT_EQ(before, state());
    stack->redo();
    EXPECT_EQ(after, state());
    // This rename holds the merged group's pointer. Had redo of the merge built a new group,
    // redoing the rename would change an object outside the list, and the name at index 1 would
    // still be AB.
    CommandStack::execute(Command::createRenameGroupCommand(merged, L"later"));
    stack->undo();
    stack->undo();
    stack->redo();
    stack->redo();
    EXPECT_EQ(L"later", GroupRegistry::getGroups(project)[1]->getName()) << "the group the later command knows";
}
