// openbox on the test's own display for one test, for the paths where a
// window manager changes what the pointer and the keys do.
#pragma once

#include "GuiTest.h"
#include "TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace qvtest {

// openbox on the test's own display for one test; it leaves the windows it
// managed when it ends.
class Openbox {
public:
    Openbox()
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            if (std::string(*entry).rfind("HOME=", 0) != 0)
                environment.emplace_back(*entry);
        // A home of its own: no user's openbox settings.
        environment.push_back("HOME=" + home.path().string());
        std::vector<char*> env;
        for (auto& e : environment)
            env.push_back(e.data());
        env.push_back(nullptr);
        // It runs the start-up command once it manages the screen.
        const std::string ready = home.file("ready").string();
        std::string startup = "/usr/bin/touch " + ready;
        char program[] = "/usr/bin/openbox";
        char option[] = "--startup";
        char* argv[] = {program, option, startup.data(), nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid, program, &actions, nullptr, argv, env.data()) != 0)
            pid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        running = pid > 0 && pumpUntil([&ready] { return std::filesystem::exists(ready); }, 10000);
    }
    ~Openbox()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        pumpEvents();
    }

    bool running = false;

private:
    TempDir home;
    pid_t pid = -1;
};

} // namespace qvtest
