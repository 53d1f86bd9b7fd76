/*
 * Exercises the record a running instance keeps for recovery after a crash: a lock file of
 * KEY=VALUE lines named after its process id. A later start compares these files with a list of
 * running instances, offers the autosave copies of ended runs and removes the records that were
 * dealt with. The tests pass in invented process ids and set file ages by hand, so the outcome
 * does not depend on real processes. The list must contain the guard's own id, because a list
 * without it is taken as a failed listing. The last test differs: it forks real children to leave
 * the temporary files of interrupted saves.
 */
#include "app/core/CrashGuard.h"

#include "LogCapture.h"
#include "TempDir.h"
#include "utils/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <csignal>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qvtest::readFileBytes;
using qvtest::writeFileBytes;

// This test's own process id as the guard sees it.
constexpr int OWN = 4242;

// Gives each test an empty folder and a guard that works in it. The guard has no start time, which
// is why the expected file contents of most tests lack a START_TIME line.
class CrashGuardTest : public ::testing::Test {
protected:
    // Both members are declared further down but are constructed before this body runs, so the
    // folder exists when its path is passed on.
    CrashGuardTest() { guard.setDirectory(folder.path().string()); }

    // A lock file of the folder with the time of its last change.
    fs::path lockFile(const std::string& name, const std::string& content, int secondsAgo)
    {
        // The date is set after the content, because writing would move it to the present. Stale
        // files are ordered by this date, so the ages given by the tests decide who is offered
        // first.
        const fs::path path = folder.file(name);
        writeFileBytes(path, content);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
        return path;
    }

    qvtest::TempDir folder;
    CrashGuard guard{OWN};
};

