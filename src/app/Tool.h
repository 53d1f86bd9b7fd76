// The tools of the main window: each keeps the handlers of one kind of work
// with their state and its rows of the action table, and the window composes
// them. A tool gets what it reaches in its context rather than looking it up.
#pragma once

#include <vector>

class CrashGuard;
class MainFrame;
class StatusController;

struct ToolContext {
    // The window the tool serves: the parent of its dialogs, its views.
    MainFrame& frame;
    StatusController& status;
    // The lock file and autosave records of this run.
    CrashGuard& guard;
};

// A row of the action table with what a tool does for it.
template <class Tool>
struct ToolAction {
    int id;
    void (*handler)(Tool& tool);
};
