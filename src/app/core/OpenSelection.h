// What the open dialog and a file drop may hand the main window: files told
// apart by their extension, whatever its case ("Interview.DOCX" is a text).
#pragma once

#include <wx/string.h>

#include <vector>

enum class OpenKind {
    Project,  // ".qvl3", ".qv"
    Text,     // ".docx", ".rtf", ".txt"
    Exchange, // ".qdc", ".qdpx"
    Unknown,
};

// The kind by the text after the last point of the file name.
OpenKind openKindOf(const wxString& path);

// A selection is valid when it holds only texts (at least one), or exactly
// one project or exchange file.
bool isValidOpenSelection(const std::vector<wxString>& paths);

// Whether a file named at start is read as a project file: a project, and
// whatever has no kind of its own (a project renamed by hand still opens).
bool readsAsProjectFile(const wxString& path);
