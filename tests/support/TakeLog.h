// What a test's recorder heard since it was last asked, as one line.
#pragma once

#include <string>
#include <vector>

namespace qvtest {

// The entries joined by spaces; the log is empty afterwards.
inline std::string takeLog(std::vector<std::string>& log)
{
    std::string joined;
    for (const auto& entry : log)
        joined += (joined.empty() ? "" : " ") + entry;
    log.clear();
    return joined;
}

} // namespace qvtest
