#include "app/core/ExportLauncher.h"

#include "base/Constants.h"
#include "utils/AtomicFile.h"

#include <wx/log.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <sys/statvfs.h>
#include <unistd.h>

ExportOutcome::Kind ExportOutcome::kind() const
{
    if (failed || !errors.empty())
        return Kind::Failed;
    if (warning || !warnings.empty())
        return Kind::FinishedWithWarning;
    return Kind::Finished;
}

namespace {

ExportOutcome failure(const std::string& error)
{
    ExportOutcome outcome;
    outcome.failed = true;
    outcome.errors.insert(error);
    return outcome;
}

// The worker's whole body: nothing may leave a thread, or the process ends.
ExportOutcome runGuarded(const ExportRun& run, const std::string& path)
{
    try {
        return run(path);
    } catch (const std::exception& error) {
        return failure(error.what());
    } catch (...) {
        return failure("unknown error");
    }
}

// An exporter that answers success but left no bytes has failed as well:
// an empty file is no document of any export format.
bool wroteSomething(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

ExportOutcome::Reason reasonOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return ExportOutcome::Reason::DiskFull;
    case EACCES:
    case EPERM: return ExportOutcome::Reason::NoPermission;
    case EROFS: return ExportOutcome::Reason::ReadOnly;
    default: return ExportOutcome::Reason::Unknown;
    }
}

// Exporters report a failed write in their own words (a stream's error
// state, a zip library's "I/O error"); the file system tells the reason
// after the fact: no block left for us, or the system's text in theirs.
ExportOutcome::Reason reasonOfFailure(const std::string& folder, const ExportOutcome& outcome)
{
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0)
        return ExportOutcome::Reason::DiskFull;
    for (const int error : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS})
        for (const std::string& text : outcome.errors)
            if (text.find(std::strerror(error)) != std::string::npos)
                return reasonOfErrno(error);
    return ExportOutcome::Reason::Unknown;
}

} // namespace

ExportOutcome::Reason writeFailureReason(const std::string& folder, const std::set<std::string>& errors)
{
    ExportOutcome outcome;
    outcome.errors = errors;
    return reasonOfFailure(folder, outcome);
}

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The user chose the target; the temporary file beside it is no name of theirs.
void nameTheTarget(ExportOutcome& outcome, const std::string& tempPath, const std::string& target)
{
    std::set<std::string> errors;
    for (std::string error : outcome.errors) {
        replaceAll(error, tempPath, target);
        errors.insert(std::move(error));
    }
    outcome.errors = std::move(errors);
    outcome.target = target;
}

} // namespace

ExportOutcome launchExport(const std::string& target, const ExportRun& run, const std::function<void()>& cleanUp)
{
    if (!run)
        return failure("no export to run");
    // What exports of processes that died mid-run left beside their targets.
    const std::string parent = std::filesystem::path(target).parent_path().string();
    const std::string folder = parent.empty() ? "." : parent;
    removeStaleTemporaries(folder);
    std::string tempPath;
    const int fd = createTemporaryBeside(target, tempPath);
    if (fd < 0) {
        const int error = errno;
        ExportOutcome outcome = failure(std::string("cannot write beside ") + target + ": " + std::strerror(error));
        outcome.target = target;
        outcome.reason = reasonOfErrno(error);
        return outcome;
    }
    ::close(fd);

    ExportOutcome outcome;
    try {
        std::thread worker([&] { outcome = runGuarded(run, tempPath); });
        worker.join();
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    if (cleanUp) {
        try {
            cleanUp();
        } catch (const std::exception& error) {
            wxLogWarning("Cleaning up after an export failed: %s", error.what());
        }
    }
    if (outcome.kind() != ExportOutcome::Kind::Failed && !wroteSomething(tempPath)) {
        outcome.failed = true;
        outcome.errors.insert("the export wrote nothing");
    }
    if (outcome.kind() == ExportOutcome::Kind::Failed) {
        // Asked before the half-written file goes and frees its blocks.
        outcome.reason = reasonOfFailure(folder, outcome);
        ::unlink(tempPath.c_str());
        nameTheTarget(outcome, tempPath, target);
        return outcome;
    }
    std::string error;
    if (!replaceWithTemporary(tempPath, target, error)) {
        outcome.failed = true;
        outcome.errors.insert(error);
        outcome.reason = reasonOfFailure(folder, outcome);
        nameTheTarget(outcome, tempPath, target);
    }
    return outcome;
}

ExportWorkFolder::ExportWorkFolder()
{
    const std::string base = getTemporaryFolder();
    if (base.empty())
        return;
    std::string pattern = base + "/export-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
    else
        wxLogWarning("No working folder for the export in %s: %s", wxString::FromUTF8(base), std::strerror(errno));
}

ExportWorkFolder::~ExportWorkFolder()
{
    if (m_path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    if (ec)
        wxLogWarning("The export's working folder %s could not be removed: %s", wxString::FromUTF8(m_path),
                     ec.message());
}
