// What the REFI-QDA import and export ask of the user and tell the user. The
// main window implements it with dialogs; tests pass a fake.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

class RefiUserMessages {
public:
    virtual ~RefiUserMessages() = default;
    // Asked once, before any source is read, about every file outside the
    // package that its sources name ("absolute://" and "relative://" paths,
    // hidden files left out, as they are never read). The files are read only
    // when this answers true.
    virtual bool allowExternalFiles(const std::vector<std::wstring>& paths) = 0;
    // One message with everything an import adapted or left out, or why an
    // export could not be made.
    virtual void showMessage(const wxString& text) = 0;
};
