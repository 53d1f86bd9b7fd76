// The gallery program: draws every registered page into PNG files.
#include "Gallery.h"

#include "GuiTest.h"
#include "base/HotkeyManager.h"
#include "base/Constants.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "filters/data/FilterContext.h"
#include "gui/GuiContext.h"
#include "gui/QvDialog.h"
#include "gui/QvTextCtrl.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gallery {
namespace {

std::map<wxString, PageFunction>& pages()
{
    static std::map<wxString, PageFunction> registered;
    return registered;
}

class GalleryApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

bool registerPage(const wxString& name, PageFunction draw)
{
    pages()[name] = std::move(draw);
    return true;
}

namespace {

// Whether a field in the window asked for the focus and takes it a moment
// later.
bool focusPending(const wxWindow* window)
{
    if (const auto* field = dynamic_cast<const QvTextCtrl*>(window); field && field->isFocusPending())
        return true;
    for (const wxWindow* child : window->GetChildren())
        if (focusPending(child))
            return true;
    return false;
}

} // namespace

wxBitmap captureWindow(wxWindow* window)
{
    // The picture shows the focus where it settles, never where it was on
    // the way.
    qvtest::pumpUntil([window] { return !focusPending(window); });
    return qvtest::captureWindow(window);
}

void showFixedAutosaveFolder()
{
    PreferenceManager::preferences().set(AUTOSAVE_DIR, "/home/ana/.config/Quarvelyn/autosave");
}

wxBitmap captureModalDialog(const std::function<void()>& ask)
{
    wxBitmap bitmap;
    GuiContext desktop;
    desktop.modalAnswerer = [&bitmap](QvDialog& dialog) {
        bitmap = captureWindow(&dialog);
        dialog.cancel();
    };
    ask();
    desktop.modalAnswerer = nullptr;
    qvtest::pumpEvents();
    return bitmap;
}

namespace {

// The pixels in which the picture differs from the one in the file; all of
// them when the file holds none of its size.
long differingPixels(const wxBitmap& picture, const wxString& file)
{
    const wxImage a = picture.ConvertToImage();
    wxImage b;
    {
        wxLogNull quiet;
        b.LoadFile(file, wxBITMAP_TYPE_PNG);
    }
    if (!b.IsOk() || a.GetSize() != b.GetSize())
        return long(a.GetWidth()) * a.GetHeight();
    const long pixels = long(a.GetWidth()) * a.GetHeight();
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    long differing = 0;
    for (long i = 0; i < pixels; ++i) {
        const bool alpha = (a.HasAlpha() ? a.GetAlpha()[i] : 255) != (b.HasAlpha() ? b.GetAlpha()[i] : 255);
        differing += alpha || pa[3 * i] != pb[3 * i] || pa[3 * i + 1] != pb[3 * i + 1] || pa[3 * i + 2] != pb[3 * i + 2];
    }
    return differing;
}

// The folders made and not yet removed, the innermost last.
std::vector<std::string>& livingFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

void readFrom(const std::string& path)
{
    const wxString folder = wxString(path) + "/";
    wxLogNull quiet;
    initPreferences(folder);
    HotkeyManager::getInstance()->init(folder);
}

} // namespace

PrivateDataFolder::PrivateDataFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qvgallery-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    path = pattern;
    livingFolders().push_back(path);
    readFrom(path);
}

PrivateDataFolder::~PrivateDataFolder()
{
    if (path.empty())
        return;
    std::filesystem::remove_all(path);
    auto& living = livingFolders();
    std::erase(living, path);
    // The pages after this one save into the enclosing folder, never into
    // the removed one.
    if (!living.empty())
        readFrom(living.back());
}

} // namespace gallery

extern "C" const char* __lsan_default_suppressions()
{
    return qvtest::systemLeakSuppressions();
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--same-as EARLIER] [PAGE...]\n", argv[0]);
        return 2;
    }
    // --same-as: every picture must equal, to the pixel, the one of that
    // name an earlier run of the same build drew.
    wxString earlier;
    int firstPage = 2;
    if (argc >= 4 && std::string(argv[2]) == "--same-as") {
        earlier = wxString::FromUTF8(argv[3]);
        firstPage = 4;
    }
    setenv("GDK_BACKEND", "x11", 1);
    if (!qvtest::pinTestFonts())
        return 2;
    wxApp::SetInstance(new gallery::GalleryApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the gallery needs a display\n");
        return 2;
    }
    std::setlocale(LC_NUMERIC, "C");
    // The theme's transitions (a focus ring fading in, a frame changing
    // colour) would be caught half-way, a different half each run: every
    // change shows at once.
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    // A logged error goes to the output: a message box would wait for a
    // click nobody gives.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    // Every page saves into a folder of the run's own, or of its own.
    const gallery::PrivateDataFolder runFolder;
    const wxString outdir = wxString::FromUTF8(argv[1]);
    wxFileName::Mkdir(outdir, 0755, wxPATH_MKDIR_FULL);
    int written = 0;
    int failed = 0;
    for (const auto& [name, draw] : gallery::pages()) {
        bool wanted = argc == firstPage;
        for (int i = firstPage; i < argc; ++i)
            wanted = wanted || name == wxString::FromUTF8(argv[i]);
        if (!wanted)
            continue;
        // Each page's filters join controllers of its own, as in the program.
        const FilterContext filters;
        for (const auto& [picture, bitmap] : draw()) {
            const wxString path = outdir + "/" + picture + ".png";
            if (bitmap.IsOk() && bitmap.SaveFile(path, wxBITMAP_TYPE_PNG)) {
                ++written;
            } else {
                std::fprintf(stderr, "could not draw %s\n", static_cast<const char*>(path.utf8_str()));
                ++failed;
                continue;
            }
            if (earlier.empty())
                continue;
            const wxString before = earlier + "/" + picture + ".png";
            if (const long differing = gallery::differingPixels(bitmap, before)) {
                std::fprintf(stderr, "%s: %ld pixels differ from %s\n", static_cast<const char*>(picture.utf8_str()),
                             differing, static_cast<const char*>(before.utf8_str()));
                ++failed;
            }
        }
    }
    std::printf("%d pictures written to %s\n", written, argv[1]);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return failed == 0 ? 0 : 1;
}
