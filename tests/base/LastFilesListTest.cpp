// The recent-files list in the program's preference store: what the list
// holds after each change, what prefs.pref holds afterwards (read back by a
// fresh store, as the next start would), and the shortened menu text.
#include "base/LastFilesList.h"

#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The position follows directly: LAST_PROJECT_01 holds the most recent path, LAST_PROJECT_04 the
// oldest.
const wxString prefix = "LAST_PROJECT_0";

class LastFilesListTest : public ::testing::Test {
protected:
    void SetUp() override { initPreferences(folder()); }
    // Runs before the member dir is destroyed, so the store on this test's folder is replaced
    // while dir still exists.
    void TearDown() override { PreferenceManager::setPreferences(std::make_unique<PreferenceManager>("")); }

    wxString folder() const { return wxString::FromUTF8(dir.path().string()) + "/"; }

    // The list as the next start of the program reads it from the file.
    std::vector<wxString> reloaded() const
    {
        // Sets the preferences up again from the folder, so the paths come from the file and not
        // from the store the test wrote through. Call it after the last use of a store reference
        // taken earlier.
        initPreferences(folder());
        LastFilesList list(prefix);
        list.load(PreferenceManager::preferences());
        return list.getPaths();
    }
    // The stored positions 1 to 4 in the file, empty strings where a position
    // is absent or empty.
    std::vector<std::string> storedLines() const
    {
        const std::string bytes = qvtest::readFileBytes(dir.file("prefs.pref"));
        std::vector<std::string> lines;
        for (int n = 1; n <= 4; ++n) {
            // The "=" belongs to the key, so the value starts right behind it.
            // "LAST_PROJECT_02=/b" followed by "\r\n" gives "/b".
            const std::string key = "LAST_PROJECT_0" + std::to_string(n) + "=";
            const size_t at = bytes.find(key);
            const size_t end = at == std::string::npos ? at : bytes.find("\r\n", at);
            lines.push_back(at == std::string::npos ? "" : bytes.substr(at + key.size(), end - at - key.size()));
        }
        return lines;
    }

    qvtest::TempDir dir;
};

struct Step {
    // Clear takes no path; its steps carry an empty one that is not used.
    enum Kind { Add, ReplaceMostRecent, Clear } kind;
    const char* path;
};

