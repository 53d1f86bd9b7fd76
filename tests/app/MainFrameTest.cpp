#include "app/MainFrame.h"

#include "base/Constants.h"
#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "commands/CommandStack.h"
#include "data/Document.h"
#include "data/Text.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "../dialogs/AnsweredDialogs.h"
#include "dialogs/PreferenceDlg.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/utils.h>

namespace {

using qvtest::keyDown;

// A main window at a chosen scale factor (the platform's is 1.0 here).
class ScaledMainFrame : public MainFrame {
public:
    explicit ScaledMainFrame(double scale) : MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test"), factor(scale)
    {
        refreshScale();
    }
    double getScale() override { return factor; }

private:
    double factor;
};

using MainFrameTest = qvtest::MainFrameFixture;

// The owner-drawn labels under the window: the managers' rows among them.
void collectLabels(wxWindow* window, std::vector<EntityLabel*>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* label = dynamic_cast<EntityLabel*>(child))
            out.push_back(label);
        collectLabels(child, out);
    }
}

TEST_F(MainFrameTest, FreshWindowHoldsANewEmptyProject)
{
    // Wide enough for the full element style (the compact one starts below 1500).
    makeFrame(wxSize(1600, 900));
    EXPECT_TRUE(frame->GetTitle().StartsWith("New project - Quarvelyn test")) << frame->GetTitle();
    EXPECT_TRUE(frame->getProjectPath().empty());
    EXPECT_EQ(wxWindow::FindWindowById(mainWindowId), frame);
    const auto project = ProjectRegistry::getCurrentProject();
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->getRootCode()->getChildren().empty());
    EXPECT_TRUE(frame->isInitialised());
    EXPECT_EQ(frame->GetMinSize(), wxSize(960, 650));
    EXPECT_TRUE(frame->getAutosaveTimer().IsRunning());
    EXPECT_EQ(frame->getAutosaveTimer().GetInterval(), 5 * 60000);
    EXPECT_NE(MainFrame::getTextManager(), nullptr);
    EXPECT_NE(MainFrame::getCodeManager(), nullptr);
    EXPECT_NE(MainFrame::getGroupManager(), nullptr);
    EXPECT_TRUE(frame->isTextManagerShown());
    EXPECT_TRUE(frame->isCodeManagerShown());
    // The splitter gives the group manager its first height below the text
    // manager: four borders, three button rows and two margins.
    EXPECT_EQ(MainFrame::getGroupManager()->GetSize().y, 212);
}

// The first window after an update tells the new version, once.
TEST_F(MainFrameTest, TheFirstWindowAfterAnUpdateTellsTheNewVersionOnce)
{
    qvtest::EnglishTexts english;
    PreferenceManager& prefs = PreferenceManager::preferences();
    prefs.set(LAST_VERSION, "3.4.4");
    {
        qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
        makeFrame();
        ASSERT_EQ(messages.shown.size(), 1u);
        ASSERT_FALSE(messages.shown[0].texts.empty());
        EXPECT_EQ(messages.shown[0].texts[0], wxString("Update to version ") + PROGRAM_VERSION + " was successful");
        EXPECT_EQ(prefs.getString(LAST_VERSION), PROGRAM_VERSION);
    }
    frame->Destroy();
    qvtest::pumpEvents();
    qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
    makeFrame();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFrameTest, AutosaveIntervalIsAtLeastAMinute)
{
    struct Case {
        const char* minutes;
        int milliseconds;
    };
    const Case cases[] = {
        {"5", 300000}, {"10", 600000}, {" 7 ", 420000},
        {"0", 60000},  {"", 60000},    {"abc", 60000}, {"-3", 60000}, // would autosave without pause
        {"99999999", 24 * 60 * 60000}, // would overflow the timer's milliseconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(MainFrame::autosaveIntervalMs(c.minutes), c.milliseconds);
    }

    makeFrame(wxSize(1400, 800));
    PreferenceManager& preferences = PreferenceManager::preferences();
    preferences.set(AUTOSAVE_TIME, "7");
    EXPECT_EQ(frame->getAutosaveTimer().GetInterval(), 7 * 60000);
    preferences.set(AUTOSAVE_TIME, "0");
    EXPECT_EQ(frame->getAutosaveTimer().GetInterval(), 60000);
    preferences.set(FIXED_WIDTH_MODE, "1");
    EXPECT_EQ(frame->getAutosaveTimer().GetInterval(), 60000);

    // A destroyed window hears no more preference changes.
    frame->Destroy();
    frame = nullptr;
    qvtest::pumpEvents();
    preferences.set(AUTOSAVE_TIME, "9");
    preferences.set(FIXED_WIDTH_MODE, "0");
}

