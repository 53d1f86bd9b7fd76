// Registration of gallery pictures: each page draws one or more named
// pictures into bitmaps; the gallery writes them as OUTDIR/NAME.png.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gallery {

// A page hands back its pictures with their names.
using Pictures = std::vector<std::pair<wxString, wxBitmap>>;
using PageFunction = std::function<Pictures()>;

bool registerPage(const wxString& name, PageFunction draw);

// Draws a shown window as it is on screen (after a full repaint), once a
// field that asked for the focus has it; see qvtest::captureWindow.
wxBitmap captureWindow(wxWindow* window);
// The autosave folder the preferences show: a fixed one, not the private
// data folder's name, which changes from run to run.
void showFixedAutosaveFolder();
// Runs `ask` and takes the picture of the modal dialog it shows, which is
// then cancelled.
wxBitmap captureModalDialog(const std::function<void()>& ask);

// A data folder of the page's own, the preferences and hotkeys read from it
// (nothing is there yet, so their defaults); removed with the object, the
// preferences then read from the folder it was made in.
class PrivateDataFolder {
public:
    PrivateDataFolder();
    ~PrivateDataFolder();
    PrivateDataFolder(const PrivateDataFolder&) = delete;
    PrivateDataFolder& operator=(const PrivateDataFolder&) = delete;
    bool isMade() const { return !path.empty(); }

private:
    std::string path;
};

} // namespace gallery

#define QV_GALLERY_CONCAT2(a, b) a##b
#define QV_GALLERY_CONCAT(a, b) QV_GALLERY_CONCAT2(a, b)
#define QV_GALLERY_PAGE(name, function)                                                           \
    static const bool QV_GALLERY_CONCAT(galleryPage_, __COUNTER__) = gallery::registerPage(name, function)