TEST_F(LastFilesListTest, ChangesReachTheFileAndComeBackAtTheNextStart)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<wxString> expected;
    };
    // Expected paths are listed most recent first. In the case of replacing by a listed path the
    // list is 4, 3, 2, 1 before the last step; 2 takes the place of 4 and its older entry goes,
    // which leaves 2, 3, 1.
    const Case cases[] = {
        {"a fifth path drops the oldest",
         {{Step::Add, "/p/1.qvl3"}, {Step::Add, "/p/2.qvl3"}, {Step::Add, "/p/3.qvl3"}, {Step::Add, "/p/4.qvl3"},
          {Step::Add, "/p/5.qvl3"}},
         {"/p/5.qvl3", "/p/4.qvl3", "/p/3.qvl3", "/p/2.qvl3"}},
        {"a listed path moves to the top, the list does not grow",
         {{Step::Add, "/p/1.qvl3"}, {Step::Add, "/p/2.qvl3"}, {Step::Add, "/p/3.qvl3"}, {Step::Add, "/p/1.qvl3"}},
         {"/p/1.qvl3", "/p/3.qvl3", "/p/2.qvl3"}},
        {"letter case makes two paths",
         {{Step::Add, "/p/a.qvl3"}, {Step::Add, "/P/A.qvl3"}},
         {"/P/A.qvl3", "/p/a.qvl3"}},
        {"replacing the most recent path",
         {{Step::Add, "/p/1.qvl3"}, {Step::Add, "/p/2.qvl3"}, {Step::ReplaceMostRecent, "/p/renamed.qvl3"}},
         {"/p/renamed.qvl3", "/p/1.qvl3"}},
        // The list shrinks by one: its old last position must not return.
        {"replacing by a listed path",
         {{Step::Add, "/p/1.qvl3"}, {Step::Add, "/p/2.qvl3"}, {Step::Add, "/p/3.qvl3"}, {Step::Add, "/p/4.qvl3"},
          {Step::ReplaceMostRecent, "/p/2.qvl3"}},
         {"/p/2.qvl3", "/p/3.qvl3", "/p/1.qvl3"}},
        {"replacing in an empty list does nothing", {{Step::ReplaceMostRecent, "/p/1.qvl3"}}, {}},
        {"clearing", {{Step::Add, "/p/1.qvl3"}, {Step::Add, "/p/2.qvl3"}, {Step::Clear, ""}}, {}},
        {"a new path after clearing", {{Step::Add, "/p/1.qvl3"}, {Step::Clear, ""}, {Step::Add, "/p/2.qvl3"}},
         {"/p/2.qvl3"}},
        // The store keeps a line break inside its value line.
        {"a name with a line break", {{Step::Add, "/p/two\nlines.qvl3"}}, {"/p/two\nlines.qvl3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file goes before the preferences are set up, or the list of the case before would be
        // loaded. The assert on an empty list below checks this.
        std::filesystem::remove(dir.file("prefs.pref"));
        initPreferences(folder());
        PreferenceManager& store = PreferenceManager::preferences();
        LastFilesList list(prefix);
        list.load(store);
        ASSERT_TRUE(list.getPaths().empty());
        for (const Step& step : c.steps) {
            const wxString path = wxString::FromUTF8(step.path);
            if (step.kind == Step::Add)
                list.addFile(store, path);
            else if (step.kind == Step::ReplaceMostRecent) {
                // Read before the call, because the call changes the list. The answer must be
                // false exactly when there was nothing to replace.
                const bool hadPaths = !list.getPaths().empty();
                EXPECT_EQ(list.replaceMostRecent(store, path), hadPaths);
            } else
                EXPECT_TRUE(list.clear(store));
        }
        EXPECT_EQ(list.getPaths(), c.expected);
        EXPECT_EQ(reloaded(), c.expected);
        // Loading stops at the first empty position, so reloaded() cannot see an old path left
        // behind a gap. The raw lines are checked for that: with three expected paths, position 4
        // must be empty.
        const std::vector<std::string> lines = storedLines();
        for (size_t n = c.expected.size(); n < lines.size(); ++n)
            EXPECT_EQ(lines[n], "") << "position " << n + 1;
    }
}

TEST_F(LastFilesListTest, ClearingRemovesEveryPositionFromTheStore)
{
    PreferenceManager& store = PreferenceManager::preferences();
    LastFilesList list(prefix);
    list.addFile(store, "/p/1.qvl3");
    list.addFile(store, "/p/2.qvl3");
    EXPECT_TRUE(list.clear(store));
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(store.hasKey(list.keyAt(n))) << n;
    // Searches for the bare prefix, so a leftover key fails the test whatever its position or
    // value.
    EXPECT_EQ(qvtest::readFileBytes(dir.file("prefs.pref")).find("LAST_PROJECT_0"), std::string::npos);
    // The list is empty by now, and clearing an empty list answers false.
    EXPECT_FALSE(list.clear(store));
}

TEST_F(LastFilesListTest, TheFirstEmptyPositionEndsTheList)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<wxString> expected;
    };
    // These files end their lines with a bare "\n", while storedLines() looks for "\r\n" in what
    // the store writes; loading has to cope with the former. In the gap case /d is present at
    // position 4 but must not be reached.
    const Case cases[] = {
        {"all four", "LAST_PROJECT_01=/a\nLAST_PROJECT_02=/b\nLAST_PROJECT_03=/c\nLAST_PROJECT_04=/d\n",
         {"/a", "/b", "/c", "/d"}},
        {"a gap after two", "LAST_PROJECT_01=/a\nLAST_PROJECT_02=/b\nLAST_PROJECT_04=/d\n", {"/a", "/b"}},
        {"the first one empty", "LAST_PROJECT_01=\nLAST_PROJECT_02=/b\n", {}},
        {"a fifth one is not read", "LAST_PROJECT_01=/a\nLAST_PROJECT_05=/e\n", {"/a"}},
        {"a missing file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir.file("prefs.pref"));
        // An empty text stands for no file at all, so that case starts without prefs.pref.
        if (!c.file.empty())
            qvtest::writeFileBytes(dir.file("prefs.pref"), c.file);
        EXPECT_EQ(reloaded(), c.expected);
    }
}

TEST(ShortenPath, CutsFolderAndNameSeparately)
{
    // 60 characters with the slash. Together with a separator and name20 that makes 81, one more
    // than the longest path that is shown whole.
    const wxString folder60 = "/" + wxString('f', 59);
    // A cut folder takes 50 characters: these 49 and the ellipsis.
    const wxString folder49 = folder60.Left(49);
    const wxString name20 = wxString('n', 20);
    const wxString name40 = wxString('m', 40);
    const wxString dots(L"\u2026");
    struct Case {
        const char* what;
        wxString path;
        wxString shown;
    };
    // A cut name takes 30 characters, counting its separator and the ellipsis: "/", 28 letters and
    // the dots, or 29 letters and the dots without a separator. With both parts cut, 50 and 30
    // make 80. A part that fits its share stays whole, as "/data" and name20 do.
    const Case cases[] = {
        {"short", "/home/ana/interviews.qvl3", "/home/ana/interviews.qvl3"},
        {"exactly 80", "/" + wxString('x', 79), "/" + wxString('x', 79)},
        {"81 with a 60-character folder", folder60 + "/" + name20, folder49 + dots + "/" + name20},
        {"long folder and long name", folder60 + "/" + name40, folder49 + dots + "/" + name40.Left(28) + dots},
        {"short folder, long name", "/data/" + wxString('m', 90), "/data/" + wxString('m', 28) + dots},
        {"no separator", wxString('z', 85), wxString('z', 29) + dots},
        // Characters, not bytes: one code point each.
        {"non-ASCII", "/" + wxString(L'\u00e4', 59) + "/" + name20,
         "/" + wxString(L'\u00e4', 48) + dots + "/" + name20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shortenPath(c.path), c.shown);
    }
}

} // namespace
