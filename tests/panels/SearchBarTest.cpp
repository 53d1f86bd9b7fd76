// The search bar: the actions its keys, buttons and operations announce, the
// term every bar takes over when shown, and the stepping through the hits
// of two editors; a destroyed bar leaves no observer or catcher behind.
#include "PanelFixture.h"
#include "TakeLog.h"
#include "FakeToolBar.h"
#include "TempDir.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "filters/SearchProgress.h"
#include "gui/CursorManager.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "panels/SearchBar.h"

#include <wx/textctrl.h>

#include <chrono>
#include <functional>

namespace {

// Every action of a bar in order, VALUE_CHANGED with the term it carries.
class Recorder : public ActionListener {
public:
    // Each slot logs one action as the bar announces it, so the log is a transcript in order. The
    // recorder keeps a plain pointer to its bar, so a test that replaces the bar needs a new
    // recorder as well.
    explicit Recorder(SearchBar* bar) : bar(bar)
    {
        bar->connect(SearchAction::VALUE_CHANGED, &Recorder::valueChanged, this);
        bar->connect(SearchAction::NEXT, &Recorder::next, this);
        bar->connect(SearchAction::PREV, &Recorder::prev, this);
        bar->connect(SearchAction::SHOWN, &Recorder::shown, this);
        bar->connect(SearchAction::HIDDEN, &Recorder::hidden, this);
        bar->connect(SearchAction::ACTIVATE, &Recorder::activate, this);
        bar->connect(SearchAction::DEACTIVATE, &Recorder::deactivate, this);
    }
    SlotResult valueChanged(SearchActionSlotData)
    {
        // The term is read from the bar while the action is being announced, so the entry shows
        // what the bar holds at that moment; an empty term is logged as VALUE_CHANGED().
        return add("VALUE_CHANGED(" + wxString(bar->getData().text).ToStdString() + ")");
    }
    SlotResult next(SearchActionSlotData) { return add("NEXT"); }
    SlotResult prev(SearchActionSlotData) { return add("PREV"); }
    SlotResult shown(SearchActionSlotData) { return add("SHOWN"); }
    SlotResult hidden(SearchActionSlotData) { return add("HIDDEN"); }
    SlotResult activate(SearchActionSlotData) { return add("ACTIVATE"); }
    SlotResult deactivate(SearchActionSlotData) { return add("DEACTIVATE"); }
    // Hands out the entries since the last call, joined by spaces, and empties the log, so each
    // check sees only the actions of its own step.
    std::string take() { return qvtest::takeLog(log); }

private:
    SlotResult add(const std::string& entry)
    {
        log.push_back(entry);
        return SlotResult::NEXT_SLOT;
    }
    SearchBar* bar;
    std::vector<std::string> log;
};

// Text, keys and presses are sent to the bar's own field and buttons, and the recorder logs what
// the bar announces in answer. Tests with editors add a controller that turns those announcements
// into searches.
class SearchBarTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The tests change key bindings, so the hotkey store is pointed at a temporary directory
        // of the test.
        HotkeyManager::getInstance()->init(wxString::FromUTF8(hotkeyDir.path().string()) + "/");
        bar = new SearchBar(frame->frame());
        bar->SetSize(0, 320, 500, 64);
        frame->show();
        // The program-wide term starts empty in every test.
        bar->Show(false);
        // Made only after the bar is hidden, so that the actions of that first hiding are not in
        // the log.
        recorder = std::make_unique<Recorder>(bar);
    }
    void TearDown() override
    {
        recorder.reset();
        PanelTest::TearDown();
    }
    // SetValue sends the control's text event as typing does, so the bar hears of the change.
    void type(const wxString& value) { bar->getField()->getTextCtrl()->SetValue(value); }
    // True when the key was handled by the bar, false when it went on to the field.
    bool key(int code, int modifiers = wxMOD_NONE)
    {
        return qvtest::sendKey(bar->getField()->getTextCtrl(), wxEVT_KEY_DOWN, code, modifiers);
    }
    void press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(bar->getButton(id));
        bar->getButton(id)->ProcessWindowEvent(event);
    }
    // A find whose clock stands still ends in its first stretch, however
    // busy the machine: a slice of the wall clock can end the stretch
    // before the find has looked at a single block.
    static void stillClock(SearchBarEditorController& controller)
    {
        controller.setClock([] { return std::chrono::steady_clock::time_point(); });
    }
    Editor* makeEditor(const Text::Ptr& text, wxPoint at)
    {
        auto* editor = new Editor(frame->frame(), wxID_ANY, at, wxSize(240, 150));
        editor->setData(EditorData{{DocRange(text, Range(0, text->getLength()))}});
        editor->relayout(false, L"");
        editor->setCaret(0, text.get());
        return editor;
    }

    qvtest::TempDir hotkeyDir;
    SearchBar* bar = nullptr;
    std::unique_ptr<Recorder> recorder;
};

