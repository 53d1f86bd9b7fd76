/*
 * Follows projects through creation, flag changes, emptying, loading and closing, and checks which
 * notices observers receive and in what order. A log observer turns notices into strings, so a
 * whole sequence can be compared with a list. Tests use the fixture's project, which is the
 * current one, and create further projects where the difference between current and other matters.
 * The log is registered inside the tests, often after the setup steps, so that it records just the
 * action under test.
 */
#include "data/ProjectRegistry.h"

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"

namespace {

// The star marks the overload that takes a raw pointer, so a test can tell the two forms of one
// notice apart and check their order.
struct ProjectLog : ProjectRegistryObserver {
    std::vector<std::string> events;
    // Holds the dirty flag as it stood when a changing or changed notice arrived, since reading it
    // after the call would show just the final state.
    std::vector<bool> dirtyWhenTold;
    void projectAdded(Project*) override { events.push_back("added"); }
    void projectChanging(std::shared_ptr<ProjectEvent> e) override
    {
        events.push_back("changing " + std::to_string(e->getType()));
        dirtyWhenTold.push_back(e->getProject()->isDirty());
    }
    void projectChanged(std::shared_ptr<ProjectEvent> e) override
    {
        events.push_back("changed " + std::to_string(e->getType()));
        dirtyWhenTold.push_back(e->getProject()->isDirty());
    }
    void projectClosing(Project*) override { events.push_back("closing"); }
    void projectClosed(Project*) override { events.push_back("closed"); }
    void projectWillBeRemoved(Project*) override { events.push_back("willBeRemoved"); }
    void projectRemoved(Project*) override { events.push_back("removed*"); }
    void projectRemoved(const Project::Ptr&) override { events.push_back("removed"); }
    void projectLoaded(Project*) override { events.push_back("loaded*"); }
    void projectLoaded(const Project::Ptr&) override { events.push_back("loaded"); }
};

using Events = std::vector<std::string>;

// The notices without the flag events, which the project updater (alive once
// any test made it) adds whenever codes or texts come and go.
Events withoutFlagEvents(const Events& events)
{
    Events kept;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "changing 0" is dropped, "closing" is kept.
    for (const auto& e : events)
        if (e.rfind("changing", 0) != 0 && e.rfind("changed", 0) != 0)
            kept.push_back(e);
    return kept;
}

} // namespace

class ProjectRegistryTest : public ModelTest {
protected:
    // Takes the log out before the base class tears down, so notices sent from there do not reach
    // it. Some tests never add the log or have removed it already, so removal has to accept an
    // unknown observer.
    void TearDown() override
    {
        ProjectRegistry::removeObserver(&log);
        ModelTest::TearDown();
    }
    ProjectLog log;
};

TEST_F(ProjectRegistryTest, DirtyFlagIsAnnouncedBeforeAndAfter)
{
    ProjectRegistry::addObserver(&log, true);
    project->setDirty(true);
    EXPECT_EQ(log.events, (Events{"changing 0", "changed 0"}));
    // The first notice comes while the flag still has its old value, the second after it is set.
    EXPECT_EQ(log.dirtyWhenTold, (std::vector<bool>{false, true}));
    // Setting the value the flag already has sends nothing, so the count stays at 2.
    project->setDirty(true);
    EXPECT_EQ(log.events.size(), 2u);
    project->setEmpty(false);
    EXPECT_EQ(log.events.back(), "changed 1");
}

TEST_F(ProjectRegistryTest, CurrentOnlyObserversHearOfTheCurrentProject)
{
    ProjectRegistry::addObserver(&log, false);
    auto other = ProjectRegistry::createProject();
    // The log was added with false, which limits it to the current project, and creating a project
    // does not make it current.
    other->setDirty(true);
    EXPECT_TRUE(log.events.empty());
    project->setDirty(true);
    EXPECT_EQ(log.events.size(), 2u);

    ProjectRegistry::addObserver(&log, true); // one entry, new flag
    other->setDirty(false);
    EXPECT_EQ(log.events.size(), 4u);
    // One removal is enough after two adds: the next change sends nothing, so no second entry was
    // left behind.
    ProjectRegistry::removeObserver(&log);
    project->setDirty(false);
    EXPECT_EQ(log.events.size(), 4u);
    ProjectRegistry::closeProject(other);
}