TEST_F(CrashGuardTest, EverySetRewritesTheWholeFileInKeyOrderByRename)
{
    // This first version is the 13 bytes "LAST_SAVE=/a" plus line end, read back further down
    // through the descriptor that is kept open.
    guard.setValue(LOCK_LAST_SAVE, "/a");
    // Held open, the first file keeps its inode, which the file system could
    // otherwise give to one of the rewrites below.
    const int held = ::open(guard.getLockFilePath().c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    struct stat first {};
    ASSERT_EQ(::fstat(held, &first), 0);
    guard.setValue(LOCK_LAST_PROJECT, "/p q.qvl3");
    guard.setValue(LOCK_DIRTY_STATE, LOCK_CLEAN);
    // A key set twice is replaced, not appended: the file ends up with one LAST_SAVE line, holding
    // /b.
    guard.setValue(LOCK_LAST_SAVE, "/b");

    EXPECT_EQ(guard.getLockFilePath(), folder.file("4242.lock").string());
    EXPECT_EQ(readFileBytes(guard.getLockFilePath()), "DIRTY_STATE=CLEAN\nLAST_PROJECT=/p q.qvl3\nLAST_SAVE=/b\n");
    // A new file took the old one's place: a crash while writing leaves the
    // whole old record, never a truncated one.
    struct stat last {};
    ASSERT_EQ(::stat(guard.getLockFilePath().c_str(), &last), 0);
    EXPECT_NE(first.st_ino, last.st_ino);
    char kept[64] = {};
    // The descriptor still refers to the replaced file, so its bytes show that the rewrites did
    // not touch it in place. The buffer is zeroed and one byte is held back, which keeps it a
    // terminated string.
    EXPECT_EQ(::pread(held, kept, sizeof kept - 1, 0), 13);
    EXPECT_STREQ(kept, "LAST_SAVE=/a\n");
    ::close(held);
    // One entry in the folder means that the rewrites left no temporary files behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // Several keys in one rewrite keep the others.
    guard.setValues({{LOCK_LAST_SAVE, "/c"}, {LOCK_DIRTY_STATE, LOCK_DIRTY}});
    EXPECT_EQ(readFileBytes(guard.getLockFilePath()), "DIRTY_STATE=DIRTY\nLAST_PROJECT=/p q.qvl3\nLAST_SAVE=/c\n");

    guard.removeLockFile();
    EXPECT_FALSE(fs::exists(guard.getLockFilePath()));
    guard.removeLockFile(); // nothing there: no error
}

TEST_F(CrashGuardTest, LinesAreSplitAtTheirFirstEqualsSign)
{
    // The expected maps also show that the line order of the file does not matter.
    struct Case {
        const char* what;
        const char* content;
        CrashGuard::Values expected;
    };
    const Case cases[] = {
        {"later keys win, lines without '=' are skipped", "K=v1\nK=v2\nnoeq\nP=/x=y.qvl3\n",
         {{"K", "v2"}, {"P", "/x=y.qvl3"}}},
        {"CR LF line ends of a Windows copy", "LAST_SAVE=/a b.qvl3\r\nDIRTY_STATE=DIRTY\r\n",
         {{"DIRTY_STATE", "DIRTY"}, {"LAST_SAVE", "/a b.qvl3"}}},
        {"empty values and a last line without line end", "LAST_PROJECT=\nLAST_SAVE=/s",
         {{"LAST_PROJECT", ""}, {"LAST_SAVE", "/s"}}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(folder.file("1.lock"), c.content);
        EXPECT_EQ(CrashGuard::readLockFile(folder.file("1.lock").string()), c.expected);
    }
    EXPECT_TRUE(CrashGuard::readLockFile(folder.file("missing.lock").string()).empty());
    // A missing file reads like an empty one, so callers get an empty value and need no check
    // beforehand.
    EXPECT_EQ(CrashGuard::readLockFileValue("P", folder.file("missing.lock").string()), "");
}

TEST_F(CrashGuardTest, RecoveryRecordTakesTheNewestLockFileOfAnEndedRun)
{
    lockFile("11.lock", "LAST_SAVE=/old.qvl3\n", 300);
    lockFile("22.lock", "LAST_SAVE=/s=1.qvl3\nLAST_PROJECT=/p=q.qvl3\nDIRTY_STATE=DIRTY\n", 200);
    lockFile("33.lock", "LAST_SAVE=/running.qvl3\n", 100); // a running instance, however new
    lockFile("44.lock", "LAST_SAVE=/lower.qvl3\nDIRTY_STATE=dirty\n", 250);
    // A bare process id converts to an instance without a known start time.
    const std::vector<RunningInstance> running = {33, OWN};

    // Sorted by age: 22 is 200 seconds old, 44 is 250 and 11 is 300. File 33, at 100 seconds,
    // would lead if its process were not listed as running.
    EXPECT_EQ(guard.findStaleLockFiles(running),
              (std::vector<std::string>{folder.file("22.lock").string(), folder.file("44.lock").string(),
                                        folder.file("11.lock").string()}));
    const RecoveryInfo info = guard.readRecoveryInfo(running);
    EXPECT_TRUE(info.hasLastSave());
    // The value keeps its own equals sign, since the line is split at the first one.
    EXPECT_EQ(info.lastSave, "/s=1.qvl3");
    EXPECT_EQ(info.lastProject, "/p=q.qvl3");
    EXPECT_TRUE(info.dirty);
    EXPECT_FALSE(CrashGuard::readRecoveryInfo(folder.file("44.lock").string()).dirty) << "only exactly DIRTY is dirty";
}

TEST_F(CrashGuardTest, OnlyTheProgramsOwnLockFilesCount)
{
    // A pid of 0 marks a name that must be refused, among them one with leading zeros and one
    // whose number does not fit an int.
    const struct {
        const char* name;
        int pid;
    } names[] = {
        {"123.lock", 123},  {"package.lock", 0}, {"abc.lock", 0},    {"12abc.lock", 0}, {"0012.lock", 0},
        {".lock", 0},       {"12.LOCK", 0},      {"12.lock.bak", 0}, {"-5.lock", 0},    {"99999999999.lock", 0},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(CrashGuard::lockFileProcessId(n.name), n.pid);
        // The valid 123.lock is not written: process 123 is not in the running list, so that file
        // would rightly be stale and spoil the check for an empty result.
        if (n.pid == 0)
            lockFile(n.name, "LAST_SAVE=/x.qvl3\n", 10);
    }
    writeFileBytes(folder.file("notes.txt"), "LAST_SAVE=/x.qvl3\n");
    EXPECT_TRUE(guard.findStaleLockFiles({OWN}).empty());

    int asked = 0;
    // The comma expression counts the question and then answers no. With that answer recover is
    // not called, so it can be null.
    offerStaleRecords(guard, {OWN}, {[&](const RecoveryInfo&) { return ++asked, false; }, nullptr});
    EXPECT_EQ(asked, 0);
    for (const auto& n : names)
        EXPECT_TRUE(n.pid != 0 || fs::exists(folder.file(n.name))) << n.name;
}

// Each case scripts the user's answers and the results of the recoveries, then compares what was
// asked, what was recovered and which files are left.
TEST_F(CrashGuardTest, EveryStaleRecordIsOfferedNewestFirstAndOnlyOfferedOnesGo)
{
    struct Case {
        const char* what;
        std::vector<bool> answers;    // per question, newest first
        std::vector<bool> recoveries; // per YES
        std::vector<std::string> asked;
        std::vector<std::string> recovered;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"NO to every question removes them all", {false, false}, {}, {"/b", "/a"}, {}, {"33.lock"}},
        {"a reopened record ends the offer; older ones wait",
         {true},
         {true},
         {"/b"},
         {"/b"},
         {"11.lock", "22.lock", "33.lock"}},
        {"a copy that fails to load lets the next one be offered",
         {true, true},
         {false, true},
         {"/b", "/a"},
         {"/b", "/a"},
         {"33.lock"}},
    };
    // In the second case /b is asked first and reopens, so 44.lock goes and the offer ends before
    // 22 and 11 are reached. In the other two cases the offer runs to the end, and 22.lock
    // disappears without a question because it names no autosave copy. 33.lock stays throughout,
    // as its process is running.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lockFile("11.lock", "LAST_SAVE=/a\n", 300);
        lockFile("22.lock", "LAST_PROJECT=/never-autosaved\n", 250); // nothing to offer
        lockFile("44.lock", "LAST_SAVE=/b\n", 200);
        lockFile("33.lock", "LAST_SAVE=/running\n", 100);
        std::vector<std::string> asked, recovered;
        std::size_t answer = 0, recovery = 0;
        RecoveryOffer offer;
        offer.ask = [&](const RecoveryInfo& info) {
            asked.push_back(info.lastSave);
            // A question beyond the script is answered no instead of reading past the vector, and
            // it still shows up in asked.
            return answer < c.answers.size() && c.answers[answer++];
        };
        offer.recover = [&](const RecoveryInfo& info) {
            recovered.push_back(info.lastSave);
            return recovery < c.recoveries.size() && c.recoveries[recovery++];
        };
        offerStaleRecords(guard, {33, OWN}, offer);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(recovered, c.recovered);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            left.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before the comparison.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove(entry.path());
    }
}

