/*
 * Drives the main window's commands by id, tool bar menu and hotkey, and compares what they asked
 * or changed with expected lists of short strings. CommandSpy stands in for the dialogs and the
 * browser; a test performs an action, then calls take(), which returns the record and empties it,
 * so whatever setup caused has to be taken before the first check. Further tests hold the action
 * table against the handlers, labels, hotkeys and tool tips built on its rows. Hotkey bindings
 * live in a shared manager, so a test that changes them restores the defaults at its end.
 */
#include "app/MainFrameCommands.h"

#include "CallbackScope.h"
#include "app/AppEventFilter.h"
#include "base/ActionTable.h"
#include "base/Constants.h"
#include "GuiTest.h"
#include "base/HotkeyManager.h"
#include "app/MainFrame.h"
#include "app/TextTool.h"
#include "app/ProjectDialogs.h"
#include "app/ShellContext.h"
#include "MainFrameFixture.h"
#include "ShellTestSupport.h"
#include "commands/CommandStack.h"
#include "commands/ModelEdits.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/PreferenceDlg.h"
#include "editor/Editor.h"
#include "gui/FileDialogs.h"
#include "gui/GuiContext.h"
#include "gui/MessageDlg.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "gui/StatusCtrl.h"
#include "managers/CodeManager.h"
#include "panels/SearchBar.h"
#include "textmanager/TextManager.h"
#include "toolbars/ToolBar.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {


// What the commands showed the user, each dialog cancelled: the questions
// and file dialogs of the project handlers and of the exports, the pages
// handed to the browser, and the project and texts they made.
class CommandSpy : public ProjectDialogs, public ProjectRegistryObserver {
public:
    // Puts the recorder in the three places through which commands reach the user: the registry's
    // notifications, the desktop's file dialogs and browser, and the shell's project dialogs. The
    // callbacks capture this, so the spy has to stay where it was built.
    CommandSpy()
    {
        ProjectRegistry::addObserver(this, true);
        // Exports come through here with their title, as in "save Export all texts"; the project
        // handlers use chooseFile() and leave a key instead, as in "save PROJECT_SAVE_DLG_TITLE".
        // The two forms tell which route a command took.
        desktop.fileDialogs = [this](const FileDialogRequest& request) {
            calls.push_back(std::string(request.kind == FileDialogRequest::Kind::SAVE ? "save " : "open ")
                            + request.title.ToStdString());
            // A default-made choice carries no file, which the caller takes as a cancelled dialog.
            return FileDialogChoice();
        };
        // The address is ignored, so a test learns that a page was opened but not which.
        desktop.urlOpener = recordingUrlOpener([this](const wxString&) { calls.push_back("browser"); });
        // The shell context shares the dialogs; the test's spy outlives it.
        shell.projectDialogs = std::shared_ptr<ProjectDialogs>(this, [](ProjectDialogs*) {});
    }

    // What happened since the last call.
    std::vector<std::string> take()
    {
        // New texts are found by comparing document counts, not by a notification. Several texts
        // added between two calls therefore give one "new text", and it comes after the dialogs of
        // the same step whatever the real order was.
        const std::size_t now = DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject()).size();
        if (now > texts)
            calls.push_back("new text");
        // Stored also when the count fell, so that after a project was emptied the next added text
        // counts as new again.
        texts = now;
        // The exchange hands out the record and leaves an empty one, which keeps the steps of a
        // test apart.
        return std::exchange(calls, {});
    }

    // A new project empties the open one in place.
    using ProjectRegistryObserver::projectRemoved;
    // Overriding one overload would hide the base class's others of that name; the using
    // declaration keeps them visible.
    void projectRemoved(const Project::Ptr&) override { calls.push_back("project emptied"); }

    // Without an entry in answers the question gets the default of its button set, so a test sets
    // just the answers it cares about.
    int ask(wxWindow*, const wxString& key, const wxString&, Buttons buttons) override
    {
        // Recorded before the answer is looked up: a question shows in the list whatever is
        // replied.
        calls.push_back(key.ToStdString());
        const auto found = answers.find(key);
        return found == answers.end() ? defaultAnswer(buttons) : found->second;
    }
    // A hint has no answer to give back, so its key is all there is to record; the fusion command
    // shows one before its file dialog.
    void hint(wxWindow*, const wxString& key, const wxString&, const wxString&) override
    {
        calls.push_back(key.ToStdString());
    }
    // The key is recorded untranslated, which keeps the expected strings independent of the
    // interface language.
    wxString chooseFile(wxWindow*, const wxString& titleKey, const wxString&, const wxString&, bool save) override
    {
        calls.push_back((save ? "save " : "open ") + titleKey.ToStdString());
        // An empty path is the cancelled dialog.
        return {};
    }

    // Answers by question key; the default button otherwise.
    std::map<wxString, int> answers;

