// The entries of a zip archive as they lie in it, not unpacked: how each is
// packed and its packed bytes, read from the central directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvtest {

struct RawZipEntry {
    std::string name;
    int method = -1; // 0 stored, 8 deflated
    int madeBy = -1; // the host system: 0 MS-DOS, 3 Unix
    std::string packed;
};

// Every entry in the directory's order; empty for bytes that are no archive.
inline std::vector<RawZipEntry> rawZipEntries(std::string_view zip)
{
    const auto get = [&zip](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(zip[at + static_cast<std::size_t>(i)]);
        return value;
    };
    if (zip.size() < 22)
        return {};
    std::size_t end = zip.size() - 22;
    while (end > 0 && get(end, 4) != 0x06054b50)
        --end;
    if (get(end, 4) != 0x06054b50)
        return {};
    std::vector<RawZipEntry> entries;
    std::size_t at = get(end + 16, 4);
    for (std::uint32_t i = 0, count = get(end + 10, 2); i < count && at + 46 <= zip.size(); ++i) {
        RawZipEntry entry;
        entry.madeBy = static_cast<int>(get(at + 5, 1));
        entry.method = static_cast<int>(get(at + 10, 2));
        const std::size_t packedSize = get(at + 20, 4);
        const std::size_t nameLength = get(at + 28, 2);
        entry.name = std::string(zip.substr(at + 46, nameLength));
        const std::size_t local = get(at + 42, 4);
        const std::size_t data = local + 30 + get(local + 26, 2) + get(local + 28, 2);
        entry.packed = std::string(zip.substr(data, packedSize));
        at += 46 + nameLength + get(at + 30, 2) + get(at + 32, 2);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace qvtest
