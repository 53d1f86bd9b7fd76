/*
 * Joins the project's stem and the time, filters that text character by character, and only then
 * adds folder, mark and extension, so the filter never touches those three.
 */
#include "AutosavePath.h"

#include <wx/filename.h>

#include <cstdint>
#include <cstdio>

namespace {

// FNV-1a over the code points: stable from run to run, unlike std::hash.
std::uint32_t pathHash(const std::wstring& path)
{
    std::uint32_t hash = 2166136261u;
    for (const wchar_t c : path) {
        hash ^= static_cast<std::uint32_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

std::wstring makeAutosavePath(const std::wstring& folder, const std::wstring& projectPath, const wxDateTime& when,
                              long processId)
{
    std::wstring name;
    if (!projectPath.empty())
        name = wxFileName(projectPath).GetName().ToStdWstring();
    std::wstring base = name + L"_" + when.Format("%Y-%m-%d_%H%M").ToStdWstring();
    std::wstring cleaned;
    // A project file named "my plan.v2.qvl3" has the stem "my plan.v2" and contributes "my_planv2"
    // here.
    for (const wchar_t c : base) {
        if (c == L':' || c == L'.' || c == L',')
            continue;
        cleaned.push_back(c == L' ' ? L'_' : c);
    }
    // The longest mark fits: underscore, 20 characters for a 64-bit id, hyphen, 8 hex digits and
    // the terminator make 31.
    char mark[48];
    if (projectPath.empty())
        std::snprintf(mark, sizeof mark, "_%ld", processId);
    else
        std::snprintf(mark, sizeof mark, "_%ld-%08x", processId, static_cast<unsigned>(pathHash(projectPath)));
    const bool separated = !folder.empty() && folder.back() == L'/';
    return folder + (separated ? L"" : L"/") + cleaned + wxString(mark).ToStdWstring() + L".qvl3";
}