TEST_F(ProjectRegistryTest, NewProjectsAreEmptyAndNotCurrent)
{
    ProjectRegistry::addObserver(&log, true);
    auto a = ProjectRegistry::createProject();
    auto b = ProjectRegistry::createProject();
    EXPECT_EQ(b->getId(), a->getId() + 1);
    EXPECT_EQ(ProjectRegistry::getCurrentProject(), project);
    EXPECT_EQ(a->getRootCode()->getName(), L"Codes");
    EXPECT_EQ(a->getAllMemoCode()->getName(), L"All memos");
    EXPECT_EQ(a->getRootCode()->getProject(), a);
    EXPECT_EQ(a->getAllMemoCode()->getProject(), a);
    EXPECT_TRUE(a->isEmpty());
    EXPECT_FALSE(a->isDirty());
    // The root code and the code for all memos exist from the start but do not count among the
    // project's codes.
    EXPECT_TRUE(a->getCodes().empty());
    EXPECT_EQ(log.events, (Events{"added", "added"}));
    ProjectRegistry::closeProject(a);
    ProjectRegistry::closeProject(b);
}

TEST_F(ProjectRegistryTest, RemoveEmptiesTheProjectInPlace)
{
    CodeRegistry::createCode(project->getRootCode(), L"Code", -1, false);
    auto text = DocumentRegistry::createText(L"Text", project);
    DocumentRegistry::addDocument(text, -1, project, false);
    project->getAllMemoCode()->setMemo(DocumentRegistry::createMemo(project->getAllMemoCode()));
    // Gives the project an undo history. Without the assertion that follows, the last check of
    // this test could pass with nothing to clear.
    CommandStack::execute(Command::createSetTextTitleCommand(text, L"Renamed"));
    ASSERT_TRUE(CommandStack::canUndoProject(project));
    const int id = project->getId();

    ProjectRegistry::addObserver(&log, false);
    // Unlike closing, removal keeps the project object, its id and its place as current project,
    // and clears the contents. Pointers to the project held elsewhere stay usable.
    ProjectRegistry::removeProject(project);
    EXPECT_EQ(withoutFlagEvents(log.events), (Events{"willBeRemoved", "removed*", "removed"}));
    EXPECT_EQ(ProjectRegistry::getCurrentProject(), project);
    EXPECT_EQ(project->getId(), id);
    EXPECT_EQ(project->getRootCode()->getChildCount(), 0);
    EXPECT_TRUE(CodeRegistry::getCodes(project).empty());
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    EXPECT_FALSE(project->getAllMemoCode()->hasMemo());
    // Undo must not bring changes to removed items back into the project.
    EXPECT_FALSE(CommandStack::canUndoProject(project));
}

TEST_F(ProjectRegistryTest, LoadedNoticeGivesBothForms)
{
    ProjectRegistry::addObserver(&log, false);
    ProjectRegistry::notifyProjectLoaded(project);
    EXPECT_EQ(log.events, (Events{"loaded*", "loaded"}));
}

TEST_F(ProjectRegistryTest, ClosedProjectIsDroppedEverywhere)
{
    // These outlive the inner block, where the strong pointers live. Once the block ends, anything
    // still alive is being held by some other owner.
    std::weak_ptr<Project> gone;
    std::weak_ptr<Code> goneCode;
    std::weak_ptr<Text> goneText;
    {
        auto other = ProjectRegistry::createProject();
        CodeRegistry::createCode(other->getRootCode(), L"C", -1, false);
        goneCode = CodeRegistry::getLastCode();
        auto text = DocumentRegistry::createText(L"T", other);
        DocumentRegistry::addDocument(text, -1, other, false);
        goneText = text;
        // Puts a command that concerns the text into the history, so the expiry checks also cover
        // what undo might keep alive.
        CommandStack::execute(Command::createSetTextTitleCommand(text, L"U"));
        gone = other;
        ProjectRegistry::addObserver(&log, true);
        ProjectRegistry::closeProject(other);
        EXPECT_EQ(withoutFlagEvents(log.events), (Events{"closing", "closed"}));
        EXPECT_TRUE(DocumentRegistry::getAllDocuments(other).empty());
        EXPECT_TRUE(CodeRegistry::getCodes(other).empty());
        const auto& open = ProjectRegistry::getOpenProjects();
        EXPECT_EQ(std::find(open.begin(), open.end(), other), open.end());
        log.events.clear();
        // A second close of the same project is a quiet no-op: no closing or closed notice goes
        // out.
        ProjectRegistry::closeProject(other); // not open any more
        EXPECT_TRUE(log.events.empty());
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(goneCode.expired());
    EXPECT_TRUE(goneText.expired());
}

TEST_F(ProjectRegistryTest, NullProject)
{
    auto a = NullProject::getShared();
    auto b = NullProject::getShared();
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a.get(), &NullProject::getInstance());
    EXPECT_EQ(a->getId(), -1);
    EXPECT_FALSE(a->getRootCode());
    EXPECT_TRUE(a->isEmpty());
    // Dropping both pointers must not end the shared null project, which is fetched once more and
    // still answers with id -1.
    a.reset();
    b.reset();
    EXPECT_EQ(NullProject::getShared()->getId(), -1);
}
