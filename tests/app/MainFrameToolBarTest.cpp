// The tool bar of the main window driven by real X input: the memo switch and
// the memo hotkey show and hide the text view's memos, the search switch opens
// and closes the text view's search bar, and the export menu offers what the
// project holds and runs the entry clicked, answering its file dialog; every
// document of an opened project leaves through the menu.
#include "app/MainFrame.h"

#include "../dialogs/AnsweredDialogs.h"
#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "ShellTestSupport.h"
#include "TempDir.h"
#include "ZipEntries.h"
#include "app/ProjectHandlers.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "session/ProjectSession.h"
#include "textmanager/TextManager.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/GuiContext.h"
#include "editor/Editor.h"
#include "gui/FileDialogs.h"
#include "gui/QvButton.h"
#include "gui/QvDialog.h"
#include "gui/QvMenuPopup.h"
#include "gui/StatusCtrl.h"
#include "panels/SearchBar.h"
#include "project/XmlDocument.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <wx/filesys.h>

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

// A project opened from its file; then, each through the export menu by real
// clicks, its memos and comments (Word), its code system (RTF), the text view
// (RTF), the page of the selected text (opened by the recorded opener) and
// the exchange package. The save dialogs are answered in turn.
class MainFrameExportScenarioTest : public qvtest::MainFrameFixture {
protected:
    void SetUp() override { makeFrame(); }

    XmlLibraryScope xml;
    qvtest::EnglishTexts english;
};

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(MainFrameExportScenarioTest, EveryDocumentOfAnOpenedProjectLeavesThroughTheMenu)
{
    qvtest::MainWindowKeys filter(frame);
    qvtest::TempDir dir;
    const auto file = dir.file("Study.qvl3");
    {
        const auto made = ProjectRegistry::createProject();
        CodeRegistry::createCode(made->getRootCode(), L"Topic", -1, false);
        const auto text = DocumentRegistry::createText(L"Interview", {L"Hello there, river.", L"Bye."}, made);
        DocumentRegistry::addDocument(text, -1, made, false);
        PassageRegistry::addCoding(PassageRegistry::createCoding(text, 6, 5, made->getCodes().front()), false);
        const auto remark = PassageRegistry::createComment(text, 13, 5, DocumentRegistry::getNullMemo());
        remark->setMemo(DocumentRegistry::createMemoFromParagraphs(remark, {L"about the river"}));
        PassageRegistry::addComment(remark, false);
        ASSERT_TRUE(writeProjectFile(made, wxString::FromUTF8(file.string())));
        ProjectRegistry::closeProject(made);
    }
    frame->getProjectTool().openFiles({wxString::FromUTF8(file.string())});
    const auto project = ProjectRegistry::getCurrentProject();
    const auto texts = DocumentRegistry::getDocuments(project);
    ASSERT_EQ(texts.size(), 1u);
    frame->getTextList()->selectText(texts[0]);
    ASSERT_TRUE(qvtest::pumpUntil([&] { return frame->getShownText() == texts[0]; }));

    GuiContext desktop;
    std::vector<FileDialogRequest> requests;
    std::filesystem::path answer;
    int answerType = 0;
    desktop.fileDialogs = [&](const FileDialogRequest& request) {
        requests.push_back(request);
        FileDialogChoice choice;
        choice.paths.push_back(wxString::FromUTF8(answer.string()));
        choice.filterIndex = answerType;
        return choice;
    };
    std::vector<wxString> opened;
    desktop.urlOpener = recordingUrlOpener([&opened](const wxString& url) { opened.push_back(url); });
    // The exchange export's hint is a message: taken down at once.
    int dialogs = 0;
    desktop.modalAnswerer = [&dialogs](QvDialog& dialog) {
        ++dialogs;
        dialog.cancel();
    };

    QvMenuPopup* menu = frame->getToolBar()->getExportMenu();
    const auto clickEntry = [&](int id) {
        QvButton* button = frame->getToolBar()->getButton(ToolBar::exportButtonId);
        ASSERT_TRUE(button && button->IsShownOnScreen());
        qvtest::realClick(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
        ASSERT_TRUE(qvtest::pumpUntil([&] { return menu->IsShownOnScreen(); }));
        wxWindow* entry = nullptr;
        for (wxWindow* window : menu->getEntries())
            if (window->GetId() == id)
                entry = window;
        ASSERT_TRUE(entry && entry->IsEnabled()) << id;
        qvtest::realClick(entry, wxPoint(entry->GetSize().x / 2, entry->GetSize().y / 2));
    };
    struct Case {
        const char* what;
        int id;
        const char* answer; // empty: no save dialog
        int type;
        const char* written;
        // What the file holds (for a zip: in the entry named by part).
        const char* part;
        std::vector<std::string> holds;
    };
    const Case cases[] = {
        {"memos and comments as Word", command_ids::exportMemos, "memos", 0, "memos.docx", "word/document.xml",
         {"Interview", "river", "about the river"}},
        {"code system as RTF", command_ids::exportCodeSystem, "codes", 1, "codes.rtf", nullptr,
         {"{\\rtf1", "Topic", "there"}},
        {"text view as RTF", command_ids::exportCurrentView, "view", 1, "view.rtf", nullptr,
         {"{\\rtf1", "Hello", "Bye."}},
        {"exchange package", command_ids::exportRefi, "study", 0, "study.qdpx", "project.qde",
         {"name=\"Interview\"", "name=\"Topic\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer = dir.file(c.answer);
        answerType = c.type;
        const std::size_t asked = requests.size();
        clickEntry(c.id);
        const auto written = dir.file(c.written);
        ASSERT_TRUE(qvtest::pumpUntil([&] { return std::filesystem::exists(written); }, 5000));
        EXPECT_EQ(requests.size(), asked + 1);
        ASSERT_TRUE(qvtest::pumpUntil([&] { return !frame->getStatusCtrl()->getMessage().empty(); }));
        const std::string bytes = c.part ? qvtest::zipEntry(written, c.part) : fileBytes(written);
        for (const std::string& piece : c.holds)
            EXPECT_NE(bytes.find(piece), std::string::npos) << piece << " in " << bytes.substr(0, 2000);
        if (!c.part) {
            EXPECT_NE(bytes.find("\r\n"), std::string::npos) << "RTF lines end in CR LF";
        }
    }
    EXPECT_EQ(dialogs, 1) << "the exchange hint only";

    // The page of the selected text goes to the opener, asking for no file.
    const std::size_t asked = requests.size();
    clickEntry(command_ids::exportXhtml);
    ASSERT_TRUE(qvtest::pumpUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(requests.size(), asked);
    const std::string page = fileBytes(wxFileSystem::URLToFileName(opened[0]).GetFullPath().utf8_string());
    EXPECT_NE(page.find("<h2>Interview</h2>"), std::string::npos) << page;
    EXPECT_NE(page.find("title=\"Topic\">1</a>"), std::string::npos) << page;
    EXPECT_NE(page.find("about the river"), std::string::npos) << page;
    // Nothing but the project and the exports in the folder: no temporary
    // file left.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    std::set<std::string> expected{"Study.qvl3"};
    for (const Case& c : cases)
        expected.insert(c.written);
    EXPECT_EQ(names, expected);
    desktop.fileDialogs = nullptr;
    desktop.urlOpener = nullptr;
    desktop.modalAnswerer = nullptr;
}

} // namespace