class ProgressRecorder : public SearchProgress {
public:
    void showSearchProgress(const std::wstring& shown, int, int percent) override
    {
        text = shown;
        percents.push_back(percent);
    }
    std::wstring text;
    std::vector<int> percents;
};

} // namespace

// The find runs in three ways: with a yield function, where the key press returns only once the
// find has ended; from the event loop, where it returns at once; and through findNext in one go.
// Those that reach the end must mark the same hit.
TEST_F(SearchBarTest, ALongFindGoesOnInStretchesAndEscapeOrACommandEndsIt)
{
    // Hundreds of paragraphs, the term only in the last; a clock that moves
    // a millisecond at each reading ends every stretch after a few blocks.
    std::vector<std::wstring> paragraphs(600, L"a line of the long interview");
    paragraphs.back() = L"the harbour at last";
    auto text = DocumentRegistry::createText(L"Long", paragraphs, project);
    CommandStack::execute(Command::createAddDocumentCommand(text, project));
    Editor* editor = makeEditor(text, wxPoint(0, 0));
    SearchBarEditorController controller;
    controller.setSearchBar(bar);
    controller.addEditor(editor);
    ProgressRecorder progress;
    controller.setProgress(&progress);
    auto now = std::chrono::steady_clock::time_point();
    // The lambda returns the advanced value, so successive readings give 1, 2, 3 milliseconds.
    // Time passes by readings and not by the wall clock, so a slow machine does not change where a
    // stretch ends.
    controller.setClock([&now] { return now += std::chrono::milliseconds(1); });
    int passes = 0;
    std::function<void()> midway;
    // Runs between stretches, when the find must still count as running and the cursor as busy.
    // The interruption of the case comes at the fifth call and only there, since passes goes on
    // counting until the next case resets it.
    controller.setYield([&] {
        EXPECT_TRUE(controller.isFinding());
        EXPECT_TRUE(CursorManager::getInstance().isBusy());
        if (++passes == 5 && midway)
            midway();
    });
    bar->Show(true);
    type("harbour");
    // The expected start is read from the text itself, so nothing is assumed about how paragraphs
    // are joined.
    const auto harbour = static_cast<int>(text->getRangeText(Range(0, text->getLength())).rfind(L"harbour"));

    struct Case {
        const char* name;
        std::function<void()> midway;
        int selected;
    };
    // The command adds a comment to another text than the one searched and still ends the find. A
    // selected of -1 stands for a find that marks nothing.
    const Case cases[] = {
        {"Escape", [&] { EXPECT_TRUE(key(WXK_ESCAPE)); }, -1},
        {"a command", [&] { CommandStack::execute(Command::createNewCommentCommand(texts[1], Range(0, 2))); }, -1},
        {"nothing", nullptr, harbour},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        editor->clearSelections();
        // Position 3 is neither the start nor the hit, so a caret left alone can be told from one
        // that was moved.
        editor->setCaret(3, text.get());
        progress.percents.clear();
        passes = 0;
        midway = each.midway;
        key(WXK_RETURN);
        EXPECT_FALSE(controller.isFinding());
        EXPECT_FALSE(CursorManager::getInstance().isBusy());
        EXPECT_GE(passes, 5) << "the find went on in stretches";
        // Without a find running Escape closes the bar, so here the key must go to the find alone.
        EXPECT_TRUE(bar->IsShown()) << "Escape ended the find, not the bar";
        ASSERT_FALSE(progress.percents.empty());
        EXPECT_EQ(progress.text, L"Searching\u2026");
        // Equal neighbours pass and falling ones do not: progress may stand still but not go back.
        EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
        const auto& selections = editor->getSelections();
        if (each.selected < 0) {
            EXPECT_TRUE(selections.empty());
            EXPECT_EQ(editor->getCaretPosition(), 3) << "the caret stays where it was";
            EXPECT_LT(progress.percents.back(), 100);
        } else {
            ASSERT_EQ(selections.size(), 1u);
            EXPECT_EQ(selections[0]->getRange(), Range(each.selected, 7));
            EXPECT_EQ(progress.percents.back(), 100);
            EXPECT_GT(passes, 5);
        }
    }
    // From the event loop: the key returns at once, the find goes on in
    // the stretches the loop calls, Escape between them ends it.
    controller.setYield({});
    editor->clearSelections();
    editor->setCaret(3, text.get());
    key(WXK_RETURN);
    EXPECT_TRUE(controller.isFinding());
    EXPECT_TRUE(key(WXK_ESCAPE));
    EXPECT_FALSE(controller.isFinding());
    // If a stretch is still waiting in the event loop after Escape, it runs here and must do
    // nothing, so the selection stays empty.
    qvtest::pumpEvents();
    EXPECT_TRUE(editor->getSelections().empty());
    key(WXK_RETURN);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !controller.isFinding(); }));
    ASSERT_EQ(editor->getSelections().size(), 1u);
    EXPECT_EQ(editor->getSelections()[0]->getRange(), Range(harbour, 7));

    // The same hit as the find in one go.
    editor->clearSelections();
    editor->setCaret(3, text.get());
    EXPECT_TRUE(editor->findNext(true));
    ASSERT_EQ(editor->getSelections().size(), 1u);
    EXPECT_EQ(editor->getSelections()[0]->getRange(), Range(harbour, 7));
}

