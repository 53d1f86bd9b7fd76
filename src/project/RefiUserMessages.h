// What the REFI-QDA import and export ask of the user and tell the user. The
// main window implements it with dialogs; tests pass a fake.
#pragma once

#include <string>

#include <wx/string.h>

class RefiUserMessages {
public:
    virtual ~RefiUserMessages() = default;
    // Asked before a file outside the package's folder is read for a source
    // ("absolute://" paths, "relative://" paths that leave the folder). The
    // file is read only when this answers true.
    virtual bool allowExternalFile(const std::wstring& path) = 0;
    // One message with everything an import adapted or left out, or why an
    // export could not be made.
    virtual void showMessage(const wxString& text) = 0;
};
