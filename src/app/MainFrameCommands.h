// The main window's commands: the handlers of the action table's rows
// (base/ActionTable.h) as the main window runs them.
//
// Saving, opening, the text manager and the exports are provided by other
// parts of the program through the window's MainFrameOperations. Until a part
// fills its operation, the command tells the user on the status line (and the
// log) that it is not available: a command never looks as if it had run when
// it did not.
#pragma once

#include "base/ActionTable.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class MainFrame;
class Project;

// The operations of later parts of the program, held by each main window.
struct MainFrameOperations {
    // Asks whether to save the open project's changes; false stops the
    // command that would replace the project. Without it no command replaces
    // the project: unsaved work would be lost unasked.
    std::function<bool(MainFrame&)> askSaveChanges;
    // Resets the window to a new empty project.
    std::function<void(MainFrame&)> startNewProject;
    std::function<void(MainFrame&)> showOpenDialog;
    // Merges another project file into the open one.
    std::function<void(MainFrame&)> fusionProject;
    // askForPath: show the save dialog even when the project has a file.
    std::function<void(MainFrame&, bool askForPath)> saveProjectAs;
    std::function<void(MainFrame&)> addNewText;
    std::function<void(MainFrame&)> exportAllTexts;
    std::function<void(MainFrame&)> exportXhtml;
    std::function<void(MainFrame&)> exportCurrentView;
    std::function<void(MainFrame&, const std::shared_ptr<Project>&)> exportCodeSystem;
    std::function<void(MainFrame&, const std::shared_ptr<Project>&)> exportMemos;
    // exportType 0: the export menu's frequency tables; 1: the table view.
    std::function<void(MainFrame&, int exportType)> exportExcel;
    std::function<void(MainFrame&)> exportRefi;
};

// The status message for a command that is not available, with the
// command's label in place of "%command%". English only: it stands in for
// parts still to come and goes with them, so it has no place in the texts
// the translations carry.
inline const wxString COMMAND_NOT_AVAILABLE = L"%command% is not available in this version";

// The ids of the rows the main window has a handler for, in its order.
std::vector<int> windowHandledActions();

