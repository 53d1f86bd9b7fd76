/*
 * Paints one grey label, looked up by its text key when the elements are built, in the middle of a
 * white area.
 */
#include "PlaceholderViewArea.h"

#include "base/PreferenceManager.h"
#include "gui/Fonts.h"

#include <wx/dcbuffer.h>

PlaceholderViewArea::PlaceholderViewArea(wxWindow* parent, int viewId, const wxString& labelKey)
    : ViewArea(parent, viewId), labelKey(labelKey)
{
    // wxAutoBufferedPaintDC needs this style, which leaves the background to onPaint; that is why
    // onPaint clears the area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PlaceholderViewArea::onPaint, this);
    init();
}

void PlaceholderViewArea::initElements()
{
    data.label = PreferenceManager::texts().getString(labelKey).ToStdWstring();
}

void PlaceholderViewArea::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(Fonts::getFont(1));
    dc.SetTextForeground(wxColour(179, 178, 178));
    const wxSize size = GetClientSize();
    const wxSize text = dc.GetTextExtent(data.label);
    dc.DrawText(data.label, (size.x - text.x) / 2, (size.y - text.y) / 2);
}
