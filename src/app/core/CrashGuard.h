// The crash guard: every running instance keeps a small lock file of its own
// in the autosave folder, naming the file it wrote last for the open project,
// the project file the user works on and whether there were unsaved changes.
// A clean shutdown removes it, so a lock file whose process is gone marks an
// unclean end, and the next start offers to reopen the copy it names.
//
// The file is "<pid>.lock": one "KEY=value" line per key (UTF-8, LF), keys in
// ascending order, rewritten whole through a temporary file and a rename, so
// a crash while it is written leaves the old record, never an empty one.
// Beside the pid of its name it records the process's start time: a pid that
// is alive again with another start time was reused, and the record is an
// ended run's. Files without the time (of older versions) go by the pid alone.
#pragma once

#include "app/core/RunningInstances.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* LOCK_LAST_SAVE = "LAST_SAVE";
inline constexpr const char* LOCK_LAST_PROJECT = "LAST_PROJECT";
inline constexpr const char* LOCK_DIRTY_STATE = "DIRTY_STATE";
inline constexpr const char* LOCK_START_TIME = "START_TIME";
inline constexpr const char* LOCK_DIRTY = "DIRTY";
inline constexpr const char* LOCK_CLEAN = "CLEAN";

// What the lock file of an ended run tells.
struct RecoveryInfo {
    std::string lockFile;
    std::string lastSave;
    std::string lastProject;
    bool dirty = false;

    bool hasLastSave() const { return !lastSave.empty(); }
};

class CrashGuard {
public:
    using Values = std::map<std::string, std::string>;

    // The process-wide guard, for this process's id and start time.
    static CrashGuard& instance();
    // The same object as a shared pointer that never deletes it.
    static std::shared_ptr<CrashGuard> getInstance();

    // A start time of 0 is unknown: the lock file then records none.
    explicit CrashGuard(int processId, std::uint64_t startTime = 0);
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;

    const std::string& getDirectory() const { return directory; }
    int getProcessId() const { return processId; }
    std::uint64_t getStartTime() const { return startTime; }
    // The start-up stores the autosave folder here before any other use.
    void setDirectory(std::string folder) { directory = std::move(folder); }
    std::string getLockFilePath() const;

    // Sets one key of this process's lock file and rewrites it, with this
    // process's start time. A file of the same name left by an ended run
    // whose pid this process got (another start time) is not taken over:
    // the record starts afresh. A file that cannot be written is left as it
    // was, silently: the project operation that records its state goes on.
    void setValue(const std::string& key, std::string value);
    // Several keys in one rewrite: each rewrite waits for the disk.
    void setValues(std::initializer_list<std::pair<std::string, std::string>> changes);
    // Rewrites this process's lock file from the map; false when it could not.
    bool writeLockFile(const Values& values) const;
    // Removes this process's lock file; nothing when there is none.
    void removeLockFile() const;

    // Reads any lock file; missing or unreadable gives an empty map. A line
    // is split at its first "=", so values may hold "=" (paths on Linux do);
    // a line without one is skipped, a later key replaces an earlier one.
    static Values readLockFile(const std::string& path);
    static std::string readLockFileValue(const std::string& key, const std::string& path);

    // Whether a list of running instances can be trusted: it must hold this
    // process. A failed listing (empty, or without us) knows nothing, and
    // then no lock file counts as stale, so no running instance's record is
    // offered or deleted.
    bool isKnownInstanceList(const std::vector<RunningInstance>& running) const;
    // The lock files of ended runs, newest first (by modification time; equal
    // times keep the folder's listing order). Only names of the guard's own
    // pattern, "<pid>.lock" with a decimal pid, count: other ".lock" files of
    // the folder are not the program's. A file is stale when no running
    // instance has its pid, or when the one that has it started at another
    // time than the file records. Listing errors give what was found.
    std::vector<std::string> findStaleLockFiles(const std::vector<RunningInstance>& running) const;
    std::string findNewestStaleLockFile(const std::vector<RunningInstance>& running) const;
    bool hasStaleLockFile(const std::vector<RunningInstance>& running) const;
    static RecoveryInfo readRecoveryInfo(const std::string& lockFile);
    // The newest stale record; empty when none.
    RecoveryInfo readRecoveryInfo(const std::vector<RunningInstance>& running) const;
    // The autosave copies that any lock file of the folder names as its last
    // save: they must outlive the pruning of old copies.
    std::vector<std::string> namedLastSaves() const;

    // The process id a lock file name stands for; 0 when the name is not of
    // the guard's pattern.
    static int lockFileProcessId(const std::string& fileName);

private:
    // Whether the lock file's record is this process's: no start time
    // recorded, or the one this process has (an unknown one of ours matches).
    static bool startTimeMatches(const Values& values, std::uint64_t startTime);

    std::string directory;
    int processId;
    std::uint64_t startTime;
};

// One stale record as the start-up offers it: whether the user wants it back,
// and then whether reopening it worked.
struct RecoveryOffer {
    // Asks the user about the record; true is YES.
    std::function<bool(const RecoveryInfo&)> ask;
    // Reopens it; false when the copy could not be loaded.
    std::function<bool(const RecoveryInfo&)> recover;
};

// The start-up's offer: with a trusted instance list, every stale record is
// offered, newest first, until one is reopened; a record without a last save
// has nothing to offer. Each offered record's lock file is removed (also
// when the answer was NO); records not reached stay for the next start. An
// untrusted list offers and removes nothing. Errors of the file system are
// logged and end the offer; they never escape.
void offerStaleRecords(CrashGuard& guard, const std::vector<RunningInstance>& running, const RecoveryOffer& offer);

// The start-up's cleaning, before it writes anything: the temporary files
// that saves of ended processes of this host left in the autosave folder (of
// autosaves and lock files) and beside the recently opened files (of saves
// killed before their rename). A running copy's files stay. Each removal is
// logged; returns the removed paths.
std::vector<std::string> removeLeftoversOfEndedRuns(const std::string& autosaveFolder,
                                                    const std::vector<std::string>& recentFiles);
