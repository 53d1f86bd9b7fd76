// The application-wide event filter: keeps input away from the main window
// while a modal window owns it, hands every event to the global event
// catchers, turns key presses into the application's hotkeys and tells the
// shared drag state about the left button. Also the report of an exception
// that escaped an event handler.
#pragma once

#include <wx/string.h>

#include <vector>

struct FailureHandling;
class wxEvent;
class wxKeyEvent;
class wxWindow;

// What the media hotkeys move: the main window's media player.
class MediaTransport {
public:
    virtual ~MediaTransport() = default;
    virtual void seekForward() = 0;
    virtual void seekBackward() = 0;
    virtual void stop() = 0;
};

// What the filter needs of the main window.
class FilteredMainWindow {
public:
    virtual ~FilteredMainWindow() = default;
    virtual wxWindow* getFilterWindow() = 0;
    // Undo, redo, save, save as, new text and open.
    virtual void handleHotkey(wxKeyEvent& event) = 0;
    virtual void toggleFullScreen() = 0;
    // Null while there is no media player.
    virtual MediaTransport* getMediaTransport() = 0;
    // Completes what start-up left for after the first paint: no user input
    // may meet it unfinished.
    virtual void finishStartupWork() {}
};

// A modal window owns the input, the window lies in the main window, and not
// inside the modal window. False for a null window.
bool isOutsideModalWindow(const wxWindow* mainWindow, const wxWindow* window);

// The filter: -1 lets the toolkit process the event, 1 ends it here. A null
// main window (not built yet) only gets the catchers and the drag state.
// User input first lets the main window finish its start-up work.
int filterApplicationEvent(wxEvent& event, FilteredMainWindow* mainWindow);

// The ids of the action table's application rows the filter has a handler
// for, in its order.
std::vector<int> applicationHandledActions();

// ---- An exception that escaped an event handler.

// Called inside a catch block with the escaped exception: logs
// "ERROR: Main Loop Exception: <what>" to the log, writes the first part to
// the standard output, runs the context's emergency autosave and shows the
// report through its sink (a message dialog without one). True lets the main
// loop go on; false (out of memory, where nothing can be trusted any more)
// ends the program.
bool reportMainLoopException(const FailureHandling& failures);
