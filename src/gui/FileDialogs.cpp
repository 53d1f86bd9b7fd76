#include "gui/FileDialogs.h"

#include "gui/GuiContext.h"
#include "gui/WindowStacking.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <vector>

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

// GTK tells of the type the user chose only by the chooser's filter: the
// name field then shows that type's extension.
void nameFollowsFilter(GObject* object, GParamSpec*, gpointer data)
{
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(object);
    GtkFileFilter* current = gtk_file_chooser_get_filter(chooser);
    gchar* shown = gtk_file_chooser_get_current_name(chooser);
    if (!current || !shown) {
        g_free(shown);
        return;
    }
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    const int index = g_slist_index(filters, current);
    g_slist_free(filters);
    const wxString name = wxString::FromUTF8(shown);
    g_free(shown);
    const wxString wanted = nameForFilter(name, *static_cast<const wxString*>(data), index);
    if (wanted != name)
        gtk_file_chooser_set_current_name(chooser, wanted.utf8_str());
}

} // namespace
#endif

namespace {

// The extension a pattern names ("*.rtf", or "*.[rR][tT][fF]" as the
// caseless patterns are written), lower case; empty for any other pattern.
wxString extensionOf(const wxString& pattern)
{
    if (!pattern.StartsWith("*."))
        return wxString();
    wxString extension;
    for (size_t i = 2; i < pattern.length(); ++i) {
        const wxUniChar c = pattern[i];
        if (c == '[') {
            const size_t close = pattern.find(']', i);
            if (close == wxString::npos || close == i + 1)
                return wxString();
            extension += pattern[i + 1];
            i = close;
        } else if (c == '*' || c == '?' || c == ']') {
            return wxString();
        } else {
            extension += c;
        }
    }
    return extension.Lower();
}

// The extensions of each type of the wildcard, in its order.
std::vector<std::vector<wxString>> extensionsOfTypes(const wxString& wildcard)
{
    wxArrayString descriptions, patterns;
    wxParseCommonDialogsFilter(wildcard, descriptions, patterns);
    std::vector<std::vector<wxString>> types;
    for (const wxString& list : patterns) {
        std::vector<wxString> extensions;
        for (const wxString& pattern : wxSplit(list, ';', '\0'))
            if (const wxString extension = extensionOf(pattern.Strip(wxString::both)); !extension.empty())
                extensions.push_back(extension);
        types.push_back(extensions);
    }
    return types;
}

} // namespace

wxString nameForFilter(const wxString& name, const wxString& wildcard, int filterIndex)
{
    const std::vector<std::vector<wxString>> types = extensionsOfTypes(wildcard);
    if (name.empty() || filterIndex < 0 || static_cast<size_t>(filterIndex) >= types.size()
        || types[filterIndex].empty())
        return name;
    const std::vector<wxString>& chosen = types[filterIndex];
    wxFileName file(name);
    const wxString extension = file.GetExt().Lower();
    if (std::find(chosen.begin(), chosen.end(), extension) != chosen.end())
        return name;
    bool known = false;
    for (const auto& type : types)
        known = known || std::find(type.begin(), type.end(), extension) != type.end();
    // A dot that starts no type's extension belongs to the name itself.
    if (known && !extension.empty())
        file.SetExt(chosen.front());
    else
        file.SetFullName(file.GetFullName() + "." + chosen.front());
    return file.GetFullName();
}

void followFilterWithName(wxFileDialog& dialog, const wxString& wildcard)
{
#ifdef __WXGTK__
    g_signal_connect_data(dialog.GetHandle(), "notify::filter", G_CALLBACK(nameFollowsFilter),
                          new wxString(wildcard),
                          [](gpointer data, GClosure*) { delete static_cast<wxString*>(data); }, GConnectFlags(0));
#else
    (void)dialog;
    (void)wildcard;
#endif
}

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
    if (request.kind == FileDialogRequest::Kind::SAVE)
        followFilterWithName(dialog, request.wildcard);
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