// A process id alone does not identify a run, because the system hands ids out again. The start
// time decides, but only when both the file and the running instance have one; otherwise a live
// pid is enough to keep the file.
TEST_F(CrashGuardTest, ALivePidWithAnotherStartTimeWasReused)
{
    struct Case {
        const char* what;
        const char* content;
        // The pair is the process id and the start time, with 0 for an unknown time.
        RunningInstance running;
        bool stale;
    };
    const Case cases[] = {
        {"the instance that wrote it", "LAST_SAVE=/a\nSTART_TIME=100\n", {55, 100}, false},
        {"a later instance under the same pid", "LAST_SAVE=/a\nSTART_TIME=100\n", {55, 200}, true},
        {"a file without the time goes by the pid", "LAST_SAVE=/a\n", {55, 200}, false},
        {"an instance whose start time is unknown", "LAST_SAVE=/a\nSTART_TIME=100\n", {55, 0}, false},
        {"no instance of that pid", "LAST_SAVE=/a\nSTART_TIME=100\n", {56, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lockFile("55.lock", c.content, 10);
        const std::vector<RunningInstance> running = {c.running, OWN};
        EXPECT_EQ(guard.hasStaleLockFile(running), c.stale);
        int asked = 0;
        offerStaleRecords(guard, running, {[&](const RecoveryInfo&) { return ++asked, false; }, nullptr});
        // A stale file is asked about once and, after the answer no, removed. A file that is not
        // stale is neither asked about nor touched.
        EXPECT_EQ(asked, c.stale ? 1 : 0);
        EXPECT_EQ(fs::exists(folder.file("55.lock")), !c.stale);
    }
}

TEST_F(CrashGuardTest, TheStartTimeIsRecordedAndAnEndedRunsFileUnderOurPidIsNotTakenOver)
{
    CrashGuard timed(OWN, 777);
    timed.setDirectory(folder.path().string());
    // An ended run had this pid before: its record is offered, not ours.
    lockFile("4242.lock", "LAST_PROJECT=/old.qvl3\nLAST_SAVE=/old copy.qvl3\nSTART_TIME=5\n", 60);
    // The own pid is in the list, but with start time 777 against the 5 in the file, so the record
    // counts as that of an ended run.
    EXPECT_EQ(timed.readRecoveryInfo({RunningInstance(OWN, 777)}).lastSave, "/old copy.qvl3");

    // The first write starts from an empty record, so the old LAST_PROJECT and LAST_SAVE are gone
    // afterwards. Whoever wants to offer the old record has to read it before this call.
    timed.setValue(LOCK_DIRTY_STATE, LOCK_DIRTY);
    EXPECT_EQ(readFileBytes(timed.getLockFilePath()), "DIRTY_STATE=DIRTY\nSTART_TIME=777\n");
    // The file now carries the guard's own start time, so this write merges with it and keeps
    // DIRTY_STATE.
    timed.setValue(LOCK_LAST_SAVE, "/new.qvl3");
    EXPECT_EQ(readFileBytes(timed.getLockFilePath()), "DIRTY_STATE=DIRTY\nLAST_SAVE=/new.qvl3\nSTART_TIME=777\n");
    EXPECT_FALSE(timed.hasStaleLockFile({RunningInstance(OWN, 777)}));
}

TEST_F(CrashGuardTest, AnUnknownInstanceListOffersAndRemovesNothing)
{
    lockFile("11.lock", "LAST_SAVE=/a\n", 300);
    // A failed listing is empty, or lacks this process, which is always running.
    for (const std::vector<RunningInstance>& running :
         {std::vector<RunningInstance>{}, std::vector<RunningInstance>{77}}) {
        // With a valid list 11.lock would be stale. Without one, every running instance would look
        // ended and its record could be deleted, so nothing is done at all.
        EXPECT_FALSE(guard.hasStaleLockFile(running));
        int asked = 0;
        offerStaleRecords(guard, running, {[&](const RecoveryInfo&) { return ++asked, true; }, nullptr});
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(fs::exists(folder.file("11.lock")));
    }
}

TEST_F(CrashGuardTest, AnUnwritableFolderWritesNothingAndThrowsNothing)
{
    writeFileBytes(folder.file("afile"), "x");
    CrashGuard blocked(OWN);
    // The parent of this directory is a regular file, so creating it fails even for root, whom
    // permission bits would not stop.
    blocked.setDirectory(folder.file("afile").string() + "/autosave");
    EXPECT_NO_THROW(blocked.setValue(LOCK_LAST_SAVE, "/a"));
    EXPECT_FALSE(blocked.writeLockFile({{"K", "v"}}));
    EXPECT_TRUE(blocked.findStaleLockFiles({OWN}).empty());
    EXPECT_NO_THROW(offerStaleRecords(blocked, {OWN}, {}));
    EXPECT_EQ(readFileBytes(folder.file("afile")), "x");
}

} // namespace

namespace {

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A save in a child process that stops once its temporary file is written
// and flushed, before the rename: killed there, or, for a copy still running,
// held there until `release` is closed. Returns when the file is written.
pid_t saveStoppedBeforeRename(const std::string& path, bool killed, int& release)
{
    // Two pipes keep the processes in step: a byte in written tells the parent that the file is
    // there, and held blocks the child until the parent closes its end.
    int written[2];
    int held[2];
    if (::pipe(written) != 0 || ::pipe(held) != 0)
        return -1;
    const pid_t child = ::fork();
    // The child closes its own copy of the write end of held. If it stayed open, the read below
    // would not see the end of the pipe.
    if (child == 0) {
        ::close(written[0]);
        ::close(held[1]);
        std::string error;
        writeFileAtomically(path, std::string(1 << 16, 'x'), error, [&](std::string&) {
            if (::write(written[1], "w", 1) != 1)
                ::_exit(1);
            // SIGKILL cannot be caught, so no clean-up code runs and the temporary file stays, as
            // after a real crash.
            if (killed)
                ::raise(SIGKILL);
            char byte = 0;
            // Nothing is written to this pipe, so read blocks and returns 0 once the last write
            // end is closed.
            while (::read(held[0], &byte, 1) > 0) {
            }
            // Returning false makes the save give up instead of renaming its file into place.
            return false;
        });
        ::_exit(0);
    }
    ::close(written[1]);
    ::close(held[0]);
    // Blocks until the child reports. The parent has closed its own write end, so a child that
    // dies early makes read return 0 and fail the check instead of hanging the test.
    char byte = 0;
    EXPECT_EQ(::read(written[0], &byte, 1), 1);
    ::close(written[0]);
    release = held[1];
    return child;
}

} // namespace

// The next start removes what killed saves left in the autosave folder and
// beside a recent project, says so in the log, and leaves the files of a copy
// that still runs and everything else alone.
TEST(StartupLeftovers, KilledSavesLeaveNothingBehindTheNextStart)
{
    qvtest::TempDir autosaves;
    qvtest::TempDir projects;
    writeFileBytes(autosaves.file("4242.lock"), "LAST_SAVE=x\n");
    writeFileBytes(projects.file("study.qvl3"), "saved");

    int release = -1;
    int unused = -1;
    const pid_t killedCopy = saveStoppedBeforeRename(autosaves.file("study_2026.qvl3").string(), true, unused);
    ::close(unused);
    int status = 0;
    ::waitpid(killedCopy, &status, 0);
    // Makes sure that the child was ended by the signal and did not leave through one of its _exit
    // calls.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The running copy first: the killed save's own cleaning must spare it.
    const pid_t running = saveStoppedBeforeRename(projects.file("other.qvl3").string(), false, release);
    ASSERT_GT(running, 0);
    // This child inherits a copy of release. It is killed and waited for, so closing release at
    // the end still lets the running copy go on.
    const pid_t killedSave = saveStoppedBeforeRename(projects.file("study.qvl3").string(), true, unused);
    ::close(unused);
    ::waitpid(killedSave, &status, 0);
    EXPECT_EQ(namesIn(autosaves.path()).size(), 2u);
    // The saved study.qvl3, its leftover and the temporary file of the running copy. other.qvl3
    // itself does not exist, as its save has not reached the rename.
    EXPECT_EQ(namesIn(projects.path()).size(), 3u);
    std::string runningTemporary;
    // rfind with position 0 tests for a prefix; the rest of the name differs from run to run.
    for (const std::string& name : namesIn(projects.path()))
        if (name.rfind("other.qvl3.tmp-qv", 0) == 0)
            runningTemporary = name;
    ASSERT_FALSE(runningTemporary.empty());

    qvtest::LogCapture log;
    // The level is set so that plain messages reach the capture, and the previous one is restored
    // right after the call because it is global to the process.
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Message);
    // other.qvl3 is passed as well, so its temporary file is among the candidates and survives
    // because its writer is alive.
    const std::vector<std::string> removed = removeLeftoversOfEndedRuns(
        autosaves.path().string(), {projects.file("study.qvl3").string(), projects.file("other.qvl3").string()});
    wxLog::SetLogLevel(level);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(namesIn(autosaves.path()), std::set<std::string>{"4242.lock"});
    EXPECT_EQ(namesIn(projects.path()), (std::set<std::string>{"study.qvl3", runningTemporary}));
    EXPECT_EQ(readFileBytes(projects.file("study.qvl3")), "saved");
    for (const std::string& path : removed)
        EXPECT_TRUE(log.contains(wxString::FromUTF8(path))) << path;

    // Released, the running copy's save gives up and removes its own file.
    ::close(release);
    ::waitpid(running, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(namesIn(projects.path()), std::set<std::string>{"study.qvl3"});
}
