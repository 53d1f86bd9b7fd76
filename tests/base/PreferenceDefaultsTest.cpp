/*
 * Checks which values the preferences start with, how the file's values take their place, and what
 * a reset brings back. Each fixture test works in its own temporary folder; start() runs
 * initPreferences there and hands back the process-wide store, so a test that needs stored values
 * must write the file first. The last test follows the user data folder through a usable, a
 * relative and a blocked configuration path, changing the environment for one block at a time.
 */
#include "base/PreferenceDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include "base/Constants.h"
#include "base/DataFolder.h"
#include "base/PreferenceManager.h"
#include "base/UpdateCheck.h"
#include "PreferenceTestSupport.h"
#include "TempDir.h"

namespace {

using qvtest::readFileBytes;
using qvtest::writeFileBytes;

class PreferenceDefaultsTest : public ::testing::Test {
protected:
    // The store is process-wide, so a new one takes its place here; otherwise the next test would
    // meet this test's values and a path into a removed folder.
    void TearDown() override { PreferenceManager::setPreferences(std::make_unique<PreferenceManager>("")); }

    // A second call in the same test reads the file again, as a restart of the program would.
    PreferenceManager& start()
    {
        initPreferences(folder());
        return PreferenceManager::preferences();
    }
    // The closing slash is needed because paths are formed by plain joining, as in folder() +
    // "autosave".
    wxString folder() const { return wxString::FromUTF8(dir.path().string() + "/"); }
    std::filesystem::path file() const { return dir.file("prefs.pref"); }

    qvtest::LogCapture quiet;
    qvtest::TempDir dir;
};

TEST_F(PreferenceDefaultsTest, FirstStartGivesTheDefaultsAndWritesNothing)
{
    PreferenceManager& prefs = start();
    const std::pair<wxString, wxString> expected[] = {
        {DISABLE_ON_WHEEL_ZOOM, "0"},
        {PROXY, ""},
        {WINDOW_WIDTH, "-1"},
        {WINDOW_HEIGHT, "-1"},
        {WINDOW_MAXIMIZED, "0"},
        {PLAYER_SEEK, "2000"},
        {LANGUAGE, "NONE"},
        {AUTOSAVE_DIR, folder() + "autosave"},
        {AUTOSAVE_TIME, "5"},
        {SEARCHRESULT_WORDRANGE, "10"},
        {UPDATE_DIR, folder() + "update"},
        {LAST_VERSION, "3.4.5"},
        {LAST_PROJECT_01, ""},
        {LAST_PROJECT_02, ""},
        {LAST_PROJECT_03, ""},
        {LAST_PROJECT_04, ""},
        {LINES_CODES, "3"},
        {LINES_GROUPS, "1"},
        {LINES_TEXTS, "1"},
        {SPACE_SAVING_MODE, "0"},
        {VISIBLE_CODINGS_IN_EDITOR, "4"},
        {VISIBLE_CODINGS_IN_COMMENTS, "1"},
        {COPY_TYPE, "1"},
        {CODEMANAGER_INSERT_BOTTOM, "0"},
        {TEXT_AS_MONO, "0"},
        {COMMENT_AS_MONO, "0"},
        {FIXED_WIDTH_MODE, "0"},
        {UPDATE_URL, "http://www.tarnwick.example/qvl/update/"},
    };
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key.utf8_string());
        EXPECT_TRUE(prefs.hasKey(key));
        EXPECT_EQ(prefs.getString(key), value);
    }
    // LAST_PATH is checked for presence only and is the + 1 in the count below. The count makes
    // the test fail when a default is added without being listed above.
    EXPECT_TRUE(prefs.hasKey(LAST_PATH));
    EXPECT_EQ(prefs.getValues().size(), std::size(expected) + 1);
    // Hints have no default: a missing key means that the hint has not been silenced.
    EXPECT_FALSE(prefs.hasKey(COPY_HINT));
    EXPECT_EQ(prefs.getInt(WINDOW_WIDTH), -1);
    EXPECT_TRUE(prefs.getBool(COPY_TYPE));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(prefs.getFilePath(), folder() + "prefs.pref");
}

