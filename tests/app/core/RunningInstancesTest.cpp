#include "app/core/RunningInstances.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

bool contains(const std::vector<RunningInstance>& instances, int pid)
{
    return std::any_of(instances.begin(), instances.end(),
                       [pid](const RunningInstance& instance) { return instance.pid == pid; });
}

// The stat line of a process with the name and the start time as its 22nd field.
std::string statLine(const std::string& name, const std::string& startTime)
{
    std::string line = "12 (" + name + ") S";
    for (int field = 4; field < 22; ++field)
        line += " " + std::to_string(field);
    return line + " " + startTime + " 4096 55\n";
}

TEST(RunningInstancesTest, ProcessesAreMatchedByTheirExecutable)
{
    qvtest::TempDir proc;
    namespace fs = std::filesystem;
    struct Entry {
        const char* folder;
        const char* exe; // null: no link (a process of another user)
        const char* stat; // null: none to read
    };
    const std::string stat12 = statLine("quarvelyn", "8812");
    const Entry entries[] = {
        {"12", "/opt/q/quarvelyn", stat12.c_str()},
        {"7", "/opt/q/quarvelyn (deleted)", nullptr}, // rebuilt or updated while it runs
        {"40", "/usr/bin/sleep", nullptr},            // a recycled id of another program
        {"41", "/opt/q/quarvelyn-helper", nullptr},
        {"55", nullptr, nullptr},
        {"self", "/opt/q/quarvelyn", nullptr},        // not a process id
        {"3a", "/opt/q/quarvelyn", nullptr},
    };
    for (const Entry& e : entries) {
        fs::create_directories(proc.path() / e.folder);
        if (e.exe)
            fs::create_symlink(e.exe, proc.path() / e.folder / "exe");
        if (e.stat)
            qvtest::writeFileBytes(proc.path() / e.folder / "stat", e.stat);
    }
    // Without a stat file the start time is unknown.
    EXPECT_EQ(listInstancesIn(proc.path().string(), "/opt/q/quarvelyn"),
              (std::vector<RunningInstance>{{7, 0}, {12, 8812}}));
    EXPECT_TRUE(listInstancesIn(proc.path().string(), "").empty());
    EXPECT_TRUE(listInstancesIn((proc.path() / "missing").string(), "/opt/q/quarvelyn").empty());
}

TEST(RunningInstancesTest, StartTimeIsTheStatLinesTwentySecondField)
{
    qvtest::TempDir proc;
    const struct {
        const char* what;
        std::string line;
        std::uint64_t startTime;
    } cases[] = {
        {"a plain name", statLine("quarvelyn", "123456"), 123456},
        {"a name with blanks and parentheses", statLine("a) (b c", "77"), 77},
        {"a number too long for the counter", statLine("q", "123456789012345678901"), 0},
        {"not a number", statLine("q", "12x"), 0},
        {"a line cut short", "12 (quarvelyn) S 1 2 3\n", 0},
        {"no name at all", "12 quarvelyn S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n", 0},
        {"an empty file", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(proc.path() / "12");
        qvtest::writeFileBytes(proc.path() / "12" / "stat", c.line);
        EXPECT_EQ(processStartTime(proc.path().string(), 12), c.startTime);
    }
    EXPECT_EQ(processStartTime(proc.path().string(), 13), 0u);
}

TEST(RunningInstancesTest, LiveProcessesOfTheSameProgramOnly)
{
    // A forked child runs the same executable; a child that runs another
    // program does not count, and neither does one that has ended.
    const pid_t same = fork();
    ASSERT_GE(same, 0);
    if (same == 0) {
        pause();
        _exit(0);
    }
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(1);
    }
    // Until the exec has happened the child still runs this executable.
    bool execed = false;
    for (int i = 0; i < 200 && !execed; ++i) {
        std::error_code ec;
        execed = std::filesystem::read_symlink("/proc/" + std::to_string(other) + "/exe", ec) != ownExecutable();
        if (!execed)
            usleep(10000);
    }
    const std::vector<RunningInstance> running = listRunningInstances();
    kill(same, SIGKILL);
    kill(other, SIGKILL);
    waitpid(same, nullptr, 0);
    waitpid(other, nullptr, 0);

    EXPECT_TRUE(contains(running, getpid()));
    // Every listed instance carries its start time, ours as the kernel has it.
    const std::uint64_t own = processStartTime("/proc", getpid());
    EXPECT_NE(own, 0u);
    EXPECT_TRUE(std::find(running.begin(), running.end(), RunningInstance(getpid(), own)) != running.end());
    EXPECT_TRUE(contains(running, same));
    EXPECT_FALSE(contains(running, other));
    EXPECT_FALSE(contains(listRunningInstances(), same));
}

// Only processes on the same data folder count: a child that uses folder A
// makes this process share A, never B; once the child has ended, A is free.
TEST(RunningInstancesTest, OnlyProcessesOnTheSameDataFolderCount)
{
    qvtest::TempDir a, b;
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(release[1]);
        const char answer = isAloneOnDataFolder(a.path().string()) ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        char byte;
        (void)!read(release[0], &byte, 1); // until the parent closes its end
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char childAlone = 0;
    ASSERT_EQ(read(ready[0], &childAlone, 1), 1);
    EXPECT_EQ(childAlone, 'y') << "the first on a folder is alone";
    EXPECT_TRUE(isAloneOnDataFolder(b.path().string())) << "another folder's user does not count";
    EXPECT_FALSE(isAloneOnDataFolder(a.path().string() + "/")) << "the child uses the same folder";
    EXPECT_TRUE(isAloneOnDataFolder(b.path().string())) << "asking again counts this process once";
    close(release[1]);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    EXPECT_TRUE(isAloneOnDataFolder(a.path().string())) << "an ended process holds nothing";
    EXPECT_FALSE(isAloneOnDataFolder((a.path() / "missing").string())) << "no lock, no claim to be alone";
}

} // namespace
