// How the preference controls, the page and their controller talk to the user
// (questions, messages, the folder chooser). The default shows the system's
// message dialogs and the toolkit's folder chooser; tests put a stand-in
// that records what was shown and answers at once.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class wxWindow;

class PreferencePrompts {
public:
    virtual ~PreferencePrompts() = default;

    // A yes/no question; the id of the answer (ID_MSG_YES, ID_MSG_NO, ...).
    virtual int askYesNo(wxWindow* parent, const wxString& question) = 0;
    // A message with an OK button, with optional further lines below it.
    virtual void showMessage(wxWindow* parent, const wxString& message,
                             const std::vector<wxString>& lines = {}) = 0;
    // The folder the user chose, or empty when the chooser was cancelled.
    virtual wxString chooseFolder(wxWindow* parent, const wxString& message, const wxString& start) = 0;

    // The dialog context's prompts, or the default ones.
    static PreferencePrompts& get();
};
