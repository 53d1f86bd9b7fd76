#include "app/MainFrameCommands.h"

#include "base/Constants.h"
#include "GuiTest.h"
#include "base/HotkeyManager.h"
#include "LogCapture.h"
#include "app/MainFrame.h"
#include "MainFrameFixture.h"
#include "ShellTestSupport.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/PreferenceDlg.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "gui/StatusCtrl.h"
#include "toolbars/ToolBar.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {


// Operations that write down what they were asked to do.
class CommandSpy {
public:
    explicit CommandSpy(MainFrame& frame) : frame(frame)
    {
        MainFrameOperations& hooks = frame.getOperations();
        hooks.askSaveChanges = [this](MainFrame&) {
            calls.push_back("askSaveChanges");
            return answerSaveQuestion;
        };
        hooks.startNewProject = record("startNewProject");
        hooks.showOpenDialog = record("showOpenDialog");
        hooks.fusionProject = record("fusionProject");
        hooks.saveProjectAs = [this](MainFrame&, bool askForPath) {
            calls.push_back(askForPath ? "saveProjectAs asking" : "saveProjectAs silently");
        };
        hooks.addNewText = record("addNewText");
        hooks.exportAllTexts = record("exportAllTexts");
        hooks.exportXhtml = record("exportXhtml");
        hooks.exportCurrentView = record("exportCurrentView");
        hooks.exportCodeSystem = [this](MainFrame&, const std::shared_ptr<Project>& project) {
            calls.push_back(project == ProjectRegistry::getCurrentProject() ? "exportCodeSystem" : "wrong project");
        };
        hooks.exportMemos = [this](MainFrame&, const std::shared_ptr<Project>& project) {
            calls.push_back(project == ProjectRegistry::getCurrentProject() ? "exportMemos" : "wrong project");
        };
        hooks.exportExcel = [this](MainFrame&, int type) { calls.push_back("exportExcel " + std::to_string(type)); };
        hooks.exportRefi = record("exportRefi");
    }
    ~CommandSpy() { frame.getOperations() = MainFrameOperations(); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }

    bool answerSaveQuestion = true;

private:
    std::function<void(MainFrame&)> record(const std::string& name)
    {
        return [this, name](MainFrame&) { calls.push_back(name); };
    }
    std::vector<std::string> calls;
    MainFrame& frame;
};

class MainFrameCommandsTest : public qvtest::MainFrameFixture {
protected:
    void SetUp() override { makeFrame(); }

    // A menu entry or tool bar button sends its id; true when it was handled.
    bool send(int id, wxEventType type = wxEVT_MENU)
    {
        wxCommandEvent command(type, id);
        command.SetEventObject(frame->getMainPanel());
        const bool handled = frame->getMainPanel()->GetEventHandler()->ProcessEvent(command);
        qvtest::pumpEvents();
        return handled;
    }
};

TEST_F(MainFrameCommandsTest, EachIdReachesItsOperation)
{
    CommandSpy spy(*frame);
    struct Case {
        int id;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {196, {"askSaveChanges", "startNewProject"}},
        {197, {"showOpenDialog"}},
        // A project without a file asks where to save it either way.
        {198, {"saveProjectAs asking"}},
        {199, {"saveProjectAs asking"}},
        {195, {"fusionProject"}},
        {200, {"exportAllTexts"}},
        {201, {"exportRefi"}},
        {203, {"exportXhtml"}},
        {204, {"exportCurrentView"}},
        {205, {"exportCodeSystem"}},
        {206, {"exportMemos"}},
        {207, {"exportExcel 0"}},
        // Ids of nobody's: left to whoever else listens.
        {202, {}},
        {999, {}},
    };
    for (const Case& c : cases) {
        for (wxEventType type : {wxEVT_MENU, wxEVT_BUTTON}) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << (type == wxEVT_MENU ? " menu" : " button"));
            EXPECT_EQ(send(c.id, type), !c.calls.empty());
            EXPECT_EQ(spy.take(), c.calls);
        }
    }
    EXPECT_TRUE(frame->handleMenuCommand(201));
    EXPECT_EQ(spy.take(), std::vector<std::string>{"exportRefi"});
    EXPECT_FALSE(frame->handleMenuCommand(999));
}

