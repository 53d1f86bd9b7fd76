#include "RunningInstances.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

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

bool isProcessId(const std::string& name)
{
    return !name.empty() && name.size() < 10 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

std::string ownExecutable()
{
    std::error_code ec;
    const auto link = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : withoutDeletedSuffix(link.string());
}

std::vector<int> listInstancesIn(const std::string& procFolder, const std::string& executable)
{
    std::vector<int> result;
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
        if (!linkError && withoutDeletedSuffix(target.string()) == executable)
            result.push_back(std::stoi(name));
    }
    std::sort(result.begin(), result.end());
    return result;
}

std::vector<int> listRunningInstances()
{
    return listInstancesIn("/proc", ownExecutable());
}
