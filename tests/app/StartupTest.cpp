// Runs the program itself on the test display with a data folder of its own
// (never the real home) and reads what it leaves there.
#include "ProgramRun.h"
#include "TempDir.h"
#include "app/core/WindowSizing.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"

#include <gtest/gtest.h>
#include <wx/display.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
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
using qvtest::waitFor;
using qvtest::waitForText;

using qvtest::inOrder;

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

// An X server of the test's own with a screen of the given size ("WxHxD").
class PrivateScreen {
public:
    explicit PrivateScreen(const std::string& geometry)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            ::close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(), "-nolisten",
                    "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(ready[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (!number.empty())
            name = ":" + number;
    }
    ~PrivateScreen()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

    pid_t pid = -1;
    std::string name;
};

// Runs xdotool on the display (the test display when empty); its output.
std::string xdotool(const std::string& display, const std::string& arguments)
{
    return qvtest::xdotool(display, arguments);
}

// The program's visible top-level windows, largest first, as xdotool ids.
std::vector<std::string> programWindows(const std::string& display, pid_t pid)
{
    std::vector<std::pair<long, std::string>> found;
    std::istringstream ids(xdotool(display, "search --onlyvisible --pid " + std::to_string(pid) + " --name ."));
    for (std::string id; ids >> id;) {
        std::istringstream shell(xdotool(display, "getwindowgeometry --shell " + id));
        long width = 0, height = 0;
        for (std::string line; std::getline(shell, line);) {
            if (line.rfind("WIDTH=", 0) == 0)
                width = std::stol(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0)
                height = std::stol(line.substr(7));
        }
        found.emplace_back(width * height, id);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> windows;
    for (const auto& [area, id] : found)
        windows.push_back(id);
    return windows;
}

wxSize windowSize(const std::string& display, const std::string& window)
{
    std::istringstream shell(xdotool(display, "getwindowgeometry --shell " + window));
    wxSize size;
    for (std::string line; std::getline(shell, line);) {
        if (line.rfind("WIDTH=", 0) == 0)
            size.x = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0)
            size.y = std::stoi(line.substr(7));
    }
    return size;
}

