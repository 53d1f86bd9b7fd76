/*
 * Routes hotkeys, menu entries and buttons to the tools that carry them out. A key event or
 * command id is first resolved to a row of the action table, and runHandler then looks for that
 * row's id in the tools' own action lists. bindCommands has to run before a command arrives,
 * because the lookup dereferences the tools. Full screen works in two steps that share
 * fullScreenTarget: the toggle records the display's rectangle, and the next size event consumes
 * it.
 */
#include "app/MainFrameCommands.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "app/ExportTool.h"
#include "app/MainFrame.h"
#include "app/ProjectHandlers.h"
#include "app/TextTool.h"
#include "app/WindowTool.h"
#include "app/core/CrashGuard.h"
#include "controllers/StatusController.h"

#include <wx/display.h>
#include <wx/panel.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

static_assert(command_ids::toolkitExit == 5006 && command_ids::toolkitPreferences == 5022,
              "the toolkit's exit and preferences ids are the ones the menus send");

namespace {

// The result points into the vector, so the list an actions() call returns must outlive the use of
// the row.
template <class Row>
const Row* rowWithId(const std::vector<Row>& rows, int id)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
    return found == rows.end() ? nullptr : &*found;
}

// Runs the tool's handler of the row; false when the tool has none.
template <class Tool>
bool runToolHandler(Tool& tool, int id)
{
    const ToolAction<Tool>* row = rowWithId(Tool::actions(), id);
    if (row == nullptr)
        return false;
    row->handler(tool);
    return true;
}

// Runs the row's handler in the tool that has it; false when none has.
bool runHandler(MainFrame& frame, int id)
{
    // The first tool with the id wins and the rest are not asked, so an id listed in both the
    // window and the text tool would run only in the window tool.
    return runToolHandler(frame.getWindowTool(), id) || runToolHandler(frame.getTextTool(), id) ||
           runToolHandler(frame.getProjectTool(), id) || runToolHandler(frame.getExportTool(), id);
}

template <class Tool>
void addToolRows(std::vector<int>& ids)
{
    for (const ToolAction<Tool>& action : Tool::actions())
        ids.push_back(action.id);
}

} // namespace

std::vector<int> windowHandledActions()
{
    std::vector<int> ids;
    addToolRows<WindowTool>(ids);
    addToolRows<TextTool>(ids);
    addToolRows<ProjectTool>(ids);
    addToolRows<ExportTool>(ids);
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
    // The tools are searched by the row's own id, not the id received, because their lists are
    // compared on id alone.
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
        // The text menu's new text is bound to the text tool on its own
        // (connectHandlers); its hotkey goes through the row.
        if (!row.routedByWindow() || row.id == command_ids::newText)
            continue;
        // An alias of 0 means none: such a row gets two bindings, one with an alias gets four.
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
        // Taken before ShowFullScreen, which may already send the size event that reads it; a
        // window on no display uses display 0.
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
    // The target is already cleared here, so a size event caused by SetSize returns early instead
    // of placing the window again.
    if (IsFullScreen() && GetScreenRect() != target)
        SetSize(target);
}

void MainFrame::onMenuCommand(wxCommandEvent& event)
{
    // Skipping lets other handlers receive a command that no tool ran.
    if (!handleMenuCommand(event.GetId()))
        event.Skip();
}
