#include "gui/FileDialogs.h"

#include "gui/GuiContext.h"
#include "gui/WindowStacking.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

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
