#include "StartupTimes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <time.h>
#include <unistd.h>

namespace {

// The process's start on the boot clock, in milliseconds; the kernel keeps it
// in clock ticks (field 22 of /proc/self/stat, after the name in brackets).
double processStartMs()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Fields 3 to 21, then the start time.
    for (int i = 3; i <= 21 && fields >> field;)
        ++i;
    unsigned long long ticks = 0;
    if (!(fields >> ticks))
        return -1;
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double bootClockMs()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

void markStartupStep(const char* step)
{
    static const bool enabled = std::getenv("QV_STARTUP_TIMES") != nullptr;
    if (!enabled)
        return;
    static const double start = processStartMs();
    std::fprintf(stderr, "STARTUP %8.1f ms %s\n", bootClockMs() - start, step);
}
