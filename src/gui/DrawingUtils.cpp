/*
 * Gives the windows of the program shared helpers that keep no state of their own between calls.
 * The caller passes in the window or DC to work on, and the drawing functions leave their pen and
 * brush set in it. The colour functions calculate on channels of 0 to 255 and hold their results
 * in that range. Two helpers reach beyond their arguments: the file check tells the user about a
 * failure before it returns false, and typing a character only queues the work for after the
 * current event.
 */
#include "gui/DrawingUtils.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "gui/GuiContext.h"
#include "gui/MessageDlg.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

// ---- Window tree.

void paintPlainBackground(wxWindow* window)
{
    // A paint DC may only be made while a paint event is handled, so this must be called from a
    // paint handler.
    wxBufferedPaintDC dc(window);
    // With no sides given the border colour and width are not used.
    drawBorderedRectangle(dc, wxRect(window->GetSize()), window->GetBackgroundColour(), 0, wxNullColour, 1);
}

void bindBackgroundPaint(wxWindow* window)
{
    window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The raw pointer stays valid because the handler is bound to the very window it captures and
    // goes with it.
    window->Bind(wxEVT_PAINT, [window](wxPaintEvent&) { paintPlainBackground(window); });
    // The empty handler does not skip the event, so the default erasing does not run.
    window->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
}

void relayoutParents(wxWindow* window, int levels)
{
    // A top-level window's parent is its owner, another window whose layout
    // does not depend on it: a bar hidden on the pin board must not lay out
    // and repaint the whole main window under it.
    if (!window || window->IsTopLevel())
        return;
    wxWindow* parent = window->GetParent();
    // Lays out from the inside outwards. For a window in A, in B, in a frame, one level lays out A
    // and refreshes B; two levels lay out A and B and refresh the frame. With zero levels the
    // parent is only refreshed.
    for (int i = 0; i < levels && parent && !parent->IsTopLevel(); ++i) {
        parent->Layout();
        parent = parent->GetParent();
    }
    if (parent)
        parent->Refresh();
}

bool isWindowWithin(const wxWindow* ancestor, const wxWindow* window)
{
    if (!ancestor)
        return false;
    // The walk does not stop at top-level windows, so a dialog owned by a window inside the
    // ancestor counts as within it.
    for (; window; window = window->GetParent()) {
        if (window == ancestor)
            return true;
    }
    return false;
}

bool isShownWithParents(const wxWindow* window)
{
    for (; window; window = window->GetParent()) {
        if (!window->IsShown())
            return false;
        // The owner of a top-level window is not asked, since a dialog can be visible while its
        // owner is hidden. A null window never enters the loop and counts as shown.
        if (window->IsTopLevel())
            break;
    }
    return true;
}

void cycleFocus(const std::vector<wxWindow*>& windows, bool forward)
{
    if (windows.empty())
        return;
    const wxWindow* focus = wxWindow::FindFocus();
    const int count = int(windows.size());
    int holder = -1;
    for (int k = 0; k < count && holder < 0; ++k) {
        // Searches in the direction of travel, so when several entries contain the focus, going
        // forward continues from the first of them and going backward from the last.
        const int i = forward ? k : count - 1 - k;
        if (focus && isWindowWithin(windows[i], focus))
            holder = i;
    }
    int next;
    if (holder < 0)
        next = forward ? 0 : count - 1;
    else
        next = forward ? (holder + 1) % count : (holder + count - 1) % count;
    // A null entry is not stepped over; the focus then stays where it is.
    if (windows[next])
        windows[next]->SetFocus();
}

// ---- Display geometry.

wxPoint getDisplayCentre(bool primary)
{
    const unsigned count = wxDisplay::GetCount();
    int index = -1;
    if (primary) {
        for (unsigned i = 0; i < count && index < 0; ++i) {
            if (wxDisplay(i).IsPrimary())
                index = int(i);
        }
        // No display calls itself primary: the last one is taken.
        if (index < 0)
            index = int(count) - 1;
    } else {
        index = wxDisplay::GetFromPoint(wxGetMousePosition());
    }
    // The pointer on no display: the first one.
    if (index < 0 || unsigned(index) >= count)
        index = 0;
    // The whole display counts, including what task bars cover. Its origin must be added because
    // displays share one coordinate space: one at x 1920 and 1280 wide has its centre at 2560.
    const wxRect area = wxDisplay(unsigned(index)).GetGeometry();
    return wxPoint(area.x + area.width / 2, area.y + area.height / 2);
}

wxPoint centreOnDisplay(int width, int height, bool primary)
{
    const wxPoint centre = getDisplayCentre(primary);
    // The corner can lie off the display, when the box is larger than it.
    return wxPoint(centre.x - width / 2, centre.y - height / 2);
}

int getDistance(int x1, int y1, int x2, int y2)
{
    // Widened to double before subtracting, so coordinates far apart cannot overflow an int.
    const double dx = double(x1) - x2;
    const double dy = double(y1) - y2;
    return int(std::sqrt(dx * dx + dy * dy));
}

// ---- Colours.