// Real keys for the window, as the user types them: the pointer over it
// gives it the keyboard on a screen without a window manager.
void typeInto(const std::string& display, const std::string& window, const std::string& keys)
{
    xdotool(display, "mousemove --window " + window + " 40 40");
    xdotool(display, "windowfocus --sync " + window);
    xdotool(display, "key --clearmodifiers " + keys);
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

TEST_F(StartupTest, TestCommandsDriveTheRunningProgram)
{
    fs::create_directories(data());
    qvtest::writeFileBytes(data() / "prefs.pref", "LANGUAGE=en\n");
    // The new text leaves unsaved changes: the exit entry's question about
    // them is answered with discard.
    qvtest::writeFileBytes(home.file("answers.txt"), "SAVE_DIRTY_PROJECT=232\n");
    // Menu ids and hotkeys in turn; the exit entry ends the program.
    ProgramRun run(home.path(), {"--test-commands", "KEY_NEW_TEXT,999,NO_SUCH_KEY,126,197", "--test-answers",
                                 home.file("answers.txt").string()});
    EXPECT_EQ(run.waitForExit(), 0) << readText(home.file("output.txt"));
    const std::string text = readText(log());
    EXPECT_TRUE(inOrder(text, {"INIT CRASHGUARD", "TEST-COMMAND KEY_NEW_TEXT\n", "TEST-COMMAND 999\n",
                               "TEST-COMMAND 999 not routed\n", "TEST-COMMAND NO_SUCH_KEY has no binding\n",
                               "TEST-COMMAND 126\n", "TEST-DIALOG SAVE_DIRTY_PROJECT -> 232\n", "\tsave Prefs\n"}));
    EXPECT_EQ(text.find("Command not available: NEW_TEXT"), std::string::npos) << text;
    // Nothing runs once the window has closed.
    EXPECT_EQ(text.find("TEST-COMMAND 197"), std::string::npos) << text;
    // The test display is wide enough for the full layout.
    EXPECT_EQ(text.find("resolution hint"), std::string::npos) << text;
}

TEST_F(StartupTest, NarrowScreenShowsTheResolutionHintUnlessSilenced)
{
    PrivateScreen screen("1024x768x24");
    ASSERT_FALSE(screen.name.empty());
    struct Case {
        const char* what;
        const char* prefs;
        bool hint;
    };
    const Case cases[] = {
        {"the hint waits for its answer", "LANGUAGE=en\n", true},
        {"a silenced hint does not show", "LANGUAGE=en\nRESOLUTION_HINT=1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempDir home;
        const fs::path log = home.path() / ".config" / "Quarvelyn" / "log.txt";
        fs::create_directories(log.parent_path());
        qvtest::writeFileBytes(log.parent_path() / "prefs.pref", c.prefs);
        // The exit entry runs only once start-up, the hint included, is over.
        ProgramRun run(home.path(), {"--test-commands", "126"}, "C.UTF-8", screen.name);
        ASSERT_TRUE(waitForText(log, "Display 1024 pixels wide: resolution hint")) << readText(log);
        if (c.hint) {
            std::vector<std::string> windows;
            ASSERT_TRUE(waitFor([&] { return (windows = programWindows(screen.name, run.pid)).size() >= 2; }));
            EXPECT_LT(windows.size(), 3u);
            // The smaller window is the hint, over the main window; Enter answers it.
            const wxSize hint = windowSize(screen.name, windows.back());
            EXPECT_LT(hint.x, 1024);
            EXPECT_LT(hint.y, 768);
            EXPECT_EQ(readText(log).find("TEST-COMMAND 126"), std::string::npos);
            typeInto(screen.name, windows.back(), "Return");
        }
        EXPECT_EQ(run.waitForExit(), 0) << readText(home.file("output.txt"));
        EXPECT_TRUE(inOrder(readText(log), {"resolution hint", "TEST-COMMAND 126", "\tsave Prefs"}));
    }
}

TEST_F(StartupTest, FullScreenHotkeyTogglesAndTheNormalSizeIsKept)
{
    // A display of its own: the other suites' windows never take the keys.
    PrivateScreen display("1920x1080x24");
    ASSERT_FALSE(display.name.empty());
    fs::create_directories(data());
    qvtest::writeFileBytes(data() / "prefs.pref", "LANGUAGE=en\n");
    ProgramRun run(home.path(), {}, "C.UTF-8", display.name);
    ASSERT_TRUE(waitForText(log(), "INIT CRASHGUARD")) << readText(home.file("output.txt"));
    std::vector<std::string> windows;
    ASSERT_TRUE(waitFor([&] { return !(windows = programWindows(display.name, run.pid)).empty(); }));
    const std::string window = windows.front();
    const wxSize screen(1920, 1080);
    // The size start-up chose, once it has settled (a busy machine places
    // the window late): the same for a whole second.
    wxSize normal;
    ASSERT_TRUE(waitFor([&] {
        normal = windowSize(display.name, window);
        for (int i = 0; i < 5 && normal.x > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (windowSize(display.name, window) != normal)
                return false;
        }
        return normal.x > 0;
    }));
    ASSERT_LT(normal.x, screen.x);

    // Alt+Enter, the full screen hotkey, both ways, then once more.
    typeInto(display.name, window, "alt+Return");
    EXPECT_TRUE(waitFor([&] { return windowSize(display.name, window) == screen; })) << windowSize(display.name, window).x;
    typeInto(display.name, window, "alt+Return");
    EXPECT_TRUE(waitFor([&] { return windowSize(display.name, window) == normal; })) << windowSize(display.name, window).x;
    typeInto(display.name, window, "alt+Return");
    EXPECT_TRUE(waitFor([&] { return windowSize(display.name, window) == screen; })) << windowSize(display.name, window).x;

    // Closed while full screen, the window keeps its normal size for the next start.
    EXPECT_EQ(run.terminate(), 0);
    const std::string prefs = readText(data() / "prefs.pref");
    EXPECT_EQ(preferenceLine(prefs, "WINDOW_WIDTH"), "WINDOW_WIDTH=" + std::to_string(normal.x));
    EXPECT_EQ(preferenceLine(prefs, "WINDOW_HEIGHT"), "WINDOW_HEIGHT=" + std::to_string(normal.y));
    EXPECT_EQ(preferenceLine(prefs, "WINDOW_MAXIMIZED"), "WINDOW_MAXIMIZED=0");
}

TEST_F(StartupTest, SecondInstanceKeepsTheFirstOnesLog)
{
    fs::create_directories(data());
    qvtest::writeFileBytes(data() / "prefs.pref", "LANGUAGE=en\n");
    ProgramRun first(home.path(), {});
    ASSERT_TRUE(waitForText(log(), "INIT CRASHGUARD")) << readText(log()) << first.describe();
    ProgramRun second(home.path(), {});
    ASSERT_TRUE(waitForText(log(), "INIT CRASHGUARD", 2)) << readText(log()) << second.describe();
    EXPECT_EQ(second.terminate(), 0) << second.describe();
    EXPECT_EQ(first.terminate(), 0) << first.describe();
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
    EXPECT_TRUE(fresh) << readText(log()) << third.describe() << qvtest::runningPrograms();
    EXPECT_EQ(third.terminate(), 0) << third.describe();
}

// A copy of the program on another data folder (another user, a program a
// person has open) leaves this folder's log to this folder's instances.
TEST_F(StartupTest, InstancesOnOtherDataFoldersDoNotKeepTheLog)
{
    qvtest::TempDir otherHome;
    const fs::path otherData = otherHome.path() / ".config" / "Quarvelyn";
    for (const fs::path& folder : {data(), otherData}) {
        fs::create_directories(folder);
        qvtest::writeFileBytes(folder / "prefs.pref", "LANGUAGE=en\n");
    }
    ProgramRun other(otherHome.path(), {});
    ASSERT_TRUE(waitForText(otherData / "log.txt", "INIT CRASHGUARD")) << readText(otherData / "log.txt")
                                                                         << other.describe();
    qvtest::writeFileBytes(log(), "an earlier run's line\n");
    ProgramRun run(home.path(), {});
    ASSERT_TRUE(waitForText(log(), "INIT CRASHGUARD")) << readText(log()) << run.describe();
    EXPECT_EQ(run.terminate(), 0) << run.describe();
    EXPECT_EQ(other.terminate(), 0) << other.describe();
    const std::string text = readText(log());
    EXPECT_EQ(text.find("an earlier run's line"), std::string::npos) << text;
    EXPECT_EQ(text.find("App started"), text.rfind("App started")) << text;
}

// What a user sees of a project file: its texts (title and content) and its
// code tree, one line each; "!" when it does not load.
std::vector<std::wstring> projectOutline(const fs::path& file)
{
    QvProjectLoader loader;
    if (!loader.load(wxString::FromUTF8(file.string())))
        return {L"!"};
    const auto project = loader.getProject();
    std::vector<std::wstring> lines;
    for (const auto& document : DocumentRegistry::getAllDocuments(project))
        if (const auto text = std::dynamic_pointer_cast<Text>(document))
            lines.push_back(L"text " + text->getTitle() + L": " + text->getContent());
    for (const auto& code : project->getCodes())
        lines.push_back(L"code " + code->getName() + L" depth " + std::to_wstring(code->getDepth()));
    ProjectRegistry::closeProject(project);
    return lines;
}

// A new user: the first start asks for the language, then a new project gets
// a docx and an rtf text and two codes and is saved; the next start opens it
// again from the recent-projects list and saves it under another name.
TEST_F(StartupTest, ANewUsersProjectComesBackFromTheRecentProjects)
{
    QV_REQUIRE_EXTERNAL();
    const fs::path docx = qvtest::externalDir() / "docs/docx/pandoc_inline_formatting.docx";
    const fs::path rtf = qvtest::externalDir() / "docs/rtf/striprtf_Example_text.rtf";
    PrivateScreen screen("1920x1080x24");
    ASSERT_FALSE(screen.name.empty());
    const fs::path study = home.file("study.qvl3");
    const fs::path again = home.file("again.qvl3");
    const auto answers = [&](const std::string& name, const std::string& lines) {
        qvtest::writeFileBytes(home.file(name), lines);
        return home.file(name).string();
    };

    {
        const std::string first = answers("first.txt", "filedlg:OPEN_PROJECT_OR_TEXT=" + docx.string() + "|" +
                                                           rtf.string() + "\nfiledlg:PROJECT_SAVE_DLG_TITLE=" +
                                                           home.file("study").string() + "\n");
        ProgramRun run(home.path(),
                       {"--test-answers", first, "--test-commands", "196,197,NEW_CODE:Work,NEW_CODE:Family,198,126"},
                       "C.UTF-8", screen.name);
        // The first start asks for the language: the second button is English.
        ASSERT_TRUE(waitForText(log(), "Locale not set, open dialog for user")) << readText(home.file("output.txt"));
        std::vector<std::string> windows;
        ASSERT_TRUE(waitFor([&] { return !(windows = programWindows(screen.name, run.pid)).empty(); }));
        typeInto(screen.name, windows.front(), "Tab Return");
        EXPECT_EQ(run.waitForExit(), 0) << readText(home.file("output.txt"));
    }
    const std::string firstLog = readText(log());
    EXPECT_TRUE(inOrder(firstLog, {"Locale set by user to en", "TEST-COMMAND 197", "TEST-COMMAND NEW_CODE:Family",
                                   "TEST-FILEDLG PROJECT_SAVE_DLG_TITLE", "TEST-COMMAND 126", "\tsave Prefs"}));
    EXPECT_EQ(preferenceLine(readText(data() / "prefs.pref"), "LAST_PROJECT_01"), "LAST_PROJECT_01=" + study.string());
    XmlLibraryScope xml;
    const std::vector<std::wstring> saved = projectOutline(study);
    ASSERT_EQ(saved.size(), 4u) << "two texts and two codes";
    EXPECT_EQ(saved[2], L"code Work depth 1");
    EXPECT_EQ(saved[3], L"code Family depth 1");

    {
        const std::string second = answers("second.txt", "filedlg:PROJECT_SAVE_DLG_TITLE=" + home.file("again").string() + "\n");
        ProgramRun run(home.path(), {"--test-answers", second, "--test-commands", "263:1,199,126"}, "C.UTF-8",
                       screen.name);
        EXPECT_EQ(run.waitForExit(), 0) << readText(home.file("output.txt"));
    }
    EXPECT_EQ(projectOutline(again), saved);
    const std::string prefs = readText(data() / "prefs.pref");
    EXPECT_EQ(preferenceLine(prefs, "LAST_PROJECT_01"), "LAST_PROJECT_01=" + again.string());
    EXPECT_EQ(preferenceLine(prefs, "LAST_PROJECT_02"), "LAST_PROJECT_02=" + study.string());
}

} // namespace
