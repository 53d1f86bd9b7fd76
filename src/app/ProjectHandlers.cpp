/*
 * Joins the main window to its project session and to the start-up and failure hooks. A menu
 * action or hook calls ProjectTool, which forwards to the session; the session in turn reaches the
 * user through the prompts and the window through MainFrameSessionWindow. The tool thus holds no
 * project state: path and save override are read from the session. The crash guard is one
 * process-wide object, while the window is looked up or passed in when a hook runs.
 */
#include "app/ProjectHandlers.h"
#include "gui/MediaPlayer.h"
#include "app/MainFrameCommands.h"

#include "app/core/CrashGuard.h"
#include "app/core/OpenSelection.h"
#include "app/MainFrame.h"
#include "app/ShellContext.h"
#include "app/TextTool.h"
#include "app/core/AppContext.h"
#include "base/Constants.h"
#include "base/LastFilesList.h"
#include "base/PreferenceManager.h"
#include "data/ProjectRegistry.h"
#include "controllers/StatusController.h"
#include "gui/DrawingUtils.h"
#include "gui/MessageDlg.h"
#include "gui/ModalScope.h"
#include "gui/StretchedWork.h"
#include "utils/StringConversion.h"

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

// Null before there is an application, or when its top window is not a MainFrame, so callers have
// to test.
MainFrame* runningMainFrame()
{
    return wxTheApp ? dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

// A load, an import or a fusion holds the main thread: input given
// meanwhile is dropped rather than run on the project it leaves behind. The
// hourglass is held through the cursor manager, so the views rebuilt on the
// way neither take it over nor end it early; it goes once input is taken
// again.
class BusyCursor : public SessionWindow::Busy {
    // The order of the two members matters. They are destroyed in reverse, so input is released
    // first and the hourglass goes last.
    BusyCursorHold cursor{this};
    ModalScope input{nullptr, ModalScope::Input::Dropped};
};

} // namespace

MainFrameSessionWindow::MainFrameSessionWindow(MainFrame& frame, StatusController& status)
    : frame(frame)
    , status(status)
    , progress(frame)
{
}

void MainFrameSessionWindow::showStatus(const wxString& text, int durationMs)
{
    status.setStatus(text.ToStdWstring(), durationMs, -1, wxNullColour);
}

void MainFrameSessionWindow::showStatusText(const wxString& text)
{
    status.setStatusText(text.ToStdWstring());
}

// Differs from showStatus in the colour alone, which marks the message as an error.
void MainFrameSessionWindow::showFailure(const wxString& text, int durationMs)
{
    status.setStatus(text.ToStdWstring(), durationMs, -1, StatusController::errorColour());
}

// The busy state lasts as long as the returned object, so the caller has to keep it for the whole
// operation.
std::unique_ptr<SessionWindow::Busy> MainFrameSessionWindow::busy()
{
    return std::make_unique<BusyCursor>();
}

// Lets go of the recording and of what the views show. The player is unloaded before the views are
// reset, and it may be missing.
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

// A fusion adds to the project already shown, so the depth of the code tree is brought up to date
// without the rebuild a replaced project gets.
void MainFrameSessionWindow::projectMerged(const std::shared_ptr<Project>& project)
{
    MainFrame::updateCodeTreeDepth(project);
}

void MainFrameSessionWindow::pathShown()
{
    frame.getProjectTool().updateProjectTitle();
}

void MainFrameSessionWindow::announcePath(bool recovered)
{
    // The base class is named to pick its notify among those the window may inherit.
    frame.MainFrameActionObserveable::notify(recovered ? MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER
                                                       : MainFrameAction::PROJECT_PATH_CHANGED);
}

void MainFrameSessionWindow::importTexts(const std::vector<wxString>& paths)
{
    // The importer takes wx's own array type, so the paths are copied over in their order.
    wxArrayString files;
    for (const wxString& path : paths)
        files.Add(path);
    frame.getTextTool().importFiles(files);
}

// The session is built on prompts and window, so the class must declare both before it: members
// are initialised in the order of declaration, not of this list.
MainFrameSession::MainFrameSession(const ToolContext& context)
    : prompts(&context.frame), window(context.frame, context.status), session(prompts, window, context.guard)
{
}

ProjectTool::ProjectTool(const ToolContext& context, const wxString& applicationTitle)
    : frame(context.frame), applicationTitle(applicationTitle), parts(std::make_unique<MainFrameSession>(context))
{
}

// The rows are built once and shared; each gets its tool as an argument and captures nothing, so
// they stay valid for a different window.
const std::vector<ToolAction<ProjectTool>>& ProjectTool::actions()
{
    namespace ids = command_ids;
    static const std::vector<ToolAction<ProjectTool>> rows = {
        // Save asks for a path only for a project that has none yet.
        {ids::save, [](ProjectTool& tool) { tool.saveProjectAs(tool.getProjectPath().empty()); }},
        {ids::saveAs, [](ProjectTool& tool) { tool.saveProjectAs(true); }},
        {ids::openProject, [](ProjectTool& tool) { tool.showOpenDialog(); }},
        {ids::newProject,
         [](ProjectTool& tool) {
             // A refusal ends the action here, before anything of the current project has been
             // touched.
             if (!tool.askSaveChanges())
                 return;
             tool.startNewProject();
             // Told only after the new project is started, so that listeners receive it and not
             // the one before.
             ProjectRegistry::notifyProjectLoaded(ProjectRegistry::getCurrentProject());
         }},
        {ids::fusionProject, [](ProjectTool& tool) { tool.fusionProject(); }},
    };
    return rows;
}