TEST_F(MainFrameCommandsTest, EveryCommandIsReachedThroughTheToolBarMenus)
{
    CommandSpy spy(*frame);
    std::map<int, QvButton*> entries;
    for (QvMenuPopup* menu : frame->getToolBar()->getMenus()) {
        for (wxWindow* entry : menu->getEntries()) {
            if (auto* button = dynamic_cast<QvButton*>(entry))
                entries[button->GetId()] = button;
        }
    }
    int closeRequests = 0;
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closeRequests;
        event.Veto();
    });
    for (const ActionRow& row : actionTable()) {
        // Undo and redo have buttons of their own; new text is the text manager's.
        if (!row.routedByWindow || row.id == command_ids::undo || row.id == command_ids::redo ||
            row.id == command_ids::newText)
            continue;
        SCOPED_TRACE(row.id);
        const auto entry = entries.find(row.id);
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(entry->second->getLabel(), PreferenceManager::texts().getString(row.labelKey));
        entry->second->Enable(true);
        entry->second->click();
        qvtest::pumpEvents();
        if (row.id == command_ids::exit) {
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
            if (hotkey.key == nullptr)
                continue;
            const wxString& key = *hotkey.key;
            EXPECT_NE(std::find(hotkeys.getHotkeys().begin(), hotkeys.getHotkeys().end(), key),
                      hotkeys.getHotkeys().end())
                << key;
            EXPECT_FALSE(hotkeys.getDefaultBinding(key).empty()) << key;
        }
    }
}

// The window has one handler for each row it routes and none for another.
TEST(MainFrameActionsTest, EveryRoutedRowHasOneHandler)
{
    std::vector<int> routed;
    for (const ActionRow& row : actionTable())
        if (row.routedByWindow)
            routed.push_back(row.id);
    std::vector<int> handled = windowHandledActions();
    std::sort(routed.begin(), routed.end());
    std::sort(handled.begin(), handled.end());
    EXPECT_EQ(handled, routed);
}

TEST_F(MainFrameCommandsTest, NewProjectStopsWhenTheSaveQuestionSaysNo)
{
    CommandSpy spy(*frame);
    spy.answerSaveQuestion = false;
    EXPECT_TRUE(send(command_ids::newProject));
    EXPECT_EQ(spy.take(), std::vector<std::string>{"askSaveChanges"});
}

TEST_F(MainFrameCommandsTest, CommandsWithoutTheirOperationSaySoOnTheStatusLine)
{
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    qvtest::LogCapture log;
    struct Case {
        int id;
        const char* message;
    };
    const Case cases[] = {
        {196, "New project is not available in this version"},
        {197, "Open project is not available in this version"},
        {198, "Save project is not available in this version"},
        {199, "Save project as is not available in this version"},
        {200, "All texts is not available in this version"},
        {201, "REFI-QDA (Project & Codebook) is not available in this version"},
        {203, "Print view is not available in this version"},
        {204, "Current view is not available in this version"},
        {205, "Code system and phrases is not available in this version"},
        {206, "Memos and comments is not available in this version"},
        {207, "Quote and frequency table is not available in this version"},
    };
    const auto project = ProjectRegistry::getCurrentProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        frame->getStatusCtrl()->clearMessage();
        EXPECT_TRUE(send(c.id));
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(), c.message);
    }
    EXPECT_TRUE(log.contains("Command not available: EXPORT_RESULTS"));
    wxLog::SetLogLevel(level);
    EXPECT_EQ(ProjectRegistry::getCurrentProject(), project);

    // A new project without the save question would drop unsaved work unasked.
    bool started = false;
    frame->getOperations().startNewProject = [&](MainFrame&) { started = true; };
    frame->getStatusCtrl()->clearMessage();
    EXPECT_TRUE(send(command_ids::newProject));
    EXPECT_FALSE(started);
    EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "New project is not available in this version");
}

TEST_F(MainFrameCommandsTest, PreferencesAndExitIdsHaveTwoNamesEach)
{
    for (int id : {command_ids::preferences, command_ids::toolkitPreferences}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(send(id));
        ASSERT_NE(frame->getPreferenceDlg(), nullptr);
        EXPECT_TRUE(frame->getPreferenceDlg()->IsShown());
        frame->getPreferenceDlg()->Hide();
    }
    // Exit asks the window to close and lets its close handler refuse.
    std::vector<bool> closeRequests;
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        closeRequests.push_back(event.CanVeto());
        event.Veto();
    });
    EXPECT_TRUE(send(command_ids::exit));
    EXPECT_TRUE(send(command_ids::toolkitExit));
    EXPECT_EQ(closeRequests, (std::vector<bool>{true, true}));
    EXPECT_TRUE(frame->IsShown());
}

