#include "gui/StatusCtrl.h"

#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include <algorithm>

namespace {

// A rectangle shrunk by one pixel on every side; a side that would become
// negative collapses to nothing at the centre.
wxRect shrunkByOne(const wxRect& rect)
{
    wxRect inner(rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2);
    if (inner.width < 0)
        inner.x = rect.x + rect.width / 2, inner.width = 0;
    if (inner.height < 0)
        inner.y = rect.y + rect.height / 2, inner.height = 0;
    return inner;
}

} // namespace

StatusCtrl::StatusCtrl(wxWindow* parent, wxWindowID id, int preferred)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this), clearTimer(this, clearTimerId)
{
    barHeight = createScaledInt(BaseSize<int>(6).setStyle0(4));
    minBarWidth = createScaledInt(BaseSize<int>(50).setStyle0(20));
    maxBarWidth = createScaledInt(BaseSize<int>(100));
    gap = createScaledInt(BaseSize<int>(30).setStyle0(16));
    leftMargin = createScaledInt(BaseSize<int>(30).setStyle0(16));
    rightMargin = createScaledInt(BaseSize<int>(33));
    textOffset = createScaledInt(BaseSize<int>(3).setStyle0(4));
    preferredWidth = createScaledInt(BaseSize<int>(preferred));
    height = createScaledInt(BaseSize<int>(44).setStyle0(32));
    // The paint handler covers the whole window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    clearMessage();
    Bind(wxEVT_PAINT, &StatusCtrl::onPaint, this);
    Bind(wxEVT_TIMER, &StatusCtrl::onClearTimer, this, clearTimerId);
    rescale();
}

StatusCtrl::~StatusCtrl()
{
    clearTimer.Stop();
}

void StatusCtrl::showMessage(const wxString& text, int durationMs, int newValue, const wxColour& newColour)
{
    showMessageLater(text, durationMs, newValue, newColour);
    Update();
}

void StatusCtrl::showMessageLater(const wxString& text, int durationMs, int newValue, const wxColour& newColour)
{
    // A value past the ends would draw past the outline.
    value = newValue < 0 ? noProgress : std::min(newValue, 100);
    message = text;
    colour = newColour;
    if (durationMs > 0)
        clearTimer.StartOnce(durationMs);
    else
        clearTimer.Stop();
    Refresh();
}

void StatusCtrl::clearMessage()
{
    message.clear();
    value = noProgress;
    colour = wxNullColour;
}

void StatusCtrl::onClearTimer(wxTimerEvent&)
{
    clearMessage();
    Refresh();
}

wxSize StatusCtrl::DoGetBestClientSize() const
{
    return wxSize(*preferredWidth, *height);
}

void StatusCtrl::afterRescale()
{
    InvalidateBestSize();
    Refresh();
}

StatusLayout StatusCtrl::layout(wxDC& dc, wxSize size) const
{
    // The status font first: the room, the bar's share and the centring all
    // depend on the text's size in it.
    dc.SetFont(Fonts::getFont(STATUS_FONT));
    const int textWidth = dc.GetTextExtent(message).x;
    const int room = size.x - *leftMargin - *rightMargin;
    int barGap = 0;
    int barWidth = 0;
    int textRoom = room;
    if (value >= 0) {
        barGap = *gap;
        barWidth = *minBarWidth;
        const int rest = room - barGap - barWidth;
        if (textWidth > rest) {
            textRoom = rest;
        } else {
            // A short text leaves the bar the room up to its maximum width.
            barWidth = std::min(rest + barWidth - textWidth, *maxBarWidth);
            textRoom = room - barGap - barWidth;
        }
    }
    StatusLayout result;
    wxSize shown;
    result.text = shortenText(dc, message, textRoom, shown, false);
    result.textRoom = textRoom;
    const int y = (size.y - shown.y) / 2 + *textOffset;
    result.textRect = wxRect(size.x - *rightMargin - barWidth - barGap - shown.x, y, shown.x, shown.y);
    if (value >= 0) {
        const int barX = size.x - *rightMargin - barWidth;
        const int barY = y + (shown.y - *barHeight) / 2;
        result.bar = wxRect(barX, barY, barWidth, *barHeight);
        result.fill = shrunkByOne(wxRect(barX, barY, barWidth * value / 100, *barHeight));
    }
    return result;
}

void StatusCtrl::draw(wxDC& dc, wxSize size) const
{
    const wxColour background = GetBackgroundColour();
    const wxColour foreground = GetForegroundColour();
    dc.SetBrush(wxBrush(background));
    dc.SetPen(wxPen(background, 1));
    dc.DrawRectangle(0, 0, size.x, size.y);

    const StatusLayout parts = layout(dc, size);
    dc.SetTextForeground(colour.IsOk() ? colour : foreground);
    dc.DrawText(parts.text, parts.textRect.x, parts.textRect.y);
    // The bar keeps the window's text colour whatever the message's colour.
    if (!parts.bar.IsEmpty()) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(foreground, 1));
        dc.DrawRectangle(parts.bar);
        if (!parts.fill.IsEmpty()) {
            dc.SetBrush(wxBrush(foreground));
            dc.DrawRectangle(parts.fill);
        }
    }
}

bool StatusCtrl::paintNow()
{
    // Until the toolkit has painted it once, the window may not stand where
    // it will be shown: a window mapped but not yet laid out draws at the
    // screen's corner, where the message would stay after the window moved.
    if (!IsShownOnScreen() || !paintedOnce)
        return false;
    wxClientDC dc(this);
    draw(dc, GetClientSize());
    return true;
}

void StatusCtrl::onPaint(wxPaintEvent&)
{
    paintedOnce = true;
    wxAutoBufferedPaintDC dc(this);
    draw(dc, GetClientSize());
}