private:
    // Holds the replaced file dialogs and URL opener for as long as the spy lives.
    GuiContext desktop;
    ShellContext shell;
    std::vector<std::string> calls;
    // Starts at the number of texts already in the project, so these are not reported as new by
    // the first take().
    std::size_t texts = DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject()).size();
};

class MainFrameCommandsTest : public qvtest::MainFrameFixture {
protected:
    // The frame exists before a test body runs, so a spy built there finds the current project in
    // place.
    void SetUp() override { makeFrame(); }

    // A menu entry or tool bar button sends its id; true when it was handled.
    bool send(int id, wxEventType type = wxEVT_MENU)
    {
        // The event enters at the main panel, as from a control inside the window. Command events
        // climb to the parent windows when not handled, so the frame gets its turn too.
        wxCommandEvent command(type, id);
        command.SetEventObject(frame->getMainPanel());
        const bool handled = frame->getMainPanel()->GetEventHandler()->ProcessEvent(command);
        // Lets work that a handler queued run before the caller looks at the spy.
        qvtest::pumpEvents();
        return handled;
    }
    // A text in the text view, so its export has something to write; the
    // project keeps no unsaved change for it.
    void showAText()
    {
        // Puts the text in through the registry and not through a command, so it leaves no undo
        // step. The document count still rises: callers with a spy need a take() afterwards to
        // drop the "new text".
        const auto project = ProjectRegistry::getCurrentProject();
        const auto text = DocumentRegistry::createText(L"shown", {L"Some words."}, project);
        DocumentRegistry::addDocument(text, -1, project, false);
        frame->showText(text);
        qvtest::pumpEvents();
    }
};

TEST_F(MainFrameCommandsTest, EachIdReachesItsOperation)
{
    CommandSpy spy;
    showAText();
    spy.take();
    // An empty list of calls has a second meaning: the id is expected to be unhandled, so send()
    // has to return false for it.
    struct Case {
        int id;
        std::vector<std::string> calls;
    };
    // The order matters: 196 empties the project and with it the text that the exports write, so
    // it comes after them.
    const Case cases[] = {
        {197, {"open OPEN_PROJECT_OR_TEXT"}},
        // A project without a file asks where to save it either way.
        {198, {"save PROJECT_SAVE_DLG_TITLE"}},
        {199, {"save PROJECT_SAVE_DLG_TITLE"}},
        {195, {"FUSION_PROJECT_HINT", "open FUSION_PROJECT"}},
        {200, {"save Export all texts"}},
        {201, {"save Save project"}},
        {203, {"browser"}},
        {204, {"save Export text view"}},
        {205, {"save Export code system and phrases"}},
        {206, {"save Export memos and comments"}},
        {207, {"save Export quote and frequency table"}},
        // Nothing unsaved: no question.
        {196, {"project emptied"}},
        // Ids of nobody's: left to whoever else listens.
        {202, {}},
        {999, {}},
    };
    for (const Case& c : cases) {
        // Menu entries and tool bar buttons send different event types with the same id; both have
        // to lead to the same operation.
        for (wxEventType type : {wxEVT_MENU, wxEVT_BUTTON}) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << (type == wxEVT_MENU ? " menu" : " button"));
            EXPECT_EQ(send(c.id, type), !c.calls.empty());
            EXPECT_EQ(spy.take(), c.calls);
        }
    }
    // The direct entry point has to agree with the event route, including the false for an id it
    // does not know.
    EXPECT_TRUE(frame->handleMenuCommand(201));
    EXPECT_EQ(spy.take(), std::vector<std::string>{"save Save project"});
    EXPECT_FALSE(frame->handleMenuCommand(999));
}

