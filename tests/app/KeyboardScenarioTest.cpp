// A user who has only the keyboard: the program started on an X server of the
// test's own, with and without a window manager, driven by real key presses
// (xdotool) from the first start to the quit. Each step checks where the X
// focus is and what the keys did.
#include "ProgramRun.h"
#include "ScriptedHttpServer.h"
#include "TempDir.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "../import/DocxFixture.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qvtest::waitFor;
using Clock = std::chrono::steady_clock;

// An X server of the test's own and, when asked, openbox on it. Both run in
// one process group, which goes as a whole at the end, so nothing of it ever
// reaches the display the other GUI suites share.
class PrivateDesktop {
public:
    explicit PrivateDesktop(bool windowManager, const std::string& screen = "1920x1080x24")
    {
        // On a loaded machine a server can lose the race for a display number,
        // or openbox be slow to come up: a few tries before giving up.
        for (int attempt = 0; attempt < 3 && display.empty(); ++attempt) {
            stop();
            start(windowManager, screen);
        }
    }
    ~PrivateDesktop() { stop(); }

    // xdotool on this display; its output.
    std::string xdotool(const std::string& arguments) const { return qvtest::xdotool(display, arguments); }
    std::string focus() const { return xdotool("getwindowfocus"); }
    std::string focusName() const { return xdotool("getwindowfocus getwindowname"); }

