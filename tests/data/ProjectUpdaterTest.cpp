/*
 * Checks two reactions to changes in a project's contents: the empty flag follows the texts and
 * codes, and deleted items leave the groups they belong to. The tests change data through the
 * registries and never call the updaters' own logic, so the updaters must exist before the first
 * change. The log records flag notices together with the empty state at that moment.
 */
#include "data/ProjectUpdater.h"

#include "commands/GroupRegistryUpdater.h"

#include <gtest/gtest.h>

#include "PassageFixture.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/GroupRegistry.h"

namespace {

// The suffix is read while the notice is being delivered. Adding the first text therefore gives
// "changing 1 empty" and then "changed 1".
struct FlagLog : ProjectRegistryObserver {
    std::vector<std::wstring> events;
    void projectChanging(std::shared_ptr<ProjectEvent> e) override
    {
        events.push_back(L"changing " + std::to_wstring(e->getType()) + (e->getProject()->isEmpty() ? L" empty" : L""));
    }
    void projectChanged(std::shared_ptr<ProjectEvent> e) override
    {
        events.push_back(L"changed " + std::to_wstring(e->getType()) + (e->getProject()->isEmpty() ? L" empty" : L""));
    }
};

} // namespace

class ProjectUpdaterTest : public PassageModelTest {
protected:
    void SetUp() override
    {
        PassageModelTest::SetUp();
        // Called for the effect of creating the instance; the result is not needed.
        ProjectUpdater::getInstance();
        GroupRegistryUpdater::getInstance();
        ProjectRegistry::addObserver(&log, false);
    }
    void TearDown() override
    {
        ProjectRegistry::removeObserver(&log);
        PassageModelTest::TearDown();
    }
    // Only the empty flag's notices (type 1).
    std::vector<std::wstring> emptyEvents() const
    {
        std::vector<std::wstring> result;
        for (const auto& e : log.events)
            if (e.find(L" 1") != std::wstring::npos)
                result.push_back(e);
        return result;
    }

    FlagLog log;
};

TEST_F(ProjectUpdaterTest, EmptyFlagFollowsTextsAndCodes)
{
    ASSERT_TRUE(project->isEmpty());
    auto memo = DocumentRegistry::createMemo(project->getAllMemoCode());
    DocumentRegistry::addDocument(memo, -1, project, true);
    EXPECT_TRUE(emptyEvents().empty()) << "memos do not count";

    auto text = DocumentRegistry::createText(L"T", {L"x"}, project);
    DocumentRegistry::addDocument(text, -1, project, true);
    EXPECT_EQ(emptyEvents(), (Events{L"changing 1 empty", L"changed 1"}));
    // The flag is already false, so computing it again changes nothing and the count stays at 2.
    DocumentRegistry::addDocument(DocumentRegistry::createText(L"U", {L"y"}, project), -1, project, true);
    EXPECT_EQ(emptyEvents().size(), 2u) << "a second text sends nothing";

    // Once the texts are removed, this code alone keeps the project from being empty; deleting it
    // turns the flag back.
    CodeRegistry::createCode(project->getRootCode(), L"C", -1, true);
    auto code = CodeRegistry::getLastCode();
    for (const auto& listed : DocumentRegistry::getDocuments(project))
        DocumentRegistry::removeDocument(listed);
    EXPECT_FALSE(project->isEmpty()) << "a code remains";
    CodeRegistry::deleteCode(code);
    EXPECT_TRUE(project->isEmpty());

    // Forces the flag to false although no text or code is left, so a true value afterwards must
    // come from removeProject.
    project->setEmpty(false);
    ProjectRegistry::removeProject(project);
    EXPECT_TRUE(project->isEmpty()) << "recomputed when the project is emptied";
}

TEST_F(ProjectUpdaterTest, DeletedCodesLeaveTheGroupsOfTheCurrentProject)
{
    auto code = addCode(L"C");
    auto g1 = GroupRegistry::createGroup(L"G1", project, -1, false);
    auto g2 = GroupRegistry::createGroup(L"G2", project, -1, false);
    g1->addMember(code);
    // Membership in two groups shows that deletion does not stop at the first group it finds.
    g2->addMember(code);
    auto text = addText(L"T", {L"x"});
    g1->addMember(text);

    CodeRegistry::deleteCode(code);
    EXPECT_FALSE(g1->hasMember(code));
    EXPECT_FALSE(g2->hasMember(code));
    // The text is the last member of g1 by now, so the group ends up empty.
    DocumentRegistry::removeDocument(text);
    EXPECT_TRUE(g1->isEmpty());

    // Another project's groups are left alone.
    auto other = ProjectRegistry::createProject();
    CodeRegistry::createCode(other->getRootCode(), L"D", -1, false);
    auto foreign = CodeRegistry::getLastCode();
    auto group = GroupRegistry::createGroup(L"G", other, -1, false);
    group->addMember(foreign);
    // Creating the other project left the fixture's one current, so this group keeps its member
    // even after the code is deleted.
    CodeRegistry::deleteCode(foreign);
    EXPECT_TRUE(group->hasMember(foreign));
    ProjectRegistry::closeProject(other);
}
