#include "gui/DrawingSupport.h"

#include "gui/Fonts.h"
#include "gui/SvgIcon.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>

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
    // The text drawn once into an image costs a copy of its pixels; the DC
    // would lay it out and measure it again at every paint.
    wxGraphicsContext* context = currentDC->GetGraphicsContext();
    if (context && text.find('\n') == wxString::npos) {
        if (const wxGraphicsBitmap* image = extents.image(*context, text, colour))
            context->DrawBitmap(*image, at.x, at.y, extent.x, extent.y);
        return;
    }
    currentDC->DrawText(text, at);
}

TextExtents::Entry& TextExtents::entryOf(wxDC* dc, const wxString& text)
{
    const wxFont& current = Fonts::getFont(fontKind);
    if (!font.IsSameAs(current) && font != current) {
        entries.clear();
        font = current;
    }
    std::wstring key = text.ToStdWstring();
    if (const auto found = entries.find(key); found != entries.end())
        return found->second;
    if (entries.size() >= bound)
        entries.clear();
    Entry entry;
    if (dc) {
        dc->SetFont(current);
        entry.extent = dc->GetTextExtent(text);
    } else {
        wxBitmap one(1, 1);
        wxMemoryDC measuring(one);
        measuring.SetFont(current);
        entry.extent = measuring.GetTextExtent(text);
    }
    return entries.emplace(std::move(key), std::move(entry)).first->second;
}

wxSize TextExtents::measure(wxDC& dc, const wxString& text) { return entryOf(&dc, text).extent; }

const wxGraphicsBitmap* TextExtents::image(wxGraphicsContext& context, const wxString& text, const wxColour& colour)
{
    Entry& entry = entryOf(nullptr, text);
    if (text.empty() || entry.extent.x <= 0 || entry.extent.y <= 0)
        return nullptr;
    for (const auto& [drawn, image] : entry.images)
        if (drawn == colour)
            return &image;
    wxImage pixels(entry.extent.x, entry.extent.y);
    pixels.SetRGB(wxRect(entry.extent), colour.Red(), colour.Green(), colour.Blue());
    pixels.InitAlpha();
    std::fill_n(pixels.GetAlpha(), entry.extent.x * entry.extent.y, static_cast<unsigned char>(0));
    wxGraphicsRenderer* renderer = context.GetRenderer();
    {
        std::unique_ptr<wxGraphicsContext> drawing(renderer->CreateContextFromImage(pixels));
        drawing->SetFont(font, colour);
        drawing->DrawText(text, 0, 0);
    }
    entry.images.emplace_back(colour, renderer->CreateBitmapFromImage(pixels));
    return &entry.images.back().second;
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