TEST_F(MainFrameCommandsTest, EveryCommandIsReachedThroughTheToolBarMenus)
{
    CommandSpy spy;
    // Keyed by id, so an action row can be matched to its menu entry below.
    std::map<int, QvButton*> entries;
    for (QvMenuPopup* menu : frame->getToolBar()->getMenus()) {
        for (wxWindow* entry : menu->getEntries()) {
            if (auto* button = dynamic_cast<QvButton*>(entry))
                entries[button->GetId()] = button;
        }
    }
    int closeRequests = 0;
    qvtest::CallbackScope scope;
    // The veto keeps the frame alive for the rows that follow the exit row.
    scope.bind(frame, wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closeRequests;
        event.Veto();
    });
    for (const ActionRow& row : actionTable()) {
        // Undo and redo have buttons of their own; new text is the text manager's.
        if (!row.routedByWindow() || row.id == command_ids::undo || row.id == command_ids::redo ||
            row.id == command_ids::newText)
            continue;
        SCOPED_TRACE(row.id);
        // The new-project row empties the project, after which no text is shown. A text is put
        // back for the rows after it, and its "new text" record is dropped so it can't pass for an
        // effect of the next click.
        if (!frame->getShownText()) {
            showAText();
            spy.take();
        }
        const auto entry = entries.find(row.id);
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(entry->second->getLabel(), PreferenceManager::texts().getString(row.labelKey));
        // Enabled by force, so the click tests the routing and not whether the entry happens to be
        // available in the present state.
        entry->second->Enable(true);
        entry->second->click();
        qvtest::pumpEvents();
        // Exit and preferences leave nothing in the spy, so they are judged by the close request
        // and the shown dialog; the remaining rows must have recorded something.
        if (row.id == command_ids::exit) {
            // Exactly 1 also says that no earlier row asked the window to close.
            EXPECT_EQ(closeRequests, 1);
        } else if (row.id == command_ids::preferences) {
            ASSERT_NE(frame->getPreferenceDlg(), nullptr);
            EXPECT_TRUE(frame->getPreferenceDlg()->IsShown());
            frame->getPreferenceDlg()->Hide();
        } else {
            EXPECT_FALSE(spy.take().empty());
        }
    }
}

TEST_F(MainFrameCommandsTest, EveryRowHasItsTextsAndRegisteredHotkeys)
{
    const HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    for (const ActionRow& row : actionTable()) {
        SCOPED_TRACE(row.id);
        EXPECT_FALSE(PreferenceManager::texts().getString(row.labelKey).empty());
        for (const ActionHotkey& hotkey : row.hotkeys) {
            // A row may have unused hotkey slots; these hold a null key.
            if (hotkey.key == nullptr)
                continue;
            const wxString& key = *hotkey.key;
            // The key named by the row has to be in the manager's own list, or a press could never
            // be matched to it.
            EXPECT_NE(std::find(hotkeys.getHotkeys().begin(), hotkeys.getHotkeys().end(), key),
                      hotkeys.getHotkeys().end())
                << key;
            // The default binding is checked, not the current one, so changed user keys have no
            // influence.
            EXPECT_FALSE(hotkeys.getDefaultBinding(key).empty()) << key;
        }
    }
}

// The window has one handler for each row it routes and none for another.
TEST(MainFrameActionsTest, EveryRoutedRowHasOneHandler)
{
    // Sorted lists are compared, not sets, so a doubled handler fails as well: {195, 195, 196}
    // differs from {195, 196}.
    std::vector<int> routed;
    for (const ActionRow& row : actionTable())
        if (row.routedByWindow())
            routed.push_back(row.id);
    std::vector<int> handled = windowHandledActions();
    std::sort(routed.begin(), routed.end());
    std::sort(handled.begin(), handled.end());
    EXPECT_EQ(handled, routed);
}

TEST_F(MainFrameCommandsTest, NewProjectStopsWhenTheSaveQuestionSaysNo)
{
    CommandSpy spy;
    // Adding a text makes the project dirty, which is what brings up the save question.
    frame->getTextTool().addNewText();
    spy.take();
    spy.answers[L"SAVE_DIRTY_PROJECT"] = ID_MSG_CANCEL;
    // True although the user cancelled: the command was handled, it just went no further.
    EXPECT_TRUE(send(command_ids::newProject));
    // The missing "project emptied" after the question is the proof that the old project was kept.
    EXPECT_EQ(spy.take(), std::vector<std::string>{"SAVE_DIRTY_PROJECT"});
}