const std::wstring& ProjectTool::getProjectPath() const
{
    return getSession().getPath();
}

const std::wstring* ProjectTool::getSavePathOverride() const
{
    return getSession().getSavePathOverride();
}

void ProjectTool::setSavePathOverride(const std::wstring& path)
{
    getSession().setSavePathOverride(path);
}

// A project without a path shows the text of NEW_PROJECT in its place, followed by " - " and the
// application's title.
void ProjectTool::updateProjectTitle()
{
    const std::wstring& path = getProjectPath();
    frame.SetTitle((path.empty() ? text(L"NEW_PROJECT") : wxString(path)) + " - " + applicationTitle);
}

bool ProjectTool::saveProjectAs(bool askForPath)
{
    return getSession().saveAs(askForPath);
}

bool ProjectTool::askSaveChanges()
{
    return getSession().askSaveChanges();
}

void ProjectTool::autosaveProject(bool force)
{
    getSession().autosave(force);
}

void ProjectTool::startNewProject()
{
    getSession().startNew();
}

// The prepared file is moved on, so the tool keeps no share in it after the call.
bool ProjectTool::loadProject(const wxString& path, std::shared_ptr<PreparedProjectFile> prepared)
{
    return getSession().load(path, std::move(prepared));
}

bool ProjectTool::importRefi(const wxString& path)
{
    return getSession().importExchange(path);
}

bool ProjectTool::recoverProject(const RecoveryInfo& info)
{
    return getSession().recover(info);
}

bool ProjectTool::fusionProject()
{
    return getSession().fuse();
}

void ProjectTool::showOpenDialog()
{
    getSession().showOpenChooser();
}

void ProjectTool::openFiles(const std::vector<wxString>& paths)
{
    getSession().open(paths);
}

// The path must be non-empty and pass the readability check before the load starts; otherwise the
// current project stays as it is.
void ProjectTool::onLastFileChosen(wxCommandEvent& event)
{
    const wxString path = event.GetString();
    // Whatever its extension: the list holds only what was loaded before.
    if (!path.empty() && checkFileReadable(&frame, path))
        loadProject(path);
}

bool ProjectTool::closeProject(bool mayRefuse)
{
    return getSession().close(mayRefuse);
}

// Each hook is filled only while it is empty, so one set beforehand keeps its place and a second
// call changes nothing. The hooks capture nothing, so they may outlive this call.
void installProjectHandlerHooks(AppContext& context)
{
    StartupSteps& hooks = context.startup();
    if (!hooks.startCrashGuard)
        hooks.startCrashGuard = [](const std::string& folder) {
            // The guard gets its folder before the leftovers are cleared. The recent projects go
            // along as UTF-8 paths, because the clean-up is given the folder and these files.
            guard().setDirectory(folder);
            LastFilesList recent(LAST_PROJECT_0);
            recent.load(PreferenceManager::preferences());
            std::vector<std::string> files;
            for (const wxString& path : recent.getPaths())
                files.push_back(utf8FromWx(path));
            removeLeftoversOfEndedRuns(folder, files);
        };
    if (!hooks.openFile)
        hooks.openFile = [](MainFrame& frame, const wxString& path, std::shared_ptr<PreparedProjectFile> prepared) {
            // An exchange package or a text opens as the open dialog opens it;
            // read as a project file it would be told corrupted.
            if (!readsAsProjectFile(path))
                frame.getProjectTool().openFiles({path});
            else
                frame.getProjectTool().loadProject(path, std::move(prepared));
        };
    if (!hooks.offerRecovery) {
        hooks.offerRecovery = [](MainFrame& frame, const std::vector<RunningInstance>& running) {
            RecoveryOffer offer;
            // Closing the question counts as NO, so a record is recovered only after an explicit
            // YES. Both callbacks hold the window by reference, and the offer lives no longer than
            // this hook.
            offer.ask = [&frame](const RecoveryInfo&) {
                return projectDialogs().ask(&frame, "LOAD_LAST_PROJECT", text("LOAD_LAST_PROJECT"),
                                            ProjectDialogs::Buttons::YesNo) == ID_MSG_YES;
            };
            offer.recover = [&frame](const RecoveryInfo& info) { return frame.getProjectTool().recoverProject(info); };
            offerStaleRecords(guard(), running, offer);
        };
    }
    if (!hooks.stopCrashGuard)
        hooks.stopCrashGuard = [] { guard().removeLockFile(); };
    if (!context.failures().emergencyAutosave)
        context.failures().emergencyAutosave = [] {
            // The window is looked up at the moment of failure, since it may not exist yet or be
            // gone by then; in that case nothing is saved.
            if (MainFrame* frame = runningMainFrame())
                frame->getProjectTool().autosaveProject(true);
        };
}

void useTestAnswers(ShellContext& context, const wxString& path)
{
    // From here on projectDialogs() finds these answers in the context and no longer reaches the
    // dialogs on screen.
    context.projectDialogs = readScriptedAnswers(path);
}

void useTestAutosavePeriod(ShellContext& context, long milliseconds)
{
    // The setting is an int, so the value is limited before the cast: -5 becomes 0, and where long
    // has 64 bits 3000000000 becomes INT_MAX instead of a wrapped number.
    context.autosaveIntervalOverride = static_cast<int>(std::clamp(milliseconds, 0L, long(INT_MAX)));
}
