#include "app/MainFrameCommands.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "app/MainFrame.h"
#include "app/RefiExport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"

#include <wx/display.h>
#include <wx/panel.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

static_assert(command_ids::toolkitExit == 5006 && command_ids::toolkitPreferences == 5022,
              "the toolkit's exit and preferences ids are the ones the menus send");

namespace {

void newProjectCommand(MainFrame& frame)
{
    if (!frame.askSaveChanges())
        return;
    frame.startNewProject();
    ProjectRegistry::notifyProjectLoaded(ProjectRegistry::getCurrentProject());
}

using Handler = void (*)(MainFrame& frame);

// A row of the action table with what the window does for it.
struct WindowAction {
    int id;
    Handler handler;
};

// One entry per row the window routes.
const std::vector<WindowAction>& windowActions()
{
    namespace ids = command_ids;
    static const std::vector<WindowAction> actions = {
        {ids::undo,
         [](MainFrame&) {
             if (CommandStack::canUndoCurrent())
                 CommandStack::undoCurrent();
         }},
        {ids::redo,
         [](MainFrame&) {
             if (CommandStack::canRedoCurrent())
                 CommandStack::redoCurrent();
         }},
        // Save asks for a path only for a project that has none yet.
        {ids::save, [](MainFrame& frame) { frame.saveProjectAs(frame.getProjectPath().empty()); }},
        {ids::saveAs, [](MainFrame& frame) { frame.saveProjectAs(true); }},
        {ids::openProject, [](MainFrame& frame) { frame.showOpenDialog(); }},
        {ids::newText, [](MainFrame& frame) { frame.addNewText(); }},
        {ids::newProject, newProjectCommand},
        {ids::fusionProject, [](MainFrame& frame) { frame.fusionProject(); }},
        // The close handler decides; it may veto.
        {ids::exit, [](MainFrame& frame) { frame.Close(false); }},
        {ids::preferences, [](MainFrame& frame) { frame.showPreferences(); }},
        {ids::exportMemos, [](MainFrame& frame) { frame.exportMemos(ProjectRegistry::getCurrentProject()); }},
        {ids::exportCodeSystem,
         [](MainFrame& frame) { frame.exportCodeSystem(ProjectRegistry::getCurrentProject()); }},
        // 0: the export menu's frequency tables.
        {ids::exportDistribution, [](MainFrame& frame) { frame.exportExcel(0); }},
        {ids::exportAllTexts, [](MainFrame& frame) { frame.exportAllTexts(); }},
        {ids::exportRefi, [](MainFrame& frame) { exportRefi(&frame, frame.getProjectPath()); }},
        {ids::exportCurrentView, [](MainFrame& frame) { frame.exportCurrentView(); }},
        {ids::exportXhtml, [](MainFrame& frame) { frame.exportXhtml(); }},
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
    const ActionRow* row = HotkeyManager::getInstance()->findMatchingAction(event, ActionPart::mainWindow);
    if (row == nullptr)
        return;
    if (const Handler handler = handlerFor(row->id))
        handler(*this);
}

bool MainFrame::handleMenuCommand(int id)
{
    const ActionRow* row = findAction(id);
    const Handler handler = row != nullptr && row->routedByWindow() ? handlerFor(row->id) : nullptr;
    if (handler == nullptr)
        return false;
    handler(*this);
    return true;
}

void MainFrame::bindCommands()
{
    for (const ActionRow& row : actionTable()) {
        // The text menu's new text is the window's own handler
        // (connectHandlers); its hotkey goes through the row.
        if (!row.routedByWindow() || row.id == command_ids::newText)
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
