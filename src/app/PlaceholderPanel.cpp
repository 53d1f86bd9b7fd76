/*
 * Paints a panel's background itself, then a dashed frame and a centred label on it, and leaves
 * out whatever does not fit the current size.
 */
#include "app/PlaceholderPanel.h"

#include "gui/DrawingUtils.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

PlaceholderPanel::PlaceholderPanel(wxWindow* parent, wxWindowID id, const wxString& name, const wxColour& background,
                                   const wxSize& minSize)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel"), name(name)
{
    // With this style the system erases nothing beforehand, so onPaint has to fill the whole area;
    // its Clear does that.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(background);
    SetMinSize(minSize);
    Bind(wxEVT_PAINT, &PlaceholderPanel::onPaint, this);
}

void PlaceholderPanel::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    // A dashed outline and the name, in a shade that reads on light and dark
    // panels alike.
    const wxColour ink = isDarkColour(background) ? lightenColour(background, 70) : darkenColour(background, 70);
    dc.SetPen(wxPen(ink, 1, wxPENSTYLE_SHORT_DASH));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The frame keeps 3 pixels free on each side: a width of 100 gives a rectangle 94 wide.
    if (size.x > 8 && size.y > 8)
        dc.DrawRectangle(3, 3, size.x - 6, size.y - 6);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(ink);
    const wxString text = name + " (not built yet)";
    const wxSize extent = dc.GetTextExtent(text);
    // The label needs 12 pixels to spare: 120 wide in a panel of 200 passes (132) and starts at x
    // = 40.
    if (extent.x + 12 <= size.x && extent.y + 12 <= size.y)
        dc.DrawText(text, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
}
