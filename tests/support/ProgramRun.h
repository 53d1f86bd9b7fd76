// Runs the program itself on the test display with HOME in a private
// folder (never the real home); its standard output and error go to
// output.txt there.
#pragma once

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

namespace fs = std::filesystem;

// One run of the program with HOME in a private folder.
class ProgramRun {
public:
    // display: an X display of the test's own; the test display by default.
    // more: further NAME=value entries of the environment.
    ProgramRun(const fs::path& home, const std::vector<std::string>& arguments, const std::string& lang = "C.UTF-8",
               const std::string& display = std::string(), const std::vector<std::string>& more = {})
    {
        std::vector<std::string> environment = {
            "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(), "LANG=" + lang,
            // The toolkit's system libraries keep caches to the end; the
            // program's own objects are checked by the in-process tests.
            "ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1", "PATH=/usr/bin:/bin"};
        if (!display.empty())
            environment.push_back("DISPLAY=" + display);
        else if (const char* testDisplay = std::getenv("DISPLAY"))
            environment.push_back(std::string("DISPLAY=") + testDisplay);
        if (const char* authority = std::getenv("XAUTHORITY"))
            environment.push_back(std::string("XAUTHORITY=") + authority);
        environment.insert(environment.end(), more.begin(), more.end());
        std::vector<std::string> argv = {QV_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        output = (home / "output.txt").string();
        // Spawned, not forked: a forked child of this many-threaded test
        // could hang in the allocator before its exec.
        std::vector<char*> args, env;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : environment)
            env.push_back(e.data());
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // A group of its own, so a kill also ends whatever it started (a
        // crash report's helper, say) and nothing outlives the test.
        posix_spawnattr_t attributes;
        ::posix_spawnattr_init(&attributes);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        ::posix_spawnattr_setpgroup(&attributes, 0);
        if (::posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env.data()) != 0)
            pid = -1;
        ::posix_spawnattr_destroy(&attributes);
        ::posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramRun() { kill(); }

    // SIGTERM, then the exit status (-1 when it did not end within the time).
    int terminate()
    {
        if (pid <= 0)
            return -1;
        ::kill(pid, SIGTERM);
        return waitForExit();
    }

    // The exit status of a program that ends by itself (-1 when it did not
    // end within the time).
    int waitForExit()
    {
        if (pid <= 0)
            return -1;
        for (int i = 0; i < 600; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    // SIGKILL at once: the program has no chance to clean up.
    void kill()
    {
        if (pid > 0 && !ended) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ended = true;
        }
    }

    // For a failure's message: what the program wrote to its output and,
    // while it runs, what each of its threads waits in.
    std::string describe() const
    {
        std::string text = "output:\n" + readFileBytes(output);
        if (pid <= 0 || ended)
            return text;
        const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
        std::error_code ec;
        for (const auto& task : fs::directory_iterator(tasks, ec)) {
            std::string name = readFileBytes(task.path() / "comm");
            if (!name.empty() && name.back() == '\n')
                name.pop_back();
            text += "thread " + task.path().filename().string() + " (" + name + ") waits in " +
                    readFileBytes(task.path() / "wchan") + "\n";
        }
        return text;
    }

    pid_t pid = -1;
    bool ended = false;

private:
    std::string output;
};

// The ids of the program's running processes, for a failure's message.
inline std::string runningPrograms()
{
    std::string ids;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::error_code linkError;
        if (fs::read_symlink(entry.path() / "exe", linkError) == fs::path(QV_PROGRAM) && !linkError)
            ids += entry.path().filename().string() + " ";
    }
    return "running programs: " + ids + "\n";
}

// xdotool on the display (the test display when empty); its output without
// the last line end.
inline std::string xdotool(const std::string& display, const std::string& arguments)
{
    std::string command = "xdotool " + arguments + " 2>/dev/null";
    if (!display.empty())
        command = "DISPLAY=" + display + " " + command;
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

// Waits until the condition holds, looking again every 25 ms up to the
// bound (a start under the sanitizers beside other suites may be slow);
// says whether it did.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(20))
{
    constexpr std::chrono::milliseconds step(25);
    for (std::chrono::milliseconds waited(0); waited < bound; waited += step) {
        if (done())
            return true;
        std::this_thread::sleep_for(step);
    }
    return done();
}

// Waits (up to a minute) until the file holds the text count times.
inline bool waitForText(const fs::path& path, const std::string& text, int count = 1)
{
    for (int i = 0; i < 1200; ++i) {
        const std::string content = readFileBytes(path);
        int found = 0;
        for (auto at = content.find(text); at != std::string::npos; at = content.find(text, at + 1))
            ++found;
        if (found >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The records appear in this order (other records may lie between).
inline ::testing::AssertionResult inOrder(const std::string& log, const std::vector<std::string>& records)
{
    std::size_t from = 0;
    for (const std::string& record : records) {
        const auto at = log.find(record, from);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "missing or out of order: \"" << record << "\" in\n" << log;
        from = at + record.size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace qvtest
