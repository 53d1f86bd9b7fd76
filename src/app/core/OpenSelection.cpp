/*
 * Sorts paths into kinds by extension; the selection check and the start-up check both build on
 * openKindOf.
 */
#include "app/core/OpenSelection.h"

#include <wx/filename.h>

#include <algorithm>

OpenKind openKindOf(const wxString& path)
{
    // The name alone: a point in a folder name is no extension.
    const wxString name = wxFileName(path).GetFullName();
    // AfterLast returns the whole string when there is no point, so without this test a file named
    // just "txt" would count as a text.
    if (!name.Contains("."))
        return OpenKind::Unknown;
    const wxString extension = name.AfterLast('.').Lower();
    if (extension == "qvl3" || extension == "qv")
        return OpenKind::Project;
    if (extension == "docx" || extension == "rtf" || extension == "txt")
        return OpenKind::Text;
    if (extension == "qdc" || extension == "qdpx")
        return OpenKind::Exchange;
    return OpenKind::Unknown;
}

bool isValidOpenSelection(const std::vector<wxString>& paths)
{
    // all_of is true for an empty range, so an empty selection has to be refused before the test
    // for texts.
    if (paths.empty())
        return false;
    const bool allTexts =
        std::all_of(paths.begin(), paths.end(), [](const wxString& path) { return openKindOf(path) == OpenKind::Text; });
    if (allTexts)
        return true;
    if (paths.size() != 1)
        return false;
    const OpenKind kind = openKindOf(paths.front());
    return kind == OpenKind::Project || kind == OpenKind::Exchange;
}

bool readsAsProjectFile(const wxString& path)
{
    const OpenKind kind = openKindOf(path);
    return kind == OpenKind::Project || kind == OpenKind::Unknown;
}
