#include "app/core/RunningInstances.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What the kernel appends to the link of an executable that was removed or
// replaced since the process started.
constexpr std::string_view deletedSuffix = " (deleted)";

std::string withoutDeletedSuffix(std::string path)
{
    if (path.size() > deletedSuffix.size() && path.ends_with(deletedSuffix))
        path.resize(path.size() - deletedSuffix.size());
    return path;
}

// Decimal digits only, at least one and at most maxDigits (so the number fits).
bool isNumber(const std::string& text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool isProcessId(const std::string& name)
{
    return isNumber(name, 9);
}

} // namespace

std::uint64_t processStartTime(const std::string& procFolder, int pid)
{
    std::ifstream in(std::filesystem::path(procFolder) / std::to_string(pid) / "stat");
    std::string line;
    if (!std::getline(in, line))
        return 0;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses,
    // so the fields are counted from after its last closing parenthesis,
    // where the third field starts.
    const auto nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field))
            return 0;
    }
    return isNumber(field, 19) ? std::stoull(field) : 0;
}

std::string ownExecutable()
{
    std::error_code ec;
    const auto link = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : withoutDeletedSuffix(link.string());
}

std::vector<RunningInstance> listInstancesIn(const std::string& procFolder, const std::string& executable)
{
    std::vector<RunningInstance> result;
    if (executable.empty())
        return result;
    std::error_code ec;
    std::filesystem::directory_iterator entries(procFolder, ec);
    if (ec)
        return result;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!isProcessId(name))
            continue;
        // Processes end while we look, and those of other users hide their
        // link: both are simply not counted.
        std::error_code linkError;
        const auto target = std::filesystem::read_symlink(entry.path() / "exe", linkError);
        if (!linkError && withoutDeletedSuffix(target.string()) == executable) {
            const int pid = std::stoi(name);
            result.emplace_back(pid, processStartTime(procFolder, pid));
        }
    }
    std::sort(result.begin(), result.end(),
              [](const RunningInstance& a, const RunningInstance& b) { return a.pid < b.pid; });
    return result;
}

std::vector<RunningInstance> listRunningInstances()
{
    return listInstancesIn("/proc", ownExecutable());
}

bool isAloneOnDataFolder(const std::string& folder)
{
    const std::string file = (std::filesystem::path(folder) / "instances.lock").string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Record locks belong to the process and end with it; closing any
    // descriptor of the file would drop them, so this one stays open.
    struct flock mine = {};
    mine.l_type = F_RDLCK;
    mine.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &mine) != 0) {
        ::close(fd);
        return false;
    }
    // Asking for a write lock shows any other process's lock; this
    // process's own never conflicts with it.
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &probe) != 0)
        return false;
    return probe.l_type == F_UNLCK;
}
