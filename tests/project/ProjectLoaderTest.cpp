/*
 * Checks what the loader base class does by itself, through a subclass that takes its name from
 * the path, reports one fixed step and reads no file. The paths therefore need not exist.
 */
#include <gtest/gtest.h>

#include "ProjectFileFixture.h"
#include "data/ProjectRegistry.h"
#include "project/LoadProgress.h"
#include "project/ProjectLoader.h"

namespace {

// A loader that only names itself and reports one step.
class NamingLoader : public ProjectLoader {
public:
    using ProjectLoader::ProjectLoader;
    bool load(const wxString& path) override
    {
        setNameFromPath(path);
        reportProgress("Loading code 1 of 2", 50);
        return true;
    }
};

} // namespace

TEST(ProjectLoader, NameIsTheFileNameWithoutItsLastExtension)
{
    const struct {
        const char* path;
        const wchar_t* name;
    } rows[] = {
        {"/home/a/study.final.qvl3", L"study.final"},
        {"/home/a/study", L"study"},
        {"relative/Interview \xC3\xBC.qv", L"Interview \u00FC"},
    };
    // The name is empty until a load sets it. Of "study.final.qvl3" only ".qvl3" is dropped, and a
    // name without a dot stays whole.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        NamingLoader loader(nullptr);
        EXPECT_EQ(loader.getProjectName(), L"");
        EXPECT_TRUE(loader.load(wxString::FromUTF8(row.path)));
        EXPECT_EQ(loader.getProjectName(), row.name);
    }
}

TEST(ProjectLoader, HandsOutItsProjectAndReportsProgressWhenAsked)
{
    const auto project = ProjectRegistry::createProject();
    NamingLoader loader(project);
    EXPECT_EQ(loader.getProject(), project);
    EXPECT_TRUE(loader.load("a.qvl3")); // no progress receiver: silent
    RecordedProgress progress;
    loader.setProgress(&progress);
    loader.load("a.qvl3");
    // One line although two loads ran: the first had no receiver, and its report was not kept for
    // later.
    EXPECT_EQ(progress.lines, "Loading code 1 of 2 50;");
    ProjectRegistry::closeProject(project);
}