TEST_F(MainFrameTest, FixedWidthModeReplacesTabsInEveryText)
{
    makeFrame(wxSize(1400, 800));
    const auto project = ProjectRegistry::getCurrentProject();
    const auto first = DocumentRegistry::createText(L"one", {L"a\tb", L"\tc"}, project);
    const auto second = DocumentRegistry::createText(L"two", {L"x\ty"}, project);
    DocumentRegistry::addDocument(first, -1, project, false);
    DocumentRegistry::addDocument(second, -1, project, false);
    PreferenceManager& preferences = PreferenceManager::preferences();
    // The user agrees to the replacement.
    qvtest::AnsweredDialogs yes(qvtest::AnsweredDialogs::press(ID_MSG_YES));
    // Switching it off changes nothing.
    preferences.set(FIXED_WIDTH_MODE, "0");
    EXPECT_NE(first->getContent().find(L'\t'), std::wstring::npos);
    preferences.set(FIXED_WIDTH_MODE, "1");
    for (const auto& text : {first, second}) {
        SCOPED_TRACE(wxString(text->getTitle()).utf8_string());
        EXPECT_EQ(text->getContent().find(L'\t'), std::wstring::npos);
    }
    EXPECT_EQ(first->getContent().substr(0, 5), L"a   b");
    // The replacement is undoable: the undo hotkey brings the tabs back.
    wxKeyEvent undo = keyDown(frame->getMainPanel(), 'Z', wxMOD_CONTROL);
    EXPECT_EQ(filterApplicationEvent(undo, frame), 1);
    EXPECT_EQ(second->getContent(), L"x\ty");
    EXPECT_EQ(first->getContent().substr(0, 3), L"a\tb");
}

TEST(DeleteFileIfExistsTest, RemovesWhatIsThereAndIgnoresWhatIsNot)
{
    qvtest::TempDir dir;
    qvtest::writeFileBytes(dir.file("old.xlsx"), "half written");
    qvtest::writeFileBytes(dir.file("plain"), "a file, not a folder");
    struct Case {
        const char* what;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"an existing file goes", dir.file("old.xlsx")},
        {"a missing file is no error", dir.file("missing.xlsx")},
        {"a path below a plain file is no error", dir.file("plain") / "x.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NO_THROW(deleteFileIfExists(c.path.string()));
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("plain")));
}