TEST_F(PreferenceDefaultsTest, StoredValuesWinAndResetRestoresOnlyResettableKeys)
{
    writeFileBytes(file(), "AUTOSAVE_TIME=15\r\nTEXT_AS_MONO=1\r\nLINES_CODES=5\r\nWINDOW_WIDTH=800\r\n"
                           "SPACE_SAVING_MODE=1\r\nUNKNOWN=kept\r\n");
    PreferenceManager& prefs = start();
    EXPECT_EQ(prefs.getInt(AUTOSAVE_TIME), 15);
    EXPECT_EQ(prefs.getInt(LINES_CODES), 5);
    EXPECT_EQ(prefs.getString(LANGUAGE), "NONE");

    // The reset takes AUTOSAVE_TIME from 15 to 5 and LINES_CODES from 5 to 3, while TEXT_AS_MONO
    // and WINDOW_WIDTH are not resettable and keep what the file gave them.
    prefs.resetAllToDefaults();
    EXPECT_EQ(prefs.getInt(AUTOSAVE_TIME), 5);
    EXPECT_EQ(prefs.getInt(LINES_CODES), 3);
    EXPECT_FALSE(prefs.getBool(SPACE_SAVING_MODE));
    EXPECT_TRUE(prefs.getBool(TEXT_AS_MONO));
    EXPECT_EQ(prefs.getInt(WINDOW_WIDTH), 800);
    // The reset has written the file without a call to save(). The whole store goes out, so a key
    // without a default, such as UNKNOWN, is carried over too.
    const std::string bytes = readFileBytes(file());
    EXPECT_NE(bytes.find("AUTOSAVE_TIME=5\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("TEXT_AS_MONO=1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("UNKNOWN=kept\r\n"), std::string::npos);
}

// A damaged file must not hide every coding or empty the dialog's choices:
// such a value gives way to the default with a log line; sound values, also
// ones the dialog does not offer, stay.
TEST_F(PreferenceDefaultsTest, ValuesOutsideTheirRangeFallBackToTheDefault)
{
    // Out of range are -3, 11, 7 and 0, and "zwei" is no number. The 3 with a leading blank
    // passes, and its text is kept with the blank instead of being rewritten as "3".
    writeFileBytes(file(), "VISIBLE_CODINGS_IN_EDITOR=-3\nVISIBLE_CODINGS_IN_COMMENTS=11\nLINES_CODES=zwei\n"
                           "LINES_TEXTS=10\nAUTOSAVE_TIME=15\nCOPY_TYPE=7\nTEXT_AS_MONO=1\nPLAYER_SEEK=0\n"
                           "SEARCHRESULT_WORDRANGE= 3\n");
    // Must exist before start(), because the rejected values are logged while the store is being
    // set up.
    qvtest::LogCapture log;
    PreferenceManager& prefs = start();
    const std::pair<wxString, const char*> expected[] = {
        {VISIBLE_CODINGS_IN_EDITOR, "4"}, {VISIBLE_CODINGS_IN_COMMENTS, "1"}, {LINES_CODES, "3"},
        {LINES_TEXTS, "10"},              {AUTOSAVE_TIME, "15"},              {COPY_TYPE, "1"},
        {TEXT_AS_MONO, "1"},              {PLAYER_SEEK, "2000"},             {SEARCHRESULT_WORDRANGE, " 3"},
    };
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key.utf8_string());
        EXPECT_EQ(prefs.getString(key), value);
    }
    EXPECT_TRUE(log.contains("VISIBLE_CODINGS_IN_EDITOR=-3"));
    EXPECT_TRUE(log.contains("LINES_CODES=zwei"));
    EXPECT_FALSE(log.contains("AUTOSAVE_TIME"));
    // Nothing is written until the user changes something.
    EXPECT_NE(readFileBytes(file()).find("VISIBLE_CODINGS_IN_EDITOR=-3"), std::string::npos);
}

TEST_F(PreferenceDefaultsTest, ResettingHintsShowsTheListedHintsAgain)
{
    writeFileBytes(file(), "COPY_HINT=1\r\nRESOLUTION_HINT=1\r\nHIDE_REFI_HINT=1\r\n");
    PreferenceManager& prefs = start();
    EXPECT_EQ(prefs.getInt(RESOLUTION_HINT), 1);
    // HIDE_REFI_HINT is not among the listed keys, so it survives although it looks like the other
    // two.
    prefs.removeListedKeys();
    EXPECT_FALSE(prefs.hasKey(COPY_HINT));
    EXPECT_FALSE(prefs.hasKey(RESOLUTION_HINT));
    EXPECT_EQ(prefs.getInt(HIDE_REFI_HINT), 1);
    // The removal changes memory only; without this save the next start would read both hints from
    // the file again.
    prefs.save();

    // The next start sees the hints unsilenced.
    PreferenceManager& next = start();
    EXPECT_FALSE(next.hasKey(RESOLUTION_HINT));
    EXPECT_TRUE(next.getBool(HIDE_REFI_HINT));
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value removes the variable for the scope instead of setting it.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* m_name;
    // Holds a copy, since the text from getenv may change once the variable is set. Empty means
    // the variable did not exist, which the destructor must tell apart from an empty value.
    std::optional<std::string> m_old;
};

TEST(UserDataFolder, LivesUnderTheConfigHomeAndIsPrivate)
{
    qvtest::TempDir dir;
    const std::string config = (dir.path() / "config").string();
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
        EXPECT_EQ(getUserDataFolder(), wxString::FromUTF8(config + "/Quarvelyn/"));
        struct stat info {};
        // The first call above has created the folder. The mask drops the file type bits from
        // st_mode, leaving the permissions: 0700 gives access to the owner alone.
        ASSERT_EQ(::stat((config + "/Quarvelyn").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(getUserDataFolder(), wxString::FromUTF8(config + "/Quarvelyn/")); // already there
    }
    {
        // A relative XDG_CONFIG_HOME is not used; HOME/.config is.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative");
        ScopedEnv home("HOME", dir.path().c_str());
        EXPECT_EQ(getUserDataFolder(), wxString::FromUTF8(dir.path().string() + "/.config/Quarvelyn/"));
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ".config" / "Quarvelyn"));
    }
    {
        // A file in the way: the private temporary folder stands in.
        qvtest::writeFileBytes(dir.path() / "blocked", "");
        // No folder can be created below a regular file, so creation fails, the error is logged
        // and the caller still gets a usable path.
        ScopedEnv xdg("XDG_CONFIG_HOME", (dir.path() / "blocked").c_str());
        qvtest::LogCapture log;
        const wxString folder = getUserDataFolder();
        EXPECT_TRUE(log.contains("ERROR: "));
        EXPECT_EQ(folder, wxString::FromUTF8(getTemporaryFolder() + "/"));
    }
}

} // namespace
