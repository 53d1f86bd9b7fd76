#include "GuiTest.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/utils.h>

#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>

namespace qvtest {
namespace {

// Where test frames go: away from the screen corner, where a window manager
// could put panels.
const wxPoint kFramePosition(40, 40);

// One 8-bit channel of a true-colour X pixel.
unsigned char channel(unsigned long value, unsigned long mask)
{
    return mask == 0 ? 0 : static_cast<unsigned char>((value & mask) >> __builtin_ctzl(mask));
}

} // namespace

// wxScreenDC cannot read the screen on GTK 3 (a Blit from it gives black and
// GetAsBitmap asserts), so the X server is asked through the toolkit's own
// connection, after it has sent all its drawing.
wxBitmap grabScreen(const wxRect& area)
{
    Display* display = wxGetX11Display();
    if (!display || area.IsEmpty())
        return wxBitmap();
    // The server refuses (and GDK aborts on) a read beyond the screen: read
    // the visible part only and leave the rest black.
    const int screen = DefaultScreen(display);
    const wxRect visible = area.Intersect(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
    wxImage image(area.width, area.height, true);
    if (visible.IsEmpty())
        return wxBitmap(image, 24);
    XSync(display, False);
    XImage* shot = XGetImage(display, DefaultRootWindow(display), visible.x, visible.y, unsigned(visible.width),
                             unsigned(visible.height), AllPlanes, ZPixmap);
    if (!shot)
        return wxBitmap();
    const wxPoint offset = visible.GetPosition() - area.GetPosition();
    for (int y = 0; y < visible.height; ++y) {
        for (int x = 0; x < visible.width; ++x) {
            const unsigned long value = XGetPixel(shot, x, y);
            image.SetRGB(offset.x + x, offset.y + y, channel(value, shot->red_mask),
                         channel(value, shot->green_mask), channel(value, shot->blue_mask));
        }
    }
    XDestroyImage(shot);
    return wxBitmap(image, 24);
}

namespace {

// The child of the root window that holds the top-level window: itself
// without a window manager, the frame one puts around it otherwise.
Window rootChildOf(Display* display, wxWindow* topLevel)
{
    GdkWindow* gdkWindow = topLevel ? gtk_widget_get_window(topLevel->GetHandle()) : nullptr;
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow))
        return 0;
    Window window = gdk_x11_window_get_xid(gdkWindow);
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
}

} // namespace

bool stacksAbove(wxWindow* upper, wxWindow* lower)
{
    Display* display = wxGetX11Display();
    if (!display)
        return false;
    XSync(display, False);
    const Window a = rootChildOf(display, upper);
    const Window b = rootChildOf(display, lower);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!a || !b || !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    // Bottom to top.
    int indexA = -1, indexB = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == a)
            indexA = static_cast<int>(i);
        if (children[i] == b)
            indexB = static_cast<int>(i);
    }
    if (children)
        XFree(children);
    return indexA >= 0 && indexB >= 0 && indexA > indexB;
}

void pumpEvents()
{
    if (!wxTheApp)
        return;
    // wxApp::Pending and Dispatch do nothing without an active event loop,
    // and the tests run outside the application's main loop.
    std::unique_ptr<wxGUIEventLoop> loop;
    std::unique_ptr<wxEventLoopActivator> activator;
    if (!wxEventLoopBase::GetActive()) {
        loop = std::make_unique<wxGUIEventLoop>();
        activator = std::make_unique<wxEventLoopActivator>(loop.get());
    }
    // A bounded number of rounds: each round may post new events (size, paint,
    // idle), which the next round handles.
    for (int round = 0; round < 50; ++round) {
        bool busy = false;
        while (wxTheApp->Pending()) {
            wxTheApp->Dispatch();
            busy = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            busy = true;
        }
        if (wxTheApp->ProcessIdle())
            busy = true;
        if (!busy)
            return;
    }
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const wxLongLong start = wxGetLocalTimeMillis();
    while (!done()) {
        if ((wxGetLocalTimeMillis() - start).GetValue() > timeoutMs)
            return false;
        pumpEvents();
        wxMilliSleep(2);
    }
    return true;
}

bool sizeApplied(wxWindow* topLevel)
{
    GtkWidget* widget = topLevel->GetHandle();
    const wxSize size = topLevel->GetSize();
    return gtk_widget_get_allocated_width(widget) == size.x && gtk_widget_get_allocated_height(widget) == size.y;
}

TestFrame::TestFrame(wxSize clientSize, const wxString& title)
    : m_frame(new wxFrame(nullptr, wxID_ANY, title, kFramePosition))
{
    m_frame->SetClientSize(clientSize);
}