TEST_F(MainFrameTest, SettledWindowRepaintsNoLabelWhileIdle)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    const auto text = DocumentRegistry::createText(L"Interview", std::vector<std::wstring>{L"A word and a word."}, project);
    CommandStack::execute(Command::createAddDocumentCommand(text, project));
    for (const wchar_t* name : {L"Work", L"Family", L"Health"}) {
        CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), -1));
        CommandStack::execute(Command::createNewPassageCommand(text, Range(2, 4), CodeRegistry::getLastCode()));
    }
    CommandStack::execute(Command::createNewCodeCommand(L"At home", CodeRegistry::getLastCode(), -1));
    frame->showText(text);
    qvtest::pumpEvents();

    std::vector<EntityLabel*> labels;
    collectLabels(frame, labels);
    const auto shownCodes = std::count_if(labels.begin(), labels.end(), [](EntityLabel* label) {
        return dynamic_cast<CodeLabel*>(label) != nullptr && label->IsShownOnScreen();
    });
    ASSERT_GE(shownCodes, 4);
    int paints = 0;
    const auto count = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    for (EntityLabel* label : labels)
        label->Bind(wxEVT_PAINT, count);
    // What the start and the changes above queued is painted by now.
    const wxLongLong settling = wxGetLocalTimeMillis();
    qvtest::pumpUntil([&] { return (wxGetLocalTimeMillis() - settling).GetValue() > 150; });

    // Idle passes of the loop, with the toolkit's frame clock ticking between.
    paints = 0;
    for (int pass = 0; pass < 60; ++pass) {
        qvtest::pumpEvents();
        wxMilliSleep(3);
    }
    EXPECT_EQ(paints, 0) << "label paints in 60 idle passes";
    // The count sees a label that is asked to paint.
    MainFrame::getCodeManager()->getAllMemoLabel()->Refresh();
    EXPECT_TRUE(qvtest::pumpUntil([&] { return paints > 0; }));
    for (EntityLabel* label : labels)
        label->Unbind(wxEVT_PAINT, count);
}

TEST_F(MainFrameTest, MinimumSizeFollowsTheScale)
{
    struct Case {
        double scale;
        wxSize minimum;
        int wideLayout;
    };
    for (const Case& c : {Case{1.0, {960, 650}, 1200}, Case{1.25, {1200, 650}, 1500}, Case{1.5, {1440, 650}, 1800}}) {
        SCOPED_TRACE(c.scale);
        auto* scaled = new ScaledMainFrame(c.scale);
        EXPECT_EQ(scaled->GetMinSize(), c.minimum);
        EXPECT_EQ(*scaled->getWideLayoutWidth(), c.wideLayout);
        scaled->Destroy();
        qvtest::pumpEvents();
    }
}

TEST_F(MainFrameTest, SidePanelsKeepAShareOfTheBreakpointWidth)
{
    makeFrame(wxSize(1400, 800));
    struct Case {
        double nominalWidth;
        int minimum;
    };
    for (const Case& c : {Case{1280, 284}, Case{1680, 373}, Case{1920, 426}}) {
        SCOPED_TRACE(c.nominalWidth);
        frame->onBreakpointChanged(BreakpointChange(true, 0, c.nominalWidth, false, 0, 0, false));
        EXPECT_EQ(frame->getTextManagerPanel()->GetMinSize(), wxSize(c.minimum, -1));
        EXPECT_EQ(frame->getCodeManagerPanel()->GetMinSize(), wxSize(c.minimum, -1));
    }
}

TEST_F(MainFrameTest, ButtonsAndHotkeysCollapseAndExpandTheSidePanels)
{
    makeFrame(wxSize(1600, 900));
    // The text manager's hotkey toggles its panel both ways.
    EXPECT_EQ(press(',', wxMOD_CONTROL), 1);
    EXPECT_FALSE(frame->isTextManagerShown());
    EXPECT_TRUE(frame->getVerticalToolBar()->IsShown());
    EXPECT_TRUE(frame->getShowTextManagerButton()->IsShown());
    EXPECT_FALSE(frame->getFrameData().textManagerOpen);
    EXPECT_EQ(press(',', wxMOD_CONTROL), 1);
    EXPECT_TRUE(frame->isTextManagerShown());
    EXPECT_FALSE(frame->getVerticalToolBar()->IsShown());
    EXPECT_TRUE(frame->getFrameData().textManagerOpen);

    // The code manager's button collapses it to the strip; its hotkey brings it back.
    frame->getHideCodeManagerButton()->click();
    qvtest::pumpEvents();
    EXPECT_FALSE(frame->isCodeManagerShown());
    EXPECT_TRUE(frame->getCodeManagerStrip()->IsShown());
    EXPECT_TRUE(frame->getShowCodeManagerButton()->IsShown());
    EXPECT_FALSE(frame->getFrameData().codeManagerOpen);
    EXPECT_EQ(press('.', wxMOD_CONTROL), 1);
    EXPECT_TRUE(frame->isCodeManagerShown());
    EXPECT_FALSE(frame->getCodeManagerStrip()->IsShown());
    EXPECT_TRUE(frame->getFrameData().codeManagerOpen);
}

