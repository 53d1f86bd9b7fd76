// The file name an export proposes in its save dialog.
#pragma once

#include <wx/string.h>

#include <string>

// "<project name> - <suffix>" (the suffix alone for a project without a
// file), made safe as one file name: the suffix may hold names ("A/B" of
// merged groups) that would make folders of the proposal, or hide what it
// is. Bounded so that the extension and the temporary name beside the
// target still fit in one file name (255 bytes).
wxString proposedExportFileName(const std::wstring& projectPath, const wxString& suffix);