TEST_F(SearchBarTest, KeysButtonsAndOperationsAnnounceTheirActions)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string actions;
        bool visible;
    };
    // The steps form one sequence on one bar, each starting from the state the last one left, so
    // reordering them changes the expected actions. Typed text counts as a term from two
    // characters on, so "a" is announced as empty, while Show takes the field as it stands and
    // announces "a". Escape, Ctrl+F and the close button each announce HIDDEN, the empty term and
    // HIDDEN again.
    const Step steps[] = {
        {"show", [this] { bar->Show(true); }, "SHOWN VALUE_CHANGED()", true},
        {"one character is no term", [this] { type("a"); }, "VALUE_CHANGED()", true},
        {"two are", [this] { type("ab"); }, "VALUE_CHANGED(ab)", true},
        {"back to one", [this] { type("a"); }, "VALUE_CHANGED()", true},
        {"Esc", [this] { EXPECT_TRUE(key(WXK_ESCAPE)); }, "HIDDEN VALUE_CHANGED() HIDDEN", false},
        {"shown again, the field's one character is the term", [this] { bar->Show(true); },
         "SHOWN VALUE_CHANGED(a)", true},
        {"show on a visible bar announces again", [this] { bar->Show(true); },
         "SHOWN VALUE_CHANGED(a)", true},
        {"Down", [this] { EXPECT_TRUE(key(WXK_DOWN)); }, "NEXT", true},
        {"Page Down", [this] { EXPECT_TRUE(key(WXK_PAGEDOWN)); }, "NEXT", true},
        {"Enter", [this] { EXPECT_TRUE(key(WXK_RETURN)); }, "NEXT", true},
        {"keypad Enter", [this] { EXPECT_TRUE(key(WXK_NUMPAD_ENTER)); }, "NEXT", true},
        {"Up", [this] { EXPECT_TRUE(key(WXK_UP)); }, "PREV", true},
        {"Page Up", [this] { EXPECT_TRUE(key(WXK_PAGEUP)); }, "PREV", true},
        {"Shift+Enter", [this] { EXPECT_TRUE(key(WXK_RETURN, wxMOD_SHIFT)); }, "PREV", true},
        {"Shift+keypad Enter", [this] { EXPECT_TRUE(key(WXK_NUMPAD_ENTER, wxMOD_SHIFT)); }, "PREV",
         true},
        {"a letter goes to the field", [this] { EXPECT_FALSE(key('X')); }, "", true},
        {"Left goes to the field", [this] { EXPECT_FALSE(key(WXK_LEFT)); }, "", true},
        {"next button", [this] { press(SearchBar::nextId); }, "NEXT", true},
        {"previous button", [this] { press(SearchBar::prevId); }, "PREV", true},
        {"same term, other options", [this] { bar->setData({L"a", 4}); }, "", true},
        {"a new term", [this] { bar->setData({L"wind", 0}); }, "VALUE_CHANGED(wind)", true},
        {"the same again", [this] { bar->setData({L"wind", 0}); }, "", true},
        {"clear", [this] { bar->clear(); }, "", true},
        {"Ctrl+F in the field closes", [this] { EXPECT_TRUE(key('F', wxMOD_CONTROL)); },
         "HIDDEN VALUE_CHANGED() HIDDEN", false},
        {"shown", [this] { bar->Show(true); }, "SHOWN VALUE_CHANGED()", true},
        {"close button", [this] { press(SearchBar::closeId); }, "HIDDEN VALUE_CHANGED() HIDDEN",
         false},
        {"activate", [this] { bar->setActive(true); }, "ACTIVATE", false},
        {"activate again", [this] { bar->setActive(true); }, "", false},
        {"deactivate", [this] { bar->setActive(false); }, "DEACTIVATE", false},
        {"deactivate again", [this] { bar->setActive(false); }, "", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // An empty string expects silence: {L"a", 4} differs from the current data only in its
        // second value and announces nothing, and neither does setActive with the state the bar
        // already has.
        EXPECT_EQ(recorder->take(), step.actions);
        EXPECT_EQ(bar->IsShown(), step.visible);
    }
    // setData changed the field without a change event of its own.
    bar->setData({L"sea", 0});
    // The bar has been hidden since the close button step; setData still announces the term and
    // fills the field.
    EXPECT_EQ(recorder->take(), "VALUE_CHANGED(sea)");
    EXPECT_EQ(bar->getField()->getValue(), "sea");
}