namespace {

unsigned char saturate(int value)
{
    // Clamped before the cast, which would otherwise wrap: 260 would become 4 instead of 255.
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

wxColour shiftColour(const wxColour& colour, int amount)
{
    // Each channel is held separately, so a strong shift can change the hue: (250, 100, 0) plus 20
    // gives (255, 120, 20). Alpha is not carried over.
    return wxColour(saturate(colour.Red() + amount), saturate(colour.Green() + amount),
                    saturate(colour.Blue() + amount));
}

} // namespace

wxColour darkenColour(const wxColour& colour, int amount)
{
    return shiftColour(colour, -amount);
}

wxColour lightenColour(const wxColour& colour, int amount)
{
    return shiftColour(colour, amount);
}

double getLuminance(double r, double g, double b)
{
    // The weights add up to 1, so the result has the scale of the input.
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

bool isDarkRgb(double r, double g, double b)
{
    // The threshold expects channels of 0 to 255, not 0 to 1. Pure green gives about 182 and is
    // light; pure red gives about 54 and is dark.
    return getLuminance(r, g, b) < 128;
}

bool isDarkColour(const wxColour& colour)
{
    return isDarkRgb(colour.Red(), colour.Green(), colour.Blue());
}

wxColour getShadedColour(const wxColour& colour)
{
    // Decided once for the whole colour, so the three channels move in the same direction.
    const bool dark = isDarkColour(colour);
    // For a dark colour a channel of 0 becomes 153 and one of 100 becomes 193; for a light colour
    // 200 becomes 160.
    const auto shade = [dark](unsigned char c) { return saturate(int(dark ? 0.4 * c + 153 : 0.8 * c)); };
    return wxColour(shade(colour.Red()), shade(colour.Green()), shade(colour.Blue()));
}

int colourToRgb(const wxColour& colour)
{
    // (1, 2, 3) gives 65536 + 512 + 3 = 66051. Alpha is dropped.
    return colour.Red() * 65536 + colour.Green() * 256 + colour.Blue();
}

// ---- Drawing.

void drawBorderedRectangle(wxDC& dc, const wxRect& rect, const wxColour& fill, int sides, const wxColour& border,
                           int borderWidth)
{
    if (fill.IsOk()) {
        dc.SetBrush(wxBrush(fill));
        // The toolkit's round joins leave a sliver of each corner pixel
        // uncovered, where a paint buffer's earlier content shows through.
        wxPen pen(fill, 1);
        pen.SetJoin(wxJOIN_MITER);
        dc.SetPen(pen);
    } else {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
    }
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    dc.DrawRectangle(x, y, w, h);
    if (sides == 0 || !border.IsOk())
        return;
    dc.SetPen(wxPen(border, borderWidth, wxPENSTYLE_SOLID));
    // The sides are bits and can be combined. DrawLine leaves out its end point, so a line to x +
    // w covers exactly w pixels. The last row is y + h - 1: a rectangle at y 10 and 5 high has its
    // bottom line at 14.
    if (sides & BORDER_TOP)
        dc.DrawLine(x, y, x + w, y);
    if (sides & BORDER_BOTTOM)
        dc.DrawLine(x, y + h - 1, x + w, y + h - 1);
    if (sides & BORDER_LEFT)
        dc.DrawLine(x, y, x, y + h);
    if (sides & BORDER_RIGHT)
        dc.DrawLine(x + w - 1, y, x + w - 1, y + h);
}

void drawBorderedRectangleGC(wxGraphicsContext& gc, const wxRect& rect, const wxColour& fill, int sides,
                             const wxColour& border, int borderWidth)
{
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    if (fill.IsOk()) {
        gc.SetBrush(wxBrush(fill));
        gc.SetPen(*wxTRANSPARENT_PEN);
        // The right and bottom lines below run at x + w and y + h, one further out than in the DC
        // variant, and the larger fill reaches under them. For x 0 and width 10 the right line is
        // at 10 and the fill ends at 11.
        gc.DrawRectangle(x, y, w + 1, h + 1);
    }
    if (sides == 0 || !border.IsOk())
        return;
    gc.SetPen(wxPen(border, borderWidth, wxPENSTYLE_SOLID));
    if (sides & BORDER_TOP)
        gc.StrokeLine(x, y, x + w, y);
    if (sides & BORDER_BOTTOM)
        gc.StrokeLine(x, y + h, x + w, y + h);
    if (sides & BORDER_LEFT)
        gc.StrokeLine(x, y, x, y + h);
    if (sides & BORDER_RIGHT)
        gc.StrokeLine(x + w, y, x + w, y + h);
}

wxString shortenText(wxDC& dc, const wxString& text, int maxWidth, wxSize& extent, bool cutAtStart)
{
    const int lineHeight = dc.GetCharHeight();
    if (text.empty()) {
        extent = wxSize(0, lineHeight);
        return text;
    }
    const int length = int(text.length());
    const int whole = dc.GetTextExtent(text).x;
    // A single character is returned whole even when it is too wide, as there is nothing to
    // shorten.
    if (whole <= maxWidth || length == 1) {
        extent = wxSize(whole, lineHeight);
        return text;
    }
    const int ellipsis = dc.GetTextExtent(ELLIPSIS).x;
    wxArrayInt partial;
    // Entry i receives the width of the first i + 1 characters, hence the n - 1 in head. Measuring
    // once here spares a measurement for each length tried.
    dc.GetPartialTextExtents(text, partial);
    // w(n): the width of the first n characters.
    const auto head = [&partial, whole, length](int n) { return n <= 0 ? 0 : n >= length ? whole : partial[n - 1]; };
    if (!cutAtStart) {
        // At least the first character stays, even if the result is then too wide. With 10
        // characters of 10 each, an ellipsis of 10 and a limit of 60, n falls from 9 to 5, as 50 +
        // 10 fits.
        int n = length - 1;
        while (n > 1 && head(n) + ellipsis > maxWidth)
            --n;
        extent = wxSize(head(n) + ellipsis, lineHeight);
        return text.Left(size_t(n)) + ELLIPSIS;
    }
    // s(n) = W - w(L - n): the width of the last n characters.
    const auto tail = [&head, whole, length](int n) { return whole - head(length - n); };
    // Here at least two characters give way, and n may fall to 0, which leaves the ellipsis alone.
    int n = length - 2;
    while (n > 0 && tail(n) + ellipsis > maxWidth)
        --n;
    extent = wxSize(ellipsis + tail(n), lineHeight);
    return ELLIPSIS + text.Right(size_t(n));
}

void drawCharacters(wxDC& dc, const wxString& text, int x, int y)
{
    // One step for every character, so columns line up whatever the glyphs' own widths; a glyph
    // wider than the step runs into the next cell.
    const int width = dc.GetCharWidth();
    int i = 0;
    for (const auto character : text)
        dc.DrawText(wxString(character), x + i++ * width, y);
}

// ---- Texts, files and keys.

namespace {

void showUtilityMessage(wxWindow* parent, const wxString& message)
{
    if (const auto& handler = GuiContext::provided(&GuiContext::utilityMessages)) {
        handler(parent, message);
        return;
    }
    // Without the program's handler (a tool, a test) the message still
    // comes in the program's own box, never the toolkit's native one.
    MessageDlg* dialog = MessageDlg::createOk(parent, message);
    dialog->showModal();
    dialog->Destroy();
}

} // namespace

bool checkFileReadable(wxWindow* parent, const wxString& path)
{
    const wxString name = wxFileName(path).GetFullName();
    // FileExists is false for a directory too, so a directory is reported as not existing.
    if (!wxFileName::FileExists(path)) {
        showUtilityMessage(parent, fillFileName(PreferenceManager::texts().getString("ERROR_FILE_NOT_EXISTS"), name));
        return false;
    }
    // Opening is the only true test: permissions, ACLs and mounts all count.
    std::ifstream probe(path.fn_str(), std::ios::binary);
    // The probe closes on return. The answer holds for this moment only, so a later open still
    // needs its own error check.
    if (probe.is_open())
        return true;
    showUtilityMessage(parent, fillFileName(PreferenceManager::texts().getString("ERROR_FILE_NOT_READABLE"), name));
    return false;
}

wxKeyEvent madeKeyEvent(wxEventType type)
{
    wxKeyEvent event(type);
    event.m_rawCode = 0;
    event.m_rawFlags = 0;
    return event;
}

void sendUnicodeChar(int code)
{
    wxWindow* focus = wxWindow::FindFocus();
    // Codes of 0 or less and a missing focus are dropped silently.
    if (!focus || code <= 0)
        return;
    // Delivered after the current event, like typed input; a window destroyed
    // before then drops the call with its pending events.
    focus->CallAfter([focus, code] {
        wxKeyEvent event = madeKeyEvent(wxEVT_CHAR);
        event.SetEventObject(focus);
        event.SetId(focus->GetId());
        event.m_uniChar = wxChar(code);
        // From WXK_START on, key codes mean special keys, so a larger character must not appear as
        // one. Code 233 goes into both fields; 8364 goes into m_uniChar alone, with WXK_NONE as
        // the key.
        event.m_keyCode = code < WXK_START ? code : WXK_NONE;
        if (focus->ProcessWindowEvent(event))
            return;
        // Native text fields take keys only from the windowing system: let
        // the toolkit insert the character as a key press would.
        if (auto* text = dynamic_cast<wxTextCtrl*>(focus))
            text->EmulateKeyPress(event);
    });
}

int numpadKeysToNumber(const std::vector<int>& keyCodes)
{
    int number = 0;
    for (const int key : keyCodes) {
        // Other keys are passed over without ending the number: keypad 1, a letter, keypad 2 gives
        // 12.
        if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9) {
            // Bounded: a long run of digits must not overflow.
            if (number > (std::numeric_limits<int>::max() - 9) / 10)
                return number;
            // With a 32-bit int at most 214748363 gets here, and 2147483630 + 9 still fits. In a
            // longer run the remaining digits are ignored.
            number = number * 10 + (key - WXK_NUMPAD0);
        }
    }
    return number;
}
