#include "RunningInstances.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

bool contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(RunningInstancesTest, ProcessesAreMatchedByTheirExecutable)
{
    qvtest::TempDir proc;
    namespace fs = std::filesystem;
    struct Entry {
        const char* folder;
        const char* exe; // null: no link (a process of another user)
    };
    const Entry entries[] = {
        {"12", "/opt/q/quarvelyn"},
        {"7", "/opt/q/quarvelyn (deleted)"}, // rebuilt or updated while it runs
        {"40", "/usr/bin/sleep"},            // a recycled id of another program
        {"41", "/opt/q/quarvelyn-helper"},
        {"55", nullptr},
        {"self", "/opt/q/quarvelyn"},        // not a process id
        {"3a", "/opt/q/quarvelyn"},
    };
    for (const Entry& e : entries) {
        fs::create_directories(proc.path() / e.folder);
        if (e.exe)
            fs::create_symlink(e.exe, proc.path() / e.folder / "exe");
    }
    EXPECT_EQ(listInstancesIn(proc.path().string(), "/opt/q/quarvelyn"), (std::vector<int>{7, 12}));
    EXPECT_TRUE(listInstancesIn(proc.path().string(), "").empty());
    EXPECT_TRUE(listInstancesIn((proc.path() / "missing").string(), "/opt/q/quarvelyn").empty());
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
    const std::vector<int> running = listRunningInstances();
    kill(same, SIGKILL);
    kill(other, SIGKILL);
    waitpid(same, nullptr, 0);
    waitpid(other, nullptr, 0);

    EXPECT_TRUE(contains(running, getpid()));
    EXPECT_TRUE(contains(running, same));
    EXPECT_FALSE(contains(running, other));
    EXPECT_FALSE(contains(listRunningInstances(), same));
}

} // namespace