    std::string display;

private:
    void start(bool windowManager, const std::string& screen)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const std::string fd = std::to_string(ready[1]);
        // Without -noreset the server starts over each time its last client
        // leaves (an xdotool call, say), and a client connecting meanwhile is
        // turned away.
        server = spawn({"/usr/bin/Xvfb", "-displayfd", fd, "-screen", "0", screen, "-dpi", "96", "-nolisten", "tcp",
                        "-noreset"},
                       {}, 0);
        ::close(ready[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (server > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (number.empty())
            return;
        display = ":" + number;
        // A server that lost a display to another one starting at the same
        // moment can still have written its number: it counts once a client
        // has reached it.
        if (xdotool("getdisplaygeometry").empty()) {
            display.clear();
            return;
        }
        if (!windowManager)
            return;
        // A home of its own: no user's openbox settings.
        manager = spawn({"/usr/bin/openbox"}, {"DISPLAY=" + display, "HOME=" + home.path().string()}, server);
        // Ready once it has taken the focus for its own window.
        for (int i = 0; i < 400 && focusName() != "Openbox"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (focusName() != "Openbox")
            display.clear();
    }
    void stop()
    {
        if (server > 0) {
            ::kill(-server, SIGKILL);
            ::waitpid(server, nullptr, 0);
            if (manager > 0)
                ::waitpid(manager, nullptr, 0);
        }
        server = manager = -1;
        display.clear();
    }

    static pid_t spawn(std::vector<std::string> argv, std::vector<std::string> more, pid_t group)
    {
        std::vector<std::string> environment = {"PATH=/usr/bin:/bin"};
        environment.insert(environment.end(), more.begin(), more.end());
        std::vector<char*> args, env;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : environment)
            env.push_back(e.data());
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        ::posix_spawnattr_init(&attributes);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        ::posix_spawnattr_setpgroup(&attributes, group);
        pid_t pid = -1;
        if (::posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env.data()) != 0)
            pid = -1;
        ::posix_spawnattr_destroy(&attributes);
        ::posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    qvtest::TempDir home;
    pid_t server = -1;
    pid_t manager = -1;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class KeyboardScenario {
public:
    KeyboardScenario(PrivateDesktop& desktop, const fs::path& home) : desktop(desktop), home(home) {}

    fs::path log() const { return home / ".config" / "Quarvelyn" / "log.txt"; }
    std::string logText() const { return qvtest::readFileBytes(log()); }

    // The program's visible top-level windows.
    std::set<std::string> windows() const
    {
        // A search that meets a window being destroyed (a popup, a tool tip)
        // gives up empty-handed; the main window is always there, so an
        // empty answer is asked again.
        std::set<std::string> found;
        for (int attempt = 0; attempt < 10 && found.empty(); ++attempt) {
            std::istringstream ids(
                desktop.xdotool("search --onlyvisible --pid " + std::to_string(run->pid) + " --name ."));
            for (std::string id; ids >> id;)
                found.insert(id);
        }
        return found;
    }
    Geometry geometry(const std::string& window) const
    {
        Geometry g;
        std::istringstream shell(desktop.xdotool("getwindowgeometry --shell " + window));
        for (std::string line; std::getline(shell, line);) {
            const auto value = [&](const char* key) { return std::stoi(line.substr(std::string(key).size())); };
            if (line.rfind("X=", 0) == 0)
                g.x = value("X=");
            else if (line.rfind("Y=", 0) == 0)
                g.y = value("Y=");
            else if (line.rfind("WIDTH=", 0) == 0)
                g.width = value("WIDTH=");
            else if (line.rfind("HEIGHT=", 0) == 0)
                g.height = value("HEIGHT=");
        }
        return g;
    }
    wxPoint centre(const std::string& window) const
    {
        const Geometry g = geometry(window);
        return wxPoint(g.x + g.width / 2, g.y + g.height / 2);
    }
    std::string name(const std::string& window) const { return desktop.xdotool("getwindowname " + window); }

    // Real key presses to whatever window holds the X focus.
    void press(const std::string& keys) const { desktop.xdotool("key --clearmodifiers " + keys); }
    void type(const std::string& text) const { desktop.xdotool("type --delay 5 '" + text + "'"); }

    // A new window of the program holds the focus; its id.
    ::testing::AssertionResult dialogTakesFocus(const std::set<std::string>& before, std::string& dialog) const
    {
        const bool ok = waitFor([&] {
            const std::string focus = desktop.focus();
            return focus != main && windows().count(focus) && !before.count(focus);
        });
        dialog = desktop.focus();
        if (ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no new window of the program took the focus; it is on " << dialog
                                             << " (" << desktop.focusName() << ")\n"
                                             << run->describe();
    }
    // The program shows one window, which holds the focus: the main window,
    // remembered from then on.
    ::testing::AssertionResult mainWindowTakesFocus()
    {
        // A start under the sanitizers beside a dozen other suites may take
        // far longer than any later step.
        const bool ok = waitFor(
            [&] {
                const auto shown = windows();
                return shown.size() == 1 && shown.count(desktop.focus()) == 1;
            },
            std::chrono::seconds(60));
        main = desktop.focus();
        if (ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the focus is on " << desktop.focusName() << ", "
                                             << windows().size() << " windows shown\n"
                                             << (run ? run->describe() : std::string());
    }
    // The dialog is gone and the main window holds the focus again.
    ::testing::AssertionResult backInMainWindow(const std::string& dialog = std::string()) const
    {
        if (waitFor([&] { return (dialog.empty() || !windows().count(dialog)) && desktop.focus() == main; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "focus on " << desktop.focus() << " (" << desktop.focusName()
                                             << "), main window " << main << ", dialog "
                                             << (windows().count(dialog) ? "still open" : "gone");
    }
    bool logHas(const std::string& text, int count = 1) const
    {
        return waitFor([&] { return logCount(text) >= count; });
    }
    int logCount(const std::string& text) const
    {
        const std::string content = logText();
        int found = 0;
        for (auto at = content.find(text); at != std::string::npos; at = content.find(text, at + 1))
            ++found;
        return found;
    }
    // The last state the program logged: "view <id> texts <n> focus <where>".
    std::string state() const
    {
        const std::string content = logText();
        const std::string marker = "TEST state ";
        const auto at = content.rfind(marker);
        if (at == std::string::npos)
            return std::string();
        const auto end = content.find('\n', at);
        return content.substr(at + marker.size(), end == std::string::npos ? std::string::npos : end - at - marker.size());
    }
    // The program settles in that state, the keyboard on a shown window of
    // the program and the X focus on the main window.
    ::testing::AssertionResult settlesIn(int view, int texts) const
    {
        const std::string wanted = "view " + std::to_string(view) + " texts " + std::to_string(texts) + " focus shown";
        if (waitFor([&] { return state() == wanted && desktop.focus() == main; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "wanted \"" << wanted << "\", the program is in \"" << state()
                                             << "\", the X focus on " << desktop.focus() << " (" << desktop.focusName()
                                             << "), main window " << main << "\nthe log ends:\n" << logTail();
    }
    std::string logTail() const
    {
        const std::string content = logText();
        auto at = content.size();
        for (int lines = 0; lines < 12 && at != std::string::npos && at > 0; ++lines)
            at = content.rfind('\n', at - 1);
        return at == std::string::npos ? content : content.substr(at + 1);
    }
    // Where the program said the button stands in the main window.
    std::string buttonAt(const std::string& button) const { return lastLoggedPlace("TEST button " + button + " at "); }
    // "<x> <y>" of the last log line that starts so; empty when none.
    std::string lastLoggedPlace(const std::string& marker) const
    {
        const std::string content = logText();
        const auto at = content.rfind(marker);
        if (at == std::string::npos)
            return std::string();
        return content.substr(at + marker.size(), content.find('\n', at) - at - marker.size());
    }
    // The program's window that the action opens.
    // A window of the program that was not there before, if one is now.
    bool openedSince(const std::set<std::string>& before, std::string& opened) const
    {
        for (const std::string& window : windows())
            if (!before.count(window))
                opened = window;
        return !opened.empty();
    }
    ::testing::AssertionResult opens(const std::function<void()>& action, std::string& opened) const
    {
        const auto before = windows();
        action();
        opened.clear();
        if (waitFor([&] { return openedSince(before, opened); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no window opened";
    }
    // A click on that button; the program's window that opens then.
    ::testing::AssertionResult clickOpens(const std::string& button, std::string& opened) const
    {
        const std::string place = buttonAt(button);
        if (place.empty())
            return ::testing::AssertionFailure() << "the program did not say where the " << button << " button is";
        return opens([&] { desktop.xdotool("mousemove --window " + main + " " + place + " click 1"); }, opened)
               << " by a click on the " << button << " button at " << place;
    }
    // Through the tool bar's main menu: its first button opens the menu, a
    // window of its own that takes the keyboard, whose second entry is
    // "Preferences…".
    void openPreferences(std::string& dialog) const
    {
        const auto before = windows();
        std::string menu;
        ASSERT_TRUE(opens([&] { desktop.xdotool("mousemove --window " + main + " 34 16 click 1"); }, menu))
            << " by one click on the main menu's button";
        desktop.xdotool("windowfocus --sync " + menu);
        press("Tab");
        press("Return");
        ASSERT_TRUE(dialogTakesFocus(before, dialog));
        EXPECT_TRUE(waitFor([&] { return !windows().count(menu); })) << "the main menu closed when its entry ran";
    }
    // Through the open dialog's location field, as a user types a path.
    void openPath(const fs::path& path, std::string& dialog)
    {
        // A load or import before drops the keys given while it works.
        ASSERT_TRUE(waitFor([&] {
            return logCount("Input is dropped during long work") == logCount("Input is taken again after long work");
        })) << "long work does not end";
        const std::set<std::string> before = windows();
        press("ctrl+o");
        ASSERT_TRUE(dialogTakesFocus(before, dialog));
        press("ctrl+l");
        press("ctrl+a");
        type(path.string());
        press("Return");
        ASSERT_TRUE(waitFor([&] { return !windows().count(dialog); })) << "the open dialog stays";
    }

    PrivateDesktop& desktop;
    fs::path home;
    std::unique_ptr<qvtest::ProgramRun> run;
    std::string main;
};

// A transcript with written time stamps, as a Word file.
std::string transcriptDocx()
{
    const std::string paragraph = "<w:p><w:r><w:t xml:space=\"preserve\">I: Hello #00:00:05-0#</w:t></w:r></w:p>"
                                  "<w:p><w:r><w:t xml:space=\"preserve\">B: Fine #00:01:10-5#</w:t></w:r></w:p>";
    return qvtest::makeZip({{"[Content_Types].xml",
                             "<?xml version=\"1.0\"?><Types "
                             "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override "
                             "PartName=\"/word/document.xml\" ContentType=\"application/"
                             "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
                            {"word/document.xml", qvtest::documentXml(paragraph)}});
}

// A project file with one text; with a comment on its first word, if asked.
void writeProject(const fs::path& file, bool comment = false)
{
    XmlLibraryScope xml;
    const auto project = ProjectRegistry::createProject();
    const auto text = DocumentRegistry::createText(L"interview 1", {L"Saved before the end."}, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    if (comment)
        CommandStack::execute(Command::createNewCommentCommand(text, Range(0, 5)));
    ASSERT_TRUE(saveProjectFile(project, wxString::FromUTF8(file.string())));
    ProjectRegistry::closeProject(project);
}

// The texts of a saved project with their time stamps' count; "!" when it
// does not load.
std::vector<std::string> savedTexts(const fs::path& file)
{
    XmlLibraryScope xml;
    QvProjectLoader loader;
    if (!loader.load(wxString::FromUTF8(file.string())))
        return {"!"};
    const auto project = loader.getProject();
    std::vector<std::string> texts;
    for (const auto& document : DocumentRegistry::getAllDocuments(project))
        if (const auto text = std::dynamic_pointer_cast<Text>(document))
            texts.push_back(wxString(text->getTitle()).utf8_string() + ": " +
                            std::to_string(text->getTimestamps().size()) + " time stamps");
    ProjectRegistry::closeProject(project);
    return texts;
}

constexpr int textView = 283;
// The last of the font kinds the program logs.
constexpr int lastFontKindInTable = 24;

struct ViewKey {
    std::string key;
    int view;
};
// In the order of the view tabs.
const std::vector<ViewKey> viewKeys = {{"ctrl+F1", 283}, {"ctrl+F2", 275}, {"ctrl+F3", 285},
                                       {"ctrl+F4", 281}, {"ctrl+F5", 269}, {"ctrl+F6", 273}};

void runScenario(bool windowManager)
{
    PrivateDesktop desktop(windowManager);
    ASSERT_FALSE(desktop.display.empty()) << "no private X server" << (windowManager ? " with openbox" : "");
    qvtest::TempDir home;
    const fs::path docx = home.file("interview 1.docx");
    qvtest::writeFileBytes(docx, transcriptDocx());
    const fs::path project = home.file("study.qvl3");
    const fs::path commented = home.file("notes.qvl3");
    writeProject(commented, true);
    KeyboardScenario s(desktop, home.path());
    s.run = std::make_unique<qvtest::ProgramRun>(
        home.path(), std::vector<std::string>{"--test-log-all-memo-row", "--test-log-keyboard-state"}, "C.UTF-8",
        desktop.display);
    std::string dialog;

    {
        SCOPED_TRACE("first start: the language dialog has the keyboard; Tab, Return chooses English");
        ASSERT_TRUE(s.dialogTakesFocus({}, dialog));
        s.press("Tab");
        s.press("Return");
        ASSERT_TRUE(s.logHas("Locale set by user to en")) << s.logText();
        ASSERT_TRUE(s.mainWindowTakesFocus());
        EXPECT_EQ(s.name(s.main), "New project - Quarvelyn 3.4.5");
    }
    if (windowManager) {
        SCOPED_TRACE("the window manager keeps the main window centred");
        EXPECT_TRUE(waitFor([&] {
            const Geometry g = s.geometry(s.main);
            return std::abs(g.x + g.width / 2 - 960) <= 8 && std::abs(g.y + g.height / 2 - 540) <= 40;
        })) << s.geometry(s.main).x << "," << s.geometry(s.main).y;
    }
    {
        SCOPED_TRACE("Ctrl+O opens the open dialog at once, Escape closes it");
        const auto before = s.windows();
        s.press("ctrl+o");
        ASSERT_TRUE(s.dialogTakesFocus(before, dialog));
        EXPECT_EQ(s.name(dialog), "Open project / Import text");
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(dialog));
    }
    {
        SCOPED_TRACE("a Word file with time stamps: the question has the keyboard, Return answers yes");
        s.openPath(docx, dialog);
        std::string question;
        ASSERT_TRUE(s.dialogTakesFocus({s.main}, question)) << s.logText();
        s.press("Return");
        EXPECT_TRUE(s.backInMainWindow(question));
        // Return answered the question and reached no main-window button
        // (the "Preferences…" one would open a window).
        EXPECT_EQ(s.windows().size(), 1u);
    }
    {
        SCOPED_TRACE("undo the import until the text view is empty: the keys still act");
        ASSERT_TRUE(s.settlesIn(textView, 1));
        s.press("ctrl+z");
        ASSERT_TRUE(s.settlesIn(textView, 0));
        s.press("ctrl+y");
        ASSERT_TRUE(s.settlesIn(textView, 1));
        s.press("ctrl+z");
        ASSERT_TRUE(s.settlesIn(textView, 0));
        const auto before = s.windows();
        s.press("ctrl+o");
        ASSERT_TRUE(s.dialogTakesFocus(before, dialog));
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(dialog));
        ASSERT_TRUE(s.settlesIn(textView, 0));
        s.press("ctrl+y");
        ASSERT_TRUE(s.settlesIn(textView, 1));
    }
    for (const int texts : {1, 0}) {
        SCOPED_TRACE(texts ? "the view keys from every view, one text imported" : "the view keys from every empty view");
        if (texts == 0) {
            s.press("ctrl+z");
            ASSERT_TRUE(s.settlesIn(textView, 0));
        }
        for (std::size_t from = 0; from < viewKeys.size(); ++from) {
            SCOPED_TRACE("from " + viewKeys[from].key);
            s.press(viewKeys[from].key);
            ASSERT_TRUE(s.settlesIn(viewKeys[from].view, texts));
            for (std::size_t to = 0; to < viewKeys.size(); ++to) {
                if (to == from)
                    continue;
                s.press(viewKeys[to].key);
                ASSERT_TRUE(s.settlesIn(viewKeys[to].view, texts)) << "by " << viewKeys[to].key;
                s.press(viewKeys[from].key);
                ASSERT_TRUE(s.settlesIn(viewKeys[from].view, texts)) << "back by " << viewKeys[from].key;
            }
            // The tabs in their order, wrapping at both ends.
            const int next = viewKeys[(from + 1) % viewKeys.size()].view;
            s.press("ctrl+Tab");
            ASSERT_TRUE(s.settlesIn(next, texts)) << "by Ctrl+Tab";
            s.press("ctrl+shift+Tab");
            ASSERT_TRUE(s.settlesIn(viewKeys[from].view, texts)) << "back by Ctrl+Shift+Tab";
        }
        s.press("ctrl+F1");
        ASSERT_TRUE(s.settlesIn(textView, texts));
        if (texts == 0) {
            s.press("ctrl+y");
            ASSERT_TRUE(s.settlesIn(textView, 1));
        }
    }
    {
        SCOPED_TRACE("the export menu: Escape closes it");
        std::string menu;
        ASSERT_TRUE(s.clickOpens("export", menu));
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(menu));
        ASSERT_TRUE(s.settlesIn(textView, 1));
    }
    {
        SCOPED_TRACE("the pin board's first show stands centred on the main window");
        std::string board;
        ASSERT_TRUE(s.clickOpens("pin board", board));
        EXPECT_EQ(s.name(board), "Pinboard");
        const auto centre = [&](const std::string& window) { return s.centre(window); };
        // The window manager may still be placing it.
        EXPECT_TRUE(waitFor([&] {
            const wxPoint main = centre(s.main);
            const wxPoint shown = centre(board);
            return std::abs(shown.x - main.x) <= 8 && std::abs(shown.y - main.y) <= 40;
        })) << "main window centre " << centre(s.main).x << "," << centre(s.main).y << ", pin board centre "
            << centre(board).x << "," << centre(board).y;
        // Escape in it closes it (a second click on the button so soon would
        // be a double click).
        s.desktop.xdotool("windowfocus --sync " + board);
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(board));
        ASSERT_TRUE(s.settlesIn(textView, 1));
    }
    {
        SCOPED_TRACE("Ctrl+, and Ctrl+. collapse and expand the side panels, twice; Ctrl+O still works");
        for (int round = 1; round <= 2; ++round) {
            s.press("ctrl+comma");
            ASSERT_TRUE(s.logHas("Side panels: text manager hidden, code manager shown", round)) << s.logText();
            s.press("ctrl+comma");
            ASSERT_TRUE(s.logHas("Side panels: text manager shown, code manager shown", 2 * round - 1));
            s.press("ctrl+period");
            ASSERT_TRUE(s.logHas("Side panels: text manager shown, code manager hidden", round)) << s.logText();
            s.press("ctrl+period");
            ASSERT_TRUE(s.logHas("Side panels: text manager shown, code manager shown", 2 * round));
            EXPECT_EQ(s.desktop.focus(), s.main);
        }
        const auto before = s.windows();
        s.press("ctrl+o");
        ASSERT_TRUE(s.dialogTakesFocus(before, dialog));
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(dialog));
    }
    {
        SCOPED_TRACE("Ctrl+S saves under the name typed into the save dialog, with the time stamps");
        const auto before = s.windows();
        s.press("ctrl+s");
        ASSERT_TRUE(s.dialogTakesFocus(before, dialog));
        // It opens in the folder of the file opened last, the project's.
        // Return at once after the name, as a quick typist presses it: the
        // toolkit's dialog has not looked at the name yet and still has its
        // Save button greyed for the empty one.
        s.press("ctrl+a");
        s.type("study");
        s.press("Return");
        ASSERT_TRUE(waitFor([&] { return !s.windows().count(dialog); })) << "the save dialog stays";
        EXPECT_TRUE(s.backInMainWindow(dialog)) << s.logText();
        ASSERT_TRUE(waitFor([&] { return s.name(s.main) == project.string() + " - Quarvelyn 3.4.5"; }))
            << s.name(s.main);
        EXPECT_EQ(savedTexts(project), std::vector<std::string>{"interview 1: 2 time stamps"});
    }
    {
        SCOPED_TRACE("the preferences take the keyboard; Escape closes them");
        ASSERT_NO_FATAL_FAILURE(s.openPreferences(dialog));
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(dialog));
    }
    {
        SCOPED_TRACE("a value chosen with the mouse from a drop-down of the preferences: Escape closes them");
        const std::string marker = "TEST drop-down at ";
        const int shows = s.logCount(marker);
        ASSERT_NO_FATAL_FAILURE(s.openPreferences(dialog));
        ASSERT_TRUE(s.logHas(marker, shows + 1)) << s.logTail();
        const std::string arrow = s.lastLoggedPlace(marker);
        std::string list;
        ASSERT_TRUE(
            s.opens([&] { s.desktop.xdotool("mousemove --window " + dialog + " " + arrow + " click 1"); }, list))
            << "the drop-down's list, by a click on its arrow at " << arrow;
        const Geometry rows = s.geometry(list);
        s.desktop.xdotool("mousemove --window " + list + " " + std::to_string(rows.width / 2) + " " +
                          std::to_string(rows.height - 8) + " click 1");
        ASSERT_TRUE(waitFor([&] { return !s.windows().count(list); })) << "the list stays open after the click";
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(dialog));
    }
    {
        SCOPED_TRACE("the same file again: Escape answers the time-stamp question no");
        s.openPath(docx, dialog);
        std::string question;
        ASSERT_TRUE(s.dialogTakesFocus({s.main}, question));
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(question));
    }
    {
        SCOPED_TRACE("the save question has the keyboard: Escape cancels, Tab, Return discards");
        s.openPath(project, dialog);
        std::string question;
        ASSERT_TRUE(s.dialogTakesFocus({s.main}, question));
        s.press("Escape");
        EXPECT_TRUE(s.backInMainWindow(question));
        s.openPath(project, dialog);
        ASSERT_TRUE(s.dialogTakesFocus({s.main}, question));
        const int works = s.logCount("Input is dropped during long work");
        s.press("Tab");
        s.press("Return");
        EXPECT_TRUE(s.backInMainWindow(question));
        // The project's load begins once the question is gone.
        EXPECT_TRUE(s.logHas("Input is dropped during long work", works + 1)) << s.logText();
    }
    {
        SCOPED_TRACE("a saved project with a comment, opened with Ctrl+O: the all-memo row shows its count");
        // The project opened before has none.
        ASSERT_TRUE(s.logHas("TEST all-memo row painted 0")) << s.logText();
        s.openPath(commented, dialog);
        EXPECT_TRUE(s.backInMainWindow(dialog));
        ASSERT_TRUE(waitFor([&] { return s.name(s.main) == commented.string() + " - Quarvelyn 3.4.5"; }))
            << s.name(s.main);
        EXPECT_TRUE(s.logHas("TEST all-memo row painted 1")) << s.logText();
    }
    {
        SCOPED_TRACE("a file without read permission gives the program's own message; Return closes it");
        fs::path bad = home.file("locked.txt");
        qvtest::writeFileBytes(bad, "secret");
        ::chmod(bad.c_str(), 0);
        // Root reads every file: there a Word file that is none gives the
        // import's message instead.
        if (::geteuid() == 0) {
            bad = home.file("not a word file.docx");
            qvtest::writeFileBytes(bad, "plain text, no package");
        }
        s.openPath(bad, dialog);
        std::string message;
        ASSERT_TRUE(s.dialogTakesFocus({s.main}, message));
        // The program's message dialog, not the toolkit's with its caption.
        EXPECT_EQ(s.name(message), "");
        s.press("Return");
        EXPECT_TRUE(s.backInMainWindow(message));
    }
    {
        SCOPED_TRACE("quit: the opened project has no changes, nothing is asked");
        const auto asked = Clock::now();
        if (windowManager)
            s.press("alt+F4");
        else
            ::kill(s.run->pid, SIGTERM);
        EXPECT_EQ(s.run->waitForExit(), 0) << s.run->describe();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
        std::printf("quit took %lld ms\n", static_cast<long long>(took.count()));
        // The release build quits in about a tenth of a second; this
        // sanitizer build needs up to ten times that for its own checks on a
        // loaded machine (1.4 s seen). What waited on the way out (a thread,
        // the update check) took 3.2 s and more.
        EXPECT_LT(took.count(), 3000);
    }
}

// What a start finds that makes it ask something over the main window.
enum class Finding {
    EndedRun,     // a record of a run that ended without quitting: the recovery question
    NarrowScreen, // a display narrower than the layout needs: the resolution hint
    UpdateNews,   // the update check's answer carries a message
};

struct StartupQuestion {
    const char* what;
    bool windowManager;
    Finding finding;
    std::vector<std::string> keys; // they answer it
    bool recovered;                // the autosaved copy was loaded
};

// A question asked over the main window while the program starts takes the
// keyboard by itself, with and without a window manager; keys aimed at the
// main window behind it do nothing, its own keys answer it, and then the main
// window has the keyboard.
TEST(KeyboardScenarioTest, StartupQuestionsOverTheMainWindowTakeTheKeyboard)
{
    const std::vector<StartupQuestion> rows = {
        {"recovery, openbox: Return takes the focused YES", true, Finding::EndedRun, {"Return"}, true},
        {"recovery, openbox: Escape answers no", true, Finding::EndedRun, {"Escape"}, false},
        {"recovery, openbox: Tab moves to NO, Return", true, Finding::EndedRun, {"Tab", "Return"}, false},
        {"recovery, no window manager: Return takes YES", false, Finding::EndedRun, {"Return"}, true},
        {"recovery, no window manager: Tab, Return answers no", false, Finding::EndedRun, {"Tab", "Return"}, false},
        {"resolution hint, openbox: Return closes it", true, Finding::NarrowScreen, {"Return"}, false},
        {"resolution hint, no window manager: Escape closes it", false, Finding::NarrowScreen, {"Escape"}, false},
        {"update message, openbox: Return closes it", true, Finding::UpdateNews, {"Return"}, false},
    };
    for (const StartupQuestion& row : rows) {
        SCOPED_TRACE(row.what);
        PrivateDesktop desktop(row.windowManager, row.finding == Finding::NarrowScreen ? "1024x768x24" : "1920x1080x24");
        ASSERT_FALSE(desktop.display.empty()) << "no private X server";
        qvtest::TempDir home;
        const fs::path data = home.path() / ".config" / "Quarvelyn";
        fs::create_directories(data / "autosave");
        std::string preferences = "LANGUAGE=en\n";
        const fs::path project = home.file("study.qvl3");
        if (row.finding == Finding::EndedRun) {
            // The copy autosaved before the end, for a project of that name;
            // the record of a pid no process has any more.
            const fs::path copy = data / "autosave" / "study.qvl3";
            writeProject(copy);
            const pid_t ended = ::fork();
            if (ended == 0)
                ::_exit(0);
            ::waitpid(ended, nullptr, 0);
            qvtest::writeFileBytes(data / "autosave" / (std::to_string(ended) + ".lock"),
                                   "LAST_SAVE=" + copy.string() + "\nLAST_PROJECT=" + project.string()
                                       + "\nSTART_TIME=1\n");
        }
        std::unique_ptr<qvtest::ScriptedHttpServer> server;
        if (row.finding == Finding::UpdateNews) {
            server = std::make_unique<qvtest::ScriptedHttpServer>();
            server->script.body = "MESSAGE: Servers move on Friday";
            preferences += "UPDATE_URL=" + server->address("/update/") + "\n";
        }
        qvtest::writeFileBytes(data / "prefs.pref", preferences);
        KeyboardScenario s(desktop, home.path());
        s.run =
            std::make_unique<qvtest::ProgramRun>(home.path(), std::vector<std::string>{}, "C.UTF-8", desktop.display);
        // The main window by its title, the question the other window.
        const std::string fresh = "New project - Quarvelyn 3.4.5";
        std::string question;
        ASSERT_TRUE(waitFor([&] {
            s.main.clear();
            question.clear();
            for (const std::string& window : s.windows())
                (s.name(window) == fresh ? s.main : question) = window;
            return !s.main.empty() && !question.empty();
        })) << s.windows().size() << " windows\n" << s.run->describe();
        EXPECT_TRUE(waitFor([&] { return s.desktop.focus() == question; }))
            << "focus on " << s.desktop.focus() << " (" << s.desktop.focusName() << "), question " << question
            << ", main window " << s.main;
        if (row.finding == Finding::EndedRun) {
            const auto centre = [&](const std::string& window) { return s.centre(window); };
            // The window manager may still be placing them: both settle.
            EXPECT_TRUE(waitFor([&] {
                const wxPoint main = centre(s.main);
                const wxPoint asked = centre(question);
                return std::abs(main.x - 960) <= 8 && std::abs(main.y - 540) <= 40 && std::abs(asked.x - main.x) <= 8
                       && std::abs(asked.y - main.y) <= 40;
            })) << "main window centre " << centre(s.main).x << "," << centre(s.main).y << ", question centre "
                << centre(question).x << "," << centre(question).y;
        }
        // A hotkey of the main window is held back while the question is open:
        // had it reached the window, its open dialog would stand there after
        // the answer.
        s.press("ctrl+o");
        for (const std::string& key : row.keys)
            s.press(key);
        EXPECT_TRUE(s.backInMainWindow(question));
        EXPECT_EQ(s.windows(), std::set<std::string>{s.main});
        EXPECT_TRUE(waitFor([&] { return s.name(s.main) == (row.recovered ? project.string() + " - Quarvelyn 3.4.5" : fresh); }))
            << s.name(s.main);
        {
            SCOPED_TRACE("Ctrl+O opens the open dialog at once, Escape closes it");
            const auto before = s.windows();
            s.press("ctrl+o");
            std::string dialog;
            EXPECT_TRUE(s.dialogTakesFocus(before, dialog));
            s.press("Escape");
            EXPECT_TRUE(s.backInMainWindow(dialog));
        }
        ::kill(s.run->pid, SIGTERM);
        EXPECT_EQ(s.run->waitForExit(), 0) << s.run->describe();
    }
}

// The pixels of a part of the window ("<width>x<height>+<x>+<y>") as the X
// server holds them: raw RGB, no header or time stamp. Empty when the window
// cannot be read.
std::string windowPixels(const PrivateDesktop& desktop, const std::string& window, const std::string& part,
                         const fs::path& file)
{
    const std::string command = "DISPLAY=" + desktop.display + " import -window " + window + " -crop " + part +
                                " rgb:" + file.string() + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return std::string();
    return qvtest::readFileBytes(file);
}

// The log's lines that start so.
std::vector<std::string> logLines(const std::string& log, const std::string& start)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (const auto at = line.find(start); at != std::string::npos)
            lines.push_back(line.substr(at));
    return lines;
}

// How the program's sessions are started: the user's locale and any more of
// the environment.
struct SessionEnvironment {
    std::string lang = "C.UTF-8";
    std::vector<std::string> more;
};

// The first and the second session on one desktop, each showing the same text.
void compareFirstAndSecondSession(bool windowManager, const SessionEnvironment& environment = {})
{
    PrivateDesktop desktop(windowManager);
    ASSERT_FALSE(desktop.display.empty()) << "no private X server" << (windowManager ? " with openbox" : "");
    qvtest::TempDir home;
    const fs::path project = home.file("notes.qvl3");
    writeProject(project, true);
    std::vector<std::string> firstFonts;
    std::vector<std::string> firstPictures;
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first session, German chosen by Return" : "second session");
        KeyboardScenario s(desktop, home.path());
        s.run = std::make_unique<qvtest::ProgramRun>(
            home.path(), std::vector<std::string>{"--test-log-fonts", "--test-log-keyboard-state", project.string()},
            environment.lang, desktop.display, environment.more);
        if (first) {
            std::string dialog;
            ASSERT_TRUE(s.dialogTakesFocus({}, dialog)) << s.run->describe();
            s.press("Return");
            ASSERT_TRUE(s.logHas("Locale set by user to de")) << s.logText();
        }
        ASSERT_TRUE(s.mainWindowTakesFocus());
        ASSERT_TRUE(s.settlesIn(textView, 1));
        ASSERT_TRUE(s.logHas("TEST font " + std::to_string(lastFontKindInTable) + " ")) << s.logTail();
        const std::vector<std::string> fonts = logLines(s.logText(), "TEST font ");
        int x = 0, y = 0, width = 0, height = 0;
        ASSERT_EQ(std::sscanf(s.lastLoggedPlace("TEST views at ").c_str(), "%d %d size %d %d", &x, &y, &width, &height),
                  4)
            << s.logTail();
        const std::string part = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
                                 std::to_string(y);
        const auto picture = [&] { return windowPixels(desktop, s.main, part, home.file("views.rgb")); };
        // The text, by a click on its row, the first of the text manager.
        s.desktop.xdotool("mousemove --window " + s.main + " 68 112 click 1");
        s.desktop.xdotool("mousemove --window " + s.main + " 0 0");
        // A caret blinks in it: once the picture holds still, a few of them,
        // one of which the next session must match.
        std::vector<std::string> pictures{picture()};
        for (int i = 0; i < 40 && (pictures.size() < 2 || pictures.back() != pictures[pictures.size() - 2]); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            pictures.push_back(picture());
        }
        ASSERT_FALSE(pictures.back().empty()) << "no picture of the views";
        if (first) {
            firstFonts = fonts;
            for (int i = 0; i < 4; ++i) {
                firstPictures.push_back(picture());
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
        } else {
            EXPECT_EQ(fonts, firstFonts);
            bool alike = false;
            for (int i = 0; i < 40 && !alike; ++i) {
                alike = std::find(firstPictures.begin(), firstPictures.end(), pictures.back()) != firstPictures.end();
                if (!alike) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    pictures.push_back(picture());
                }
            }
            std::size_t differing = 0;
            const std::string& one = firstPictures.front();
            const std::string& other = pictures.back();
            for (std::size_t i = 0; i < std::min(one.size(), other.size()); ++i)
                differing += one[i] != other[i];
            EXPECT_TRUE(alike) << "picture sizes " << one.size() << " and " << other.size() << ", " << differing
                               << " bytes differ";
        }
        EXPECT_EQ(s.run->terminate(), 0) << s.run->describe();
    }
}

// The session right after the language choice draws as every later one: the
// same faces and extents per font kind, and the same picture of the text
// view showing the same text.
TEST(KeyboardScenarioTest, TheFirstSessionDrawsAsTheNext)
{
    for (const bool windowManager : {false, true}) {
        SCOPED_TRACE(windowManager ? "under openbox" : "without a window manager");
        compareFirstAndSecondSession(windowManager);
    }
}

// With the German locale installed the interface language switches the
// process locale between the language dialog and the main window (the C.UTF-8
// desktop above has no German locale, so nothing switches there): the first
// session still draws as the next, with the test fonts.
TEST(KeyboardScenarioTest, TheFirstSessionWithTheGermanLocaleInstalledDrawsAsTheNext)
{
    qvtest::TempDir locales;
    // Built for this test alone; glibc reads locales from LOCPATH.
    const fs::path german = locales.path() / "de_DE.UTF-8";
    const std::string build = "localedef -i de_DE -f UTF-8 '" + german.string() + "' 2>/dev/null";
    if (std::system(build.c_str()) != 0 || !fs::exists(german))
        GTEST_SKIP() << "no German locale can be built here (localedef and the locale sources of glibc)";
    const char* testFonts = std::getenv("FONTCONFIG_FILE");
    ASSERT_NE(testFonts, nullptr) << "the test fonts are not pinned";
    compareFirstAndSecondSession(false, {"de_DE.UTF-8", {"LOCPATH=" + locales.path().string(),
                                                         "FONTCONFIG_FILE=" + std::string(testFonts)}});
}

// Each time the preferences were closed with Escape, one click on the main
// menu's button opens the menu again, with and without a window manager.
TEST(KeyboardScenarioTest, TheMainMenuOpensAtOneClickAfterThePreferences)
{
    for (const bool windowManager : {false, true}) {
        SCOPED_TRACE(windowManager ? "under openbox" : "without a window manager");
        PrivateDesktop desktop(windowManager);
        ASSERT_FALSE(desktop.display.empty()) << "no private X server";
        qvtest::TempDir home;
        fs::create_directories(home.path() / ".config" / "Quarvelyn");
        qvtest::writeFileBytes(home.path() / ".config" / "Quarvelyn" / "prefs.pref", "LANGUAGE=en\n");
        KeyboardScenario s(desktop, home.path());
        s.run = std::make_unique<qvtest::ProgramRun>(home.path(), std::vector<std::string>{}, "C.UTF-8",
                                                     desktop.display);
        ASSERT_TRUE(s.mainWindowTakesFocus());
        std::string dialog;
        for (int round = 1; round <= 4; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_NO_FATAL_FAILURE(s.openPreferences(dialog));
            s.press("Escape");
            ASSERT_TRUE(s.backInMainWindow(dialog));
        }
        EXPECT_EQ(s.run->terminate(), 0) << s.run->describe();
    }
}

// The first start after an update shows its news before the main window; a
// late answer of the update check opens its message over it. Answered with
// Return, the news first, then the message: both go, the main window comes
// and takes the keyboard, and a termination request ends the program.
TEST(KeyboardScenarioTest, ALateUpdateMessageOverTheNewsOfAnUpdate)
{
    for (const bool windowManager : {false, true}) {
        SCOPED_TRACE(windowManager ? "under openbox" : "without a window manager");
        PrivateDesktop desktop(windowManager);
        ASSERT_FALSE(desktop.display.empty()) << "no private X server";
        qvtest::TempDir home;
        const fs::path data = home.path() / ".config" / "Quarvelyn";
        fs::create_directories(data);
        qvtest::ScriptedHttpServer server;
        server.script.body = "MESSAGE: Servers move on Friday";
        server.script.holdUntilReleased = true;
        qvtest::writeFileBytes(data / "prefs.pref",
                               "LANGUAGE=en\nLAST_VERSION=3.4.4\nUPDATE_URL=" + server.address("/update/") + "\n");
        KeyboardScenario s(desktop, home.path());
        s.run = std::make_unique<qvtest::ProgramRun>(home.path(), std::vector<std::string>{}, "C.UTF-8",
                                                     desktop.display);
        std::string news;
        ASSERT_TRUE(waitFor(
            [&] {
                const auto shown = s.windows();
                news = shown.size() == 1 ? *shown.begin() : std::string();
                return !news.empty() && s.desktop.focus() == news;
            },
            std::chrono::seconds(60)))
            << "the news does not stand alone with the keyboard\n" << s.run->describe();
        server.releaseAnswer();
        std::string message;
        ASSERT_TRUE(waitFor([&] { return s.openedSince({news}, message); })) << "no message of the late answer";
        // Each stands at the middle of the screen: there is no main window
        // shown to stand over yet.
        for (const std::string& window : {news, message}) {
            EXPECT_TRUE(waitFor([&] {
                const wxPoint centre = s.centre(window);
                return std::abs(centre.x - 960) <= 8 && std::abs(centre.y - 540) <= 40;
            })) << window << " stands at " << s.centre(window).x << "," << s.centre(window).y;
        }

        desktop.xdotool("mousemove --window " + news + " 20 20");
        desktop.xdotool("windowfocus --sync " + news);
        ASSERT_TRUE(waitFor([&] { return s.desktop.focus() == news; }));
        s.press("Return");
        ASSERT_TRUE(waitFor([&] { return !s.windows().count(news); })) << "the news stays";
        EXPECT_TRUE(s.windows().count(message)) << "the message went with the news";
        desktop.xdotool("mousemove --window " + message + " 20 20");
        desktop.xdotool("windowfocus --sync " + message);
        ASSERT_TRUE(waitFor([&] { return s.desktop.focus() == message; }));
        s.press("Return");
        ASSERT_TRUE(s.mainWindowTakesFocus());
        EXPECT_EQ(s.name(s.main), "New project - Quarvelyn 3.4.5");
        EXPECT_EQ(s.logCount("UPDATE-CHECK PASSED"), 1) << s.logText();
        EXPECT_EQ(s.run->terminate(), 0) << s.run->describe();
    }
}

TEST(KeyboardScenarioTest, UnderAWindowManager)
{
    runScenario(true);
}

// Without a window manager the program gives its windows the focus itself;
// only the placement needs a window manager.
TEST(KeyboardScenarioTest, WithoutAWindowManager)
{
    runScenario(false);
}

} // namespace
