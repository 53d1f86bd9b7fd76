#include "app/MainFrameCommands.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "app/MainFrame.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "gui/StatusCtrl.h"

#include <wx/display.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <memory>
#include <utility>

static_assert(command_ids::toolkitExit == 5006 && command_ids::toolkitPreferences == 5022,
              "the toolkit's exit and preferences ids are the ones the menus send");

MainFrameCommandHooks& mainFrameCommandHooks()
{
    static MainFrameCommandHooks hooks;
    return hooks;
}

namespace {

// Runs the hook with the arguments, or reports the command as not available.
template <typename Hook, typename... Arguments>
void runOrReport(MainFrame& frame, const Hook& hook, const wchar_t* labelKey, Arguments&&... arguments)
{
    if (hook)
        hook(frame, std::forward<Arguments>(arguments)...);
    else
        frame.reportNotAvailable(labelKey);
}

// Save asks for a path only for a project that has none yet.
void saveProject(MainFrame& frame, bool alwaysAsk)
{
    runOrReport(frame, mainFrameCommandHooks().saveProjectAs, alwaysAsk ? L"SAVE_PROJECT_AS" : L"HOTKEYLABEL_SAVE",
                alwaysAsk || frame.getProjectPath().empty());
}

void newProjectCommand(MainFrame& frame)
{
    const MainFrameCommandHooks& hooks = mainFrameCommandHooks();
    if (!hooks.askSaveChanges || !hooks.startNewProject) {
        frame.reportNotAvailable(L"NEW_PROJECT");
        return;
    }
    if (!hooks.askSaveChanges(frame))
        return;
    hooks.startNewProject(frame);
    ProjectRegistry::notifyProjectLoaded(ProjectRegistry::getCurrentProject());
}

void undo(MainFrame&)
{
    if (CommandStack::canUndoCurrent())
        CommandStack::undoCurrent();
}

void redo(MainFrame&)
{
    if (CommandStack::canRedoCurrent())
        CommandStack::redoCurrent();
}

struct HotkeyRoute {
    const wxString* key;
    void (*run)(MainFrame&);
};

// Tested in this order: with two hotkeys on one combination the earlier one
// wins (an undo binding hides a save binding on the same keys).
const std::array<HotkeyRoute, 9>& hotkeyRoutes()
{
    static const std::array<HotkeyRoute, 9> routes = {{
        {&UNDO_KEY, undo},
        {&KEY_UNDO2, undo},
        {&REDO_KEY, redo},
        {&REDO_KEY2, redo},
        {&REDO_KEY3, redo},
        {&SAVE_KEY, [](MainFrame& frame) { saveProject(frame, false); }},
        {&SAVEAS_KEY, [](MainFrame& frame) { saveProject(frame, true); }},
        {&LOAD_KEY,
         [](MainFrame& frame) { runOrReport(frame, mainFrameCommandHooks().showOpenDialog, L"HOTKEYLABEL_LOAD"); }},
        {&KEY_NEW_TEXT,
         [](MainFrame& frame) { runOrReport(frame, mainFrameCommandHooks().addNewText, L"NEW_TEXT"); }},
    }};
    return routes;
}

} // namespace

void MainFrame::handleHotkey(wxKeyEvent& event)
{
    HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    for (const HotkeyRoute& route : hotkeyRoutes()) {
        // Each binding sees the event as it came.
        const wxKeyEvent copy(event);
        if (hotkeys.matches(copy, *route.key)) {
            route.run(*this);
            return;
        }
    }
}

bool MainFrame::handleMenuCommand(int id)
{
    MainFrameCommandHooks& hooks = mainFrameCommandHooks();
    switch (id) {
    case command_ids::exit:
    case command_ids::toolkitExit:
        // The close handler decides; it may veto.
        Close(false);
        return true;
    case command_ids::newProject: newProjectCommand(*this); return true;
    case command_ids::openProject: runOrReport(*this, hooks.showOpenDialog, L"OPEN_PROJECT"); return true;
    case command_ids::fusionProject: runOrReport(*this, hooks.fusionProject, L"FUSION_PROJECT"); return true;
    case command_ids::save: saveProject(*this, false); return true;
    case command_ids::saveAs: saveProject(*this, true); return true;
    case command_ids::exportAllTexts: runOrReport(*this, hooks.exportAllTexts, L"EXPORT_ALL_TEXTS"); return true;
    case command_ids::exportXhtml: runOrReport(*this, hooks.exportXhtml, L"XHTML_EXPORT"); return true;
    case command_ids::exportCurrentView:
        runOrReport(*this, hooks.exportCurrentView, L"EXPORT_CURRENT_VIEW");
        return true;
    case command_ids::exportCodeSystem:
        runOrReport(*this, hooks.exportCodeSystem, L"EXPORT_RESULTS", ProjectRegistry::getCurrentProject());
        return true;
    case command_ids::exportMemos:
        runOrReport(*this, hooks.exportMemos, L"EXPORT_MEMOS_AND_COMMENTS", ProjectRegistry::getCurrentProject());
        return true;
    case command_ids::exportDistribution: runOrReport(*this, hooks.exportExcel, L"EXPORT_DISTRIBUTION", 0); return true;
    case command_ids::preferences:
    case command_ids::toolkitPreferences: showPreferences(); return true;
    default: return false;
    }
}

void MainFrame::reportNotAvailable(const wxString& labelKey)
{
    PreferenceManager& texts = PreferenceManager::texts();
    wxString label = texts.getString(labelKey);
    // The menus' labels end in an ellipsis that has no place in a sentence.
    label.Trim();
    if (label.EndsWith(L"\u2026"))
        label.RemoveLast();
    if (label.empty())
        label = labelKey;
    wxString message = COMMAND_NOT_AVAILABLE;
    message.Replace(L"%command%", label);
    wxLogMessage("Command not available: %s", labelKey);
    if (statusCtrl)
        statusCtrl->showMessage(message, 5000, StatusCtrl::noProgress, wxNullColour);
}

void MainFrame::bindCommands()
{
    for (const int id : command_ids::bound) {
        Bind(wxEVT_MENU, &MainFrame::onMenuCommand, this, id);
        Bind(wxEVT_BUTTON, &MainFrame::onMenuCommand, this, id);
    }
    Bind(wxEVT_SIZE, &MainFrame::placeFullScreen, this);
}

void MainFrame::toggleFullScreen()
{
    const bool entering = !IsFullScreen();
    if (entering) {
        const int display = wxDisplay::GetFromWindow(this);
        fullScreenTarget = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
    }
    ShowFullScreen(entering, wxFULLSCREEN_ALL);
}

void MainFrame::placeFullScreen(wxSizeEvent& event)
{
    event.Skip();
    if (fullScreenTarget.IsEmpty())
        return;
    // Once only: a manager that insists on its own placement is not fought.
    const wxRect target = std::exchange(fullScreenTarget, wxRect());
    if (IsFullScreen() && GetScreenRect() != target)
        SetSize(target);
}

void MainFrame::onMenuCommand(wxCommandEvent& event)
{
    if (event.GetId() == command_ids::exportRefi) {
        runOrReport(*this, mainFrameCommandHooks().exportRefi, L"QDPX_EXPORT");
        return;
    }
    if (!handleMenuCommand(event.GetId()))
        event.Skip();
}
