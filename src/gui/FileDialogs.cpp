#include "gui/FileDialogs.h"

#include "gui/GuiContext.h"
#include "gui/WindowStacking.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace {

// GTK 3's save dialog greys its Save button while the name is empty and
// looks at the name again only 150 ms after the last key. A Return typed
// right after the name then meets a greyed default button and does nothing:
// the dialog stays. It refuses an empty or unusable name itself, so its
// Save button stays usable. Runs after the dialog's own judgement, which the
// inner chooser hears before it passes the signal on to the dialog.
void keepSaveButtonUsable(GtkWidget* chooser, gpointer)
{
    if (GtkWidget* save = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT))
        gtk_widget_set_sensitive(save, TRUE);
}

} // namespace
#endif

wxString FileDialogChoice::folder() const
{
    return paths.empty() ? wxString() : wxFileName(paths.front()).GetPath();
}

FileDialogChoice chooseFiles(wxWindow* parent, const FileDialogRequest& request)
{
    if (const auto& answerer = GuiContext::provided(&GuiContext::fileDialogs))
        return answerer(request);
    // No wxFD_CHANGE_DIR: relative paths of the running program (the font
    // configuration, a file named on the command line) must keep their meaning.
    long style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (request.kind == FileDialogRequest::Kind::OPEN_MULTIPLE)
        style |= wxFD_MULTIPLE;
    if (request.kind == FileDialogRequest::Kind::SAVE)
        style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxFileDialog dialog(parent, request.title, request.folder, request.fileName, request.wildcard, style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
#ifdef __WXGTK__
    if (request.kind == FileDialogRequest::Kind::SAVE)
        g_signal_connect(dialog.GetHandle(), "selection-changed", G_CALLBACK(keepSaveButtonUsable), nullptr);
#endif
    FileDialogChoice choice;
    // The dialog and then its parent take the keyboard: without a window
    // manager nothing else gives it to them.
    dialog.CallAfter([&dialog] { dialog.Raise(); });
    const int answer = dialog.ShowModal();
    if (wxWindow* frame = parent ? wxGetTopLevelParent(parent) : nullptr; frame && frame->IsShown())
        raiseOwnerWindow(frame);
    if (answer != wxID_OK)
        return choice;
    wxArrayString paths;
    if (request.kind == FileDialogRequest::Kind::OPEN_MULTIPLE)
        dialog.GetPaths(paths);
    else
        paths.push_back(dialog.GetPath());
    choice.paths.assign(paths.begin(), paths.end());
    choice.filterIndex = dialog.GetFilterIndex();
    return choice;
}
