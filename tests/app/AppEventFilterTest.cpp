/*
 * Drives `filterApplicationEvent` with hand-built events and checks both its return value and what
 * it set off. A result of 1 means the filter consumed the event, -1 that normal wxWidgets
 * processing goes on. The fake main window, the URL opener and the drag state record what reaches
 * them, while `ModalScope` objects stand for modal work in progress. The last test leaves the
 * filter aside and checks how an exception that escaped the main loop is logged, shown and
 * followed by an autosave.
 */
#include "app/AppEventFilter.h"

#include "app/ShellContext.h"
#include "base/Constants.h"

#include "GuiTest.h"
#include "LogCapture.h"
#include "ShellTestSupport.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/GuiContext.h"
#include "gui/ModalScope.h"
#include "gui/UrlOpener.h"
#include "managers/DragState.h"

#include <gmock/gmock.h>
#include <wx/panel.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

using qvtest::keyDown;

// The main window as the filter sees it, writing down what reaches it.
class FakeMainWindow : public FilteredMainWindow, public MediaTransport {
public:
    // `frame` is declared before `child`, so it exists when the panel is created. The panel
    // belongs to its parent window, which deletes it; deleting it here too would free it twice.
    FakeMainWindow() : child(new wxPanel(frame.frame(), wxID_ANY)) {}

    wxWindow* getFilterWindow() override { return frame.frame(); }
    void handleHotkey(wxKeyEvent& event) override { hotkeys.push_back(event.GetKeyCode()); }
    void toggleFullScreen() override { ++fullScreenToggles; }
    // The fake is its own player. Clearing `withMedia` gives the null result of a main window
    // without one.
    MediaTransport* getMediaTransport() override { return withMedia ? this : nullptr; }
    void seekForward() override { media.push_back("forward"); }
    void seekBackward() override { media.push_back("rewind"); }
    void stop() override { media.push_back("stop"); }

    qvtest::TestFrame frame;
    wxPanel* child;
    bool withMedia = true;
    std::vector<int> hotkeys;
    int fullScreenToggles = 0;
    std::vector<std::string> media;
};

class AppEventFilterTest : public ::testing::Test {
protected:
    GuiContext desktop;
    void SetUp() override
    {
        // The opener keeps `this` and writes to `openedUrls`. That vector is declared after
        // `desktop` and so is destroyed before it, which is why `TearDown` drops the opener first.
        desktop.urlOpener = recordingUrlOpener([this](const wxString& url) { openedUrls.push_back(url); });
    }
    void TearDown() override
    {
        desktop.urlOpener = nullptr;
        // The scope count is shared by the whole process, so a scope left behind would show up
        // here and could change the results of later tests.
        EXPECT_EQ(ModalScope::countScopes(), 0);
    }

    qvtest::ShellStores stores;
    FakeMainWindow main;
    std::vector<wxString> openedUrls;
};

wxMouseEvent mouseEvent(wxEventType type, wxWindow* window)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    return event;
}