TEST_F(MainFrameTest, NarrowWindowKeepsOneSidePanel)
{
    makeFrame(wxSize(1300, 800));
    auto resize = [&](int width) {
        frame->SetSize(width, 800);
        // Until GTK has given the window that size and the window has handled
        // its size event: the size itself is set at once, the event may come
        // later on a slow machine, and until GTK has the new size the event of
        // the size before may still come.
        qvtest::pumpUntil([&] {
            return frame->GetSize().x == width && qvtest::sizeApplied(frame) &&
                   frame->getFrameData().normalWidth == width;
        });
        qvtest::pumpEvents();
    };
    // Shrinking below the wide layout collapses the text manager; growing
    // back opens it again.
    resize(1100);
    EXPECT_FALSE(frame->isTextManagerShown());
    EXPECT_TRUE(frame->isCodeManagerShown());
    EXPECT_TRUE(frame->getFrameData().textManagerOpen);
    resize(1300);
    EXPECT_TRUE(frame->isTextManagerShown());

    // On the narrow window, opening the text manager by hand closes the code
    // manager, which does not come back when the window grows.
    resize(1100);
    frame->getShowTextManagerButton()->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(frame->isTextManagerShown());
    EXPECT_FALSE(frame->isCodeManagerShown());
    resize(1300);
    EXPECT_FALSE(frame->isCodeManagerShown());

    // A text manager the user closed on a wide window stays closed.
    EXPECT_EQ(press(',', wxMOD_CONTROL), 1);
    EXPECT_FALSE(frame->getFrameData().textManagerOpen);
    resize(1100);
    resize(1300);
    EXPECT_FALSE(frame->isTextManagerShown());
}

TEST_F(MainFrameTest, SidePanelsAndStripsInTheirColours)
{
    makeFrame(wxSize(1600, 1000));
    const wxColour sidePanel(71, 71, 71);
    const wxColour strip(36, 36, 36);
    wxBitmap shot = qvtest::captureWindow(frame);
    ASSERT_TRUE(shot.IsOk());
    const int width = shot.GetWidth();
    // The two hide buttons, below their arrows, in the side panel colour.
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(5, 900), sidePanel));
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(width - 5, 900), sidePanel));
    // The status line on top of the code column.
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(width - 100, 3), strip));

    EXPECT_EQ(press(',', wxMOD_CONTROL), 1);
    frame->getHideCodeManagerButton()->click();
    qvtest::pumpEvents();
    shot = qvtest::captureWindow(frame);
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(2, 900), strip));
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(width - 2, 900), strip));
}

} // namespace

TEST_F(MainFrameTest, PreferencesEntryShowsOneDialog)
{
    makeFrame(wxSize(1600, 900));
    EXPECT_EQ(frame->getPreferenceDlg(), nullptr);
    // The tool bar's main menu holds the entry.
    auto* button = dynamic_cast<QvButton*>(
        wxWindow::FindWindowById(MainFrame::preferencesCommandId, frame->getToolBar()->getMainMenu()));
    ASSERT_NE(button, nullptr);
    for (int click = 0; click < 2; ++click) {
        wxCommandEvent clicked(wxEVT_BUTTON, MainFrame::preferencesCommandId);
        clicked.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(clicked);
        qvtest::pumpEvents();
    }
    PreferenceDlg* dialog = frame->getPreferenceDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetParent(), frame);
    // The second click showed the same dialog again instead of a second one.
    int dialogs = 0;
    for (wxWindow* window : wxTopLevelWindows)
        dialogs += dynamic_cast<PreferenceDlg*>(window) != nullptr;
    EXPECT_EQ(dialogs, 1);
}