// Every dialog cancelled: the project stays as it was, saved or not, and
// unsaved work is never dropped unasked.
TEST_F(MainFrameCommandsTest, CancelledCommandsLeaveTheProjectAsItWas)
{
    CommandSpy spy;
    frame->getTextTool().addNewText();
    spy.take();
    const auto project = ProjectRegistry::getCurrentProject();
    const std::size_t texts = DocumentRegistry::getDocuments(project).size();
    // 203 is absent because it opens the browser and has no dialog to cancel. The ids run on one
    // project in turn, so damage done by one would show in those after it.
    for (const int id : {196, 197, 198, 199, 195, 200, 201, 204, 205, 206, 207}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(send(id));
        EXPECT_FALSE(spy.take().empty());
        EXPECT_EQ(ProjectRegistry::getCurrentProject(), project);
        EXPECT_EQ(DocumentRegistry::getDocuments(project).size(), texts);
        // A cancelled save must not mark the work as saved.
        EXPECT_TRUE(project->isDirty());
        // Nor may it give the project a path, or a later save would write there without asking.
        EXPECT_TRUE(frame->getProjectPath().empty());
    }

    // Unsaved work discarded when asked: the new project comes.
    spy.answers[L"SAVE_DIRTY_PROJECT"] = ID_MSG_NO;
    // The same command as in the loop, now answered with No: the project is emptied, and no save
    // dialog appears in between.
    EXPECT_TRUE(send(command_ids::newProject));
    EXPECT_EQ(spy.take(), (std::vector<std::string>{"SAVE_DIRTY_PROJECT", "project emptied"}));
}

TEST_F(MainFrameCommandsTest, PreferencesAndExitIdsHaveTwoNamesEach)
{
    for (int id : {command_ids::preferences, command_ids::toolkitPreferences}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(send(id));
        ASSERT_NE(frame->getPreferenceDlg(), nullptr);
        EXPECT_TRUE(frame->getPreferenceDlg()->IsShown());
        // Hidden again so that the second id has to show the dialog itself.
        frame->getPreferenceDlg()->Hide();
    }
    // Exit asks the window to close and lets its close handler refuse.
    std::vector<bool> closeRequests;
    qvtest::CallbackScope scope;
    scope.bind(frame, wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        // CanVeto() is false for a forced close. Recording it shows that the user's chance to
        // refuse is kept.
        closeRequests.push_back(event.CanVeto());
        event.Veto();
    });
    EXPECT_TRUE(send(command_ids::exit));
    EXPECT_TRUE(send(command_ids::toolkitExit));
    // Two entries, both true: one request for each id, and neither forced.
    EXPECT_EQ(closeRequests, (std::vector<bool>{true, true}));
    EXPECT_TRUE(frame->IsShown());
}

