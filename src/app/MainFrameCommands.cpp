#include "app/MainFrameCommands.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "app/ExportTool.h"
#include "app/MainFrame.h"
#include "app/ProjectHandlers.h"
#include "app/core/CrashGuard.h"
#include "controllers/StatusController.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"

#include <wx/display.h>
#include <wx/panel.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

static_assert(command_ids::toolkitExit == 5006 && command_ids::toolkitPreferences == 5022,
              "the toolkit's exit and preferences ids are the ones the menus send");

namespace {

using WindowAction = ToolAction<MainFrame>;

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
        {ids::newText, [](MainFrame& frame) { frame.addNewText(); }},
        // The close handler decides; it may veto.
        {ids::exit, [](MainFrame& frame) { frame.Close(false); }},
        {ids::preferences, [](MainFrame& frame) { frame.showPreferences(); }},
    };
    return actions;
}

template <class Row>
const Row* rowWithId(const std::vector<Row>& rows, int id)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
    return found == rows.end() ? nullptr : &*found;
}

// Runs the row's handler, the window's own or its tool's; false when
// neither has one.
bool runHandler(MainFrame& frame, int id)
{
    if (const WindowAction* own = rowWithId(windowActions(), id)) {
        own->handler(frame);
        return true;
    }
    if (const auto* project = rowWithId(ProjectTool::actions(), id)) {
        project->handler(frame.getProjectTool());
        return true;
    }
    if (const auto* exporting = rowWithId(ExportTool::actions(), id)) {
        exporting->handler(frame.getExportTool());
        return true;
    }
    return false;
}

} // namespace

std::vector<int> windowHandledActions()
{
    std::vector<int> ids;
    for (const WindowAction& action : windowActions())
        ids.push_back(action.id);
    for (const auto& action : ProjectTool::actions())
        ids.push_back(action.id);
    for (const auto& action : ExportTool::actions())
        ids.push_back(action.id);
    return ids;
}

void MainFrame::handleHotkey(wxKeyEvent& event)
{
    const ActionRow* row = HotkeyManager::getInstance()->findMatchingAction(event, ActionPart::mainWindow);
    if (row != nullptr)
        runHandler(*this, row->id);
}

bool MainFrame::handleMenuCommand(int id)
{
    const ActionRow* row = findAction(id);
    return row != nullptr && row->routedByWindow() && runHandler(*this, row->id);
}

ToolContext MainFrame::toolContext()
{
    return {*this, StatusController::getInstance(), CrashGuard::instance()};
}

void MainFrame::bindCommands()
{
    exportTool = std::make_unique<ExportTool>(toolContext());
    Bind(wxEVT_BUTTON, &ProjectTool::onLastFileChosen, projectTool.get(), lastFileCommandId);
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
