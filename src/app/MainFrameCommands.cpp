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

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

static_assert(command_ids::toolkitExit == 5006 && command_ids::toolkitPreferences == 5022,
              "the toolkit's exit and preferences ids are the ones the menus send");

namespace {

// Runs the operation with the arguments, or reports the command as not available.
template <typename Operation, typename... Arguments>
void runOrReport(MainFrame& frame, const Operation& operation, const wxString& labelKey, Arguments&&... arguments)
{
    if (operation)
        operation(frame, std::forward<Arguments>(arguments)...);
    else
        frame.reportNotAvailable(labelKey);
}

void newProjectCommand(MainFrame& frame, const wxString& labelKey)
{
    const MainFrameOperations& operations = frame.getOperations();
    if (!operations.askSaveChanges || !operations.startNewProject) {
        frame.reportNotAvailable(labelKey);
        return;
    }
    if (!operations.askSaveChanges(frame))
        return;
    operations.startNewProject(frame);
    ProjectRegistry::notifyProjectLoaded(ProjectRegistry::getCurrentProject());
}

using Handler = void (*)(MainFrame& frame, const wxString& labelKey);

// A row of the action table with what the window does for it.
struct WindowAction {
    int id;
    Handler handler;
};

// One entry per row the window routes. labelKey names the action in a "not
// available" message: the row's label, or the hotkey's own label when a key
// press asked.
const std::vector<WindowAction>& windowActions()
{
    namespace ids = command_ids;
    static const std::vector<WindowAction> actions = {
        {ids::undo,
         [](MainFrame&, const wxString&) {
             if (CommandStack::canUndoCurrent())
                 CommandStack::undoCurrent();
         }},
        {ids::redo,
         [](MainFrame&, const wxString&) {
             if (CommandStack::canRedoCurrent())
                 CommandStack::redoCurrent();
         }},
        // Save asks for a path only for a project that has none yet.
        {ids::save,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().saveProjectAs, label, frame.getProjectPath().empty());
         }},
        {ids::saveAs,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().saveProjectAs, label, true);
         }},
        {ids::openProject,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().showOpenDialog, label);
         }},
        {ids::newText,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().addNewText, label);
         }},
        {ids::newProject, newProjectCommand},
        {ids::fusionProject,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().fusionProject, label);
         }},
        // The close handler decides; it may veto.
        {ids::exit, [](MainFrame& frame, const wxString&) { frame.Close(false); }},
        {ids::preferences, [](MainFrame& frame, const wxString&) { frame.showPreferences(); }},
        {ids::exportMemos,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().exportMemos, label, ProjectRegistry::getCurrentProject());
         }},
        {ids::exportCodeSystem,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().exportCodeSystem, label, ProjectRegistry::getCurrentProject());
         }},
        {ids::exportDistribution,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().exportExcel, label, 0);
         }},
        {ids::exportAllTexts,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().exportAllTexts, label);
         }},
        {ids::exportRefi,
         [](MainFrame& frame, const wxString& label) { runOrReport(frame, frame.getOperations().exportRefi, label); }},
        {ids::exportCurrentView,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().exportCurrentView, label);
         }},
        {ids::exportXhtml,
         [](MainFrame& frame, const wxString& label) {
             runOrReport(frame, frame.getOperations().exportXhtml, label);
         }},
    };
    return actions;
}

Handler handlerFor(int id)
{
    const auto& actions = windowActions();
    const auto found =
        std::find_if(actions.begin(), actions.end(), [id](const WindowAction& action) { return action.id == id; });
    return found == actions.end() ? nullptr : found->handler;
}

} // namespace

std::vector<int> windowHandledActions()
{
    std::vector<int> ids;
    for (const WindowAction& action : windowActions())
        ids.push_back(action.id);
    return ids;
}

void MainFrame::handleHotkey(wxKeyEvent& event)
{
    HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    for (const ActionRow& row : actionTable()) {
        if (!row.routedByWindow)
            continue;
        for (const ActionHotkey& hotkey : row.hotkeys) {
            // Each binding sees the event as it came.
            const wxKeyEvent copy(event);
            if (hotkey.key != nullptr && hotkeys.matches(copy, *hotkey.key)) {
                if (const Handler handler = handlerFor(row.id))
                    handler(*this, hotkeys.getLabelKey(*hotkey.key));
                return;
            }
        }
    }
}

bool MainFrame::handleMenuCommand(int id)
{
    const ActionRow* row = findAction(id);
    const Handler handler = row != nullptr && row->routedByWindow ? handlerFor(row->id) : nullptr;
    if (handler == nullptr)
        return false;
    handler(*this, row->labelKey);
    return true;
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
    for (const ActionRow& row : actionTable()) {
        // The text menu's new text is the window's own handler
        // (connectHandlers); its hotkey goes through the row.
        if (!row.routedByWindow || row.id == command_ids::newText)
            continue;
        for (const int id : {row.id, row.alias}) {
            if (id == 0)
                continue;
            Bind(wxEVT_MENU, &MainFrame::onMenuCommand, this, id);
            Bind(wxEVT_BUTTON, &MainFrame::onMenuCommand, this, id);
        }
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
    if (!handleMenuCommand(event.GetId()))
        event.Skip();
}
