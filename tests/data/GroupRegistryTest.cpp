/*
 * Exercises the static calls of the group registry: order and lookup in a project's list, unique
 * names, notices to observers, and undo of removing a member. The fixture registers a GroupLog for
 * the current project, so tests compare the list through names() and the notices through
 * log.events. Groups made with add() send no notice, which keeps the preparation of a test out of
 * the log.
 */
#include "data/GroupRegistry.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include "PassageFixture.h"
#include "commands/CommandStack.h"
#include "commands/ModelEdits.h"

namespace {

// Writes each notice as one line such as "changed G1 2", so that a single comparison checks kind,
// group and order.
struct GroupLog : GroupRegistryObserver {
    std::vector<std::wstring> events;
    // Whether the removed group was still listed when the notice came.
    std::vector<bool> listed;

    // Needs a living group, because the locked pointer is used without a test.
    static std::wstring name(const Group::WeakPtr& group) { return group.lock()->getName(); }
    void groupAdded(const Group::WeakPtr& g) override { events.push_back(L"added " + name(g)); }
    void groupChanged(const Group::WeakPtr& g, int kind) override
    {
        events.push_back(L"changed " + name(g) + L" " + std::to_wstring(kind));
    }
    void groupRemoving(const Group::WeakPtr& g) override
    {
        events.push_back(L"removing " + name(g));
        // Asks during the notice itself, so the answers show on which side of the actual removal
        // each of the two notices is sent.
        listed.push_back(GroupRegistry::getSharedGroup(g.lock().get()) != nullptr);
    }
    void groupRemoved(Group* g) override
    {
        events.push_back(L"removed " + g->getName());
        listed.push_back(GroupRegistry::getSharedGroup(g) != nullptr);
    }
    void groupMoved(const Group::WeakPtr& g) override { events.push_back(L"moved " + name(g)); }
    void memberRemoved(const Group::WeakPtr& g, const Groupable::WeakPtr&) override
    {
        events.push_back(L"member removed " + name(g));
    }
};

} // namespace

class GroupRegistryTest : public PassageModelTest {
protected:
    void SetUp() override
    {
        PassageModelTest::SetUp();
        // With true the log hears the current project only. It is registered after the base
        // set-up, so notices from that stay out of it.
        GroupRegistry::addObserver(&log, true);
    }
    void TearDown() override
    {
        // The log leaves before the project is torn down and hears nothing of that.
        GroupRegistry::removeObserver(&log);
        PassageModelTest::TearDown();
    }
    // Position -1 appends, and the final false suppresses the notice.
    Group::Ptr add(const std::wstring& name, int position = -1)
    {
        return GroupRegistry::createGroup(name, project, position, false);
    }
    std::vector<std::wstring> names(const Project::Ptr& of = nullptr)
    {
        std::vector<std::wstring> result;
        for (const auto& group : GroupRegistry::getGroups(of ? of : project))
            result.push_back(group->getName());
        return result;
    }
    using Names = std::vector<std::wstring>;

    GroupLog log;
};

TEST_F(GroupRegistryTest, InsertsAtPositionsOnce)
{
    // The list grows as G1, then G2 G1, then G2 G1 G3, since position 2 is then the end. Position
    // 99 lies past the end and appends G4.
    auto g1 = add(L"G1");
    auto g2 = add(L"G2", 0);
    auto g3 = add(L"G3", 2);
    auto g4 = add(L"G4", 99);
    EXPECT_EQ(names(), (Names{L"G2", L"G1", L"G3", L"G4"}));
    EXPECT_EQ(GroupRegistry::getLastGroup(project), g4);
    EXPECT_EQ(g1->getProject(), project);

    // A group already listed is neither moved to position 0 nor announced, although the notice is
    // asked for.
    GroupRegistry::addGroup(g1, 0, true);
    EXPECT_EQ(names(), (Names{L"G2", L"G1", L"G3", L"G4"}));
    EXPECT_TRUE(log.events.empty());

    EXPECT_EQ(GroupRegistry::indexOf(g3), 2);
    // Null and a group without a project both answer 0, which is also the first index, so 0 alone
    // does not prove that a group is listed.
    EXPECT_EQ(GroupRegistry::indexOf(nullptr), 0);
    EXPECT_EQ(GroupRegistry::indexOf(std::make_shared<Group>(L"loose")), 0) << "no project, no list";
    EXPECT_EQ(GroupRegistry::getGroupAfter(g1), g3);
    EXPECT_EQ(GroupRegistry::getGroupAfter(g4), nullptr);
    EXPECT_EQ(GroupRegistry::findGroupByTitle(L"G3", project), g3);
    EXPECT_EQ(GroupRegistry::findGroupByTitle(L"g3", project), nullptr);
    EXPECT_EQ(GroupRegistry::getSharedGroup(g2.get()), g2);

    // Narrow names are read as UTF-8: the bytes c3 bc become the single character 00fc.
    auto created = GroupRegistry::createGroup(std::string("Gr\xc3\xbcn"), project, -1, true);
    EXPECT_EQ(created->getName(), L"Gr\u00fcn");
    EXPECT_EQ(log.events, (Events{L"added Gr\u00fcn"}));
}

TEST_F(GroupRegistryTest, UniqueNames)
{
    EXPECT_EQ(GroupRegistry::getUniqueName(L"G", project), L"G");
    add(L"G_1");
    // A taken "G_1" does not matter while the plain name is free. Once "G" is taken too, the count
    // passes over 1 and gives "G_2".
    EXPECT_EQ(GroupRegistry::getUniqueName(L"G", project), L"G");
    add(L"G");
    EXPECT_EQ(GroupRegistry::getUniqueName(L"G", project), L"G_2");
    auto other = ProjectRegistry::createProject();
    // Names have to be unique within one project only.
    EXPECT_EQ(GroupRegistry::getUniqueName(L"G", other), L"G");
    ProjectRegistry::closeProject(other);
}

