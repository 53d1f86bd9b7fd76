/*
 * Exercises launchExport, which runs an exporter on a worker thread against a temporary path
 * beside the target and replaces the target only after success. The exporters are small lambdas
 * that write, warn, fail or throw. The tests then look at the outcome, at the bytes of the target
 * and at the number of files in the folder, which shows whether a temporary file was left. An
 * optional clean-up callback follows the run, and its failure does not change the outcome.
 */
#include "app/core/ExportLauncher.h"

#include "LogCapture.h"
#include "RunUnprivileged.h"
#include "TempDir.h"
#include "utils/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads with a limit of 1 << 20, that is 1,048,576 bytes, far above what these tests write.
std::string contentOf(const fs::path& path)
{
    std::string bytes;
    readWholeFile(path.string(), 1 << 20, bytes);
    return bytes;
}

// The stream is a temporary that is destroyed at the end of the statement, so the bytes are
// flushed and the file is closed on return. Opening truncates, so a second call replaces the first
// content.
void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::size_t filesIn(const fs::path& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

TEST(ExportLauncherTest, OutcomesOfExportersThatSucceedWarnThrowAndFail)
{
    struct Case {
        const char* what;
        ExportRun run;
        ExportOutcome::Kind kind;
        std::set<std::string> errors;
        std::set<std::string> warnings;
        // The target afterwards: the new file, or the old one untouched.
        const char* content;
    };
    // The returned exporter captures copies, because the arguments of writes are gone by the time
    // it runs.
    auto writes = [](std::string bytes, ExportOutcome outcome) {
        return [bytes, outcome](const std::string& path) {
            write(path, bytes);
            return outcome;
        };
    };
    // The texts are given out of order and the flag is left unset: the set sorts them, and a text
    // alone is enough to make the kind FinishedWithWarning. The same holds for error texts and the
    // failed flag below.
    ExportOutcome warned;
    warned.warnings = {"w2", "w1"};
    ExportOutcome flagged;
    flagged.warning = true;
    ExportOutcome failed;
    failed.errors = {"b", "a"};
    ExportOutcome failedFlag;
    failedFlag.failed = true;
    const Case cases[] = {
        {"success puts the new file in place", writes("new", {}), ExportOutcome::Kind::Finished, {}, {}, "new"},
        {"warnings keep the file, listed in order", writes("new", warned), ExportOutcome::Kind::FinishedWithWarning,
         {}, {"w1", "w2"}, "new"},
        {"the warning flag keeps the file", writes("new", flagged), ExportOutcome::Kind::FinishedWithWarning, {}, {},
         "new"},
        {"error texts fail after half a file", writes("ha", failed), ExportOutcome::Kind::Failed, {"a", "b"}, {},
         "old"},
        {"the failure flag fails without texts", writes("ha", failedFlag), ExportOutcome::Kind::Failed, {}, {}, "old"},
        {"a throwing exporter fails with its text",
         [](const std::string& path) -> ExportOutcome {
             write(path, "half");
             throw std::runtime_error("disk on fire");
         },
         ExportOutcome::Kind::Failed, {"disk on fire"}, {}, "old"},
        {"something thrown that is no exception",
         [](const std::string&) -> ExportOutcome { throw 42; }, ExportOutcome::Kind::Failed, {"unknown error"}, {},
         "old"},
        {"success without a byte written is none", [](const std::string&) { return ExportOutcome{}; },
         ExportOutcome::Kind::Failed, {"the export wrote nothing"}, {}, "old"},
        {"no exporter fails, nothing touched", ExportRun(), ExportOutcome::Kind::Failed, {"no export to run"}, {},
         "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempDir dir;
        const std::string target = (dir.path() / "out.xlsx").string();
        // The old content shows what a failure does: the cases that write "ha" or "half" must
        // still end with "old" here.
        write(target, "old");
        int cleanUps = 0;
        const ExportOutcome outcome = launchExport(target, c.run, [&] { ++cleanUps; });
        EXPECT_EQ(outcome.kind(), c.kind);
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_EQ(outcome.warnings, c.warnings);
        EXPECT_EQ(contentOf(target), c.content);
        // No temporary file stays beside the target.
        EXPECT_EQ(filesIn(dir.path()), 1u);
        // Clean-up runs exactly once whether the exporter succeeds, fails or throws, and not at
        // all when there is no exporter to clean up after.
        EXPECT_EQ(cleanUps, c.run ? 1 : 0);
    }
}

TEST(ExportLauncherTest, TheTargetIsNeverHalfWritten)
{
    qvtest::TempDir dir;
    const fs::path target = dir.path() / "texts.zip";
    write(target.string(), "previous export");
    // Mode 0640 is set on purpose on the old file, so the check below can tell whether the
    // replacement took it over.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto caller = std::this_thread::get_id();
    std::string seenDuringRun;
    std::string writtenPath;
    bool onWorker = false;
    const ExportOutcome outcome = launchExport(target.string(), [&](const std::string& path) {
        // A plain bool is enough: it is set during the run and read after launchExport has
        // returned.
        onWorker = std::this_thread::get_id() != caller;
        writtenPath = path;
        write(path, "first half");
        // Read between two writes of the exporter, at the moment when writing in place would
        // already show "first half".
        seenDuringRun = contentOf(target);
        write(path, "whole new export");
        return ExportOutcome{};
    });
    EXPECT_EQ(outcome.kind(), ExportOutcome::Kind::Finished);
    EXPECT_TRUE(onWorker);
    // The exporter wrote beside the target, which kept its old bytes until
    // the finished file replaced it, mode and all.
    EXPECT_EQ(fs::path(writtenPath).parent_path(), target.parent_path());
    EXPECT_NE(writtenPath, target.string());
    EXPECT_EQ(seenDuringRun, "previous export");
    EXPECT_EQ(contentOf(target), "whole new export");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The temporary name is gone, since the finished file now lives under the target's name.
    EXPECT_FALSE(fs::exists(writtenPath));
}

TEST(ExportLauncherTest, FailedCleanUpIsLoggedAndTheOutcomeStillReported)
{
    qvtest::TempDir dir;
    const std::string target = (dir.path() / "t.docx").string();
    qvtest::LogCapture log;
    // The second callback is the clean-up. It throws after the export has succeeded, so the
    // exception must be caught and logged, not passed on to the caller.
    const ExportOutcome outcome = launchExport(
        target,
        [](const std::string& path) {
            write(path, "docx");
            return ExportOutcome{};
        },
        [] { throw fs::filesystem_error("cannot remove", std::make_error_code(std::errc::permission_denied)); });
    EXPECT_EQ(outcome.kind(), ExportOutcome::Kind::Finished);
    EXPECT_EQ(contentOf(target), "docx");
    EXPECT_TRUE(log.contains("cannot remove"));
}

TEST(ExportLauncherTest, LeftoversOfDeadExportsGoOthersStay)
{
    qvtest::TempDir dir;
    const std::string target = (dir.path() / "out.docx").string();
    // The mark of this host, taken from a temporary file of this process.
    std::string sample;
    ::close(createTemporaryBeside(target, sample));
    ::unlink(sample.c_str());
    // The marker ".tmp-qv" is 7 characters long, so the host mark is the 8 characters after it.
    const std::string host = sample.substr(sample.find(".tmp-qv") + 7, 8);
    // The child exits at once and is waited for, so its id belongs to no process, not even a
    // zombie, when the export looks for leftovers.
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string deadLeftover = "out.docx.tmp-qv" + host + "-" + std::to_string(dead) + "-0123abcd";
    // Process 1 exists on a running system, so this file counts as belonging to a living writer.
    const std::string livingLeftover = "out.docx.tmp-qv" + host + "-1-0123abcd";
    for (const std::string& name : {deadLeftover, livingLeftover})
        write((dir.path() / name).string(), "half");

    const ExportOutcome outcome = launchExport(target, [](const std::string& path) {
        write(path, "docx");
        return ExportOutcome{};
    });
    EXPECT_EQ(outcome.kind(), ExportOutcome::Kind::Finished);
    // Both leftovers have the same target and host and differ only in the process id, so that id
    // alone decides which one goes.
    EXPECT_FALSE(fs::exists(dir.path() / deadLeftover));
    EXPECT_TRUE(fs::exists(dir.path() / livingLeftover));
}

TEST(ExportLauncherTest, TargetInAFolderThatCannotBeWrittenFails)
{
    qvtest::TempDir dir;
    // The "folder" is a regular file.
    write((dir.path() / "afile").string(), "x");
    const std::string target = (dir.path() / "afile" / "x.xlsx").string();
    bool ran = false;
    const ExportOutcome outcome = launchExport(target, [&](const std::string&) {
        ran = true;
        return ExportOutcome{};
    });
    EXPECT_EQ(outcome.kind(), ExportOutcome::Kind::Failed);
    // An assertion that stops the test, because the next line dereferences the first element.
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors.begin()->find("afile"), std::string::npos);
    // The failure is found before the exporter starts, so no long export is run for a target that
    // cannot be written.
    EXPECT_FALSE(ran);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

// A failure carries the file the user chose and why; the temporary file
// beside it is never what the user reads.
TEST(ExportLauncherTest, FailuresNameTheTargetAndTheReason)
{
    qvtest::TempDir dir;
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // Everyone may list and enter the folder but nobody may create files in it. Root would pass
    // over these bits, so the export below runs unprivileged.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The unprivileged user must be able to pass through the outer folder. Otherwise the refusal
    // would come from there and not from the locked one.
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    const std::string refused = (locked / "out.docx").string();
    EXPECT_TRUE(qvtest::runUnprivileged([&] {
        const ExportOutcome outcome = launchExport(refused, [](const std::string& path) {
            write(path, "x");
            return ExportOutcome{};
        });
        return outcome.kind() == ExportOutcome::Kind::Failed && outcome.target == refused &&
               outcome.reason == ExportOutcome::Reason::NoPermission;
    }));

    const std::string target = (dir.path() / "out.rtf").string();
    std::string written;
    const ExportOutcome outcome = launchExport(target, [&](const std::string& path) -> ExportOutcome {
        written = path;
        // The text contains the temporary path, as an exporter's own message would. In the outcome
        // it must be replaced by the target's path.
        throw std::runtime_error("The RTF file could not be written: " + path);
    });
    EXPECT_EQ(outcome.errors, std::set<std::string>{"The RTF file could not be written: " + target});
    EXPECT_EQ(outcome.target, target);
    // A plain runtime_error carries no error code from which a reason could be told.
    EXPECT_EQ(outcome.reason, ExportOutcome::Reason::Unknown);
    EXPECT_NE(written, target);
}

} // namespace
