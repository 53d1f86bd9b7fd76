// The drop target of the main window: files dragged onto it from the desktop
// or a file manager are opened or imported as if chosen in the open dialog.
// Not a window despite its name: the main window installs it as its drop
// target and owns it from then on. It keeps the dropped paths as its state and
// announces a drop with FILES_DROPPED; the listener takes the paths, opens
// them and empties the list.
#pragma once

#include "components/ControlSignals.h"
#include "components/Component.h"

#include <wx/arrstr.h>
#include <wx/dnd.h>

#include <cstddef>

class wxWindow;

struct FileDropPanelData {};

struct FileDropPanelState {
    // The paths of the last drop, in the order the toolkit reported them.
    wxArrayString files;
    // How many of them the listeners took (opened or imported).
    std::size_t taken = 0;
};

class FileDropPanel : public wxFileDropTarget,
                      public DataTransmitter<FileDropPanelData, FileDropPanelState>,
                      public FileDropPanelActionObserveable {
public:
    // The window it serves and a number are kept for its owner; neither
    // changes what it does.
    FileDropPanel(wxWindow* window, int number);

    // The paths replace the list, FILES_DROPPED is fired, and the drop is
    // reported to the drag source as done only when a listener took at least
    // one path: a source that moves files deletes them on success, so a drop
    // that opened nothing must not claim one.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

    wxArrayString getFiles() const { return state.files; }
    void clearFiles() { state.files.clear(); }
    // A listener tells how many of the dropped paths it took.
    void markTaken(std::size_t count) { state.taken += count; }

    wxWindow* getWindow() const { return window; }
    int getNumber() const { return number; }

protected:
    void initControllers() override {}
    void initElements() override {}
    void initConnections() override {}
    void postInit() override {}

private:
    wxWindow* window;
    int number;
};
