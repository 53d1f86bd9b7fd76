/*
 * Writes, reads and judges the per-process lock files and turns those of ended runs into recovery
 * offers. The guard keeps just the folder, pid and start time in memory; the record itself lives
 * on disk, so setValues reads it, merges the changes and hands the result to writeLockFile.
 * Detection starts in findStaleLockFiles, which weighs the pid in a file's name and the recorded
 * start time against the running instances, and offerStaleRecords walks its result. Until
 * setDirectory has stored a folder, the members neither write nor find a lock file.
 */
#include "app/core/CrashGuard.h"

#include "utils/AtomicFile.h"

#include <wx/log.h>
#include <wx/string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LOCK_EXTENSION = ".lock";
// A lock file is a few paths long; anything larger is not one of ours.
constexpr std::size_t MAX_LOCK_FILE_BYTES = 64 * 1024;

// The time is read once per file and kept here, so the sort compares fixed values even if a file
// changes meanwhile.
struct StaleFile {
    std::string path;
    fs::file_time_type time;
};

void logError(const std::string& what, const std::exception& error)
{
    wxLogMessage("ERROR: %s: %s", wxString::FromUTF8(what), wxString::FromUTF8(error.what()));
}

} // namespace

CrashGuard& CrashGuard::instance()
{
    static CrashGuard guard(static_cast<int>(::getpid()), processStartTime("/proc", static_cast<int>(::getpid())));
    return guard;
}

std::shared_ptr<CrashGuard> CrashGuard::getInstance()
{
    // The empty deleter is essential: the object is a function-local static, and deleting it when
    // the last pointer goes would be undefined behaviour.
    static const std::shared_ptr<CrashGuard> shared(&instance(), [](CrashGuard*) {});
    return shared;
}

CrashGuard::CrashGuard(int processId, std::uint64_t startTime) : processId(processId), startTime(startTime) {}

std::string CrashGuard::getLockFilePath() const
{
    // With pid 4321 and folder "/a" this gives "/a/4321.lock". An empty folder would give a path
    // relative to the working directory, which is why writing and removing check for it first.
    return (fs::path(directory) / (std::to_string(processId) + std::string(LOCK_EXTENSION))).string();
}

void CrashGuard::setValue(const std::string& key, std::string value)
{
    setValues({{key, std::move(value)}});
}

void CrashGuard::setValues(std::initializer_list<std::pair<std::string, std::string>> changes)
{
    if (directory.empty())
        return;
    // Starting from the record on disk keeps the keys that this call does not name: setting the
    // dirty state alone leaves the last save in place.
    Values values = readLockFile(getLockFilePath());
    // This has to come before the merge, or an ended run's last save could appear next to this
    // run's dirty state.
    if (!startTimeMatches(values, startTime))
        values.clear();
    for (const auto& [key, value] : changes)
        values[key] = value;
    if (startTime != 0)
        values[LOCK_START_TIME] = std::to_string(startTime);
    writeLockFile(values);
}

bool CrashGuard::writeLockFile(const Values& values) const
{
    if (directory.empty())
        return false;
    std::string text;
    for (const auto& [key, value] : values)
        text += key + "=" + value + "\n";
    std::string error;
    return writeFileAtomically(getLockFilePath(), text, error);
}

void CrashGuard::removeLockFile() const
{
    if (directory.empty())
        return;
    // With the error code, a missing file or a failed removal does not throw.
    std::error_code ec;
    fs::remove(getLockFilePath(), ec);
}