// A text whose tab each undoable replacement turns into spaces.
std::shared_ptr<Text> addTextWithTab()
{
    // Leaves a text reading "a   b" with one step to undo: with the 4 given here, the tab after
    // one character becomes three spaces. Adding the text is not part of the history, so a single
    // undo brings back "a\tb" and a further one has nothing to do.
    const auto project = ProjectRegistry::getCurrentProject();
    const auto text = DocumentRegistry::createText(L"one", {L"a\tb"}, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    replaceTabsBySpaces(*text, 62, 4);
    return text;
}

TEST_F(MainFrameCommandsTest, HotkeysRunTheirActionsOnlyWithoutAModalOwner)
{
    CommandSpy spy;
    struct Case {
        const char* what;
        int keyCode;
        int modifiers;
        std::vector<std::string> calls;
    };
    // New text comes last because it changes the project, while the others end in a cancelled
    // dialog.
    const Case cases[] = {
        {"SAVE_KEY", 'S', wxMOD_CONTROL, {"save PROJECT_SAVE_DLG_TITLE"}},
        {"SAVEAS_KEY", 'S', wxMOD_CONTROL | wxMOD_SHIFT, {"save PROJECT_SAVE_DLG_TITLE"}},
        {"LOAD_KEY", 'O', wxMOD_CONTROL, {"open OPEN_PROJECT_OR_TEXT"}},
        {"KEY_NEW_TEXT", 'T', wxMOD_CONTROL, {"new text"}},
    };
    // Any window will do as the owner of the modal input; it is never shown.
    auto* dialogStandIn = new wxFrame(nullptr, wxID_ANY, "modal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // A dialog owning the input swallows the key aimed at the main window.
            ModalScope dialog(dialogStandIn);
            // The results of press() equal wxEventFilter's values: 1 is Event_Processed, the key
            // stops here, and -1 is Event_Skip, the key goes on to normal handling.
            EXPECT_EQ(press(c.keyCode, c.modifiers), 1);
        }
        {
            // Long work without a window lets the key go on, but runs no hotkey.
            ModalScope work(nullptr);
            EXPECT_EQ(press(c.keyCode, c.modifiers), -1);
        }
        // One check covers both scopes above: neither the swallowed nor the passed key ran its
        // action.
        EXPECT_TRUE(spy.take().empty());
        // With the scopes closed the same key works again, which shows that they had been what
        // held it back.
        EXPECT_EQ(press(c.keyCode, c.modifiers), 1);
        EXPECT_EQ(spy.take(), c.calls);
    }
    dialogStandIn->Destroy();

    // Undo and redo in all their bindings, each consumed also with nothing to
    // do: the new text above leaves the history.
    CommandStack::clearProject(ProjectRegistry::getCurrentProject());
    // Made after the history was cleared, so the tab replacement is the one step that the keys
    // below can undo and redo.
    const auto text = addTextWithTab();
    spy.take();
    struct Step {
        const char* what;
        int keyCode;
        int modifiers;
        const wchar_t* content;
    };
    // The content is the one expected after the press. The steps build on each other, from "a   b"
    // back to "a\tb" and forth again, so their order can't be changed.
    const Step steps[] = {
        {"UNDO_KEY", 'Z', wxMOD_CONTROL, L"a\tb"},
        {"UNDO_KEY with nothing left", 'Z', wxMOD_CONTROL, L"a\tb"},
        {"REDO_KEY", 'Y', wxMOD_CONTROL, L"a   b"},
        {"REDO_KEY with nothing left", 'Y', wxMOD_CONTROL, L"a   b"},
        {"KEY_UNDO2", WXK_BACK, wxMOD_ALT, L"a\tb"},
        {"REDO_KEY2", 'Z', wxMOD_CONTROL | wxMOD_SHIFT, L"a   b"},
        {"KEY_UNDO2 again", WXK_BACK, wxMOD_ALT, L"a\tb"},
        {"REDO_KEY3", WXK_BACK, wxMOD_SHIFT | wxMOD_ALT, L"a   b"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        {
            ModalScope work(nullptr);
            press(s.keyCode, s.modifiers);
        }
        // 1 also where the history has nothing left; otherwise the key would travel on to the
        // focused control.
        EXPECT_EQ(press(s.keyCode, s.modifiers), 1);
        EXPECT_EQ(text->getContent(), s.content);
    }
    EXPECT_TRUE(spy.take().empty());
}

TEST_F(MainFrameCommandsTest, EarlierHotkeyWinsOnASharedCombination)
{
    CommandSpy spy;
    const auto text = addTextWithTab();
    spy.take();
    // Save bound to undo's keys: undo runs, save does not.
    HotkeyManager::getInstance()->setBinding(SAVE_KEY, HotkeyManager::getInstance()->getBinding(UNDO_KEY));
    EXPECT_EQ(press('Z', wxMOD_CONTROL), 1);
    // The tab is back, so undo ran; the empty record below shows that save opened no dialog.
    EXPECT_EQ(text->getContent(), L"a\tb");
    EXPECT_TRUE(spy.take().empty());
    // The manager outlives the test, and the shared binding would change later hotkey tests.
    HotkeyManager::getInstance()->resetToDefaults();
}

TEST_F(MainFrameCommandsTest, HotkeysReachTheCommandsThemselves)
{
    CommandSpy spy;
    EXPECT_EQ(press('T', wxMOD_CONTROL), 1);
    EXPECT_EQ(spy.take(), std::vector<std::string>{"new text"});
    // The new text is not just added but also brought into the text view.
    EXPECT_EQ(frame->getShownText(), DocumentRegistry::getLastCreatedText());
    EXPECT_EQ(press('O', wxMOD_CONTROL), 1);
    EXPECT_EQ(spy.take().size(), 1u);
    // The cancelled open dialog leaves the unsaved new text in the project.
    EXPECT_EQ(ProjectRegistry::getCurrentProject()->isDirty(), true);
}

// A main window whose scale a test changes, as a move to another screen would.
class RescalableMainFrame : public MainFrame {
public:
    RescalableMainFrame() : MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test") {}
    // Reads the public factor on each call, so a test changes the scale by assigning it.
    double getScale() override { return factor; }
    double factor = 1.0;
};

class ScaleListener : public ActionListener {
public:
    // Counts the notifications, so a change reported twice is told from one reported once.
    SlotResult onAction(MainFrameActionSlotData)
    {
        ++changes;
        return SlotResult::NEXT_SLOT;
    }
    int changes = 0;
};

TEST_F(MainFrameCommandsTest, ResolutionChangeRescalesAndTellsTheListenersOnce)
{
    // A second window beside the fixture's, as the fixture's own has no scale to set. Created with
    // new because wxWidgets deletes top-level windows itself after Destroy().
    auto* scaled = new RescalableMainFrame;
    scaled->Show();
    qvtest::pumpEvents();
    ScaleListener listener;
    scaled->getFrameActions().connect(MainFrameAction::PPI_CHANGED, &ScaleListener::onAction, &listener);
    EXPECT_EQ(scaled->GetMinSize(), wxSize(960, 650));

    // Set before the event is sent, so code that asks for the scale while handling it gets the new
    // value.
    scaled->factor = 1.5;
    // 96 to 144 dots per inch is the same step of 1.5 as the factor.
    wxDPIChangedEvent changed(wxSize(96, 96), wxSize(144, 144));
    changed.SetEventObject(scaled);
    scaled->GetEventHandler()->ProcessEvent(changed);
    qvtest::pumpEvents();
    EXPECT_EQ(listener.changes, 1);
    // Just the width follows the scale: 960 * 1.5 = 1440, while the height stays at 650.
    EXPECT_EQ(scaled->GetMinSize(), wxSize(1440, 650));
    EXPECT_EQ(*scaled->getWideLayoutWidth(), 1800);
    EXPECT_EQ(*scaled->getMinimumWidth(), 1440);
    // Deletion of a top-level window waits for idle time. The events pumped next give it the
    // chance to happen while the listener still exists.
    scaled->Destroy();
    qvtest::pumpEvents();
}

// ---- The action table's rows as the program's parts act on them: every row
// has the handler of its part, and every tool tip names the key of its row.

namespace ids = command_ids;

// Takes its argument by value, so the caller's list keeps its order. Inside, the parameter hides
// the namespace alias of the same name.
std::vector<int> sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Gives the ids in sorted form, ready to be compared with a sorted handler list.
std::vector<int> rowsOf(ActionPart part)
{
    std::vector<int> rows;
    for (const ActionRow& row : actionTable()) {
        if (row.part == part)
            rows.push_back(row.id);
    }
    return sorted(rows);
}

// The parts that list their handlers by row: each has one for every row of
// its part and none for another's.
TEST(ActionPartsTest, EveryRowHasTheHandlerOfItsPart)
{
    struct Case {
        const char* part;
        ActionPart rows;
        std::vector<int> handled;
    };
    const Case cases[] = {
        {"main window", ActionPart::mainWindow, windowHandledActions()},
        {"event filter", ActionPart::application, applicationHandledActions()},
        {"editor", ActionPart::editor, Editor::hotkeyActions()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // Without this, a part with neither rows nor handlers would pass, as two empty lists are
        // equal.
        EXPECT_FALSE(c.handled.empty());
        EXPECT_EQ(sorted(c.handled), rowsOf(c.rows));
    }
}

// Walks the whole tree below parent, depth first, and also looks inside windows that match. The
// parent itself is not tested, and results are added to what found already holds.
template <class Window>
void collect(wxWindow* parent, std::vector<Window*>& found)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* window = dynamic_cast<Window*>(child))
            found.push_back(window);
        collect(child, found);
    }
}

