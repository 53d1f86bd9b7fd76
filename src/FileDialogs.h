// The file dialogs of the main window's imports and exports. They never
// change the process's working folder (files such as the font configuration
// are found relative to it). Tests answer them through a seam instead of the
// toolkit's modal dialog.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

struct FileDialogRequest {
    wxString message;
    wxString folder;
    wxString defaultName;
    wxString wildcard;
    // The toolkit's file dialog style (open or save and their flags).
    long style = 0;
};

struct FileDialogAnswer {
    // False when the dialog was cancelled; then nothing else is set.
    bool chosen = false;
    // Full paths, in the dialog's order.
    wxArrayString paths;
    // The folder the dialog was in when the user chose.
    wxString folder;
    // The position of the chosen filter.
    int filterIndex = 0;
};

// Shows the toolkit's file dialog modally (window name "filedlg") with the
// request's settings, minus any change of the working folder; a set answerer
// answers in its place.
FileDialogAnswer showFileDialog(wxWindow* parent, FileDialogRequest request);

// Answers every file dialog in place of the user until reset with an empty
// function. The program sets none.
using FileDialogAnswerer = std::function<FileDialogAnswer(const FileDialogRequest&)>;
void setFileDialogAnswerer(FileDialogAnswerer answerer);

// What an export's save dialog answered: the path ends with the extension of
// the chosen file type; an empty path and file type 0 when cancelled.
struct ExportFileChoice {
    wxString path;
    int fileType = 0;
};