TestFrame::~TestFrame()
{
    m_frame->Destroy();
    pumpEvents();
}

void TestFrame::show()
{
    m_frame->Show();
    m_frame->Raise();
    pumpUntil([this] { return m_frame->IsShownOnScreen(); });
    captureWindow(m_frame);
}

wxBitmap renderPaint(wxSize size, const std::function<void(wxDC&)>& paint, const wxColour& background,
                     bool withAlpha)
{
    wxBitmap bitmap;
    if (withAlpha) {
        wxImage image(size);
        image.InitAlpha();
        std::fill_n(image.GetAlpha(), size.x * size.y, 0);
        bitmap = wxBitmap(image, 32);
    } else {
        bitmap.Create(size, 24);
    }
    wxMemoryDC dc(bitmap);
    if (!withAlpha) {
        dc.SetBackground(wxBrush(background));
        dc.Clear();
    }
    paint(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap captureWindow(wxWindow* window)
{
    if (!window || !window->IsShownOnScreen())
        return wxBitmap();
    wxWindow* top = wxGetTopLevelParent(window);
    if (top)
        top->Raise();
    // Wait for a paint of the window after the refresh: GTK draws on its next
    // frame, not inside Update. Native controls send no paint event to wx, so
    // the wait ends by time for them; either way a few more frames let GTK
    // put the drawing on the screen.
    bool painted = false;
    const auto watch = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, watch);
    window->Refresh();
    window->Update();
    pumpUntil([&painted] { return painted; }, 500);
    window->Unbind(wxEVT_PAINT, watch);

    const wxLongLong settle = wxGetLocalTimeMillis();
    pumpUntil([&settle] { return (wxGetLocalTimeMillis() - settle).GetValue() > 60; });

    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxBitmap();
    return grabScreen(wxRect(window->ClientToScreen(wxPoint(0, 0)), size));
}

std::ostream& operator<<(std::ostream& out, const Pixel& pixel)
{
    return out << "rgba(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ", " << pixel.a << ")";
}

Pixel pixelAt(const wxImage& image, wxPoint at)
{
    Pixel pixel{image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y), 255};
    if (image.HasAlpha())
        pixel.a = image.GetAlpha(at.x, at.y);
    return pixel;
}

Pixel pixelAt(const wxBitmap& bitmap, wxPoint at)
{
    return pixelAt(bitmap.ConvertToImage(), at);
}

::testing::AssertionResult pixelNear(const wxImage& image, wxPoint at, Pixel expected, int tolerance)
{
    if (!image.IsOk() || at.x < 0 || at.y < 0 || at.x >= image.GetWidth() || at.y >= image.GetHeight())
        return ::testing::AssertionFailure() << "(" << at.x << ", " << at.y << ") is outside the picture";
    const Pixel actual = pixelAt(image, at);
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance
                      && std::abs(actual.b - expected.b) <= tolerance
                      && std::abs(actual.a - expected.a) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel at (" << at.x << ", " << at.y << ") is " << actual
                                         << ", expected " << expected << " within " << tolerance;
}

::testing::AssertionResult colourNear(const wxBitmap& bitmap, wxPoint at, const wxColour& expected,
                                      int tolerance)
{
    if (!bitmap.IsOk())
        return ::testing::AssertionFailure() << "no picture";
    wxImage image = bitmap.ConvertToImage();
    if (image.HasAlpha() && expected.Alpha() == wxALPHA_OPAQUE)
        image.ClearAlpha();
    return pixelNear(image, at, Pixel{expected.Red(), expected.Green(), expected.Blue(), expected.Alpha()},
                     tolerance);
}

wxRect boundsUnlike(const wxBitmap& bitmap, const wxColour& background)
{
    const wxImage image = bitmap.ConvertToImage();
    wxRect bounds;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != background.Red() || image.GetGreen(x, y) != background.Green()
                || image.GetBlue(x, y) != background.Blue())
                bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
    return bounds;
}

bool sendMouse(wxWindow* window, wxEventType type, wxPoint at, int modifiers)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(at);
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetAltDown(modifiers & wxMOD_ALT);
    event.SetMetaDown(modifiers & wxMOD_META);
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK || type == wxEVT_MOTION) {
        event.SetLeftDown(type != wxEVT_MOTION);
        if (type != wxEVT_MOTION)
            event.m_clickCount = type == wxEVT_LEFT_DCLICK ? 2 : 1;
    }
    if (type == wxEVT_RIGHT_DOWN)
        event.SetRightDown(true);
    if (type == wxEVT_MIDDLE_DOWN)
        event.SetMiddleDown(true);
    return window->ProcessWindowEvent(event);
}

