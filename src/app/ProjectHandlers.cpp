#include "app/ProjectHandlers.h"
#include "gui/MediaPlayer.h"
#include "app/MainFrameCommands.h"
#include "app/RefiExport.h"

#include "app/core/AutosaveCopies.h"
#include "base/Constants.h"
#include "app/core/CrashGuard.h"
#include "app/MainFrame.h"
#include "base/PreferenceManager.h"
#include "app/ProjectDialogs.h"
#include "app/StartupHooks.h"
#include "commands/CommandStack.h"
#include "commands/FusionCommands.h"
#include "controllers/StatusController.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "app/core/OpenSelection.h"
#include "gui/DrawingUtils.h"
#include "gui/MessageDlg.h"
#include "import/TextImporter.h"
#include "project/FileTypeInfo.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/RefiProjectLoader.h"
#include "project/RefiText.h"
#include "project/RefiUserMessages.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <ctime>

namespace {

wxString text(const wxString& key)
{
    return PreferenceManager::texts().getString(key);
}

void showStatus(const wxString& key, int durationMs)
{
    StatusController::getInstance().setStatus(text(key).ToStdWstring(), durationMs, -1, wxNullColour);
}

void showError(const wxString& key)
{
    StatusController::getInstance().setStatusText(text(key).ToStdWstring());
}

std::string utf8(const std::wstring& path)
{
    return std::string(wxString(path).utf8_str());
}

std::wstring fromUtf8(const std::string& path)
{
    return wxString::FromUTF8(path).ToStdWstring();
}

bool isDirty()
{
    const auto project = ProjectRegistry::getCurrentProject();
    return project && project->isDirty();
}

CrashGuard& guard()
{
    return CrashGuard::instance();
}

MainFrame* runningMainFrame()
{
    return wxTheApp ? dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

// What the exchange import asks and reports, through the project dialogs.
class ExchangeImportMessages : public RefiUserMessages {
public:
    explicit ExchangeImportMessages(wxWindow* parent) : parent(parent) {}
    bool allowExternalFiles(const std::vector<std::wstring>& paths) override
    {
        return projectDialogs().ask(parent, "REFI_EXTERNAL_FILE", externalFilesQuestion(paths),
                                    ProjectDialogs::Buttons::YesNo) == ID_MSG_YES;
    }
    void showMessage(const wxString& message) override
    {
        projectDialogs().ask(nullptr, "IMPORT_FINISHED_WITH_WARNINGS", message, ProjectDialogs::Buttons::Ok);
    }

private:
    wxWindow* parent;
};

// What a load cut back or left out, in one message: the counts and the first
// few texts they were in.
wxString passageRepairsMessage(const QvProjectLoader::PassageRepairs& repairs)
{
    constexpr std::size_t named = 3;
    std::wstring owners;
    for (std::size_t i = 0; i < repairs.owners.size() && i < named; ++i)
        owners += (i == 0 ? L"" : L", ") + (L"\u201C" + repairs.owners[i] + L"\u201D");
    if (repairs.owners.size() > named)
        owners += L", \u2026 (+" + std::to_wstring(repairs.owners.size() - named) + L")";
    wxString message = text("LOAD_PASSAGES_REPAIRED");
    message.Replace("%d", wxString::Format("%d", repairs.cutBack), false);
    message.Replace("%d", wxString::Format("%d", repairs.leftOut), false);
    message.Replace("%s", wxString(owners), false);
    return message;
}

} // namespace

bool writeProjectFile(const std::shared_ptr<Project>& project, const wxString& path, wxString* error)
{
    if (!project) {
        if (error)
            *error = "no project";
        return false;
    }
    // A save may follow a failed command (the emergency copy): a model the
    // writer cannot print is a failed save, never an exception.
    try {
        return saveProjectFile(project, path, error);
    } catch (const std::exception& failure) {
        if (error)
            *error = wxString::FromUTF8(failure.what());
        return false;
    }
}

int MainFrame::autosaveIntervalOverride = 0;

void MainFrame::setAutosaveIntervalOverride(int milliseconds)
{
    autosaveIntervalOverride = std::max(0, milliseconds);
}

void MainFrame::updateProjectTitle()
{
    SetTitle((projectPath.empty() ? text(L"NEW_PROJECT") : wxString(projectPath)) + " - " + applicationTitle);
}

void MainFrame::setSavePathOverride(const std::wstring& path)
{
    savePathOverride = std::make_unique<std::wstring>(path);
}

void MainFrame::reportSaveFailure(const wxString& reason)
{
    wxLogMessage("ERROR: saving failed: %s", reason);
    wxString message = text("PROJECT_FILE_SAVE_FAILED");
    if (!reason.empty())
        message += "\n\n" + reason;
    projectDialogs().ask(this, "PROJECT_FILE_SAVE_FAILED", message, ProjectDialogs::Buttons::Ok);
    showError("PROJECT_SAVE_FAILED");
}

void MainFrame::reportLoadFailure(const wxString& path, const wxString& reason)
{
    wxLogMessage("ERROR: loading %s failed: %s", path, reason);
    projectDialogs().ask(nullptr, "FILE_ERROR", fillFileName(text("FILE_ERROR"), wxFileName(path).GetFullName()),
                         ProjectDialogs::Buttons::Ok);
    StatusController::getInstance().setStatus(text("PROJECT_LOAD_FAILED").ToStdWstring(), 5000, -1,
                                              StatusController::errorColour());
}

bool MainFrame::saveProjectAs(bool askForPath)
{
    std::wstring path = savePathOverride ? *savePathOverride : projectPath;
    if (askForPath) {
        const wxString proposed = path.empty() ? wxString() : wxFileName(path).GetName();
        const FileTypeInfo& format = getFileTypeInfo(FILE_TYPE_QVL3_PROJECT);
        wxString chosen = projectDialogs().chooseFile(this, "PROJECT_SAVE_DLG_TITLE", proposed,
                                                      format.getWildcard(), true);
        if (chosen.empty())
            return false;
        PreferenceManager::preferences().set(LAST_PATH, wxFileName(chosen).GetPath());
        showStatus("PROJECT_SAVE", 5);
        if (!chosen.EndsWith(format.getExtension()))
            chosen += format.getExtension();
        path = chosen.ToStdWstring();
    }
    wxString reason;
    if (!writeProjectFile(ProjectRegistry::getCurrentProject(), path, &reason)) {
        // The old file, when there was one, is untouched; the path, the
        // saved state and the lock file stay as they were.
        reportSaveFailure(reason);
        return false;
    }
    savePathOverride.reset();
    projectPath = path;
    showStatus("PROJECT_SAVE_SUCCESS", 5000);
    CommandStack::setModifiedCurrent(false);
    updateProjectTitle();
    MainFrameActionObserveable::notify(MainFrameAction::PROJECT_PATH_CHANGED);
    guard().setValues({{LOCK_LAST_SAVE, utf8(path)}, {LOCK_LAST_PROJECT, utf8(path)}, {LOCK_DIRTY_STATE, LOCK_CLEAN}});
    return true;
}

bool MainFrame::askSaveChanges()
{
    if (!isDirty())
        return true;
    const int answer = projectDialogs().ask(this, "SAVE_DIRTY_PROJECT", text("SAVE_DIRTY_PROJECT"),
                                            ProjectDialogs::Buttons::SaveDiscardCancel);
    if (answer == ID_MSG_CANCEL)
        return false;
    if (answer == ID_MSG_YES)
        return saveProjectAs(projectPath.empty());
    return true;
}

void MainFrame::autosaveProject(bool force)
{
    if (autosaving || (!isDirty() && !force))
        return;
    const struct Running {
        bool& flag;
        explicit Running(bool& flag) : flag(flag) { flag = true; }
        ~Running() { flag = false; }
    } running(autosaving);
    showStatus("AUTOSAVE_SAVE", 5);
    const wxString folder = PreferenceManager::preferences().getString(AUTOSAVE_DIR);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::wstring path = makeAutosaveCopyPath(folder.ToStdWstring(), projectPath, local, guard().getProcessId());
    wxString reason;
    if (!writeProjectFile(ProjectRegistry::getCurrentProject(), path, &reason)) {
        // An emergency copy is made while the program ends or has failed:
        // no dialog may hold it up then.
        if (force)
            wxLogMessage("ERROR: autosave failed: %s", reason);
        else
            reportSaveFailure(reason);
        return;
    }
    guard().setValues({{LOCK_LAST_SAVE, utf8(path)}, {LOCK_DIRTY_STATE, isDirty() ? LOCK_DIRTY : LOCK_CLEAN}});
    showStatus("AUTOSAVE_SAVE_SUCCESS", 5000);
    // Only now may older copies go: the new one is complete and recorded.
    pruneAutosaveCopies(folder.ToStdWstring(), projectPath, guard().getProcessId(), AUTOSAVE_COPIES_KEPT,
                        guard().namedLastSaves());
}

void MainFrame::startNewProject()
{
    if (player)
        player->unload();
    showText(nullptr);
    // Emptied in place: the project stays current with its id and root codes.
    closeCurrentProject();
    CommandStack::clearCurrent();
    CommandStack::setModifiedCurrent(false);
    projectPath.clear();
    savePathOverride.reset();
    guard().setValues({{LOCK_LAST_SAVE, ""}, {LOCK_LAST_PROJECT, ""}});
    updateProjectTitle();
}

bool MainFrame::loadProject(const wxString& path, std::shared_ptr<PreparedProjectFile> prepared)
{
    if (!askSaveChanges())
        return false;
    wxBusyCursor busy;
    startNewProject();
    showStatus("PROJECT_LOAD", 5);
    QvProjectLoader loader(ProjectRegistry::getCurrentProject());
    const bool loaded = prepared ? loader.load(std::move(prepared)) : loader.load(path);
    if (loaded) {
        showStatus("PROJECT_LOAD_SUCCESS", 5000);
        CommandStack::clearCurrent();
        projectPath = path.ToStdWstring();
        updateProjectTitle();
        guard().setValues({{LOCK_LAST_SAVE, utf8(projectPath)},
                           {LOCK_LAST_PROJECT, utf8(projectPath)},
                           {LOCK_DIRTY_STATE, LOCK_CLEAN}});
        CommandStack::setModifiedCurrent(false);
    } else {
        // The loader filled nothing: start again from a clean empty project.
        startNewProject();
        reportLoadFailure(path, loader.getErrorMessage());
    }
    rebuildAfterLoad();
    // Told before anything is saved: the next save keeps the passages as
    // they were repaired.
    if (loaded && loader.getPassageRepairs().any())
        projectDialogs().ask(this, "LOAD_PASSAGES_REPAIRED", passageRepairsMessage(loader.getPassageRepairs()),
                             ProjectDialogs::Buttons::Ok);
    if (loaded && wxFileName(path).GetExt().Lower() == "qv") {
        projectDialogs().ask(this, "OLD_FORMAT_HINT", text("OLD_FORMAT_HINT"), ProjectDialogs::Buttons::Ok);
        if (!saveProjectAs(true)) {
            startNewProject();
            return false;
        }
    } else if (loaded) {
        MainFrameActionObserveable::notify(MainFrameAction::PROJECT_PATH_CHANGED);
    }
    return loaded;
}

bool MainFrame::importRefi(const wxString& path)
{
    if (!askSaveChanges())
        return false;
    projectDialogs().hint(this, "REFI_IMPORT_HINT", text("REFI_IMPORT_HINT"), "HIDE_REFI_IMPORT_HINT");
    wxBusyCursor busy;
    startNewProject();
    showStatus("PROJECT_LOAD", 5);
    ExchangeImportMessages messages(this);
    RefiProjectLoader loader(&messages);
    const bool loaded = loader.load(path);
    if (loaded) {
        showStatus("PROJECT_LOAD_SUCCESS", 5000);
        // Only the name's own extension becomes part of the name: a folder
        // called "x.qdc" stays as it is.
        const wxFileName file(path);
        setSavePathOverride((file.GetPathWithSep() + file.GetName() + "_" + file.GetExt() + ".qvl3").ToStdWstring());
        const auto emptied = ProjectRegistry::getCurrentProject();
        ProjectRegistry::setCurrentProject(loader.getProject());
        ProjectRegistry::closeProject(emptied);
        CommandStack::clearCurrent();
        loader.getProject()->setEmpty(true);
        // Unsaved it counts as changed, so the next replacement asks first.
        CommandStack::setModifiedCurrent(!saveProjectAs(true));
    } else {
        if (loader.getProject())
            ProjectRegistry::closeProject(loader.getProject());
        reportLoadFailure(path, loader.getErrorMessage());
    }
    rebuildAfterLoad();
    return loaded;
}

bool MainFrame::recoverProject(const RecoveryInfo& info)
{
    wxLogMessage("RECOVER %s", wxString::FromUTF8(info.lastSave));
    if (!loadProject(wxString::FromUTF8(info.lastSave))) {
        // The empty project must not take the recorded path: its next save
        // would write an empty project over the user's file.
        projectPath.clear();
        updateProjectTitle();
        return false;
    }
    projectPath = fromUtf8(info.lastProject);
    guard().setValue(LOCK_LAST_PROJECT, info.lastProject);
    CommandStack::setModifiedCurrent(info.dirty);
    guard().setValue(LOCK_DIRTY_STATE, info.dirty ? LOCK_DIRTY : LOCK_CLEAN);
    if (!projectPath.empty())
        MainFrameActionObserveable::notify(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER);
    updateProjectTitle();
    return true;
}

bool MainFrame::fusionProject()
{
    projectDialogs().showFusionInfo(this);
    const wxString path =
        projectDialogs().chooseFile(this, "FUSION_PROJECT", wxString(), text("WILDCARD_PROJECT"), false);
    if (path.empty())
        return false;
    PreferenceManager::preferences().set(LAST_PATH, wxFileName(path).GetPath());
    // Extensions in capitals are the same kinds (the open dialog sees them so too).
    const wxString extension = wxFileName(path).GetExt().Lower();
    ExchangeImportMessages messages(this);
    std::unique_ptr<ProjectLoader> loader;
    if (extension == "qv" || extension == "qvl3")
        loader = std::make_unique<QvProjectLoader>();
    else if (extension == "qdc" || extension == "qdpx")
        loader = std::make_unique<RefiProjectLoader>(&messages);
    else
        return false;

    // The other project lives in the registries from its loading on; it goes
    // on every way out, merged or not.
    std::shared_ptr<Project> other = loader->getProject();
    const struct Closing {
        std::shared_ptr<Project>& project;
        ~Closing()
        {
            if (project)
                ProjectRegistry::closeProject(project);
        }
    } closing{other};

    showStatus("PROJECT_LOAD", 5);
    const bool loaded = loader->load(path);
    other = loader->getProject();
    if (!loaded) {
        reportLoadFailure(path, loader->getErrorMessage());
        return false;
    }
    showStatus("PROJECT_LOAD_SUCCESS", 5000);
    const std::wstring name = loader->getProjectName();
    loader.reset();

    const auto open = ProjectRegistry::getCurrentProject();
    const std::unique_ptr<FusionQuestions> questions = projectDialogs().fusionQuestions(this);
    std::unique_ptr<wxBusyCursor> busy;
    const bool fused = fuseProject(open, other, name, *questions, [this, &busy] {
        busy = std::make_unique<wxBusyCursor>();
        // A copy of the state before the merge, for the crash guard to name.
        autosaveProject(true);
    });
    if (!fused)
        return false;
    // The limit follows the merged tree, which may be deeper than either.
    updateCodeTreeDepth(open);
    guard().setValue(LOCK_DIRTY_STATE, LOCK_DIRTY);
    return true;
}

void MainFrame::showOpenDialog()
{
    const wxString wildcard = getOpenWildcard("WILDCARD_PROJECTS_AND_TEXT_DOCUMENTS") + "|" +
                              getOpenWildcard("WILDCARD_QVL3_PROJECT") + "|" + getOpenWildcard("WILDCARD_QVL2_PROJECT") +
                              "|" + getOpenWildcard("WILDCARD_TEXT_DOCUMENTS") + "|" +
                              getOpenWildcard("WILDCARD_REFI_CODEBOOK") + "|" + getOpenWildcard("WILDCARD_REFI_PROJECT");
    const std::vector<wxString> chosen = projectDialogs().chooseFilesToOpen(this, "OPEN_PROJECT_OR_TEXT", wildcard);
    if (chosen.empty())
        return;
    PreferenceManager::preferences().set(LAST_PATH, wxFileName(chosen.front()).GetPath());
    openFiles(chosen);
}

void MainFrame::openFiles(const std::vector<wxString>& paths)
{
    if (!isValidOpenSelection(paths)) {
        projectDialogs().ask(this, "INVALID_FILE_SELECTION_1",
                             text("INVALID_FILE_SELECTION_1") + "\n" + text("INVALID_FILE_SELECTION_2") + "\n" +
                                 text("INVALID_FILE_SELECTION_3"),
                             ProjectDialogs::Buttons::Ok);
        return;
    }
    wxArrayString texts;
    for (const wxString& path : paths) {
        if (!checkFileReadable(this, path))
            return;
        switch (openKindOf(path)) {
        case OpenKind::Project:
            loadProject(path);
            return;
        case OpenKind::Exchange:
            importRefi(path);
            return;
        case OpenKind::Text:
            texts.Add(path);
            break;
        case OpenKind::Unknown:
            return;
        }
    }
    importFiles(texts);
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
    if (!askSaveChanges()) {
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
        // The window goes whatever the answer: keep the changes as a copy
        // the next start offers.
        autosaveProject(true);
    }
    PreferenceManager& preferences = PreferenceManager::preferences();
    preferences.setBool(WINDOW_MAXIMIZED, IsMaximized());
    if (!IsMaximized() && data.normalWidth > 0 && data.normalHeight > 0) {
        preferences.setInt(WINDOW_WIDTH, data.normalWidth);
        preferences.setInt(WINDOW_HEIGHT, data.normalHeight);
    }
    autosaveTimer.Stop();
    closeCurrentProject();
    Destroy();
}

void installProjectHandlerHooks()
{
    StartupHooks& hooks = startupHooks();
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
    setEmergencyAutosave([] {
        if (MainFrame* frame = runningMainFrame())
            frame->autosaveProject(true);
    });
}

void useTestAnswers(const wxString& path)
{
    setProjectDialogs(readScriptedAnswers(path));
}

void useTestAutosavePeriod(long milliseconds)
{
    MainFrame::setAutosaveIntervalOverride(static_cast<int>(milliseconds));
}

void installMainFrameOperations(MainFrame& frame)
{
    MainFrameOperations& commands = frame.getOperations();
    if (!commands.exportRefi)
        commands.exportRefi = [](MainFrame& frame) { exportRefi(&frame, frame.getProjectPath()); };
    if (!commands.askSaveChanges)
        commands.askSaveChanges = [](MainFrame& frame) { return frame.askSaveChanges(); };
    if (!commands.startNewProject)
        commands.startNewProject = [](MainFrame& frame) { frame.startNewProject(); };
    if (!commands.showOpenDialog)
        commands.showOpenDialog = [](MainFrame& frame) { frame.showOpenDialog(); };
    if (!commands.saveProjectAs)
        commands.saveProjectAs = [](MainFrame& frame, bool askForPath) { frame.saveProjectAs(askForPath); };
    if (!commands.addNewText)
        commands.addNewText = [](MainFrame& frame) { frame.addNewText(); };
    if (!commands.exportAllTexts)
        commands.exportAllTexts = [](MainFrame& frame) { frame.exportAllTexts(); };
    // The text view is the only view so far.
    if (!commands.exportCurrentView)
        commands.exportCurrentView = [](MainFrame& frame) { frame.exportTextView(); };
    if (!commands.exportExcel)
        commands.exportExcel = [](MainFrame& frame, int exportType) { frame.exportExcel(exportType); };
    if (!commands.fusionProject)
        commands.fusionProject = [](MainFrame& frame) { frame.fusionProject(); };
    if (!commands.exportXhtml)
        commands.exportXhtml = [](MainFrame& frame) { frame.exportXhtml(); };
}
