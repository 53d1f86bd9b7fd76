/*
 * Stores the dropped paths, zeroes the count before notifying because markTaken only adds, and
 * returns whether it rose.
 */
#include "gui/FileDropPanel.h"

FileDropPanel::FileDropPanel(wxWindow* servedWindow, int servedNumber) : window(servedWindow), number(servedNumber)
{
    init();
}

bool FileDropPanel::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths)
{
    state.files = paths;
    state.taken = 0;
    notify(FileDropPanelAction::FILES_DROPPED);
    return state.taken > 0;
}
