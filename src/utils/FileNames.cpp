/*
 * Builds the name one character at a time, substituting refused characters first and stopping at
 * the first one that would pass the byte limit.
 */
#include "utils/FileNames.h"

#include <string_view>

namespace {

bool isBidiControl(wchar_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isRefused(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || isBidiControl(c)
           || std::wstring_view(L"/\\:*?\"<>|").find(c) != std::wstring_view::npos;
}

std::size_t utf8Length(wchar_t c)
{
    const auto value = static_cast<unsigned long>(c);
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

} // namespace

std::wstring safeFileName(const std::wstring& name, std::size_t maxUtf8Bytes)
{
    std::wstring safe;
    std::size_t bytes = 0;
    for (const wchar_t c : name) {
        const wchar_t kept = isRefused(c) ? L'_' : c;
        // Counts the replacement, not the original: with a limit of 3, "a:é" gives "a_", as é
        // would raise 2 bytes to 4.
        bytes += utf8Length(kept);
        if (bytes > maxUtf8Bytes)
            break;
        safe.push_back(kept);
    }
    return safe;
}
