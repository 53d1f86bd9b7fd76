// The main window's commands: the ids of its menus and tool bar menus, the
// application hotkeys it serves itself, and the operations both reach.
//
// Saving, opening, the text manager and the exports are provided by other
// parts of the program through MainFrameCommandHooks. Until a part fills its
// hook, the command tells the user on the status line (and the log) that it
// is not available: a command never looks as if it had run when it did not.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <array>
#include <functional>
#include <memory>

class MainFrame;
class Project;

namespace command_ids {
// The tool bar main menu's "EXIT"; the toolkit's exit id does the same.
inline constexpr int exit = 126;
inline constexpr int toolkitExit = wxID_EXIT;
// The open menu's "FUSION_PROJECT".
inline constexpr int fusionProject = 195;
inline constexpr int newProject = 196;
inline constexpr int openProject = 197;
inline constexpr int save = 198;
inline constexpr int saveAs = 199;
inline constexpr int exportAllTexts = 200;
// Bound to the REFI-QDA export directly, not routed with the others.
inline constexpr int exportRefi = 201;
inline constexpr int exportXhtml = 203;
inline constexpr int exportCurrentView = 204;
inline constexpr int exportCodeSystem = 205;
inline constexpr int exportMemos = 206;
inline constexpr int exportDistribution = 207;
// The tool bar main menu's "PREFERENCES"; the toolkit's preferences id does the same.
inline constexpr int preferences = 257;
inline constexpr int toolkitPreferences = wxID_PREFERENCES;

// Every id the main window binds for menu and button command events.
inline constexpr std::array<int, 16> bound = {exit,      toolkitExit,       newProject,       openProject, save,
                                              saveAs,    exportAllTexts,    exportRefi,       exportXhtml,
                                              exportCurrentView, exportCodeSystem, exportMemos, exportDistribution,
                                              preferences, toolkitPreferences, fusionProject};
} // namespace command_ids

// The operations of later parts of the program. Each gets the main window.
struct MainFrameCommandHooks {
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

// The process-wide hooks; fill them before the main window is built.
MainFrameCommandHooks& mainFrameCommandHooks();

// The status message for a command that is not available, with the
// command's label in place of "%command%". English only: it stands in for
// parts still to come and goes with them, so it has no place in the texts
// the translations carry.
inline const wxString COMMAND_NOT_AVAILABLE = L"%command% is not available in this version";