void click(wxWindow* window, wxPoint at, int modifiers)
{
    sendMouse(window, wxEVT_LEFT_DOWN, at, modifiers);
    sendMouse(window, wxEVT_LEFT_UP, at, modifiers);
}

bool sendKey(wxWindow* window, wxEventType type, int keyCode, int modifiers, wxChar unicode)
{
    // The toolkit leaves the raw fields unset; the editor reads the key's
    // characters from them.
    wxKeyEvent event(type);
    event.m_rawCode = 0;
    event.m_rawFlags = 0;
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_keyCode = keyCode;
    event.m_uniChar = unicode;
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetAltDown(modifiers & wxMOD_ALT);
    event.SetMetaDown(modifiers & wxMOD_META);
    return window->ProcessWindowEvent(event);
}

void typeChar(wxWindow* window, wxChar character)
{
    // Letters arrive at key down with their upper-case key code, as from the keyboard.
    const int keyCode = character < 128 ? int(wxToupper(character)) : int(WXK_NONE);
    sendKey(window, wxEVT_KEY_DOWN, keyCode, wxMOD_NONE, character);
    sendKey(window, wxEVT_CHAR, character < 128 ? int(character) : int(WXK_NONE), wxMOD_NONE, character);
    sendKey(window, wxEVT_KEY_UP, keyCode, wxMOD_NONE, character);
}

namespace {

// Pumps until the window saw an event of `type`, or a short time passed. The
// input may destroy the window (a menu entry that removes itself).
void pumpUntilSeen(wxWindow* target, wxEventType type)
{
    bool seen = false;
    const auto watch = [&seen](wxEvent& event) {
        seen = true;
        event.Skip();
    };
    const wxWeakRef<wxWindow> window(target);
    if (target)
        target->Bind(wxEventTypeTag<wxEvent>(type), watch);
    pumpUntil([&seen, &window, target] { return seen || (target && !window); }, target ? 1000 : 100);
    if (window)
        window->Unbind(wxEventTypeTag<wxEvent>(type), watch);
}

} // namespace

void realMoveTo(wxWindow* window, wxPoint at)
{
    wxUIActionSimulator simulator;
    const wxPoint screen = window->ClientToScreen(at);
    simulator.MouseMove(screen);
    pumpUntil([&screen] { return wxGetMousePosition() == screen; }, 1000);
    pumpEvents();
}

void realClick(wxWindow* window, wxPoint at, int button)
{
    realMoveTo(window, at);
    wxUIActionSimulator simulator;
    simulator.MouseDown(button);
    pumpEvents();
    simulator.MouseUp(button);
    const wxEventType up = button == wxMOUSE_BTN_RIGHT    ? wxEVT_RIGHT_UP
                           : button == wxMOUSE_BTN_MIDDLE ? wxEVT_MIDDLE_UP
                                                          : wxEVT_LEFT_UP;
    wxWindow* under = wxFindWindowAtPoint(window->ClientToScreen(at));
    pumpUntilSeen(under ? under : window, up);
}

void realKey(int keyCode, int modifiers)
{
    wxUIActionSimulator simulator;
    simulator.Char(keyCode, modifiers);
    pumpUntilSeen(wxWindow::FindFocus(), wxEVT_KEY_UP);
}

void realKeyQueued(int keyCode, int modifiers)
{
    wxUIActionSimulator simulator;
    simulator.Char(keyCode, modifiers);
    // The server has made the events and sent them on the toolkit's own
    // connection, which holds them until the loop next reads it.
    if (Display* display = wxGetX11Display())
        XSync(display, False);
}

void realClickQueued(wxWindow* window, wxPoint at)
{
    realMoveTo(window, at);
    wxUIActionSimulator simulator;
    simulator.MouseDown();
    simulator.MouseUp();
    if (Display* display = wxGetX11Display())
        XSync(display, False);
}

bool pinTestFonts()
{
    const char* file = QV_TEST_FONTS_CONF;
    if (::access(file, R_OK) != 0) {
        std::fprintf(stderr, "the test fonts' configuration %s is missing: configure the build again\n", file);
        return false;
    }
    setenv("FONTCONFIG_FILE", file, 1);
    // Only the file above: no system or user configuration comes in through these.
    unsetenv("FONTCONFIG_PATH");
    unsetenv("FONTCONFIG_SYSROOT");
    return true;
}

const char* systemLeakSuppressions()
{
    // Only libraries below the toolkit: a leak in our code or in wx still shows.
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libcairo.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libatk-1.0.so\n"
           "leak:libatk-bridge-2.0.so\n";
}

} // namespace qvtest
