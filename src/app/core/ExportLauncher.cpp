#include "app/core/ExportLauncher.h"

#include "utils/AtomicFile.h"

#include <wx/log.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include <unistd.h>

ExportOutcome::Kind ExportOutcome::kind() const
{
    if (notAvailable)
        return Kind::NotAvailable;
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

} // namespace

ExportOutcome launchExport(const std::string& target, const ExportRun& run, const std::function<void()>& cleanUp)
{
    if (!run) {
        ExportOutcome outcome;
        outcome.notAvailable = true;
        outcome.failed = true;
        return outcome;
    }
    // What exports of processes that died mid-run left beside their targets.
    const std::string folder = std::filesystem::path(target).parent_path().string();
    removeStaleTemporaries(folder.empty() ? "." : folder);
    std::string tempPath;
    const int fd = createTemporaryBeside(target, tempPath);
    if (fd < 0)
        return failure(std::string("cannot write beside ") + target + ": " + std::strerror(errno));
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
        ::unlink(tempPath.c_str());
        return outcome;
    }
    std::string error;
    if (!replaceWithTemporary(tempPath, target, error)) {
        outcome.failed = true;
        outcome.errors.insert(error);
    }
    return outcome;
}
