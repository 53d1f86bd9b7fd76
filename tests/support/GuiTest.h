// Helpers of the GUI tests and the gallery: a top-level test frame, pictures
// of what a window draws, pixel probes, event pumping and synthetic input.
//
// Reading a GTK 3 window back through wxClientDC does not work reliably, so
// pictures come from one of two places:
// - `renderPaint` runs a window's own paint code on a wxMemoryDC (preferred
//   for owner-drawn windows: no display round trip, exact pixels);
// - `captureWindow` repaints a shown window, waits until GTK has drawn it and
//   copies it from the X screen (Xvfb has no compositor, so the screen holds
//   exactly what the window drew).
#pragma once

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <functional>
#include <ostream>

namespace qvtest {

// Processes every pending GTK and wx event, idle handlers included, until
// nothing is left (bounded, so a window that keeps posting cannot hang a test).
void pumpEvents();

// Pumps events until `done` holds or about `timeoutMs` passed; says which.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 2000);

// Whether GTK has given a top-level window, on a screen without a window
// manager, the size last set for it. A new size reaches GTK on a later layout
// tick; until then the size event of an earlier size may still come.
bool sizeApplied(wxWindow* topLevel);

// A top-level frame shown at a fixed place on the screen for one test,
// destroyed with the object. Children go on `frame()`.
class TestFrame {
public:
    explicit TestFrame(wxSize clientSize = wxSize(400, 300), const wxString& title = "test");
    ~TestFrame();
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    wxFrame* frame() const { return m_frame; }
    wxFrame* operator->() const { return m_frame; }

    // Shows and raises the frame and waits until it is mapped and painted.
    void show();

private:
    wxFrame* m_frame;
};

// Paints with `paint` onto a bitmap of `size` that starts filled with
// `background`; with `withAlpha` the bitmap has an alpha channel starting
// fully transparent (the background is then ignored).
wxBitmap renderPaint(wxSize size, const std::function<void(wxDC&)>& paint,
                     const wxColour& background = *wxWHITE, bool withAlpha = false);

// What a shown window looks like on screen after a full repaint, client area
// only. An invalid bitmap when the window is not shown.
wxBitmap captureWindow(wxWindow* window);
// That area of the X screen as it is now, without a repaint or a turn of the
// event loop (black beyond the screen's edge).
wxBitmap grabScreen(const wxRect& area);

// One pixel with its alpha (255 where the picture has none).
struct Pixel {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

Pixel pixelAt(const wxImage& image, wxPoint at);
Pixel pixelAt(const wxBitmap& bitmap, wxPoint at);

// Whether each channel (alpha included) is within `tolerance` of `expected`.
::testing::AssertionResult pixelNear(const wxImage& image, wxPoint at, Pixel expected, int tolerance = 2);
::testing::AssertionResult colourNear(const wxBitmap& bitmap, wxPoint at, const wxColour& expected,
                                      int tolerance = 2);
// The smallest rectangle holding every pixel that is not `background`
// (exactly); an empty rectangle when there is none.
wxRect boundsUnlike(const wxBitmap& bitmap, const wxColour& background);

// Whether the X server stacks the top-level window `upper` above `lower`
// (both shown): what a user sees where they overlap, whatever was painted.
bool stacksAbove(wxWindow* upper, wxWindow* lower);

// Synthetic input delivered straight to a window's handlers (no X server
// round trip), for unit tests of event handling. Positions are client
// coordinates of `window`; `modifiers` is a wxMOD_* combination.
bool sendMouse(wxWindow* window, wxEventType type, wxPoint at, int modifiers = wxMOD_NONE);
// Down and up of the left button at one point.
void click(wxWindow* window, wxPoint at, int modifiers = wxMOD_NONE);
// A key event with its key code and, for characters, its Unicode value.
bool sendKey(wxWindow* window, wxEventType type, int keyCode, int modifiers = wxMOD_NONE,
             wxChar unicode = WXK_NONE);
// Key down, the character and key up for one printable character.
void typeChar(wxWindow* window, wxChar character);

// Real X input through the XTest extension, for the few paths that need the
// X server to route the event (grabs, focus, pointer position). The window
// must be shown; these pump events until the input has arrived.
void realClick(wxWindow* window, wxPoint at, int button = wxMOUSE_BTN_LEFT);
void realMoveTo(wxWindow* window, wxPoint at);
void realKey(int keyCode, int modifiers = wxMOD_NONE);
// A real key press that has reached the program's queue but is not handled
// yet: what a user types while the main thread is held by long work.
void realKeyQueued(int keyCode, int modifiers = wxMOD_NONE);
// The same for a click of the left button at the point.
void realClickQueued(wxWindow* window, wxPoint at);

// Points fontconfig at the test fonts only (the build tree's fonts.conf), so
// every metric and pixel is the same whatever fonts the machine has. Call
// before the toolkit starts; false, having said why, when the file is missing.
bool pinTestFonts();

// Leak-checker suppressions for the toolkit's system libraries, which keep
// caches (fonts, themes, the session bus) to the end of the process. Each GUI
// program hands them to the leak checker from its __lsan_default_suppressions.
const char* systemLeakSuppressions();

} // namespace qvtest
