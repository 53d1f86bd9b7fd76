// The tool bar of the main window driven by real X input: the memo switch and
// the memo hotkey show and hide the text view's memos, the search switch opens
// and closes the text view's search bar, and the export menu offers what the
// project holds and runs the entry clicked, answering its file dialog.
#include "app/MainFrame.h"

#include "../dialogs/AnsweredDialogs.h"
#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "ShellTestSupport.h"
#include "TempDir.h"
#include "app/ProjectHandlers.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/GuiContext.h"
#include "editor/Editor.h"
#include "gui/FileDialogs.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "gui/StatusCtrl.h"
#include "panels/SearchBar.h"

#include <filesystem>

namespace {

class MainFrameToolBarTest : public qvtest::MainFrameFixture {
protected:
    void SetUp() override
    {
        makeFrame();
        project = ProjectRegistry::getCurrentProject();
        text = DocumentRegistry::createText(L"Interview", std::vector<std::wstring>{L"A word and a word."}, project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
        frame->showText(text);
        qvtest::pumpEvents();
    }
    void clickButton(int id)
    {
        QvButton* button = frame->getToolBar()->getButton(id);
        ASSERT_TRUE(button && button->IsShownOnScreen());
        qvtest::realClick(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    }

    qvtest::EnglishTexts english;
    std::shared_ptr<Project> project;
    std::shared_ptr<Text> text;
};

TEST_F(MainFrameToolBarTest, MemoAndSearchSwitchesActOnTheTextView)
{
    qvtest::MainWindowKeys keys(frame);
    Editor* editor = frame->getTextViewEditor();
    SearchBar* bar = frame->getTextViewSearchBar();
    ToolBar* bars[] = {frame->getToolBar(), frame->getVerticalToolBar()};
    const auto memosAre = [&](bool shown) {
        return qvtest::pumpUntil([&] {
            return editor->isMemosShown() == shown && bars[0]->isMemoButtonActive() == shown &&
                   bars[1]->isMemoButtonActive() == shown;
        });
    };
    ASSERT_TRUE(memosAre(true));
    clickButton(command_ids::memoSwitch);
    EXPECT_TRUE(memosAre(false)) << "the switch hides them";
    editor->SetFocus();
    qvtest::pumpEvents();
    qvtest::realKey('M', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(memosAre(true)) << "one press of the hotkey shows them again";
    qvtest::pumpEvents();
    EXPECT_TRUE(editor->isMemosShown());

    const auto searchIs = [&](bool shown) {
        return qvtest::pumpUntil([&] {
            return bar->IsShown() == shown && bars[0]->isSearchButtonActive() == shown &&
                   bars[1]->isSearchButtonActive() == shown;
        });
    };
    ASSERT_TRUE(searchIs(false));
    clickButton(command_ids::searchSwitch);
    EXPECT_TRUE(searchIs(true));
    // Esc in its field closes it; the switches follow.
    qvtest::realKey(WXK_ESCAPE);
    EXPECT_TRUE(searchIs(false));
}

TEST_F(MainFrameToolBarTest, ExportMenuOffersWhatTheProjectHoldsAndRunsTheEntryClicked)
{
    // The buttons take their releases through the application's event filter.
    qvtest::MainWindowKeys filter(frame);
    installMainFrameOperations(*frame);
    CodeRegistry::createCode(project->getRootCode(), L"Topic", -1, true);
    qvtest::pumpEvents();
    QvMenuPopup* menu = frame->getToolBar()->getExportMenu();
    clickButton(ToolBar::exportButtonId);
    ASSERT_TRUE(qvtest::pumpUntil([&] { return menu->IsShownOnScreen(); }));
    const auto entry = [&](int id) -> wxWindow* {
        for (wxWindow* window : menu->getEntries())
            if (window->GetId() == id)
                return window;
        return nullptr;
    };
    // A code and a text: every export but the print view's; the current
    // view's, since the text view in front shows the text.
    for (const int id : {206, 205, 207, 200, 201, 204})
        EXPECT_TRUE(entry(id) && entry(id)->IsEnabled()) << id;
    EXPECT_TRUE(entry(203) && !entry(203)->IsEnabled());

    qvtest::TempDir dir;
    std::vector<FileDialogRequest> requests;
    GuiContext desktop;
    desktop.fileDialogs = [&](const FileDialogRequest& request) {
        requests.push_back(request);
        FileDialogChoice choice;
        choice.paths.push_back(wxString::FromUTF8(dir.file("codes").string()));
        choice.filterIndex = 1;
        return choice;
    };
    wxWindow* codeSystem = entry(205);
    ASSERT_NE(codeSystem, nullptr);
    qvtest::realClick(codeSystem, wxPoint(codeSystem->GetSize().x / 2, codeSystem->GetSize().y / 2));
    EXPECT_TRUE(qvtest::pumpUntil([&] { return std::filesystem::exists(dir.file("codes.rtf")); }, 5000));
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "Export finished");
}

} // namespace