// While a scope names a window, clicks, keys and close requests aimed outside that window are
// consumed.
TEST_F(AppEventFilterTest, ModalWindowKeepsTheMainWindowsInput)
{
    qvtest::TestFrame dialog(wxSize(200, 100), "dialog");
    auto* dialogChild = new wxPanel(dialog.frame(), wxID_ANY);
    qvtest::TestFrame third(wxSize(200, 100), "third");
    enum class Scope { None, WithDialog, WithoutWindow };
    struct Case {
        const char* what;
        Scope scope;
        wxEventType type;
        wxWindow* target;
        int expected;
    };
    // With the dialog modal, a left press on `main.child` lies outside it and gives 1, while the
    // same press on `dialogChild` gives -1. Under a scope without a window the press on
    // `main.child` gives -1 again, as there is no window to protect.
    const Case cases[] = {
        {"click on a main-window control", Scope::WithDialog, wxEVT_LEFT_DOWN, main.child, 1},
        {"release on a main-window control", Scope::WithDialog, wxEVT_LEFT_UP, main.child, 1},
        {"right click on the main window itself", Scope::WithDialog, wxEVT_RIGHT_DOWN, main.frame.frame(), 1},
        {"key on a main-window control", Scope::WithDialog, wxEVT_CHAR, main.child, 1},
        // A button clicks itself on Enter in its char hook.
        {"char hook of a main-window control", Scope::WithDialog, wxEVT_CHAR_HOOK, main.child, 1},
        {"char hook inside the dialog", Scope::WithDialog, wxEVT_CHAR_HOOK, dialogChild, -1},
        {"close request of the main window", Scope::WithDialog, wxEVT_CLOSE_WINDOW, main.frame.frame(), 1},
        {"click inside the dialog", Scope::WithDialog, wxEVT_LEFT_DOWN, dialogChild, -1},
        {"motion over the main window is never held back", Scope::WithDialog, wxEVT_MOTION, main.child, -1},
        {"the wheel over the main window is never held back", Scope::WithDialog, wxEVT_MOUSEWHEEL, main.child, -1},
        {"click in a third window while the dialog is modal", Scope::WithDialog, wxEVT_LEFT_DOWN, third.frame(), 1},
        {"an event of no window", Scope::WithDialog, wxEVT_LEFT_DOWN, nullptr, -1},
        {"long work without a window holds back no click", Scope::WithoutWindow, wxEVT_LEFT_DOWN, main.child, -1},
        {"no modal work", Scope::None, wxEVT_LEFT_DOWN, main.child, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop body, so the scope ends with its case and the next one starts
        // with no modal work.
        std::unique_ptr<ModalScope> scope;
        if (c.scope == Scope::WithDialog)
            scope = std::make_unique<ModalScope>(dialog.frame());
        else if (c.scope == Scope::WithoutWindow)
            scope = std::make_unique<ModalScope>(nullptr);
        // The concrete class has to fit the event type, because code that receives a `wxEvent`
        // picks its cast by that type.
        std::unique_ptr<wxEvent> event;
        if (c.type == wxEVT_CLOSE_WINDOW)
            event = std::make_unique<wxCloseEvent>(c.type);
        else if (c.type == wxEVT_CHAR || c.type == wxEVT_CHAR_HOOK)
            event = std::make_unique<wxKeyEvent>(c.type);
        else
            event = std::make_unique<wxMouseEvent>(c.type);
        event->SetEventObject(c.target);
        EXPECT_EQ(filterApplicationEvent(*event, &main), c.expected);
    }
}

TEST_F(AppEventFilterTest, HotkeysReachTheirTargetsUnlessModalWorkRuns)
{
    struct Case {
        const char* what;
        int keyCode;
        int modifiers;
        int expected;
        std::vector<int> mainWindowKeys;
        int fullScreen;
        std::vector<std::string> media;
        int urls;
    };
    // The rows name literal keys, so they hold only while the hotkey store has these bindings. F5,
    // for example, must return 1, add "forward" to `media` and leave the other three records
    // empty.
    const Case cases[] = {
        {"save goes to the main window", 'S', wxMOD_CONTROL, 1, {'S'}, 0, {}, 0},
        {"undo goes to the main window", 'Z', wxMOD_CONTROL, 1, {'Z'}, 0, {}, 0},
        {"full screen", WXK_RETURN, wxMOD_ALT, 1, {}, 1, {}, 0},
        {"help opens the manual", WXK_F1, wxMOD_NONE, 1, {}, 0, {}, 1},
        {"media forward", WXK_F5, wxMOD_NONE, 1, {}, 0, {"forward"}, 0},
        {"media rewind", WXK_F3, wxMOD_NONE, 1, {}, 0, {"rewind"}, 0},
        {"media stop", WXK_F2, wxMOD_NONE, 1, {}, 0, {"stop"}, 0},
        {"a combination bound to nothing goes on", 'Q', wxMOD_NONE, -1, {}, 0, {}, 0},
        {"a hotkey the filter does not serve goes on", 'B', wxMOD_CONTROL, -1, {}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main.hotkeys.clear();
        main.fullScreenToggles = 0;
        main.media.clear();
        openedUrls.clear();
        wxKeyEvent key = keyDown(main.child, c.keyCode, c.modifiers);
        EXPECT_EQ(filterApplicationEvent(key, &main), c.expected);
        EXPECT_EQ(main.hotkeys, c.mainWindowKeys);
        EXPECT_EQ(main.fullScreenToggles, c.fullScreen);
        EXPECT_EQ(main.media, c.media);
        // Fatal on a mismatch, since `front()` below must not be called on an empty vector.
        ASSERT_EQ(static_cast<int>(openedUrls.size()), c.urls);
        if (c.urls > 0) {
            EXPECT_TRUE(openedUrls.front().EndsWith("/manuals/quarvelyn_v3_en.pdf")) << openedUrls.front();
        }

        // While modal work runs, with or without a window, no hotkey acts.
        for (wxWindow* scopeWindow : std::vector<wxWindow*>{nullptr, main.frame.frame()}) {
            // The two scopes are null and the main frame itself. Neither makes `main.child` an
            // outside window, so the event is not held back as in the modal test; the -1 shows
            // that the hotkey step was skipped.
            ModalScope scope(scopeWindow);
            main.hotkeys.clear();
            main.fullScreenToggles = 0;
            main.media.clear();
            openedUrls.clear();
            wxKeyEvent again = keyDown(main.child, c.keyCode, c.modifiers);
            EXPECT_EQ(filterApplicationEvent(again, &main), -1);
            EXPECT_TRUE(main.hotkeys.empty());
            EXPECT_EQ(main.fullScreenToggles, 0);
            EXPECT_TRUE(main.media.empty());
            EXPECT_TRUE(openedUrls.empty());
        }
    }
}

TEST_F(AppEventFilterTest, MainWindowHotkeyWinsOverHelpAndNoPlayerIsNoFault)
{
    HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    const wxString help = hotkeys.getBinding(HELP_KEY);
    // Help and save now share one combination, so a single key press shows which is looked up
    // first.
    hotkeys.setBinding(HELP_KEY, hotkeys.getBinding(SAVE_KEY));
    wxKeyEvent save = keyDown(main.child, 'S', wxMOD_CONTROL);
    EXPECT_EQ(filterApplicationEvent(save, &main), 1);
    // Put back before the remaining checks; the check above is not fatal, so this line is reached
    // even when it fails.
    hotkeys.setBinding(HELP_KEY, help);
    EXPECT_EQ(main.hotkeys, std::vector<int>{'S'});
    EXPECT_TRUE(openedUrls.empty());

    main.withMedia = false;
    wxKeyEvent forward = keyDown(main.child, WXK_F5);
    // The hotkey is still consumed when there is no player to receive it.
    EXPECT_EQ(filterApplicationEvent(forward, &main), 1);
}

TEST_F(AppEventFilterTest, KeyConsumedByACatcherIsNoHotkey)
{
    struct Consumer : GlobalEventCatcher {
        // Returning false tells the filter that the event is used up.
        bool catchGlobalEvent(wxEvent&) override { return false; }
    } consumer;
    GlobalEventCatcher::registerCatcher(&consumer, wxEVT_KEY_DOWN, true);
    wxKeyEvent save = keyDown(main.child, 'S', wxMOD_CONTROL);
    EXPECT_EQ(filterApplicationEvent(save, &main), 1);
    // The save hotkey would have returned 1 as well, so the empty list is what proves that the
    // catcher came first.
    EXPECT_TRUE(main.hotkeys.empty());
}

TEST_F(AppEventFilterTest, LeftButtonDrivesTheDragState)
{
    struct Drag : DragState {
        bool hasCurrentDrag() const override { return current; }
        // Drops the flag as well as counting, whereas finishing below only counts and leaves
        // `current` set.
        void clearCurrentDrag() override { current = false, ++cleared; }
        void finishCurrentDrag() override { ++finished; }
        bool current = false;
        int cleared = 0;
        int finished = 0;
    } drag;
    ShellContext shell;
    // The filter gets no drag state as an argument; it reaches this one through the shell context.
    // `drag` is declared before `shell` and so outlives it.
    shell.dragState = &drag;
    struct Case {
        const char* what;
        bool scope;
        bool current;
        wxEventType type;
        int cleared, finished;
    };
    const Case cases[] = {
        {"a press with a drag left over clears it", false, true, wxEVT_LEFT_DOWN, 1, 0},
        {"a press without one clears nothing", false, false, wxEVT_LEFT_DOWN, 0, 0},
        {"a release finishes the drag", false, true, wxEVT_LEFT_UP, 0, 1},
        {"motion leaves it alone", false, true, wxEVT_MOTION, 0, 0},
        {"no release finishes a drag while modal work runs", true, true, wxEVT_LEFT_UP, 0, 0},
        {"no press clears it while modal work runs", true, true, wxEVT_LEFT_DOWN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drag.current = c.current;
        drag.cleared = drag.finished = 0;
        // A scope without a window holds back no click, so the result stays -1 and only the
        // untouched counters show the effect of modal work.
        std::unique_ptr<ModalScope> scope = c.scope ? std::make_unique<ModalScope>(nullptr) : nullptr;
        wxMouseEvent event = mouseEvent(c.type, main.child);
        // Serving the drag state never consumes the event, so the control under the mouse still
        // receives it.
        EXPECT_EQ(filterApplicationEvent(event, &main), -1);
        EXPECT_EQ(drag.cleared, c.cleared);
        EXPECT_EQ(drag.finished, c.finished);
    }
    // Before the main window exists only the drag state is served.
    drag.current = true;
    drag.cleared = 0;
    wxMouseEvent press = mouseEvent(wxEVT_LEFT_DOWN, main.child);
    // A null main window is a valid argument: the leftover drag is cleared, taking the counter
    // from 0 to 1, and the event goes on.
    EXPECT_EQ(filterApplicationEvent(press, nullptr), -1);
    EXPECT_EQ(drag.cleared, 1);
}

// The return value says whether the program may go on; only running out of memory gives false
// here.
TEST(MainLoopExceptionTest, EscapedExceptionIsLoggedShownAndSaved)
{
    struct Case {
        const char* what;
        std::function<void()> thrower;
        wxString text;
        bool goesOn;
    };
    const Case cases[] = {
        {"a standard exception", [] { throw std::runtime_error("index out of range"); }, "index out of range", true},
        {"an exception of no standard type", [] { throw 42; }, "unknown exception", true},
        {"out of memory ends the program", [] { throw std::bad_alloc(); }, "std::bad_alloc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppContext context;
        auto recorded = std::make_shared<qvtest::RecordedMessages>();
        int autosaves = 0;
        // The test keeps its own share of the recorder, so `reports` below stays valid whatever
        // the context does with its share.
        context.failures().reports = recorded;
        context.failures().emergencyAutosave = [&] { ++autosaves; };
        const std::vector<wxString>& reports = recorded->shown;
        qvtest::LogCapture log;
        testing::internal::CaptureStdout();
        bool goesOn = false;
        try {
            c.thrower();
        } catch (...) {
            // Must be called inside the handler: the exception is not passed on, so the function
            // can only get at it while it is being handled. This is also how the thrown `int` ends
            // up as "unknown exception".
            goesOn = reportMainLoopException(context.failures());
        }
        // Ends the capture before the checks, so their own failure output is not swallowed.
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(goesOn, c.goesOn);
        // Standard output gets the bare line; the exception's text is expected in the log and in
        // the message shown.
        EXPECT_EQ(out, "ERROR: Main Loop Exception\n");
        EXPECT_TRUE(log.contains("ERROR: Main Loop Exception: " + c.text));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports.front().Contains(c.text)) << reports.front();
        // The autosave runs once in each case, even when the program is about to end.
        EXPECT_EQ(autosaves, 1);
    }
}

} // namespace
