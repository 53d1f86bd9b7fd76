#include "gui/DrawingSupport.h"

#include "gui/Fonts.h"
#include "gui/SvgIcon.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

namespace {

// Restores an object's current DC and offset when a drawing pass ends, also
// when draw() throws.
class DrawingPass {
public:
    DrawingPass(wxDC*& current, wxPoint& offset, wxDC* dc, const wxPoint& passOffset)
        : current(current), offset(offset), savedDC(current), savedOffset(offset)
    {
        current = dc;
        offset = passOffset;
    }
    ~DrawingPass()
    {
        current = savedDC;
        offset = savedOffset;
    }
    DrawingPass(const DrawingPass&) = delete;
    DrawingPass& operator=(const DrawingPass&) = delete;

private:
    wxDC*& current;
    wxPoint& offset;
    wxDC* const savedDC;
    const wxPoint savedOffset;
};

} // namespace

DrawingSupport::DrawingSupport(wxWindow* window)
{
    bindPaint(window);
}

DrawingSupport::~DrawingSupport()
{
    unbindPaint();
}

void DrawingSupport::bindPaint(wxWindow* newWindow)
{
    unbindPaint();
    if (newWindow == nullptr)
        return;
    window = newWindow;
    newWindow->Bind(wxEVT_PAINT, &DrawingSupport::onPaint, this);
    newWindow->SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void DrawingSupport::unbindPaint()
{
    if (window)
        window->Unbind(wxEVT_PAINT, &DrawingSupport::onPaint, this);
    window = nullptr;
}

void DrawingSupport::onPaint(wxPaintEvent&)
{
    if (!window)
        return;
    // On GTK this is a plain paint DC: GTK double-buffers by itself.
    ownedDC = std::make_unique<wxAutoBufferedPaintDC>(window.get());
    currentDC = ownedDC.get();
    try {
        draw();
    } catch (...) {
        releaseDC();
        throw;
    }
    releaseDC();
}

void DrawingSupport::drawInto(const DrawingSupport& parent, const wxPoint& at)
{
    if (parent.currentDC != nullptr)
        drawIntoDC(*parent.currentDC, at);
}

void DrawingSupport::drawIntoDC(wxDC& dc, const wxPoint& at)
{
    DrawingPass pass(currentDC, offset, &dc, at);
    draw();
}

void DrawingSupport::shareDC(const DrawingSupport& other)
{
    currentDC = other.currentDC;
}

void DrawingSupport::releaseDC()
{
    currentDC = nullptr;
    ownedDC.reset();
}

void DrawingSupport::drawText(const wxString& text, int fontKind, const wxColour& colour, const wxPoint& position)
{
    if (currentDC == nullptr)
        return;
    currentDC->SetFont(Fonts::getFont(fontKind));
    currentDC->SetTextForeground(colour);
    currentDC->DrawText(text, shifted(position));
}

void DrawingSupport::drawCenteredText(const wxString& text, int fontKind, const wxColour& colour, const wxSize& box)
{
    if (currentDC == nullptr)
        return;
    currentDC->SetFont(Fonts::getFont(fontKind));
    currentDC->SetTextForeground(colour);
    const wxSize extent = currentDC->GetTextExtent(text);
    // Integer division truncates toward zero, also for a text wider than the box.
    currentDC->DrawText(text, shifted(wxPoint((box.x - extent.x) / 2, (box.y - extent.y) / 2)));
}

void DrawingSupport::drawCenteredText(const wxString& text, TextExtents& extents, const wxColour& colour,
                                      const wxSize& box)
{
    if (currentDC == nullptr)
        return;
    currentDC->SetFont(Fonts::getFont(extents.getFontKind()));
    currentDC->SetTextForeground(colour);
    const wxSize extent = extents.measure(*currentDC, text);
    const wxPoint at = shifted(wxPoint((box.x - extent.x) / 2, (box.y - extent.y) / 2));
    // The DC would measure the text again for its bounding box, which no one
    // here reads: its graphics context, which has the DC's font and colour,
    // draws it alone.
    wxGraphicsContext* context = currentDC->GetGraphicsContext();
    if (context && currentDC->GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT && !text.empty() &&
        text.find('\n') == wxString::npos)
        context->DrawText(text, at.x, at.y);
    else
        currentDC->DrawText(text, at);
}

wxSize TextExtents::measure(wxDC& dc, const wxString& text)
{
    const wxFont& current = Fonts::getFont(fontKind);
    if (!font.IsSameAs(current) && font != current) {
        sizes.clear();
        font = current;
    }
    std::wstring key = text.ToStdWstring();
    if (const auto found = sizes.find(key); found != sizes.end())
        return found->second;
    if (sizes.size() >= bound)
        sizes.clear();
    dc.SetFont(current);
    const wxSize extent = dc.GetTextExtent(text);
    sizes.emplace(std::move(key), extent);
    return extent;
}

void DrawingSupport::drawRectangle(const wxRect& rect, const wxColour& fill, const wxColour& outline)
{
    if (currentDC == nullptr)
        return;
    currentDC->SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    currentDC->SetPen(wxPen(outline, 1, wxPENSTYLE_SOLID));
    currentDC->DrawRectangle(wxRect(shifted(rect.GetPosition()), rect.GetSize()));
}

void DrawingSupport::fillRectangle(const wxRect& rect, const wxColour& colour)
{
    drawRectangle(rect, colour, colour);
}

void DrawingSupport::drawBitmap(const SvgIcon& icon, const wxSize& size, int percent, const wxColour& background,
                                const wxPoint& position, bool withAlpha)
{
    if (currentDC == nullptr)
        return;
    const wxBitmap bitmap = icon.getBitmap(size, percent, background, withAlpha);
    if (bitmap.IsOk())
        currentDC->DrawBitmap(bitmap, shifted(position), false);
}

void DrawingSupport::drawPreferredBitmap(const wxPoint& position, const wxBitmap& fallback, const wxBitmap& preferred)
{
    if (currentDC == nullptr)
        return;
    const wxBitmap& bitmap = preferred.IsOk() ? preferred : fallback;
    if (bitmap.IsOk())
        currentDC->DrawBitmap(bitmap, shifted(position), false);
}

wxSize DrawingSupport::drawWrappedLines(wxDC& dc, const WrappedText& wrapped, bool measureOnly, const wxPoint& position)
{
    const WrappedLayout layout = layoutWrappedText(dc, wrapped);
    if (!measureOnly && currentDC != nullptr) {
        for (const PlacedSegment& segment : layout.segments)
            currentDC->DrawText(segment.text, shifted(position + segment.position));
    }
    return layout.size;
}

wxSize DrawingSupport::drawWrappedText(wxDC& dc, bool measureOnly, const wxString& text, const wxPoint& position,
                                       int width, int maxLines)
{
    if (width <= 0) {
        if (!measureOnly)
            dc.DrawText(text, shifted(position));
        return dc.GetTextExtent(text);
    }
    return drawWrappedLines(dc, wrapText(dc, text, width, maxLines), measureOnly, position);
}

void DrawingSupport::drawWrappedText(const wxString& text, const wxPoint& position, int width, int maxLines)
{
    if (currentDC != nullptr)
        drawWrappedText(*currentDC, false, text, position, width, maxLines);
}