CrashGuard::Values CrashGuard::readLockFile(const std::string& path)
{
    Values values;
    std::string bytes;
    if (readWholeFile(path, MAX_LOCK_FILE_BYTES, bytes) != ReadResult::Ok)
        return values;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // A last line without a line feed still counts: it ends at the end of the bytes, and start
        // then passes the size and ends the loop.
        auto end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // Files written on Windows end their lines in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // For "LAST_SAVE=/a=b.qvl3" the key is "LAST_SAVE" and the value "/a=b.qvl3".
        values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

std::string CrashGuard::readLockFileValue(const std::string& key, const std::string& path)
{
    const Values values = readLockFile(path);
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

int CrashGuard::lockFileProcessId(const std::string& fileName)
{
    // Because ".lock" alone is refused here, digits below has at least one character and front()
    // is valid.
    if (fileName.size() <= LOCK_EXTENSION.size() || !fileName.ends_with(LOCK_EXTENSION))
        return 0;
    const std::string digits = fileName.substr(0, fileName.size() - LOCK_EXTENSION.size());
    // Pids are written without sign or leading zeros, and fit in an int.
    if (digits.size() > 9 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // At most nine digits get here, so the largest value is 999999999, and stoi cannot go out of
    // range for a 32-bit int.
    return std::stoi(digits);
}

bool CrashGuard::startTimeMatches(const Values& values, std::uint64_t startTime)
{
    const auto recorded = values.find(LOCK_START_TIME);
    return recorded == values.end() || startTime == 0 || recorded->second == std::to_string(startTime);
}

bool CrashGuard::isKnownInstanceList(const std::vector<RunningInstance>& running) const
{
    return std::any_of(running.begin(), running.end(),
                       [this](const RunningInstance& instance) { return instance.pid == processId; });
}

std::vector<std::string> CrashGuard::findStaleLockFiles(const std::vector<RunningInstance>& running) const
{
    std::vector<std::string> result;
    // Without a trusted list each running instance would look ended, so nothing is judged at all.
    if (directory.empty() || !isKnownInstanceList(running))
        return result;
    std::vector<StaleFile> stale;
    std::error_code ec;
    fs::directory_iterator entries(directory, ec);
    // The increment reports through ec instead of throwing; an error ends the loop and keeps the
    // files found so far.
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        const int pid = lockFileProcessId(entries->path().filename().string());
        if (pid == 0)
            continue;
        const auto owner = std::find_if(running.begin(), running.end(),
                                        [pid](const RunningInstance& instance) { return instance.pid == pid; });
        // The file is read only when its pid is running. If pid 4321 runs with start time 900 but
        // the file records 500, the pid was reused and the file goes on to count as stale.
        if (owner != running.end() && startTimeMatches(readLockFile(entries->path().string()), owner->startTime))
            continue;
        std::error_code entryError;
        if (!entries->is_regular_file(entryError))
            continue;
        // A file that vanishes between listing and this call sets the error and is left out.
        const auto time = entries->last_write_time(entryError);
        if (!entryError)
            stale.push_back({entries->path().string(), time});
    }
    // Times are compared in whole seconds, so 10.9 s and 10.2 s are equal, and the stable sort
    // then keeps their listing order.
    std::stable_sort(stale.begin(), stale.end(), [](const StaleFile& a, const StaleFile& b) {
        return std::chrono::floor<std::chrono::seconds>(a.time) > std::chrono::floor<std::chrono::seconds>(b.time);
    });
    for (auto& file : stale)
        result.push_back(std::move(file.path));
    return result;
}

std::string CrashGuard::findNewestStaleLockFile(const std::vector<RunningInstance>& running) const
{
    const auto stale = findStaleLockFiles(running);
    return stale.empty() ? std::string() : stale.front();
}

bool CrashGuard::hasStaleLockFile(const std::vector<RunningInstance>& running) const
{
    return !findNewestStaleLockFile(running).empty();
}

RecoveryInfo CrashGuard::readRecoveryInfo(const std::string& lockFile)
{
    RecoveryInfo info;
    if (lockFile.empty())
        return info;
    const Values values = readLockFile(lockFile);
    const auto value = [&values](const char* key) {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    };
    info.lockFile = lockFile;
    info.lastSave = value(LOCK_LAST_SAVE);
    info.lastProject = value(LOCK_LAST_PROJECT);
    // Only the exact text "DIRTY" counts; a missing key reads as empty and gives false.
    info.dirty = value(LOCK_DIRTY_STATE) == LOCK_DIRTY;
    return info;
}

RecoveryInfo CrashGuard::readRecoveryInfo(const std::vector<RunningInstance>& running) const
{
    return readRecoveryInfo(findNewestStaleLockFile(running));
}

std::vector<std::string> CrashGuard::namedLastSaves() const
{
    // Lock files of running instances are included as well, so no instance list is needed here.
    std::vector<std::string> result;
    std::error_code ec;
    fs::directory_iterator entries(directory, ec);
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        if (lockFileProcessId(entries->path().filename().string()) == 0)
            continue;
        std::string lastSave = readLockFileValue(LOCK_LAST_SAVE, entries->path().string());
        if (!lastSave.empty())
            result.push_back(std::move(lastSave));
    }
    return result;
}

void offerStaleRecords(CrashGuard& guard, const std::vector<RunningInstance>& running, const RecoveryOffer& offer)
{
    if (!guard.isKnownInstanceList(running)) {
        wxLogMessage("ERROR: the running instances are unknown; no lock file is offered or removed");
        return;
    }
    int offered = 0;
    try {
        for (const std::string& lockFile : guard.findStaleLockFiles(running)) {
            const RecoveryInfo info = CrashGuard::readRecoveryInfo(lockFile);
            // The order of the tests matters: the user is not asked about a record without a last
            // save, and a missing ask function counts as NO.
            const bool wanted = info.hasLastSave() && offer.ask && offer.ask(info);
            // Offered now, whatever the answer: the record has had its turn.
            fs::remove(lockFile);
            // An exception from the removal above skips this count and the recovery, and ends the
            // loop. The recovery itself no longer needs the lock file, since info was read before.
            ++offered;
            // A failed reopening moves on to the next older record. If the first of three is
            // declined, the second fails to load and the third opens, three are counted.
            if (wanted && offer.recover && offer.recover(info))
                break;
        }
    } catch (const std::exception& error) {
        logError("offering the lock files of ended runs", error);
    }
    wxLogMessage("CRASHGUARD: %d lock files of ended runs offered", offered);
}

std::vector<std::string> removeLeftoversOfEndedRuns(const std::string& autosaveFolder,
                                                    const std::vector<std::string>& recentFiles)
{
    std::vector<std::string> folders;
    if (!autosaveFolder.empty())
        folders.push_back(autosaveFolder);
    for (const std::string& file : recentFiles) {
        // A bare file name has no parent path and adds no folder. Two recent files "/a/x.qvl3" and
        // "/a/y.qvl3" add "/a" once, so each folder is scanned a single time.
        const std::string folder = fs::path(file).parent_path().string();
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    std::vector<std::string> removed;
    for (const std::string& folder : folders)
        for (std::string& path : removeStaleTemporaries(folder))
            removed.push_back(std::move(path));
    return removed;
}
