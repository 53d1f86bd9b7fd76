// The main window's project tool: saving, loading, opening, merging and
// autosaving through the project session, with the session's prompts
// through the project dialogs, its window through the main window's panels,
// and the set-up of the crash guard's start-up steps.
#pragma once

#include "app/ProjectDialogs.h"
#include "app/StatusLoadProgress.h"
#include "app/Tool.h"
#include "session/ProjectSession.h"

#include <memory>
#include <string>
#include <vector>

class AppContext;
class MainFrame;
class Project;
struct PreparedProjectFile;
struct RecoveryInfo;
class wxCommandEvent;

// What the session tells the main window: the status line, the busy cursor,
// the text view and the player, the managers' trees and the title.
class MainFrameSessionWindow : public SessionWindow {
public:
    MainFrameSessionWindow(MainFrame& frame, StatusController& status);
    void showStatus(const wxString& text, int durationMs) override;
    void showStatusText(const wxString& text) override;
    void showFailure(const wxString& text, int durationMs) override;
    std::unique_ptr<Busy> busy() override;
    void releaseViews() override;
    void projectReplaced() override;
    void projectMerged(const std::shared_ptr<Project>& project) override;
    void pathShown() override;
    void announcePath(bool recovered) override;
    void importTexts(const std::vector<wxString>& paths) override;
    LoadProgress* loadProgress() override { return &progress; }

private:
    MainFrame& frame;
    StatusController& status;
    StatusLoadProgress progress;
};

// The main window's session with both of its sides; the project tool owns it.
struct MainFrameSession {
    explicit MainFrameSession(const ToolContext& context);
    ProjectDialogPrompts prompts;
    MainFrameSessionWindow window;
    ProjectSession session;
};

class ProjectTool {
public:
    ProjectTool(const ToolContext& context, const wxString& applicationTitle);
    ProjectTool(const ProjectTool&) = delete;
    ProjectTool& operator=(const ProjectTool&) = delete;

    // The rows of the action table the tool handles.
    static const std::vector<ToolAction<ProjectTool>>& actions();

    // The open project's session: saving, loading, autosave and recovery.
    ProjectSession& getSession() const { return parts->session; }
    const std::wstring& getProjectPath() const;

    // Saves the open project, asking for the file when askForPath (else to
    // the save path override or the project's file); false when cancelled or
    // failed, and then the old file, the path and the saved state stay.
    bool saveProjectAs(bool askForPath);
    // True when the caller may replace the project: unchanged, saved or
    // discarded; false after Cancel or a save that did not happen.
    bool askSaveChanges();
    // Writes a copy into the autosave folder when there are unsaved changes
    // (always when forced) and records it in the lock file.
    void autosaveProject(bool force);
    // Replaces the open project with the file's; false when it was not loaded
    // (the open project is then a new empty one). `prepared`, when given, is
    // that file read already (while the window was built), so it is not read
    // again.
    bool loadProject(const wxString& path, std::shared_ptr<PreparedProjectFile> prepared = nullptr);
    // Loads the autosaved copy of the record and gives it back the project
    // file and the unsaved state it had; false when the copy did not load.
    bool recoverProject(const RecoveryInfo& info);
    // An empty project without a file in place of the open one, with an empty
    // text view and undo history. Asks nothing: the caller asks about unsaved
    // changes before and announces the project after.
    void startNewProject();
    // The open dialog, then openFiles with the chosen files.
    void showOpenDialog();
    // Chosen or dropped files: one project (loaded) or texts (imported into
    // the open project); anything else is refused with a message.
    void openFiles(const std::vector<wxString>& paths);
    // Replaces the open project with an exchange code book or project
    // (".qdc", ".qdpx"), then asks where to save it ("<name>_qdc.qvl3" is
    // proposed); false when it was not read.
    bool importRefi(const wxString& path);
    // Merges another project file (own format or exchange format) into the
    // open one as one undo step, after a copy of the open one was autosaved;
    // false when nothing was merged. The other project is closed either way.
    bool fusionProject();
    // The window goes: asks about unsaved changes unless mayRefuse is
    // false, then closes the project; false when the user cancelled.
    bool closeProject(bool mayRefuse);
    // The last-files menu's choice: a command carrying the path.
    void onLastFileChosen(wxCommandEvent& event);
    void setSavePathOverride(const std::wstring& path);
    const std::wstring* getSavePathOverride() const;
    void updateProjectTitle();

private:
    MainFrame& frame;
    wxString applicationTitle;
    std::unique_ptr<MainFrameSession> parts;
};

// Fills the context's start-up steps of the crash guard (start, recovery
// offer, open file, stop) and its emergency autosave, unless a test filled them.
void installProjectHandlerHooks(AppContext& context);

// The test run's switches: answers to the dialogs and a short autosave period.
class ShellContext;
void useTestAnswers(ShellContext& context, const wxString& path);
void useTestAutosavePeriod(ShellContext& context, long milliseconds);
