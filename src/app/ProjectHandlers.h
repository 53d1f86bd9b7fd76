// The main window's side of its project session: the session's prompts
// through the project dialogs, its window through the main window's panels,
// and the set-up of the crash guard's start-up steps.
#pragma once

#include "app/ProjectDialogs.h"
#include "app/StatusLoadProgress.h"
#include "session/ProjectSession.h"

class AppContext;
class MainFrame;
class Project;

// What the session tells the main window: the status line, the busy cursor,
// the text view and the player, the managers' trees and the title.
class MainFrameSessionWindow : public SessionWindow {
public:
    explicit MainFrameSessionWindow(MainFrame& frame);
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
    StatusLoadProgress progress;
};

// The main window's session with both of its sides; the window owns it.
struct MainFrameSession {
    explicit MainFrameSession(MainFrame& frame);
    ProjectDialogPrompts prompts;
    MainFrameSessionWindow window;
    ProjectSession session;
};

// Fills the context's start-up steps of the crash guard (start, recovery
// offer, open file, stop) and its emergency autosave, unless a test filled them.
void installProjectHandlerHooks(AppContext& context);

// The test run's switches: answers to the dialogs and a short autosave period.
class ShellContext;
void useTestAnswers(ShellContext& context, const wxString& path);
void useTestAutosavePeriod(ShellContext& context, long milliseconds);
