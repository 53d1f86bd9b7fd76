/*
 * Names the autosave copies of a project and deletes the surplus ones. A file name is stem, time
 * stamp, path hash and process id, and pruning rebuilds the same pieces as a pattern, so a change
 * to the name's format must be made in both places. Text is wide outside and UTF-8 towards the
 * file system.
 */
#include "app/core/AutosaveCopies.h"

#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

const std::wstring COPY_EXTENSION = L".qvl3";

std::string toUtf8(const std::wstring& text)
{
    std::string bytes;
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(bytes));
    return bytes;
}

std::wstring fromUtf8(const std::string& bytes)
{
    // utf8to32 throws on malformed bytes, so they are replaced first; a stray file name in the
    // folder then cannot end the scan.
    std::string valid;
    utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(valid));
    std::wstring text;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(text));
    return text;
}

// Eight hex digits of FNV-1a over the path's UTF-8 bytes: short enough for a
// file name, and the same path gives the same tag in every run.
std::wstring pathHash(const std::wstring& path)
{
    // The unsigned product wraps modulo 2^32, as the hash needs. An empty path leaves the start
    // value, so every unsaved project gets 811c9dc5.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : toUtf8(path))
        hash = (hash ^ c) * 16777619u;
    wchar_t text[9];
    std::swprintf(text, 9, L"%08x", hash);
    return text;
}

std::wstring escapeForRegex(const std::wstring& text)
{
    static const std::wstring special = L"\\^$.|?*+()[]{}";
    std::wstring result;
    for (wchar_t c : text) {
        if (special.find(c) != std::wstring::npos)
            result += L'\\';
        result += c;
    }
    return result;
}

} // namespace

// Drops colons, dots and commas and turns spaces into underscores: "/a/My Study v1.2.x" has the
// stem "My Study v1.2" and gives "My_Study_v12_". An empty path gives just "_".
std::wstring autosaveStem(const std::wstring& projectPath)
{
    // Paths go through UTF-8: the standard library would convert wide paths
    // with the C locale, which knows no characters beyond ASCII.
    const std::wstring name = projectPath.empty() ? std::wstring() : fromUtf8(fs::path(toUtf8(projectPath)).stem().string());
    std::wstring result;
    for (wchar_t c : name) {
        if (c == L':' || c == L'.' || c == L',')
            continue;
        result += c == L' ' ? L'_' : c;
    }
    return result + L"_";
}

std::wstring autosaveTag(const std::wstring& projectPath, int processId)
{
    return L"_" + pathHash(projectPath) + L"_" + std::to_wstring(processId);
}

std::wstring makeAutosaveCopyPath(const std::wstring& folder, const std::wstring& projectPath, const std::tm& localTime,
                                  int processId)
{
    // To the minute, as in 2024-03-05_1407: a second call by the same process for the same project
    // within that minute returns the same path.
    wchar_t stamp[32];
    std::wcsftime(stamp, 32, L"%Y-%m-%d_%H%M", &localTime);
    const std::wstring name = autosaveStem(projectPath) + stamp + autosaveTag(projectPath, processId) + COPY_EXTENSION;
    return fromUtf8((fs::path(toUtf8(folder)) / toUtf8(name)).string());
}

std::vector<std::string> pruneAutosaveCopies(const std::wstring& folder, const std::wstring& projectPath,
                                             int processId, int keep,
                                             const std::vector<std::string>& protectedPaths)
{
    // A saved project's copies are the same project whichever process wrote
    // them; an unsaved one's belong to its process only.
    const std::wstring owner = projectPath.empty() ? std::to_wstring(processId) : L"[0-9]+";
    // The stem comes from the user's file name and may hold brackets or plus signs, hence the
    // escaping. The hash keeps apart projects of equal name in different folders.
    const std::wregex pattern(escapeForRegex(autosaveStem(projectPath)) +
                              L"[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{4}_" + pathHash(projectPath) + L"_" + owner +
                              escapeForRegex(COPY_EXTENSION));
    struct Copy {
        fs::path path;
        fs::file_time_type time;
    };
    std::vector<Copy> copies;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop is skipped and nothing is removed.
    fs::directory_iterator entries(fs::path(toUtf8(folder)), ec);
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        if (!std::regex_match(fromUtf8(entries->path().filename().string()), pattern))
            continue;
        std::error_code entryError;
        const auto time = entries->last_write_time(entryError);
        if (!entryError && entries->is_regular_file(entryError))
            copies.push_back({entries->path(), time});
    }
    // Newest first; for equal times the greater name, whose fixed-width stamp sorts by date.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.time != b.time ? a.time > b.time : a.path.filename() > b.path.filename();
    });
    std::vector<std::string> removed;
    // With keep 2 and four copies, indexes 2 and 3 are candidates. A negative keep counts as 0.
    // Protected copies take up places too, and an older one stays beyond the limit.
    for (std::size_t i = static_cast<std::size_t>(std::max(keep, 0)); i < copies.size(); ++i) {
        const std::string path = copies[i].path.string();
        std::error_code same;
        const bool named = std::any_of(protectedPaths.begin(), protectedPaths.end(), [&](const std::string& other) {
            // The text comparison comes first; equivalent also finds the same file under another
            // spelling, and yields false on an error.
            return other == path || fs::equivalent(other, copies[i].path, same);
        });
        std::error_code removeError;
        if (!named && fs::remove(copies[i].path, removeError))
            removed.push_back(path);
    }
    return removed;
}