// A text whose tab each undoable replacement turns into spaces.
std::shared_ptr<Text> addTextWithTab()
{
    const auto project = ProjectRegistry::getCurrentProject();
    const auto text = DocumentRegistry::createText(L"one", {L"a\tb"}, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    text->replaceTabsBySpaces(62, 4);
    return text;
}

TEST_F(MainFrameCommandsTest, HotkeysRunTheirActionsOnlyWithoutAModalOwner)
{
    CommandSpy spy(*frame);
    struct Case {
        const char* what;
        int keyCode;
        int modifiers;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"SAVE_KEY", 'S', wxMOD_CONTROL, {"saveProjectAs asking"}},
        {"SAVEAS_KEY", 'S', wxMOD_CONTROL | wxMOD_SHIFT, {"saveProjectAs asking"}},
        {"LOAD_KEY", 'O', wxMOD_CONTROL, {"showOpenDialog"}},
        {"KEY_NEW_TEXT", 'T', wxMOD_CONTROL, {"addNewText"}},
    };
    auto* dialogStandIn = new wxFrame(nullptr, wxID_ANY, "modal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // A dialog owning the input swallows the key aimed at the main window.
            ModalScope dialog(dialogStandIn);
            EXPECT_EQ(press(c.keyCode, c.modifiers), 1);
        }
        {
            // Long work without a window lets the key go on, but runs no hotkey.
            ModalScope work(nullptr);
            EXPECT_EQ(press(c.keyCode, c.modifiers), -1);
        }
        EXPECT_TRUE(spy.take().empty());
        EXPECT_EQ(press(c.keyCode, c.modifiers), 1);
        EXPECT_EQ(spy.take(), c.calls);
    }
    dialogStandIn->Destroy();

    // Undo and redo in all their bindings, each consumed also with nothing to do.
    const auto text = addTextWithTab();
    struct Step {
        const char* what;
        int keyCode;
        int modifiers;
        const wchar_t* content;
    };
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
        EXPECT_EQ(press(s.keyCode, s.modifiers), 1);
        EXPECT_EQ(text->getContent(), s.content);
    }
    EXPECT_TRUE(spy.take().empty());
}

TEST_F(MainFrameCommandsTest, EarlierHotkeyWinsOnASharedCombination)
{
    CommandSpy spy(*frame);
    const auto text = addTextWithTab();
    // Save bound to undo's keys: undo runs, save does not.
    HotkeyManager::getInstance()->setBinding(SAVE_KEY, HotkeyManager::getInstance()->getBinding(UNDO_KEY));
    EXPECT_EQ(press('Z', wxMOD_CONTROL), 1);
    EXPECT_EQ(text->getContent(), L"a\tb");
    EXPECT_TRUE(spy.take().empty());
    HotkeyManager::getInstance()->resetToDefaults();
}

TEST_F(MainFrameCommandsTest, HotkeysWithoutTheirOperationSaySo)
{
    frame->getStatusCtrl()->clearMessage();
    EXPECT_EQ(press('T', wxMOD_CONTROL), 1);
    EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "New text is not available in this version");
    EXPECT_EQ(press('O', wxMOD_CONTROL), 1);
    EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "Load is not available in this version");
}

// A main window whose scale a test changes, as a move to another screen would.
class RescalableMainFrame : public MainFrame {
public:
    RescalableMainFrame() : MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test") {}
    double getScale() override { return factor; }
    double factor = 1.0;
};

class ScaleListener : public ActionListener {
public:
    SlotResult onAction(MainFrameActionSlotData)
    {
        ++changes;
        return SlotResult::NEXT_SLOT;
    }
    int changes = 0;
};

TEST_F(MainFrameCommandsTest, ResolutionChangeRescalesAndTellsTheListenersOnce)
{
    auto* scaled = new RescalableMainFrame;
    scaled->Show();
    qvtest::pumpEvents();
    ScaleListener listener;
    scaled->getFrameActions().connect(MainFrameAction::PPI_CHANGED, &ScaleListener::onAction, &listener);
    EXPECT_EQ(scaled->GetMinSize(), wxSize(960, 650));

    scaled->factor = 1.5;
    wxDPIChangedEvent changed(wxSize(96, 96), wxSize(144, 144));
    changed.SetEventObject(scaled);
    scaled->GetEventHandler()->ProcessEvent(changed);
    qvtest::pumpEvents();
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(scaled->GetMinSize(), wxSize(1440, 650));
    EXPECT_EQ(*scaled->getWideLayoutWidth(), 1800);
    EXPECT_EQ(*scaled->getMinimumWidth(), 1440);
    scaled->Destroy();
    qvtest::pumpEvents();
}

} // namespace
