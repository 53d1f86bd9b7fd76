// Runs work that must meet the file system's permission checks. Root may
// write anywhere, so as root the work runs in a child process that has given
// up root (to the user nobody); otherwise it runs here.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

inline bool runUnprivileged(const std::function<bool()>& work)
{
    if (::geteuid() != 0)
        return work();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3) << "could not drop root";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace qvtest
