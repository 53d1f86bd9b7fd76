// Runs one export: the exporter writes on a worker thread that the caller
// waits for at once, into a temporary file beside the chosen target; only a
// run that succeeded puts that file in place of the target, so a failed or
// crashed export never leaves a half-written file and never destroys the
// file that was there before.
#pragma once

#include <functional>
#include <set>
#include <string>

// What an export run reports. Error and warning texts are UTF-8, each held
// once and listed in byte order.
struct ExportOutcome {
    enum class Kind { Finished, FinishedWithWarning, Failed };
    // Why a target could not be written, when the file system says so; the
    // user then learns that and the target, not the library's words.
    enum class Reason { Unknown, DiskFull, NoPermission, ReadOnly };

    bool failed = false;
    // The single warning flag of exporters that report no texts.
    bool warning = false;
    std::set<std::string> errors;
    std::set<std::string> warnings;
    // Of a failure: the file the user chose and, when known, why it failed.
    std::string target;
    Reason reason = Reason::Unknown;

    Kind kind() const;
};

// Writes the file at the path it is given (never the target itself) and
// answers what happened; may throw.
using ExportRun = std::function<ExportOutcome(const std::string& path)>;

// Runs the export into a temporary file beside target on a worker thread and
// joins it; an exception thrown by the run becomes a failure with its text,
// in which the temporary file's name is replaced by the target's. A failure
// carries the target and, when the file system tells (no space left, no
// permission, read-only), the reason.
// cleanUp (the temporary working folder) runs after every run that was
// started; when it throws, the failure is logged as a warning and the
// outcome still returned. A failed run removes its temporary file and
// leaves the target as it was. An empty run fails and touches nothing. A
// worker thread that cannot be started throws std::system_error.
ExportOutcome launchExport(const std::string& target, const ExportRun& run,
                           const std::function<void()>& cleanUp = {});

// Why a file could not be written into the folder, when the file system
// tells: no space left there, or its words for it in the error texts.
ExportOutcome::Reason writeFailureReason(const std::string& folder, const std::set<std::string>& errors);

// A folder of one export's own (mode 0700) inside the process's private
// temporary folder, removed with its content when the object goes. Nothing
// else lives in it, so removing it never takes a file that something else
// still uses (the print view's page, a stand-in data folder). The path is
// empty when no folder could be made.
class ExportWorkFolder {
public:
    ExportWorkFolder();
    ~ExportWorkFolder();
    ExportWorkFolder(const ExportWorkFolder&) = delete;
    ExportWorkFolder& operator=(const ExportWorkFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
