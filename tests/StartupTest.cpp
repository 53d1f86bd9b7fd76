// Runs the program itself on the test display with a data folder of its own
// (never the real home) and reads what it leaves there.
#include "ProgramRun.h"
#include "TempDir.h"
#include "WindowSizing.h"

#include <gtest/gtest.h>
#include <wx/display.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    return qvtest::readFileBytes(path);
}

using qvtest::ProgramRun;
using qvtest::waitForText;

// The records appear in this order (other records may lie between).
::testing::AssertionResult inOrder(const std::string& log, const std::vector<std::string>& records)
{
    std::size_t from = 0;
    for (const std::string& record : records) {
        const auto at = log.find(record, from);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "missing or out of order: \"" << record << "\" in\n" << log;
        from = at + record.size();
    }
    return ::testing::AssertionSuccess();
}

std::string preferenceLine(const std::string& prefs, const std::string& key)
{
    std::istringstream lines(prefs);
    // The store writes CR LF line ends.
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(key + "=", 0) == 0)
            return line;
    }
    return std::string();
}

// The size the program must choose on this display.
wxSize expectedSize(int storedWidth, int storedHeight)
{
    MainWindowSizing sizing;
    sizing.storedWidth = storedWidth;
    sizing.storedHeight = storedHeight;
    sizing.display = wxDisplay(0u).GetGeometry().GetSize();
    return computeMainWindowSize(sizing);
}

class StartupTest : public ::testing::Test {
protected:
    fs::path data() const { return home.path() / ".config" / "Quarvelyn"; }
    fs::path log() const { return data() / "log.txt"; }

    qvtest::TempDir home;
};

TEST_F(StartupTest, FirstStartCreatesTheDataFolderAndExitSavesTheSettings)
{
    ProgramRun run(home.path(), {"a%sb.qvl3", "two.qvl3"});
    // The language question of the first start waits for an answer; the
    // termination request gives no answer, so it is asked again next time.
    ASSERT_TRUE(waitForText(log(), "Locale not set, open dialog for user")) << readText(home.file("output.txt"));
    EXPECT_EQ(run.terminate(), 0) << readText(home.file("output.txt"));

    const std::string text = readText(log());
    const std::string folder = data().string();
    EXPECT_TRUE(inOrder(text, {"------------App started-----------------", "LOCALE IS ", "a%sb.qvl3\n", "two.qvl3\n",
                               "AUTOSAVE_DIR created: " + folder + "/autosave\n",
                               "UPDATE_DIR created: " + folder + "/update\n", "Locale not set, open dialog for user",
                               "UPDATE-CHECK PASSED", "INIT CRASHGUARD", "\tsave Hotkeys\n", "\tsave Prefs\n"}));
    EXPECT_TRUE(fs::is_directory(data() / "autosave"));
    EXPECT_TRUE(fs::is_directory(data() / "update"));
    EXPECT_FALSE(readText(data() / "hotkeys.pref").empty());

    const std::string prefs = readText(data() / "prefs.pref");
    EXPECT_EQ(preferenceLine(prefs, "AUTOSAVE_TIME"), "AUTOSAVE_TIME=5");
    EXPECT_EQ(preferenceLine(prefs, "PLAYER_SEEK"), "PLAYER_SEEK=2000");
    EXPECT_EQ(preferenceLine(prefs, "LANGUAGE"), "LANGUAGE=NONE");
    // The window took its share of the display, and that size is kept.
    const wxSize size = expectedSize(-1, -1);
    EXPECT_EQ(preferenceLine(prefs, "WINDOW_WIDTH"), "WINDOW_WIDTH=" + std::to_string(size.x));
    EXPECT_EQ(preferenceLine(prefs, "WINDOW_HEIGHT"), "WINDOW_HEIGHT=" + std::to_string(size.y));
}

TEST_F(StartupTest, FilledDataFolderKeepsWhatItCanAndFallsBackForTheRest)
{
    fs::create_directories(data() / "update");
    qvtest::writeFileBytes(home.file("plain"), "a file where a folder should be");
    qvtest::writeFileBytes(data() / "prefs.pref", "LANGUAGE=en\nWINDOW_WIDTH=900\nWINDOW_HEIGHT=500\nAUTOSAVE_DIR=" +
                                                      (home.path() / "plain" / "autosave").string() + "\n");
    ProgramRun run(home.path(), {}, "xx_YY.UTF-8");
    ASSERT_TRUE(waitForText(log(), "INIT CRASHGUARD")) << readText(home.file("output.txt"));
    EXPECT_EQ(run.terminate(), 0) << readText(home.file("output.txt"));

    const std::string text = readText(log());
    const std::string folder = data().string();
    EXPECT_TRUE(inOrder(text, {"------------App started-----------------", "Locale xx_YY.UTF-8 is not installed",
                               "Creating AUTOSAVE_DIR failed: " + (home.path() / "plain" / "autosave").string() +
                                   ", set to " + folder + "/autosave",
                               "UPDATE_DIR found: " + folder + "/update\n", "UPDATE-CHECK PASSED", "INIT CRASHGUARD",
                               "\tsave Prefs\n"}));
    EXPECT_EQ(text.find("Locale not set"), std::string::npos);

    const std::string prefs = readText(data() / "prefs.pref");
    EXPECT_EQ(preferenceLine(prefs, "AUTOSAVE_DIR"), "AUTOSAVE_DIR=" + folder + "/autosave");
    EXPECT_EQ(preferenceLine(prefs, "LANGUAGE"), "LANGUAGE=en");
    // The stored size fits: the window takes it with its width raised to the
    // minimum; the window's own minimum size then holds its height at 650.
    ASSERT_EQ(expectedSize(900, 500), wxSize(960, 500));
    EXPECT_EQ(preferenceLine(prefs, "WINDOW_WIDTH"), "WINDOW_WIDTH=960");
    EXPECT_EQ(preferenceLine(prefs, "WINDOW_HEIGHT"), "WINDOW_HEIGHT=650");
}

TEST_F(StartupTest, SecondInstanceKeepsTheFirstOnesLog)
{
    fs::create_directories(data());
    qvtest::writeFileBytes(data() / "prefs.pref", "LANGUAGE=en\n");
    ProgramRun first(home.path(), {});
    ASSERT_TRUE(waitForText(log(), "INIT CRASHGUARD"));
    ProgramRun second(home.path(), {});
    ASSERT_TRUE(waitForText(log(), "INIT CRASHGUARD", 2));
    EXPECT_EQ(second.terminate(), 0);
    EXPECT_EQ(first.terminate(), 0);
    const std::string text = readText(log());
    EXPECT_TRUE(inOrder(text, {"App started", "INIT CRASHGUARD", "App started", "INIT CRASHGUARD", "\tsave Prefs",
                               "\tsave Prefs"}));

    // Alone again, the next start begins a fresh log.
    ProgramRun third(home.path(), {});
    bool fresh = false;
    for (int i = 0; i < 1200 && !fresh; ++i) {
        const std::string text = readText(log());
        fresh = text.find("App started") == text.rfind("App started") && text.find("INIT CRASHGUARD") != std::string::npos;
        if (!fresh)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(fresh) << readText(log());
    EXPECT_EQ(third.terminate(), 0);
}

} // namespace
