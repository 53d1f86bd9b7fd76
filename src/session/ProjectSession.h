// The open project's life apart from any window: new, open, save, save as,
// autosave, recovery, fusion and close. It asks the user only through
// SessionPrompts and tells the window through SessionWindow, so every path,
// its failures included, runs in tests without a display. The crash guard's
// lock file follows each step: the last save, the project file and whether
// there are unsaved changes.
#pragma once

#include "session/SessionInterfaces.h"

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CrashGuard;
struct PreparedProjectFile;
struct RecoveryInfo;

// Writes the project to the path in the current format: a temporary file
// beside it, checked to load again, then renamed over the old file. False
// when it was not written completely; the old file is then as it was, and
// error (when given) says why. After a save that had to replace characters,
// notice (when given) says so.
bool writeProjectFile(const std::shared_ptr<Project>& project, const wxString& path, wxString* error = nullptr,
                      wxString* notice = nullptr);

class ProjectSession {
public:
    using Clock = std::function<std::time_t()>;

    // Both sides and the guard must outlive the session.
    ProjectSession(SessionPrompts& prompts, SessionWindow& window, CrashGuard& guard);
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    // The open project's file; empty for a project never saved.
    const std::wstring& getPath() const { return path; }
    // Where the next save goes without asking, instead of the file (an
    // imported exchange file proposes its own name); null when none.
    const std::wstring* getSavePathOverride() const { return savePathOverride ? &*savePathOverride : nullptr; }
    void setSavePathOverride(const std::wstring& target) { savePathOverride = target; }
    // The time autosave copies are named by; the system clock by default.
    void setClock(Clock clock) { now = std::move(clock); }

    // Saves the open project, asking for the file when askForPath (else to
    // the save path override or the project's file); false when cancelled or
    // failed, and then the old file, the path and the saved state stay.
    bool saveAs(bool askForPath);
    // True when the caller may replace the project: unchanged, saved or
    // discarded; false after Cancel or a save that did not happen.
    bool askSaveChanges();
    // Writes a copy into the autosave folder when there are unsaved changes
    // (always when forced) and records it in the lock file. A forced copy is
    // made while the program ends or has failed: its failure asks nothing.
    void autosave(bool force);
    // An empty project without a file in place of the open one, with an
    // empty undo history. Asks nothing.
    void startNew();
    // Replaces the open project with the file's; false when it was not
    // loaded (the open project is then a new empty one). `prepared`, when
    // given, is that file read already.
    bool load(const wxString& file, std::shared_ptr<PreparedProjectFile> prepared = nullptr);
    // Replaces the open project with an exchange code book or project, then
    // asks where to save it ("<name>_<ext>.qvl3" is proposed).
    bool importExchange(const wxString& file);
    // Loads the autosaved copy of the record and gives it back the project
    // file and the unsaved state it had; false when the copy did not load.
    bool recover(const RecoveryInfo& info);
    // Merges another project file into the open one as one undo step, after
    // a copy of the open one was autosaved; false when nothing was merged.
    bool fuse();
    // The open chooser, then open() with the chosen files.
    void showOpenChooser();
    // Chosen or dropped files: one project (loaded), one exchange file
    // (imported) or texts (imported into the open project); anything else is
    // refused with a message.
    void open(const std::vector<wxString>& files);
    // The window goes: asks about unsaved changes unless it cannot be
    // refused (mayRefuse false), then the project is closed. False when the
    // user cancelled; a close that cannot be refused keeps the changes as an
    // autosaved copy the next start offers.
    bool close(bool mayRefuse);

    // What tells a file's content apart without reading it: where it lies,
    // its size and when it was last written.
    struct DiskStamp {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modifiedNs = 0;
        bool operator==(const DiskStamp&) const = default;
    };
    static std::optional<DiskStamp> stampOf(const std::wstring& file);

private:
    // The save of saveAs; `proposed` is the name the chooser offers.
    bool save(bool askForPath, const wxString& proposed);
    // `target`: the file that could not be written.
    void reportSaveFailure(const wxString& reason, const std::wstring& target);
    // Remembers the project file as it is now, as this program left it.
    void rememberFile();
    // The project file was replaced or rewritten by someone else since.
    bool changedOnDisk() const;
    void reportLoadFailure(const wxString& file, const wxString& reason);
    void closeProject();

    SessionPrompts& prompts;
    SessionWindow& window;
    CrashGuard& guard;
    Clock now;
    std::wstring path;
    std::optional<std::wstring> savePathOverride;
    // The project file as it was opened or last saved here; none when that
    // is not known (a new or recovered project).
    std::optional<DiskStamp> fileStamp;
    // Set while an autosave runs, its failure message included: a timer
    // fires inside that message's loop too, and must not stack copies and
    // messages on top of it.
    bool autosaving = false;
};
