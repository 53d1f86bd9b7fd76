#include "AutosavePath.h"

#include <gtest/gtest.h>

namespace {

TEST(AutosavePathTest, NameTimeAndMark)
{
    const wxDateTime when(1, wxDateTime::May, 2024, 13, 7, 42);
    struct Case {
        const char* what;
        const wchar_t* folder;
        const wchar_t* project;
        // The path up to the mark; the mark follows with the process id.
        const wchar_t* start;
    };
    const Case cases[] = {
        {"last extension and dots go, blanks become _", L"/auto", L"/data/My Study.final.qvl3",
         L"/auto/My_Studyfinal_2024-05-01_1307_4711-"},
        {"a never saved project", L"/auto", L"", L"/auto/_2024-05-01_1307_4711.qvl3"},
        {"commas and colons go, _ stays", L"/auto", L"/d/a,b:c_d.qvl3", L"/auto/abc_d_2024-05-01_1307_4711-"},
        {"a folder with its separator gets no second one", L"/auto/", L"", L"/auto/_2024-05-01_1307_4711.qvl3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = makeAutosavePath(c.folder, c.project, when, 4711);
        EXPECT_EQ(path.rfind(c.start, 0), 0u) << wxString(path);
        EXPECT_EQ(path.substr(path.size() - 5), L".qvl3");
    }
}

TEST(AutosavePathTest, SameMinuteCopiesOfOthersNeverCollide)
{
    const wxDateTime when(1, wxDateTime::May, 2024, 13, 7, 0);
    const std::wstring mine = makeAutosavePath(L"/a", L"/one/Study.qvl3", when, 100);
    // Another project of the same file name, and another instance.
    EXPECT_NE(mine, makeAutosavePath(L"/a", L"/two/Study.qvl3", when, 100));
    EXPECT_NE(mine, makeAutosavePath(L"/a", L"/one/Study.qvl3", when, 101));
    EXPECT_NE(makeAutosavePath(L"/a", L"", when, 100), makeAutosavePath(L"/a", L"", when, 101));
    // The same project in the same process keeps its name through the minute.
    EXPECT_EQ(mine, makeAutosavePath(L"/a", L"/one/Study.qvl3", when + wxTimeSpan::Seconds(30), 100));
}

} // namespace
