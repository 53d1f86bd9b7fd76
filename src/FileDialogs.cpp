/*
 * Routes each request either to the installed answerer or to a modal toolkit dialog, both
 * returning the same answer type.
 */
#include "FileDialogs.h"

#include <wx/filedlg.h>

namespace {

FileDialogAnswerer& installedAnswerer()
{
    static FileDialogAnswerer answerer;
    return answerer;
}

} // namespace

void setFileDialogAnswerer(FileDialogAnswerer answerer)
{
    installedAnswerer() = std::move(answerer);
}

FileDialogAnswer showFileDialog(wxWindow* parent, FileDialogRequest request)
{
    // Cleared before the branch, so an answerer sees the same style the dialog would get.
    request.style &= ~static_cast<long>(wxFD_CHANGE_DIR);
    if (installedAnswerer())
        return installedAnswerer()(request);
    wxFileDialog dialog(parent, request.message, request.folder, request.defaultName, request.wildcard, request.style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    FileDialogAnswer answer;
    if (dialog.ShowModal() == wxID_CANCEL)
        return answer;
    answer.chosen = true;
    // GetPath is not meant for multiple selection, so the style decides which call fills the
    // paths.
    if (request.style & wxFD_MULTIPLE)
        dialog.GetPaths(answer.paths);
    else
        answer.paths.Add(dialog.GetPath());
    answer.folder = dialog.GetDirectory();
    answer.filterIndex = dialog.GetFilterIndex();
    return answer;
}
