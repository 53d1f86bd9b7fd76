/*
 * Maps the window's undo, redo, exit and preferences commands to handlers. Undo and redo go to the
 * current command stack and leave the tool untouched; the other two act on the frame and the
 * dialog it owns.
 */
#include "app/WindowTool.h"

#include "app/MainFrame.h"
#include "base/ActionTable.h"
#include "commands/CommandStack.h"
#include "dialogs/PreferenceDlg.h"

WindowTool::WindowTool(const ToolContext& context) : frame(context.frame) {}

const std::vector<ToolAction<WindowTool>>& WindowTool::actions()
{
    namespace ids = command_ids;
    // Captureless lambdas convert to the plain function pointers of ToolAction, so a handler
    // reaches state only through its tool argument.
    static const std::vector<ToolAction<WindowTool>> rows = {
        {ids::undo,
         [](WindowTool&) {
             if (CommandStack::canUndoCurrent())
                 CommandStack::undoCurrent();
         }},
        {ids::redo,
         [](WindowTool&) {
             if (CommandStack::canRedoCurrent())
                 CommandStack::redoCurrent();
         }},
        // The close handler decides; it may veto.
        {ids::exit, [](WindowTool& tool) { tool.frame.Close(false); }},
        {ids::preferences, [](WindowTool& tool) { tool.showPreferences(); }},
    };
    return rows;
}

void WindowTool::showPreferences()
{
    if (!preferenceDlg)
        preferenceDlg = new PreferenceDlg(&frame);
    preferenceDlg->setTakesFocus(true);
    preferenceDlg->Show();
    // Show changes nothing for a dialog already open; Raise then brings it forward.
    preferenceDlg->Raise();
}
