/*
 * Checks that a proxy's user name and password are kept in a file of their own with mode 0600,
 * while prefs.pref holds only host and port. Each test gets a temporary data folder, and start()
 * loads the preferences from it, so calling it again plays a restart. A value comes in through
 * setProxyPreference(), through the preference itself or from an older prefs.pref, and
 * getProxyPreference() joins the two parts again. The tests then look at both files, the file mode
 * and the captured log. When the credentials cannot be stored, the value has to stay whole in
 * prefs.pref.
 */
#include "base/ProxyCredentials.h"

#include "base/Constants.h"
#include "LogCapture.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"
#include "base/UpdateCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using qvtest::readFileBytes;
using qvtest::writeFileBytes;

class ProxyCredentialsTest : public ::testing::Test {
protected:
    // Every level is looked at for the password, not only the warnings.
    void SetUp() override { wxLog::SetLogLevel(wxLOG_Max); }
    // The log level and the current preferences are global. Both are put back here, or later tests
    // would go on with a manager tied to a folder that goes away with the fixture.
    void TearDown() override
    {
        wxLog::SetLogLevel(level);
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(""));
    }

    // A start of the program on the data folder.
    PreferenceManager& start()
    {
        initPreferences(wxString::FromUTF8(dir.path().string() + "/"));
        return PreferenceManager::preferences();
    }
    fs::path prefsFile() const { return dir.file("prefs.pref"); }
    fs::path credentialsFile() const { return dir.file(PROXY_CREDENTIALS_FILE.utf8_string()); }
    // Gives 0 when the file does not exist, so a comparison with 0600 also fails for a missing
    // file. The mask drops the file type bits and keeps the permission bits.
    unsigned credentialsMode() const
    {
        struct stat info {};
        return ::stat(credentialsFile().c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    // Nothing that was logged holds the secret.
    ::testing::AssertionResult logClean(const char* secret) const
    {
        for (const wxString& line : log.lines)
            if (line.Contains(secret))
                return ::testing::AssertionFailure() << "logged: " << line;
        return ::testing::AssertionSuccess();
    }

    // Initialised while the fixture is constructed, thus before SetUp() raises the level;
    // TearDown() needs the earlier one.
    const wxLogLevel level = wxLog::GetLogLevel();
    qvtest::LogCapture log;
    qvtest::TempDir dir;
};

void expectSameProxy(const ProxySettings& actual, const ProxySettings& expected)
{
    EXPECT_EQ(actual.host, expected.host);
    EXPECT_EQ(actual.port, expected.port);
    EXPECT_EQ(actual.user, expected.user);
    EXPECT_EQ(actual.password, expected.password);
}

TEST_F(ProxyCredentialsTest, ValueSurvivesARestartWithThePasswordOutsidePrefsPref)
{
    struct Case {
        const char* what;
        const char* value;
        const char* secret; // must not be in prefs.pref; null: nothing secret
        const char* kept;   // what prefs.pref holds
    };
    const Case cases[] = {
        {"user and password", "alice:s3cret@proxy.example:3128", "s3cret", "proxy.example:3128"},
        {"password holding ':' and '@'", "bob:pa:ss@w0rd@10.0.0.1:8080", "pa:ss@w0rd", "10.0.0.1:8080"},
        {"user name only", "carol@proxy.example:80", "carol", "proxy.example:80"},
        {"host and port only", "proxy.example:3128", nullptr, "proxy.example:3128"},
        {"no proxy", "", nullptr, ""},
    };
    // The rows share one data folder, so each starts with what the row before left behind. "host
    // and port only" follows "user name only", which makes its check for a missing credentials
    // file meaningful: carol's file has to be removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        ASSERT_TRUE(setProxyPreference(c.value));
        EXPECT_EQ(getProxyPreference(), c.value);
        PreferenceManager& prefs = start();
        EXPECT_EQ(prefs.getString(PROXY), c.kept);
        EXPECT_EQ(getProxyPreference(), c.value);
        expectSameProxy(parseProxy(getProxyPreference()), parseProxy(c.value));
        // The line end belongs to the search. For "no proxy" the text is "PROXY=\r\n", and without
        // the "\r\n" it would match a line with any value.
        EXPECT_NE(readFileBytes(prefsFile()).find(std::string("PROXY=") + c.kept + "\r\n"), std::string::npos);
        if (c.secret) {
            EXPECT_EQ(readFileBytes(prefsFile()).find(c.secret), std::string::npos);
            EXPECT_EQ(credentialsMode(), 0600u);
            EXPECT_TRUE(logClean(c.secret));
        } else {
            // Credentials of an earlier value do not stay behind.
            EXPECT_FALSE(fs::exists(credentialsFile()));
        }
    }
}

