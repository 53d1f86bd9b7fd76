// An import measured in a process of its own: the benchmark starts itself
// again as "<program> --import <file>", so the peak memory read when the child
// ends is the import's and not that of the generator, which held the file.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvbench {

struct ChildImport {
    bool read = false;
    double seconds = 0;
    double megabytes = 0;
};

// Runs the child on the file and waits for it: whether it read the file and
// the seconds that took, as the child reported them, and its peak resident
// memory.
inline ChildImport importInChild(const char* self, const std::filesystem::path& file)
{
    int channel[2];
    if (::pipe(channel) != 0)
        std::abort();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::dup2(channel[1], 3);
        ::execl("/proc/self/exe", self, "--import", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    ChildImport outcome;
    char read = 0;
    if (::read(channel[0], &read, 1) == 1 && ::read(channel[0], &outcome.seconds, sizeof outcome.seconds) > 0)
        outcome.read = read != 0;
    ::close(channel[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    outcome.megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return outcome;
}

// In the child: times the import (true when it read the file) and reports
// the outcome to the parent; the child's exit status.
inline int reportImport(const std::function<bool()>& import)
{
    const auto start = std::chrono::steady_clock::now();
    const char read = import() ? 1 : 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (::write(3, &read, 1) != 1 || ::write(3, &seconds, sizeof seconds) != sizeof seconds)
        return 1;
    return 0;
}

// A folder of this run's own for the files it makes, removed with it.
class RunFolder {
public:
    explicit RunFolder(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~RunFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path path;
};

// How wide the columns of a result line are: the name, and the file's size
// in MB with its decimals.
struct LineWidths {
    int name;
    int size;
    int decimals;
};

// Imports the file in a child and prints one line: the name, the file's
// size, whether it was read, the seconds and the peak memory; then removes
// the file.
inline void measureImport(const char* self, const char* name, const std::filesystem::path& file, LineWidths widths)
{
    const ChildImport outcome = importInChild(self, file);
    std::printf("%-*s %*.*f MB file  %-8s %7.2f s  peak %7.0f MB\n", widths.name, name, widths.size, widths.decimals,
                static_cast<double>(std::filesystem::file_size(file)) / 1e6, outcome.read ? "read" : "refused",
                outcome.seconds, outcome.megabytes);
    std::fflush(stdout);
    std::filesystem::remove(file);
}

} // namespace qvbench
