// Free functions the windows of every subsystem share: the window tree,
// display geometry, colour arithmetic, bordered rectangles, shortened texts,
// the file check before opening and typing a character by code.
#pragma once

#include "base/FillFileName.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

class wxDC;
class wxFont;
class wxGraphicsContext;

// ---- Window tree.

// Lays out up to `levels` ancestors (not a top-level one) and refreshes the
// last ancestor reached, at most the window's own top-level one: used after
// a child changed its size.
void relayoutParents(wxWindow* window, int levels);
// Paints the whole client area in the window's background colour, buffered:
// for panels under child windows, which are never erased first.
void paintPlainBackground(wxWindow* window);
// The window paints itself in its background colour through a buffered DC
// and never erases separately: a flicker-free ground for child windows.
void bindBackgroundPaint(wxWindow* window);
// The window is `ancestor` or lies inside it; false when either is null.
bool isWindowWithin(const wxWindow* ancestor, const wxWindow* window);
// The window and every ancestor up to its top-level window are shown.
bool isShownWithParents(const wxWindow* window);
// Moves the focus to the next (or previous) window of the list after the one
// holding or containing it, wrapping; the first (or last) when none does.
void cycleFocus(const std::vector<wxWindow*>& windows, bool forward);

// Binds `method` of `handler` for `type` and `id` on the window and on every
// window below it.
template <typename EventTag, typename Class, typename EventArg, typename Handler>
void bindToChildren(Handler* handler, wxWindow* window, int id, const EventTag& type,
                    void (Class::*method)(EventArg&))
{
    if (!window)
        return;
    window->Bind(type, method, handler, id);
    for (wxWindow* child : window->GetChildren())
        bindToChildren(handler, child, id, type, method);
}

// ---- Display geometry.

// The centre of the primary display (primary), else of the display under the
// pointer (or the first display when the pointer is on none).
wxPoint getDisplayCentre(bool primary);
// The top-left corner that centres a box of that size on that display.
wxPoint centreOnDisplay(int width, int height, bool primary);
// Euclidean distance, truncated toward zero.
int getDistance(int x1, int y1, int x2, int y2);

// ---- Colours (results are opaque).

// Each channel minus / plus the amount, held within 0 to 255.
wxColour darkenColour(const wxColour& colour, int amount);
wxColour lightenColour(const wxColour& colour, int amount);
double getLuminance(double r, double g, double b);
bool isDarkColour(const wxColour& colour);
bool isDarkRgb(double r, double g, double b);
// Dark colours lightened (0.4 c + 153), light ones darkened (0.8 c).
wxColour getShadedColour(const wxColour& colour);
// 0xRRGGBB.
int colourToRgb(const wxColour& colour);

// ---- Drawing.

// Border side flags, as the toolkit's direction flags.
constexpr int BORDER_LEFT = wxLEFT;
constexpr int BORDER_RIGHT = wxRIGHT;
constexpr int BORDER_TOP = wxTOP;
constexpr int BORDER_BOTTOM = wxBOTTOM;

// A rectangle filled with `fill` (nothing where it is not set) and the border
// lines of the given sides, drawn inside the rectangle's bottom and right edge.
void drawBorderedRectangle(wxDC& dc, const wxRect& rect, const wxColour& fill, int sides,
                           const wxColour& border, int borderWidth);
void drawBorderedRectangleGC(wxGraphicsContext& gc, const wxRect& rect, const wxColour& fill, int sides,
                             const wxColour& border, int borderWidth);

// Runs measure on dc, or, without one, on a memory DC over a 1x1 bitmap:
// it measures as a window does and needs no realised window, so owners can
// size elements before anything is shown.
template <class Measure>
auto measureInDC(wxDC* dc, Measure&& measure)
{
    if (dc != nullptr)
        return measure(*dc);
    wxBitmap probe(1, 1);
    wxMemoryDC measuring(probe);
    return measure(measuring);
}

// The text, shortened with the ellipsis at the end (or at the start) so that it
// fits `maxWidth` where any part of it can; `extent` gets the width of the
// result and the height of a line of the DC's font.
wxString shortenText(wxDC& dc, const wxString& text, int maxWidth, wxSize& extent, bool cutAtStart = false);
// Each character alone, at the DC's character width apart.
void drawCharacters(wxDC& dc, const wxString& text, int x, int y);

// ---- Texts, files and keys.

// Shows the user why a file cannot be opened; true when it can be read. The
// message goes to the context's utility messages, else into a message box on
// the parent.
bool checkFileReadable(wxWindow* parent, const wxString& path);

// A key event the program makes itself. The toolkit's constructor leaves the
// raw key code and flags unset, and the editor reads the pressed key's
// characters from them (the zoom keys go by character), so a made Ctrl+Up
// could zoom when the stack held the "=" key's numbers.
wxKeyEvent madeKeyEvent(wxEventType type);

// Types one character into the focused window, as if from the keyboard:
// a character event with that Unicode value (X11 cannot inject keys outside
// the keymap, so the event is posted in the toolkit).
void sendUnicodeChar(int code);
// The number that the numeric keypad digits among the keys form (0 if none).
int numpadKeysToNumber(const std::vector<int>& keyCodes);
