#include "session/ProjectSession.h"

#include "app/core/AutosaveCopies.h"
#include "app/core/CrashGuard.h"
#include "app/core/ExportLauncher.h"
#include "app/core/OpenSelection.h"
#include "base/Constants.h"
#include "base/FillFileName.h"
#include "base/PreferenceManager.h"
#include "commands/CommandStack.h"
#include "commands/FusionCommands.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "project/FileTypeInfo.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/RefiProjectLoader.h"
#include "project/RefiText.h"
#include "project/RefiUserMessages.h"
#include "utils/AtomicFile.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sys/stat.h>

#include <algorithm>

namespace {

wxString text(const wxString& key)
{
    return PreferenceManager::texts().getString(key);
}

std::string utf8(const std::wstring& path)
{
    return std::string(wxString(path).utf8_str());
}

bool isDirty()
{
    const auto project = ProjectRegistry::getCurrentProject();
    return project && project->isDirty();
}

void rememberFolderOf(const wxString& file)
{
    PreferenceManager::preferences().set(LAST_PATH, wxFileName(file).GetPath());
}

// What the exchange import asks and reports, through the session's prompts.
class ExchangeImportMessages : public RefiUserMessages {
public:
    explicit ExchangeImportMessages(SessionPrompts& prompts) : prompts(prompts) {}
    bool allowExternalFiles(const std::vector<std::wstring>& paths) override
    {
        return prompts.ask("REFI_EXTERNAL_FILE", externalFilesQuestion(paths), SessionPrompts::Buttons::YesNo) ==
               SessionPrompts::Answer::Yes;
    }
    // Kept until the caller is ready: an imported project is offered for
    // saving before its warnings are shown.
    void showMessage(const wxString& message) override { warnings = message; }
    void showWarnings()
    {
        if (!warnings.empty())
            prompts.ask("IMPORT_FINISHED_WITH_WARNINGS", warnings, SessionPrompts::Buttons::Ok);
        warnings.clear();
    }

private:
    SessionPrompts& prompts;
    wxString warnings;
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

wxString contentRepairsMessage(const QvProjectLoader::ContentRepairs& repairs)
{
    wxString message;
    if (repairs.codesMovedUp > 0 || repairs.codingsLeftOut > 0 || repairs.marksLeftOut > 0
        || repairs.membersLeftOut > 0) {
        message = text("LOAD_CONTENT_REPAIRED");
        for (const int count :
             {repairs.codesMovedUp, repairs.codingsLeftOut, repairs.marksLeftOut, repairs.membersLeftOut})
            message.Replace("%d", wxString::Format("%d", count), false);
    }
    if (repairs.codingsMerged > 0) {
        wxString merged = text("LOAD_CODINGS_MERGED");
        merged.Replace("%d", wxString::Format("%lld", repairs.codingsMerged), false);
        message += (message.empty() ? "" : "\n") + merged;
    }
    return message;
}

} // namespace

SessionPrompts::Answer defaultAnswer(SessionPrompts::Buttons buttons)
{
    switch (buttons) {
    case SessionPrompts::Buttons::Ok:
        return SessionPrompts::Answer::Ok;
    case SessionPrompts::Buttons::YesNo:
        return SessionPrompts::Answer::No;
    case SessionPrompts::Buttons::OkCancel:
    case SessionPrompts::Buttons::SaveDiscardCancel:
    case SessionPrompts::Buttons::ReplaceSaveAsCancel:
        break;
    }
    return SessionPrompts::Answer::Cancel;
}

bool writeProjectFile(const std::shared_ptr<Project>& project, const wxString& path, wxString* error,
                      wxString* notice)
{
    if (!project) {
        if (error)
            *error = "no project";
        return false;
    }
    // A save may follow a failed command (the emergency copy): a model the
    // writer cannot print is a failed save, never an exception.
    try {
        return saveProjectFile(project, path, error, notice);
    } catch (const std::exception& failure) {
        if (error)
            *error = wxString::FromUTF8(failure.what());
        return false;
    }
}

ProjectSession::ProjectSession(SessionPrompts& prompts, SessionWindow& window, CrashGuard& guard)
    : prompts(prompts), window(window), guard(guard), now([] { return std::time(nullptr); })
{
}

void ProjectSession::reportSaveFailure(const wxString& reason, const std::wstring& target)
{
    wxLogMessage("ERROR: saving failed: %s", reason);
    // Where the file system tells why, the message heads with that, not
    // with a guess at a full disk.
    const char* cause = nullptr;
    const std::string folder = wxFileName(target).GetPath().utf8_string();
    switch (writeFailureReason(folder.empty() ? "." : folder, {reason.utf8_string()})) {
    case ExportOutcome::Reason::DiskFull: cause = "EXPORT_REASON_DISK_FULL"; break;
    case ExportOutcome::Reason::NoPermission: cause = "EXPORT_REASON_NO_PERMISSION"; break;
    case ExportOutcome::Reason::ReadOnly: cause = "EXPORT_REASON_READ_ONLY"; break;
    case ExportOutcome::Reason::Unknown: break;
    }
    wxString message = text(cause ? "PROJECT_FILE_SAVE_FAILED_BECAUSE" : "PROJECT_FILE_SAVE_FAILED");
    if (cause)
        message.Replace("%s", text(cause), false);
    if (!reason.empty())
        message += "\n\n" + reason;
    prompts.ask("PROJECT_FILE_SAVE_FAILED", message, SessionPrompts::Buttons::Ok);
    window.showStatusText(text("PROJECT_SAVE_FAILED"));
}

void ProjectSession::reportLoadFailure(const wxString& file, const wxString& reason)
{
    wxLogMessage("ERROR: loading %s failed: %s", file, reason);
    prompts.ask("FILE_ERROR", fillFileName(text("FILE_ERROR"), wxFileName(file).GetFullName()),
                SessionPrompts::Buttons::Ok);
    window.showFailure(text("PROJECT_LOAD_FAILED"), 5000);
}

std::optional<ProjectSession::DiskStamp> ProjectSession::stampOf(const std::wstring& file)
{
    struct stat status {};
    if (file.empty() || ::stat(utf8(file).c_str(), &status) != 0)
        return std::nullopt;
    DiskStamp stamp;
    stamp.device = static_cast<unsigned long long>(status.st_dev);
    stamp.inode = static_cast<unsigned long long>(status.st_ino);
    stamp.size = static_cast<long long>(status.st_size);
    stamp.modifiedNs = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    return stamp;
}

void ProjectSession::rememberFile()
{
    fileStamp = stampOf(path);
}

bool ProjectSession::changedOnDisk() const
{
    // A file gone since is no one's work: the save puts it back.
    const std::optional<DiskStamp> now = stampOf(path);
    return fileStamp && now && *now != *fileStamp;
}

namespace {

// The name, without folder and extension, of the first "name (2)",
// "name (3)" ... that no file beside the given one has yet.
wxString freeNameBeside(const std::wstring& file)
{
    const wxFileName taken(file);
    for (int number = 2;; ++number) {
        const wxString name = wxString::Format("%s (%d)", taken.GetName(), number);
        wxFileName candidate(taken);
        candidate.SetName(name);
        if (!candidate.FileExists())
            return name;
    }
}

} // namespace

bool ProjectSession::saveAs(bool askForPath)
{
    const std::wstring target = savePathOverride ? *savePathOverride : path;
    // Another program (or another copy of this one) saved the file since:
    // replacing it without a word would lose that work.
    if (!askForPath && !target.empty() && target == path && changedOnDisk()) {
        const SessionPrompts::Answer answer =
            prompts.ask("PROJECT_FILE_CHANGED_ON_DISK",
                        fillFileName(text("PROJECT_FILE_CHANGED_ON_DISK"), wxFileName(path).GetFullName()),
                        SessionPrompts::Buttons::ReplaceSaveAsCancel);
        // Saved as another file: the chooser offers a name beside the
        // changed one, never the changed file itself.
        if (answer == SessionPrompts::Answer::No)
            return save(true, freeNameBeside(path));
        if (answer != SessionPrompts::Answer::Yes)
            return false;
    }
    return save(askForPath, target.empty() ? wxString() : wxFileName(target).GetName());
}

bool ProjectSession::save(bool askForPath, const wxString& proposed)
{
    std::wstring target = savePathOverride ? *savePathOverride : path;
    if (askForPath) {
        const FileTypeInfo& format = getFileTypeInfo(FILE_TYPE_QVL3_PROJECT);
        wxString chosen = prompts.chooseFile("PROJECT_SAVE_DLG_TITLE", proposed, format.getWildcard(), true);
        if (chosen.empty())
            return false;
        rememberFolderOf(chosen);
        window.showStatus(text("PROJECT_SAVE"), 5);
        if (!chosen.EndsWith(format.getExtension()))
            chosen += format.getExtension();
        target = chosen.ToStdWstring();
    }
    wxString reason;
    wxString replaced;
    if (!writeProjectFile(ProjectRegistry::getCurrentProject(), target, &reason, &replaced)) {
        // The old file, when there was one, is untouched; the path, the
        // saved state and the lock file stay as they were.
        reportSaveFailure(reason, target);
        return false;
    }
    // Characters the file cannot hold went in as U+FFFD: said, not hidden.
    if (!replaced.empty())
        prompts.ask("SAVE_CHARACTERS_REPLACED", replaced, SessionPrompts::Buttons::Ok);
    savePathOverride.reset();
    path = target;
    rememberFile();
    window.showStatus(text("PROJECT_SAVE_SUCCESS"), 5000);
    CommandStack::setModifiedCurrent(false);
    window.pathShown();
    window.announcePath(false);
    guard.setValues({{LOCK_LAST_SAVE, utf8(path)}, {LOCK_LAST_PROJECT, utf8(path)}, {LOCK_DIRTY_STATE, LOCK_CLEAN}});
    return true;
}

bool ProjectSession::askSaveChanges()
{
    if (!isDirty())
        return true;
    const SessionPrompts::Answer answer =
        prompts.ask("SAVE_DIRTY_PROJECT", text("SAVE_DIRTY_PROJECT"), SessionPrompts::Buttons::SaveDiscardCancel);
    if (answer == SessionPrompts::Answer::Cancel)
        return false;
    if (answer == SessionPrompts::Answer::Yes)
        return saveAs(path.empty());
    return true;
}

void ProjectSession::autosave(bool force)
{
    if (autosaving || (!isDirty() && !force))
        return;
    const struct Running {
        bool& flag;
        explicit Running(bool& flag) : flag(flag) { flag = true; }
        ~Running() { flag = false; }
    } running(autosaving);
    window.showStatus(text("AUTOSAVE_SAVE"), 5);
    const wxString folder = PreferenceManager::preferences().getString(AUTOSAVE_DIR);
    const std::time_t time = now();
    std::tm local{};
    localtime_r(&time, &local);
    const std::wstring copy = makeAutosaveCopyPath(folder.ToStdWstring(), path, local, guard.getProcessId());
    wxString reason;
    if (!writeProjectFile(ProjectRegistry::getCurrentProject(), copy, &reason)) {
        if (force)
            wxLogMessage("ERROR: autosave failed: %s", reason);
        else
            reportSaveFailure(reason, copy);
        return;
    }
    guard.setValues({{LOCK_LAST_SAVE, utf8(copy)}, {LOCK_DIRTY_STATE, isDirty() ? LOCK_DIRTY : LOCK_CLEAN}});
    window.showStatus(text("AUTOSAVE_SAVE_SUCCESS"), 5000);
    // Only now may older copies go: the new one is complete and recorded.
    pruneAutosaveCopies(folder.ToStdWstring(), path, guard.getProcessId(), AUTOSAVE_COPIES_KEPT,
                        guard.namedLastSaves());
}

void ProjectSession::closeProject()
{
    // Events still queued may point into the project that goes.
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->DeletePendingEvents();
    ProjectRegistry::removeProject(ProjectRegistry::getCurrentProject());
}

void ProjectSession::startNew()
{
    window.releaseViews();
    // Emptied in place: the project stays current with its id and root codes.
    closeProject();
    CommandStack::clearCurrent();
    CommandStack::setModifiedCurrent(false);
    path.clear();
    fileStamp.reset();
    savePathOverride.reset();
    guard.setValues({{LOCK_LAST_SAVE, ""}, {LOCK_LAST_PROJECT, ""}});
    window.pathShown();
}

bool ProjectSession::load(const wxString& file, std::shared_ptr<PreparedProjectFile> prepared)
{
    if (!askSaveChanges())
        return false;
    const std::unique_ptr<SessionWindow::Busy> busy = window.busy();
    window.showStatus(text("PROJECT_LOAD"), 5);
    // Taken before the reading: a change while it reads is a change since.
    const std::optional<DiskStamp> stamp = stampOf(file.ToStdWstring());
    // Read and checked before the open project goes: a file that does not
    // load (a truncated one, say) leaves it and the user's place in it.
    if (!prepared)
        prepared = QvProjectLoader::prepare(file);
    if (const wxString problem = QvProjectLoader::preparationError(*prepared); !problem.empty()) {
        reportLoadFailure(file, problem);
        return false;
    }
    startNew();
    QvProjectLoader loader(ProjectRegistry::getCurrentProject());
    loader.setProgress(window.loadProgress());
    const bool loaded = loader.load(std::move(prepared));
    if (loaded) {
        window.showStatus(text("PROJECT_LOAD_SUCCESS"), 5000);
        CommandStack::clearCurrent();
        path = file.ToStdWstring();
        fileStamp = stamp;
        window.pathShown();
        guard.setValues(
            {{LOCK_LAST_SAVE, utf8(path)}, {LOCK_LAST_PROJECT, utf8(path)}, {LOCK_DIRTY_STATE, LOCK_CLEAN}});
        CommandStack::setModifiedCurrent(false);
        // A save of this project killed before its rename left its
        // temporary file beside it.
        removeStaleTemporaries(utf8(wxFileName(file).GetPath().ToStdWstring()));
    } else {
        // The loader filled nothing: start again from a clean empty project.
        startNew();
        reportLoadFailure(file, loader.getErrorMessage());
    }
    window.projectReplaced();
    // Told before anything is saved: the next save keeps the passages and
    // the rest as they were repaired.
    if (loaded && loader.getPassageRepairs().any())
        prompts.ask("LOAD_PASSAGES_REPAIRED", passageRepairsMessage(loader.getPassageRepairs()),
                    SessionPrompts::Buttons::Ok);
    if (loaded && loader.getContentRepairs().any())
        prompts.ask("LOAD_CONTENT_REPAIRED", contentRepairsMessage(loader.getContentRepairs()),
                    SessionPrompts::Buttons::Ok);
    if (loaded && wxFileName(file).GetExt().Lower() == "qv") {
        prompts.ask("OLD_FORMAT_HINT", text("OLD_FORMAT_HINT"), SessionPrompts::Buttons::Ok);
        if (!saveAs(true)) {
            startNew();
            return false;
        }
    } else if (loaded) {
        window.announcePath(false);
    }
    return loaded;
}

bool ProjectSession::importExchange(const wxString& file)
{
    if (!askSaveChanges())
        return false;
    prompts.hint("REFI_IMPORT_HINT", text("REFI_IMPORT_HINT"), "HIDE_REFI_IMPORT_HINT");
    const std::unique_ptr<SessionWindow::Busy> busy = window.busy();
    startNew();
    window.showStatus(text("PROJECT_LOAD"), 5);
    ExchangeImportMessages messages(prompts);
    RefiProjectLoader loader(&messages);
    const bool loaded = loader.load(file);
    if (loaded) {
        window.showStatus(text("PROJECT_LOAD_SUCCESS"), 5000);
        // Only the name's own extension becomes part of the name: a folder
        // called "x.qdc" stays as it is.
        const wxFileName name(file);
        setSavePathOverride((name.GetPathWithSep() + name.GetName() + "_" + name.GetExt() + ".qvl3").ToStdWstring());
        const auto emptied = ProjectRegistry::getCurrentProject();
        ProjectRegistry::setCurrentProject(loader.getProject());
        ProjectRegistry::closeProject(emptied);
        CommandStack::clearCurrent();
        loader.getProject()->setEmpty(true);
        // Unsaved it counts as changed, so the next replacement asks first.
        CommandStack::setModifiedCurrent(!saveAs(true));
        messages.showWarnings();
    } else {
        if (loader.getProject())
            ProjectRegistry::closeProject(loader.getProject());
        reportLoadFailure(file, loader.getErrorMessage());
    }
    window.projectReplaced();
    return loaded;
}

bool ProjectSession::recover(const RecoveryInfo& info)
{
    wxLogMessage("RECOVER %s", wxString::FromUTF8(info.lastSave));
    if (!load(wxString::FromUTF8(info.lastSave))) {
        // Start again empty; the empty project must not take the recorded
        // path: its next save would write an empty project over the user's
        // file.
        startNew();
        window.pathShown();
        return false;
    }
    path = wxString::FromUTF8(info.lastProject).ToStdWstring();
    // How the file stood when the copy was made is not known.
    fileStamp.reset();
    guard.setValue(LOCK_LAST_PROJECT, info.lastProject);
    CommandStack::setModifiedCurrent(info.dirty);
    guard.setValue(LOCK_DIRTY_STATE, info.dirty ? LOCK_DIRTY : LOCK_CLEAN);
    if (!path.empty())
        window.announcePath(true);
    window.pathShown();
    return true;
}

bool ProjectSession::fuse()
{
    prompts.showFusionInfo();
    // The platform's patterns, so a file named in capitals is listed too.
    const wxString file = prompts.chooseFile("FUSION_PROJECT", wxString(), getOpenWildcard("WILDCARD_PROJECT"), false);
    if (file.empty())
        return false;
    rememberFolderOf(file);
    // Extensions in capitals are the same kinds (the open chooser sees them so too).
    const wxString extension = wxFileName(file).GetExt().Lower();
    ExchangeImportMessages messages(prompts);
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

    window.showStatus(text("PROJECT_LOAD"), 5);
    bool loaded = false;
    {
        // Input given while the other file loads is dropped as in a load;
        // the questions after it take input again.
        const std::unique_ptr<SessionWindow::Busy> loading = window.busy();
        loaded = loader->load(file);
    }
    messages.showWarnings();
    other = loader->getProject();
    if (!loaded) {
        reportLoadFailure(file, loader->getErrorMessage());
        return false;
    }
    window.showStatus(text("PROJECT_LOAD_SUCCESS"), 5000);
    const std::wstring name = loader->getProjectName();
    loader.reset();

    const auto open = ProjectRegistry::getCurrentProject();
    const std::unique_ptr<FusionQuestions> questions = prompts.fusionQuestions();
    std::unique_ptr<SessionWindow::Busy> busy;
    const bool fused = fuseProject(open, other, name, *questions, [this, &busy] {
        busy = window.busy();
        // A copy of the state before the merge, for the crash guard to name.
        autosave(true);
    });
    if (!fused)
        return false;
    window.projectMerged(open);
    guard.setValue(LOCK_DIRTY_STATE, LOCK_DIRTY);
    return true;
}

void ProjectSession::showOpenChooser()
{
    const wxString wildcard = getOpenWildcard("WILDCARD_PROJECTS_AND_TEXT_DOCUMENTS") + "|" +
                              getOpenWildcard("WILDCARD_QVL3_PROJECT") + "|" + getOpenWildcard("WILDCARD_QVL2_PROJECT") +
                              "|" + getOpenWildcard("WILDCARD_TEXT_DOCUMENTS") + "|" +
                              getOpenWildcard("WILDCARD_REFI_CODEBOOK") + "|" + getOpenWildcard("WILDCARD_REFI_PROJECT");
    const std::vector<wxString> chosen = prompts.chooseFilesToOpen("OPEN_PROJECT_OR_TEXT", wildcard);
    if (chosen.empty())
        return;
    rememberFolderOf(chosen.front());
    open(chosen);
}

void ProjectSession::open(const std::vector<wxString>& files)
{
    if (!isValidOpenSelection(files)) {
        prompts.ask("INVALID_FILE_SELECTION_1",
                    text("INVALID_FILE_SELECTION_1") + "\n" + text("INVALID_FILE_SELECTION_2") + "\n" +
                        text("INVALID_FILE_SELECTION_3"),
                    SessionPrompts::Buttons::Ok);
        return;
    }
    std::vector<wxString> texts;
    for (const wxString& file : files) {
        if (!prompts.confirmReadable(file))
            return;
        switch (openKindOf(file)) {
        case OpenKind::Project:
            load(file);
            return;
        case OpenKind::Exchange:
            importExchange(file);
            return;
        case OpenKind::Text:
            texts.push_back(file);
            break;
        case OpenKind::Unknown:
            return;
        }
    }
    window.importTexts(texts);
}

bool ProjectSession::close(bool mayRefuse)
{
    if (!askSaveChanges()) {
        if (mayRefuse)
            return false;
        // The window goes whatever the answer: keep the changes as a copy
        // the next start offers.
        autosave(true);
    }
    closeProject();
    return true;
}
