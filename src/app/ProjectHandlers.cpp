#include "app/ProjectHandlers.h"
#include "gui/MediaPlayer.h"
#include "app/MainFrameCommands.h"

#include "app/core/CrashGuard.h"
#include "app/MainFrame.h"
#include "app/ShellContext.h"
#include "app/core/AppContext.h"
#include "base/Constants.h"
#include "controllers/StatusController.h"
#include "gui/DrawingUtils.h"
#include "gui/MessageDlg.h"
#include "gui/ModalScope.h"

#include <algorithm>
#include <climits>

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/utils.h>

namespace {

wxString text(const wxString& key)
{
    return PreferenceManager::texts().getString(key);
}

CrashGuard& guard()
{
    return CrashGuard::instance();
}

MainFrame* runningMainFrame()
{
    return wxTheApp ? dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

// A load, an import or a fusion holds the main thread: input given
// meanwhile is dropped rather than run on the project it leaves behind.
class BusyCursor : public SessionWindow::Busy {
    wxBusyCursor cursor;
    ModalScope input{nullptr, ModalScope::Input::Dropped};
};

} // namespace

MainFrameSessionWindow::MainFrameSessionWindow(MainFrame& frame)
    : frame(frame)
    , progress(frame)
{
}

void MainFrameSessionWindow::showStatus(const wxString& text, int durationMs)
{
    StatusController::getInstance().setStatus(text.ToStdWstring(), durationMs, -1, wxNullColour);
}

void MainFrameSessionWindow::showStatusText(const wxString& text)
{
    StatusController::getInstance().setStatusText(text.ToStdWstring());
}

void MainFrameSessionWindow::showFailure(const wxString& text, int durationMs)
{
    StatusController::getInstance().setStatus(text.ToStdWstring(), durationMs, -1, StatusController::errorColour());
}

std::unique_ptr<SessionWindow::Busy> MainFrameSessionWindow::busy()
{
    return std::make_unique<BusyCursor>();
}

void MainFrameSessionWindow::releaseViews()
{
    if (MediaPlayer* player = frame.getPlayer())
        player->unload();
    frame.resetViews();
}

void MainFrameSessionWindow::projectReplaced()
{
    frame.rebuildAfterLoad();
}

void MainFrameSessionWindow::projectMerged(const std::shared_ptr<Project>& project)
{
    MainFrame::updateCodeTreeDepth(project);
}

void MainFrameSessionWindow::pathShown()
{
    frame.updateProjectTitle();
}

void MainFrameSessionWindow::announcePath(bool recovered)
{
    frame.MainFrameActionObserveable::notify(recovered ? MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER
                                                       : MainFrameAction::PROJECT_PATH_CHANGED);
}

void MainFrameSessionWindow::importTexts(const std::vector<wxString>& paths)
{
    wxArrayString files;
    for (const wxString& path : paths)
        files.Add(path);
    frame.importFiles(files);
}

MainFrameSession::MainFrameSession(MainFrame& frame)
    : prompts(&frame), window(frame), session(prompts, window, guard())
{
}

ProjectSession& MainFrame::getSession() const
{
    return sessionParts->session;
}

const std::wstring& MainFrame::getProjectPath() const
{
    return getSession().getPath();
}

const std::wstring* MainFrame::getSavePathOverride() const
{
    return getSession().getSavePathOverride();
}

void MainFrame::setSavePathOverride(const std::wstring& path)
{
    getSession().setSavePathOverride(path);
}

void MainFrame::updateProjectTitle()
{
    const std::wstring& path = getProjectPath();
    SetTitle((path.empty() ? text(L"NEW_PROJECT") : wxString(path)) + " - " + applicationTitle);
}

bool MainFrame::saveProjectAs(bool askForPath)
{
    return getSession().saveAs(askForPath);
}

bool MainFrame::askSaveChanges()
{
    return getSession().askSaveChanges();
}

void MainFrame::autosaveProject(bool force)
{
    getSession().autosave(force);
}

void MainFrame::startNewProject()
{
    getSession().startNew();
}

bool MainFrame::loadProject(const wxString& path, std::shared_ptr<PreparedProjectFile> prepared)
{
    return getSession().load(path, std::move(prepared));
}

bool MainFrame::importRefi(const wxString& path)
{
    return getSession().importExchange(path);
}

bool MainFrame::recoverProject(const RecoveryInfo& info)
{
    return getSession().recover(info);
}

bool MainFrame::fusionProject()
{
    return getSession().fuse();
}

void MainFrame::showOpenDialog()
{
    getSession().showOpenChooser();
}

void MainFrame::openFiles(const std::vector<wxString>& paths)
{
    getSession().open(paths);
}

void MainFrame::onLastFileChosen(wxCommandEvent& event)
{
    const wxString path = event.GetString();
    // Whatever its extension: the list holds only what was loaded before.
    if (!path.empty() && checkFileReadable(this, path))
        loadProject(path);
}

void MainFrame::closeWindow(wxCloseEvent& event)
{
    if (!getSession().close(event.CanVeto())) {
        event.Veto();
        return;
    }
    PreferenceManager& preferences = PreferenceManager::preferences();
    preferences.setBool(WINDOW_MAXIMIZED, IsMaximized());
    if (!IsMaximized() && data.normalWidth > 0 && data.normalHeight > 0) {
        preferences.setInt(WINDOW_WIDTH, data.normalWidth);
        preferences.setInt(WINDOW_HEIGHT, data.normalHeight);
    }
    autosaveTimer.Stop();
    Destroy();
}

void installProjectHandlerHooks(AppContext& context)
{
    StartupSteps& hooks = context.startup();
    if (!hooks.startCrashGuard)
        hooks.startCrashGuard = [](const std::string& folder) { guard().setDirectory(folder); };
    if (!hooks.openFile)
        hooks.openFile = [](MainFrame& frame, const wxString& path, std::shared_ptr<PreparedProjectFile> prepared) {
            frame.loadProject(path, std::move(prepared));
        };
    if (!hooks.offerRecovery) {
        hooks.offerRecovery = [](MainFrame& frame, const std::vector<RunningInstance>& running) {
            RecoveryOffer offer;
            offer.ask = [&frame](const RecoveryInfo&) {
                return projectDialogs().ask(&frame, "LOAD_LAST_PROJECT", text("LOAD_LAST_PROJECT"),
                                            ProjectDialogs::Buttons::YesNo) == ID_MSG_YES;
            };
            offer.recover = [&frame](const RecoveryInfo& info) { return frame.recoverProject(info); };
            offerStaleRecords(guard(), running, offer);
        };
    }
    if (!hooks.stopCrashGuard)
        hooks.stopCrashGuard = [] { guard().removeLockFile(); };
    if (!context.failures().emergencyAutosave)
        context.failures().emergencyAutosave = [] {
            if (MainFrame* frame = runningMainFrame())
                frame->autosaveProject(true);
        };
}

void useTestAnswers(ShellContext& context, const wxString& path)
{
    context.projectDialogs = readScriptedAnswers(path);
}

void useTestAutosavePeriod(ShellContext& context, long milliseconds)
{
    context.autosaveIntervalOverride = static_cast<int>(std::clamp(milliseconds, 0L, long(INT_MAX)));
}