TEST_F(SearchBarTest, DisablingHidesAndEnablingBringsBack)
{
    struct Case {
        const char* what;
        bool shownBefore;
        bool shownWhileDisabled;
        bool shownAfter;
    };
    const Case cases[] = {
        {"a visible bar comes back", true, false, true},
        {"a hidden bar stays hidden", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar->Show(c.shownBefore);
        recorder->take();
        bar->Enable(false);
        EXPECT_EQ(bar->IsShown(), c.shownWhileDisabled);
        EXPECT_FALSE(bar->Show(true)) << "a disabled hidden bar cannot be shown";
        EXPECT_FALSE(bar->IsShown());
        bar->Enable(true);
        // In the second case the Show(true) refused while the bar was disabled must not be
        // remembered: enabling leaves the bar hidden.
        EXPECT_EQ(bar->IsShown(), c.shownAfter);
        bar->Show(false);
    }
    // The next button's tool tip follows its binding at once.
    const wxString before = bar->getButton(SearchBar::nextId)->GetToolTipText();
    HotkeyManager::getInstance()->setBinding(SEARCH_NEXT_KEY, "CTRL+78");
    // No events are pumped, so the tool tip has to change within setBinding. This check shows that
    // it changed at all, the next one that it names the new key.
    EXPECT_NE(bar->getButton(SearchBar::nextId)->GetToolTipText(), before);
    EXPECT_EQ(bar->getButton(SearchBar::nextId)->GetToolTipText(),
              HotkeyManager::getInstance()->getLabelWithKeyText(SEARCH_NEXT_KEY));
}

TEST_F(SearchBarTest, EveryShownBarTakesTheLastAnnouncedTerm)
{
    // Nothing but the program-wide term joins the two bars, so "wind" can reach the second one
    // only when it is shown.
    auto* other = new SearchBar(frame->frame());
    bar->Show(true);
    type("wind");
    other->Show(true);
    EXPECT_EQ(other->getField()->getValue(), "wind");
    EXPECT_EQ(other->getData().text, L"wind");
    // Closing announces the empty term, which the next bar shown takes; the
    // closed bar's field keeps what it held.
    other->Show(false);
    EXPECT_EQ(other->getField()->getValue(), "wind");
    // This bar was never hidden and its field still holds "wind". Show on a visible bar takes over
    // the shared term as well, so the field becomes empty.
    bar->Show(true);
    EXPECT_EQ(bar->getField()->getValue(), "");
    EXPECT_TRUE(bar->getData().text.empty());
}

TEST_F(SearchBarTest, StepsThroughTheHitsOfEveryShownEditor)
{
    // "Anna speaks of the sea and the wind": "the" at 15 and 27; in Ben's
    // text at 14 and 26.
    Editor* a = makeEditor(texts[0], wxPoint(0, 0));
    Editor* b = makeEditor(texts[1], wxPoint(250, 0));
    SearchBarEditorController controller;
    stillClock(controller);
    // One editor is added before the bar is set and one after it, as the controller has to serve
    // both orders.
    controller.addEditor(a);
    controller.setSearchBar(bar);
    controller.addEditor(b);
    EXPECT_EQ(controller.getCurrentEditor(), a);
    bar->Show(true);
    type("the");

    // Several selections give -1 just as none does, so a stray second one fails the check too.
    auto selected = [](Editor* editor) {
        const auto& selections = editor->getSelections();
        return selections.size() == 1 ? selections[0]->getStart() : -1;
    };
    struct Step {
        int key;
        int modifiers;
        Editor* editor;
        int start;
    };
    // Forward from 27, the last hit in Anna's text, comes 14 in Ben's, and from 26 there the
    // search returns to 15. Backward from 15 it enters Ben's text at 26, then goes to 14 and back
    // to 27.
    const Step steps[] = {
        {WXK_RETURN, wxMOD_NONE, a, 15},
        {WXK_NUMPAD_ENTER, wxMOD_NONE, a, 27},
        {WXK_RETURN, wxMOD_NONE, b, 14},
        {WXK_RETURN, wxMOD_NONE, b, 26},
        {WXK_RETURN, wxMOD_NONE, a, 15}, // wrapped round to the first editor
        {WXK_RETURN, wxMOD_SHIFT, b, 26}, // backward, entering Ben's text at its end
        {WXK_UP, wxMOD_NONE, b, 14},
        {WXK_UP, wxMOD_NONE, a, 27},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "to " << step.start);
        key(step.key, step.modifiers);
        EXPECT_EQ(controller.getCurrentEditor(), step.editor);
        EXPECT_EQ(selected(step.editor), step.start);
        EXPECT_EQ(selected(step.editor == a ? b : a), -1) << "the editor left has no selection";
    }

    // A hidden editor is skipped: the search wraps inside the shown one.
    b->Hide();
    // Anna's text stands at 27 after the last step, so the next hit would be 14 in Ben's; with
    // that editor hidden the search starts over at 15.
    key(WXK_RETURN);
    EXPECT_EQ(controller.getCurrentEditor(), a);
    EXPECT_EQ(selected(a), 15);
    key(WXK_RETURN);
    EXPECT_EQ(selected(a), 27);
    b->Show();

    // Opening the bar takes the text marked last as the term, for every editor.
    bar->Show(false);
    // The range is a start and a length: "Anna " takes five characters and "speaks" six.
    a->setSelections({std::make_shared<DocRange>(texts[0], Range(5, 6))});
    bar->Show(true);
    EXPECT_EQ(bar->getData().text, L"speaks");
    EXPECT_EQ(bar->getField()->getValue(), "speaks");
    // The term occurs once in Anna's text, where it is already marked, so Enter moves on to Ben's,
    // where "Ben " puts it at 4.
    key(WXK_RETURN);
    EXPECT_EQ(controller.getCurrentEditor(), b);
    EXPECT_EQ(selected(b), 4);

    // Closing gives the focus back to the current editor and clears the term.
    key(WXK_ESCAPE);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_TRUE(bar->getData().text.empty());

    // Removing editors: the last one gone hides and disables the bar.
    controller.removeEditor(b);
    EXPECT_EQ(controller.getCurrentEditor(), a);
    controller.removeEditor(a);
    EXPECT_EQ(controller.getCurrentEditor(), nullptr);
    EXPECT_FALSE(bar->IsEnabled());
    EXPECT_FALSE(bar->Show(true));
}

