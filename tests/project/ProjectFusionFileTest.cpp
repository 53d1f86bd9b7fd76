#include <gtest/gtest.h>

#include "../commands/FusionFixture.h"
#include "ProjectFileFixture.h"
#include "project/QvProjectLoader.h"
#include "utils/StringConversion.h"

using namespace fusiontest;

// The fusion of two projects as the program meets them: both saved by the
// writer and read back by the reader.
class ProjectFusionFileTest : public ProjectFileTest {
protected:
    // A project built by `build` in a project of its own, saved and loaded
    // from a file of that name.
    QvProjectLoader& saveAndLoad(void (*build)(const Project::Ptr&), const std::string& fileName)
    {
        Project::Ptr built = ProjectRegistry::createProject();
        build(built);
        const std::string bytes = print(built);
        ProjectRegistry::closeProject(built);
        QvProjectLoader& loader = loadBytes(bytes, fileName);
        EXPECT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        return loader;
    }
};

TEST_F(ProjectFusionFileTest, FusesASavedProjectIntoAnotherAsOneStep)
{
    Project::Ptr target = saveAndLoad(buildTarget, "open.qvl3").getProject();
    QvProjectLoader& other = saveAndLoad(buildSource, "other.qvl3");
    Project::Ptr source = other.getProject();
    auto stack = CommandStack::getStack(target);
    const auto before = snapshot::describeProject(target);
    FakeQuestions questions;

    ASSERT_TRUE(fuseProject(target, source, wstringFromWx(other.getProjectName()), questions));

    EXPECT_EQ(questions.shownLabel, L"other");
    EXPECT_EQ(questions.shownDifferences, (std::vector<std::pair<std::wstring, int>>{{L"Differs", 3}}));
    EXPECT_EQ(titles(target), (std::vector<std::wstring>{L"Same", L"Differs", L"Differs [Other]", L"New"}));
    EXPECT_EQ(fusiontest::codeTree(target->getRootCode()), L"Alpha(Beta;Gamma;);alpha;");
    Text::Ptr same = DocumentRegistry::findByTitle(target, L"Same");
    EXPECT_EQ(PassageRegistry::getCodings(same).size(), 2u);
    EXPECT_EQ(PassageRegistry::getComments(same).size(), 1u);
    Text::Ptr fresh = DocumentRegistry::findByTitle(target, L"New");
    ASSERT_EQ(fresh->getTimestamps().size(), 1u);
    EXPECT_EQ(fresh->getTimestamps()[0].position, 6);
    const auto fused = snapshot::describeProject(target);

    // The fused project survives its own round trip through a file.
    Project::Ptr reloaded = load(print(target));
    EXPECT_EQ(titles(reloaded), titles(target));
    EXPECT_EQ(fusiontest::codeTree(reloaded->getRootCode()), fusiontest::codeTree(target->getRootCode()));

    stack->undo();
    EXPECT_EQ(snapshot::describeProject(target), before);
    stack->redo();
    EXPECT_EQ(snapshot::describeProject(target), fused);
    stack->undo();
    EXPECT_EQ(snapshot::describeProject(target), before);
    stack->redo();
    EXPECT_EQ(snapshot::describeProject(target), fused);
}
