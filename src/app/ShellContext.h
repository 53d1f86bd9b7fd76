// What the main window and the application's event filter reach through:
// the project dialogs, the media control of the player, the autosave period
// of test runs and the label drag the filter finishes. Start-up fills one for
// the run; a test makes its own.
#pragma once

#include "base/StackedContext.h"

#include <functional>
#include <memory>

class DragState;
class MediaControl;
class ProjectDialogs;
class wxWindow;

class ShellContext : public StackedContext<ShellContext> {
public:
    // How the project handlers ask the user; none: the dialogs on screen.
    std::shared_ptr<ProjectDialogs> projectDialogs;
    // Makes the media control of a main window's player (tests play nothing);
    // none: the toolkit's control.
    std::function<std::unique_ptr<MediaControl>(wxWindow* player)> mediaControlFactory;
    // An autosave period below the one-minute floor, in milliseconds (test
    // runs); 0 is none.
    int autosaveIntervalOverride = 0;
    // The drag of a label that the application's event filter finishes and
    // clears on the left button; not owned.
    DragState* dragState = nullptr;
};
