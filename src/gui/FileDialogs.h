// The file dialogs of the program, in one place: they never change the
// working folder, and tests answer them without a window (GuiContext).
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxFileDialog;
class wxWindow;

struct FileDialogRequest {
    enum class Kind { OPEN, OPEN_MULTIPLE, SAVE };
    Kind kind = Kind::OPEN;
    wxString title;
    wxString folder;   // start folder
    wxString fileName; // proposed name
    wxString wildcard;
};

struct FileDialogChoice {
    std::vector<wxString> paths; // empty when the user cancelled
    int filterIndex = 0;
    bool cancelled() const { return paths.empty(); }
    // The chosen file's folder, as the next dialog's start folder.
    wxString folder() const;
};

// Shows the dialog (a save dialog asks before it overwrites a file), or asks
// the context's file dialogs where one provides them.
FileDialogChoice chooseFiles(wxWindow* parent, const FileDialogRequest& request);

// The name a save dialog's field shows once the type at filterIndex of the
// wildcard ("description|pattern|..." as wxFileDialog takes it) is chosen:
// an extension of another of the wildcard's types gives way to the type's
// first one, a name without one gets it. Unchanged for a type without a
// plain extension ("*") and for an empty name.
wxString nameForFilter(const wxString& name, const wxString& wildcard, int filterIndex);
// Makes the name field of a save dialog follow the type the user chooses.
void followFilterWithName(wxFileDialog& dialog, const wxString& wildcard);
