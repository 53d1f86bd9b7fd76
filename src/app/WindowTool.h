// The main window's own commands: undo and redo on the open project's stack,
// the preferences dialog and the exit.
#pragma once

#include "app/Tool.h"

#include <vector>

class PreferenceDlg;

class WindowTool {
public:
    explicit WindowTool(const ToolContext& context);
    WindowTool(const WindowTool&) = delete;
    WindowTool& operator=(const WindowTool&) = delete;

    // The rows of the action table the tool handles.
    static const std::vector<ToolAction<WindowTool>>& actions();

    // Shows the preferences dialog (built hidden on first use).
    void showPreferences();
    // Null until it was first shown.
    PreferenceDlg* getPreferenceDlg() const { return preferenceDlg; }

private:
    MainFrame& frame;
    // A child of the window, which destroys it.
    PreferenceDlg* preferenceDlg = nullptr;
};