TEST_F(GroupRegistryTest, MovesAndRemovesWithNotices)
{
    auto g1 = add(L"G1");
    auto g2 = add(L"G2");
    auto g3 = add(L"G3");
    GroupRegistry::moveBefore(g3, g1);
    EXPECT_EQ(names(), (Names{L"G3", L"G1", L"G2"}));
    // A null target means the end of the list.
    GroupRegistry::moveBefore(g3, nullptr);
    EXPECT_EQ(names(), (Names{L"G1", L"G2", L"G3"}));
    {
        // Silences wxWidgets logging until the block ends, since moving an unlisted group is a
        // wrong call made on purpose.
        wxLogNull quiet;
        GroupRegistry::moveBefore(std::make_shared<Group>(L"loose"), g1);
    }
    EXPECT_EQ(names(), (Names{L"G1", L"G2", L"G3"}));
    // Only the two real moves were announced, not the one of the loose group.
    EXPECT_EQ(log.events, (Events{L"moved G3", L"moved G3"}));

    log.events.clear();
    GroupRegistry::removeGroup(g2);
    // The second removal finds nothing to remove and sends no notices.
    GroupRegistry::removeGroup(g2);
    EXPECT_EQ(log.events, (Events{L"removing G2", L"removed G2"}));
    // Still listed at "removing", no longer listed at "removed".
    EXPECT_EQ(log.listed, (std::vector<bool>{true, false}));
    EXPECT_EQ(names(), (Names{L"G1", L"G3"}));

    // Undo of a removal puts the same group back at its index.
    GroupRegistry::addGroup(g2, 1, true);
    EXPECT_EQ(names(), (Names{L"G1", L"G2", L"G3"}));
}

TEST_F(GroupRegistryTest, ObserversOfTheCurrentProjectOnly)
{
    // The new project is not made current, so its groups are foreign to the fixture's log but not
    // to an observer registered with false.
    auto other = ProjectRegistry::createProject();
    GroupLog all;
    GroupRegistry::addObserver(&all, false);
    auto elsewhere = GroupRegistry::createGroup(L"E", other, -1, true);
    GroupRegistry::notifyGroupChanged(elsewhere, GroupRegistryObserver::NAME);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(all.events, (Events{L"added E", L"changed E 1"}));
    EXPECT_EQ(GroupRegistry::indexOf(elsewhere), 0);

    // A group that is gone is not announced.
    Group::WeakPtr gone = std::make_shared<Group>(L"gone");
    // The temporary was the only owner, so the pointer has already expired. Were the notice sent,
    // name() would use a null pointer.
    GroupRegistry::notifyGroupChanged(gone, GroupRegistryObserver::MEMBERS);
    EXPECT_EQ(all.events.size(), 2u);
    GroupRegistry::removeObserver(&all);
    ProjectRegistry::closeProject(other);
    EXPECT_TRUE(GroupRegistry::getGroups(other).empty());
}

TEST_F(GroupRegistryTest, TextsAndContainingGroups)
{
    auto g1 = add(L"G1");
    auto g2 = add(L"G2");
    // Made before "T" because the registry keeps the last text made alive; as the last one, it
    // would not expire at the reset below.
    auto gone = DocumentRegistry::createText(L"Gone", {L"x"}, project);
    auto text = addText(L"T", {L"y"});
    auto code = addCode(L"C");
    g1->addMember(text);
    g1->addMember(code);
    g1->addMember(gone);
    g2->addMember(gone);
    gone.reset();
    // The code is a member but no text, and the expired entry is skipped, which leaves one result.
    EXPECT_EQ(GroupRegistry::getTextsOfGroup(g1), (std::vector<Text::Ptr>{text}));
    EXPECT_EQ(GroupRegistry::getGroupsContaining(code), (GroupRegistry::Groups{g1}));

    auto memo = DocumentRegistry::createMemoFromParagraphs(g1, {L"memo"});
    g1->setMemo(memo);
    EXPECT_EQ(memo->getPassageLocation(Range(0, 4)), L"Comment to Group: G1");
}

TEST_F(GroupRegistryTest, RemovalFromAllGroupsIsUndoable)
{
    auto g1 = add(L"G1");
    auto g2 = add(L"G2");
    auto code = addCode(L"C");
    auto other = addCode(L"D");
    g1->addMember(other);
    g1->addMember(code);
    g1->addMember(addText(L"T", {L"x"}));
    g2->addMember(code);

    removeFromAllGroups(code);
    EXPECT_FALSE(g1->hasMember(code));
    EXPECT_FALSE(g2->hasMember(code));
    // The groups are handled in list order, and in each the change notice of kind 2 comes before
    // the member notice.
    EXPECT_EQ(log.events, (Events{L"changed G1 2", L"member removed G1", L"changed G2 2", L"member removed G2"}));

    // Undoes until nothing is left, so the test does not depend on how many commands the removal
    // and the preparation put on the stack.
    while (CommandStack::canUndoProject(project))
        CommandStack::undoProject(project);
    // The members were D, C, T. After the removal D, T remain, so an undo that merely appended
    // would give index 2.
    EXPECT_EQ(g1->indexOfMember(code), 1) << "back at its place";
    EXPECT_TRUE(g2->hasMember(code));
}