// Returns the first match in the order of the walk, or null when there is none; keyedControls()
// passes the null on for the test to report.
QvButton* buttonWithId(wxWindow* parent, int id)
{
    std::vector<QvButton*> buttons;
    collect(parent, buttons);
    const auto found = std::find_if(buttons.begin(), buttons.end(), [id](QvButton* b) { return b->GetId() == id; });
    return found == buttons.end() ? nullptr : *found;
}

// A control whose tool tip names a hotkey, with the action of that hotkey.
struct KeyedControl {
    wxString what;
    wxWindow* window;
    int action;
};

std::vector<KeyedControl> keyedControls(MainFrame* frame)
{
    std::vector<KeyedControl> controls;
    const std::pair<const char*, ToolBar*> bars[] = {{"tool bar ", frame->getToolBar()},
                                                     {"vertical tool bar ", frame->getVerticalToolBar()}};
    for (const auto& [name, bar] : bars) {
        // Each pair holds the id that finds the button and then the action whose key its tool tip
        // names. The two differ for open and save, whose buttons have ids of their own.
        const std::pair<const char*, std::pair<int, int>> buttons[] = {
            {"open", {ToolBar::openButtonId, ids::openProject}},  {"save", {ToolBar::saveButtonId, ids::save}},
            {"undo", {ids::undo, ids::undo}},                      {"redo", {ids::redo, ids::redo}},
            {"memos", {ids::memoSwitch, ids::memoSwitch}},         {"search", {ids::searchSwitch, ids::searchSwitch}},
        };
        for (const auto& [what, button] : buttons)
            controls.push_back({wxString(name) + what, bar->getButton(button.first), button.second});
    }
    // A failed cast gives a null window instead of a crash, and the test then names the control
    // that is missing.
    auto* texts = dynamic_cast<TextManager*>(MainFrame::getTextManager());
    controls.push_back({"new text", texts ? texts->getAddButton() : nullptr, ids::newText});
    controls.push_back({"new code", buttonWithId(MainFrame::getCodeManager(), CodeManager::newCodeButtonId),
                        ids::newCode});
    std::vector<SearchBar*> searchBars;
    collect(frame, searchBars);
    for (SearchBar* bar : searchBars) {
        controls.push_back({"search bar next", bar->getButton(SearchBar::nextId), ids::searchNext});
        controls.push_back({"search bar previous", bar->getButton(SearchBar::prevId), ids::searchPrevious});
    }
    return controls;
}

