/*
 * Draws the drop marker of a dragged code: a dark strip with a light bar indented to the depth of
 * the target code. Setting a target asks for a repaint, which reads the target's depth anew.
 */
#include "managers/CodeLabelReceiver.h"

#include "data/Code.h"
#include "gui/DrawingUtils.h"

#include <wx/dcbuffer.h>

namespace {

const wxColour markerBackground(71, 71, 71);
const wxColour markerBar(192, 192, 192);

} // namespace

CodeLabelReceiver::CodeLabelReceiver(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
    // wxBufferedPaintDC needs this style: the system leaves the background to the paint handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CodeLabelReceiver::onPaint, this);
}

void CodeLabelReceiver::setTarget(std::shared_ptr<Code> code, int index)
{
    targetCode = std::move(code);
    targetIndex = index;
    Refresh();
}

int CodeLabelReceiver::getBarStart() const
{
    // With the class's own offset 44 and step 9, a target at depth 2 gives 2 * 9 + 44 = 62.
    return targetCode ? targetCode->getDepth() * indentStep + indentOffset : -1;
}

void CodeLabelReceiver::paint(wxDC& dc, wxSize size) const
{
    drawBorderedRectangle(dc, wxRect(size), markerBackground, 0, wxNullColour, 1);
    const int x = getBarStart();
    if (x < 0)
        return;
    dc.SetBrush(wxBrush(markerBar));
    dc.SetPen(wxPen(markerBar, 1));
    dc.DrawRectangle(x, 1, size.x - x, size.y - 2);
}

void CodeLabelReceiver::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    paint(dc, GetClientSize());
}