TEST_F(SearchBarTest, SearchKeyShowsTheActiveBarAndADestroyedBarIsForgotten)
{
    // dispatchEvent returns false once the key has been consumed, so false is the wanted result
    // here.
    auto searchKey = [](wxWindow* from) {
        wxKeyEvent event = madeKeyEvent(wxEVT_KEY_DOWN);
        event.m_keyCode = 'F';
        event.SetControlDown(true);
        event.SetRawControlDown(true);
        event.SetEventObject(from);
        return GlobalEventCatcher::dispatchEvent(event, nullptr);
    };
    Editor* editor = makeEditor(texts[0], wxPoint(0, 0));
    auto controller = std::make_unique<SearchBarEditorController>();
    stillClock(*controller);
    controller->setSearchBar(bar);
    controller->addEditor(editor);
    // Switching off first makes the second call a real change, whatever state the editor was made
    // in.
    editor->setActive(false);
    editor->setActive(true);
    EXPECT_EQ(SearchBarToolBarController::getInstance()->getActiveSearchBar(), bar);
    EXPECT_EQ(recorder->take(), "ACTIVATE");

    EXPECT_FALSE(searchKey(editor)) << "the key is consumed";
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(recorder->take(), "SHOWN VALUE_CHANGED()");
    // The focus may arrive only after events have run, so the test waits for it instead of asking
    // once.
    EXPECT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == bar->getField()->getTextCtrl(); }));

    // Another bar activated makes the first inactive.
    auto* other = new SearchBar(frame->frame());
    other->setActive(true);
    EXPECT_EQ(recorder->take(), "DEACTIVATE");
    EXPECT_EQ(SearchBarToolBarController::getInstance()->getActiveSearchBar(), other);

    // Destroyed: the hotkey store, the controllers and the search key no
    // longer reach it.
    delete other;
    // The role does not fall back to the first bar: none is active until an editor or a bar is
    // activated again.
    EXPECT_EQ(SearchBarToolBarController::getInstance()->getActiveSearchBar(), nullptr);
    // A changed binding is passed on to the tool tips of living bars; an observer left behind by
    // the deleted bar would be called on freed memory here.
    HotkeyManager::getInstance()->setBinding(SEARCH_PREV_KEY, "CTRL+80");
    EXPECT_FALSE(searchKey(editor));
    // The recorder goes first, while the bar it is connected to still exists.
    recorder.reset();
    delete bar;
    bar = nullptr;
    // The handlers are called directly because no bar is left to announce anything; the controller
    // must have dropped its pointer and get by without one.
    controller->onNext({});
    controller->onShown({});
    controller->onValueChanged({});
    HotkeyManager::getInstance()->setBinding(SEARCH_NEXT_KEY, "CTRL+78");

    // A new bar bound to the same controller works.
    bar = new SearchBar(frame->frame());
    recorder = std::make_unique<Recorder>(bar);
    // The controller keeps its editor and its still clock, so setting the new bar is enough and
    // the find below ends within the key call.
    controller->setSearchBar(bar);
    editor->setActive(false);
    editor->setActive(true);
    EXPECT_EQ(SearchBarToolBarController::getInstance()->getActiveSearchBar(), bar);
    bar->Show(true);
    type("wind");
    key(WXK_DOWN);
    ASSERT_EQ(editor->getSelections().size(), 1u);
    // The second "the" stands at 27 in Anna's text, and "wind" follows four characters later, at
    // 31.
    EXPECT_EQ(editor->getSelections()[0]->getStart(), 31);
}

