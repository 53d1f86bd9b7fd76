// The update endpoint's answer on arbitrary bytes: reading it never crashes,
// a newer release is only ever a plain version newer than the running one,
// and a message is one line.
#include "base/UpdateCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const UpdateOutcome outcome = parseUpdateAnswer(body, "3.4.5");
    switch (outcome.kind) {
    case UpdateOutcome::Kind::NewVersion:
        if (!isPlainVersion(outcome.version) || compareVersions(outcome.version, "3.4.5") <= 0)
            std::abort();
        break;
    case UpdateOutcome::Kind::Upgrade:
        if (outcome.newestMajorVersion < 0)
            std::abort();
        break;
    case UpdateOutcome::Kind::Message:
        if (outcome.message.Contains("\n"))
            std::abort();
        break;
    default:
        if (outcome.newestMajorVersion != UPDATE_DEFAULT_MAJOR)
            std::abort();
        break;
    }
    return 0;
}
