// The exchange-format export of the main window: the current project as a
// code book (.qdc) or as a project package (.qdpx) for other analysis
// programs.
#pragma once

#include <wx/string.h>

class StatusController;
class wxWindow;

// Asks for the target, shows the format's hint and writes the file; the
// outcome is reported either way. projectPath (may be empty) proposes the name.
void exportRefi(wxWindow* parent, StatusController& status, const wxString& projectPath);

// The target for the dialog's path and file type (0 the package, 1 the code
// book): the type's extension is added unless the name already ends with it,
// in any case; the proposed package extension gives way to the code book's.
wxString refiTargetPath(const wxString& path, int filterIndex);

// Where the two hints send the user to read about the exchange format.
inline const wxString REFI_STANDARD_URL = L"https://www.qdasoftware.org/";
