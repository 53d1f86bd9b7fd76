// Where a project reader reports how far it has come. The main window's status
// line implements it; headless callers and tests pass none or their own.
#pragma once

#include <wx/string.h>

class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    // A status text such as "Loading code 3 of 12" and the progress in per cent.
    virtual void showProgress(const wxString& text, int percent) = 0;
};