using ActionKeysTest = qvtest::MainFrameFixture;

TEST_F(ActionKeysTest, ToolTipsNameTheKeyOfTheirRowAndFollowItsBinding)
{
    // Called here because this fixture is the plain one, without the SetUp() of
    // MainFrameCommandsTest.
    makeFrame();
    HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    const std::vector<KeyedControl> controls = keyedControls(frame);
    // The search bars come from a walk over the window tree. If it found none, their tool tips
    // would drop out of the checks unnoticed.
    ASSERT_GT(std::count_if(controls.begin(), controls.end(),
                            [](const KeyedControl& c) { return c.what.StartsWith("search bar"); }),
              0);
    // The expected key is fetched anew on each call, so the same check serves before and after the
    // rebinding. A failed assertion leaves the lambda, not the test.
    const auto expectKeysShown = [&](const char* when) {
        for (const KeyedControl& control : controls) {
            SCOPED_TRACE(control.what + ", " + when);
            ASSERT_NE(control.window, nullptr);
            const wxString key = hotkeys.getKeyText(hotkeyOf(control.action));
            // An empty key would reduce the expected ending to " ()" and make the comparison
            // worthless.
            ASSERT_FALSE(key.empty());
            EXPECT_TRUE(control.window->GetToolTipText().EndsWith(" (" + key + ")")) << control.window->GetToolTipText();
        }
    };
    expectKeysShown("default keys");

    // Each action's key moved to a combination of its own (Ctrl+Shift+Alt
    // and a function key): every tool tip follows at once.
    std::map<int, wxString> moved;
    // Both tool bars carry the same actions, so actions repeat; emplace keeps the first binding.
    // The size is read before the insertion and grows with new actions only: the first gets WXK_F1
    // + 0, the next new one WXK_F1 + 1, so no two share a key.
    for (const KeyedControl& control : controls)
        moved.emplace(control.action, wxString::Format("CTRL+SHIFT+ALT+%d", WXK_F1 + static_cast<int>(moved.size())));
    for (const auto& [action, binding] : moved)
        hotkeys.setBinding(hotkeyOf(action), binding);
    qvtest::pumpEvents();
    expectKeysShown("keys moved");
    // The check before this compares with the manager's own key text and would also pass if the
    // bindings had not moved; the literal text rules that out.
    for (const KeyedControl& control : controls)
        EXPECT_TRUE(control.window->GetToolTipText().Contains("Ctrl+Shift+Alt+F")) << control.what;
    hotkeys.resetToDefaults();
}

} // namespace