namespace {

// Two tool bars have a switch each for the same active bar. Whatever opens or closes that bar,
// both switches must follow, so each step is checked on both.
TEST_F(SearchBarTest, ToolBarsSearchSwitchesOpenAndCloseTheActiveBarAndShowItsState)
{
    Editor* editor = makeEditor(texts[0], wxPoint(0, 0));
    SearchBarEditorController controller;
    controller.setSearchBar(bar);
    controller.addEditor(editor);
    bar->setActive(true);
    qvtest::FakeToolBar horizontal, vertical;
    SearchBarToolBarController* tools = SearchBarToolBarController::getInstance();
    Subscription links[] = {tools->addToolBar(&horizontal), tools->addToolBar(&vertical)};
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    // A click toggles: the same call opens a closed bar and closes an open one, from either tool
    // bar. The steps run in order on one bar, so each depends on the state before it.
    const Step steps[] = {
        {"one bar's switch", [&] { horizontal.clickSearch(); }, true},
        {"the other's", [&] { vertical.clickSearch(); }, false},
        {"the search key", [&] {
             wxKeyEvent key = madeKeyEvent(wxEVT_KEY_DOWN);
             key.m_keyCode = 'F';
             key.SetControlDown(true);
             key.SetRawControlDown(true);
             key.SetEventObject(editor);
             GlobalEventCatcher::dispatchEvent(key, nullptr);
         }, true},
        {"closed by its own button", [&] { bar->getButton(SearchBar::closeId)->click(); qvtest::pumpEvents(); }, false},
        {"reopened", [&] { horizontal.clickSearch(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(bar->IsShown(), step.shown);
        EXPECT_EQ(horizontal.search, step.shown);
        EXPECT_EQ(vertical.search, step.shown);
    }
    EXPECT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == bar->getField()->getTextCtrl(); }));
    // Another view's bar opening and closing leaves the switches alone.
    auto* other = new SearchBar(frame->frame());
    other->Show(true);
    other->Show(false);
    // The second bar is not the active one, so its closing must not switch off a search that
    // belongs to the first, which is still open.
    EXPECT_TRUE(horizontal.search);
    delete other;

    // Without an active bar a click opens nothing, and the switch goes back.
    delete bar;
    bar = nullptr;
    recorder.reset();
    vertical.clickSearch();
    EXPECT_FALSE(vertical.search);
    EXPECT_FALSE(horizontal.search);
}

} // namespace