TEST_F(ProxyCredentialsTest, OlderPrefsFileIsCleanedWhenLoaded)
{
    // Written before the first start, because the move of the credentials happens while the file
    // is loaded.
    writeFileBytes(prefsFile(), "LANGUAGE=de\r\nPROXY=alice:s3cret@proxy.example:3128\r\nAUTOSAVE_TIME=7\r\n");
    PreferenceManager& prefs = start();

    // Nothing was set or saved since the start, so the load itself must have rewritten the file.
    const std::string kept = readFileBytes(prefsFile());
    EXPECT_EQ(kept.find("s3cret"), std::string::npos) << kept;
    EXPECT_NE(kept.find("PROXY=proxy.example:3128\r\n"), std::string::npos) << kept;
    // The other settings are untouched.
    EXPECT_EQ(prefs.getString(LANGUAGE), "de");
    EXPECT_EQ(prefs.getInt(AUTOSAVE_TIME), 7);
    EXPECT_EQ(readFileBytes(credentialsFile()), "alice:s3cret\n");
    EXPECT_EQ(credentialsMode(), 0600u);
    EXPECT_EQ(getProxyPreference(), "alice:s3cret@proxy.example:3128");
    EXPECT_TRUE(log.contains("moved from"));
    EXPECT_TRUE(logClean("s3cret"));

    // A credentials file copied in readable by others is made private again.
    ::chmod(credentialsFile().c_str(), 0644);
    // Reading the value is what tightens the mode, from 0644 back to 0600; no setter runs in
    // between.
    EXPECT_EQ(getProxyPreference(), "alice:s3cret@proxy.example:3128");
    EXPECT_EQ(credentialsMode(), 0600u);
}

TEST_F(ProxyCredentialsTest, SettingThePreferenceDirectlyMovesTheCredentialsToo)
{
    PreferenceManager& prefs = start();
    prefs.set(PROXY, "dave:hunter2@proxy.example:3128");
    EXPECT_EQ(prefs.getString(PROXY), "proxy.example:3128");
    EXPECT_EQ(readFileBytes(prefsFile()).find("hunter2"), std::string::npos);
    EXPECT_EQ(getProxyPreference(), "dave:hunter2@proxy.example:3128");

    // A new value without credentials has none: the old ones go.
    prefs.set(PROXY, "other.example:8080");
    EXPECT_EQ(getProxyPreference(), "other.example:8080");
    EXPECT_FALSE(fs::exists(credentialsFile()));

    // Stored again first, so that the reset has a credentials file to remove.
    prefs.set(PROXY, "dave:hunter2@proxy.example:3128");
    prefs.resetToDefault(PROXY);
    EXPECT_EQ(getProxyPreference(), "");
    EXPECT_FALSE(fs::exists(credentialsFile()));
    EXPECT_TRUE(logClean("hunter2"));
}

// A directory in the file's place blocks the write even for root, whom a missing write permission
// would not stop.
TEST_F(ProxyCredentialsTest, UnwritableCredentialsFileLosesNothing)
{
    // A folder where the file belongs: it cannot be replaced.
    fs::create_directory(credentialsFile());
    writeFileBytes(prefsFile(), "PROXY=erin:t0ps3cret@proxy.example:3128\r\n");
    PreferenceManager& prefs = start();
    // The value stays where it was, and still works.
    EXPECT_EQ(prefs.getString(PROXY), "erin:t0ps3cret@proxy.example:3128");
    EXPECT_EQ(getProxyPreference(), "erin:t0ps3cret@proxy.example:3128");
    EXPECT_TRUE(log.contains("ERROR: Storing the proxy's user name and password"));
    EXPECT_TRUE(logClean("t0ps3cret"));

    // A refused change must be refused whole: the old password still works, and the new one is not
    // taken over in part.
    EXPECT_FALSE(setProxyPreference("erin:n3w@proxy.example:3128"));
    EXPECT_EQ(getProxyPreference(), "erin:t0ps3cret@proxy.example:3128");
}

} // namespace
