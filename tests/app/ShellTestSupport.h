// What the shell's tests share: a data folder of their own with the
// preference defaults, the default hotkeys and the English texts, their own
// filter-manager controllers, and key presses as the toolkit delivers them.
#pragma once

#include "app/core/AppContext.h"
#include "app/AppEventFilter.h"
#include "app/MainFrame.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "GuiTest.h"
#include "TempDir.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "filters/data/FilterContext.h"
#include "gui/DrawingUtils.h"
#include "gui/QvButton.h"
#include "localisation/Language.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

#include <vector>

namespace qvtest {

// A message sink that keeps what it was shown.
struct RecordedMessages : MessageSink {
    void showMessage(const wxString& message) override { shown.push_back(message); }
    std::vector<wxString> shown;
};

// QualCoder's demo project made the window's project as a load makes it,
// without the load's hint and save dialogs; false, with the loader's message
// added to the test's failures, when it cannot be read.
inline bool loadQualCoderDemo(MainFrame* frame)
{
    const auto demo = externalDir() / "refi-qda" / "samples" / "qc-1.3.2_demo.qdpx";
    const XmlLibraryScope xmlLibrary;
    RefiProjectLoader loader;
    if (!loader.load(wxString(demo.string()))) {
        ADD_FAILURE() << loader.getErrorMessage();
        return false;
    }
    const auto emptied = ProjectRegistry::getCurrentProject();
    ProjectRegistry::setCurrentProject(loader.getProject());
    ProjectRegistry::closeProject(emptied);
    CommandStack::clearCurrent();
    frame->rebuildAfterLoad();
    frame->relayout();
    pumpEvents();
    return true;
}

// A point on the coding bar under the character at the position of the
// document the editor shows, in the editor's coordinates.
inline wxPoint onCodingBar(Editor* editor, const Document* document, int position)
{
    Block* block = Block::blockAtPosition(editor->getFirstBlock(), document, position);
    wxPoint origin;
    editor->getBlockAt(0, editor->getBlockTop(block) + 1, &origin);
    const wxRect caret = block->rectOfPosition(position);
    return wxPoint(origin.x + caret.x + 2, origin.y - editor->getScrollPosition() + caret.GetBottom() + 3);
}

// The window's child button with this id, if it has one.
inline QvButton* childButton(wxWindow* parent, int id)
{
    for (wxWindow* child : parent->GetChildren())
        if (child->GetId() == id)
            if (auto* button = dynamic_cast<QvButton*>(child))
                return button;
    return nullptr;
}

class ShellStores {
public:
    ShellStores()
    {
        const wxString folder = wxString::FromUTF8(dataDir.path().string()) + "/";
        initPreferences(folder);
        PreferenceManager::preferences().set(L"LANGUAGE", L"en");
        HotkeyManager::getInstance()->init(folder);
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
        setLanguage();
    }

    TempDir dataDir;
    // The filter-manager controllers the main window's links and filters
    // join, as start-up makes them; they end after the test's window.
    FilterContext filters;
};

// The program's event filter on the main window, as start-up installs it, so
// keys reach the window-wide catchers.
class MainWindowKeys : public wxEventFilter {
public:
    explicit MainWindowKeys(MainFrame* frame) : frame(frame) { wxEvtHandler::AddFilter(this); }
    ~MainWindowKeys() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override { return filterApplicationEvent(event, frame); }

private:
    MainFrame* frame;
};

// A key press aimed at the window, as the event filter sees it.
inline wxKeyEvent keyDown(wxWindow* window, int keyCode, int modifiers = wxMOD_NONE)
{
    wxKeyEvent event = madeKeyEvent(wxEVT_KEY_DOWN);
    event.SetEventObject(window);
    event.m_keyCode = keyCode;
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetAltDown(modifiers & wxMOD_ALT);
    return event;
}

// A test on a main window shown wholly on the display, so real clicks go
// where its parts are, with the project it starts with.
class ShownMainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        frame->SetSize(0, 0, 1400, 800);
        frame->Show();
        pumpEvents();
        project = ProjectRegistry::getCurrentProject();
    }
    void TearDown() override
    {
        frame->Destroy();
        pumpEvents();
    }
    // A text of one paragraph added to the project as a user adds it.
    std::shared_ptr<Text> addText(const std::wstring& title, const std::wstring& content)
    {
        const auto text = DocumentRegistry::createText(title, std::vector<std::wstring>{content}, project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
        pumpEvents();
        return text;
    }

    ShellStores stores;
    MainFrame* frame = nullptr;
    std::shared_ptr<Project> project;
};

} // namespace qvtest
