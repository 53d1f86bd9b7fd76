/*
 * Runs the drawing passes of an owner-drawn object. A pass sets the current DC, the offset and the
 * paint area, calls draw(), and puts the earlier state back, also when draw() throws. A bound
 * window starts one from its paint event, while an element without a window gets one from drawInto
 * or drawIntoDC. The drawing operations read that shared state, so they take effect between the
 * start and the end of a pass, or between shareDC and releaseDC. TextExtents keeps text sizes
 * across passes, so centred texts need not be measured at each paint.
 */
#include "gui/DrawingSupport.h"

#include "gui/Fonts.h"
#include "gui/ShapedTextCache.h"
#include "gui/SvgIcon.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/image.h>


namespace {

// Gives a member of the object its value for one drawing pass and restores
// the one before when the pass ends, also when draw() throws.
template <class Value>
class ForThePass {
public:
    // The old value is copied in the initialiser list, before the body overwrites it. The object
    // referred to must outlive the guard.
    ForThePass(Value& place, Value value) : place(place), saved(place) { place = value; }
    ~ForThePass() { place = saved; }
    ForThePass(const ForThePass&) = delete;
    ForThePass& operator=(const ForThePass&) = delete;

private:
    Value& place;
    const Value saved;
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
    // Comes before the null check, so binding null simply detaches the object from its present
    // window.
    unbindPaint();
    if (newWindow == nullptr)
        return;
    window = newWindow;
    newWindow->Bind(wxEVT_PAINT, &DrawingSupport::onPaint, this);
    newWindow->SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void DrawingSupport::unbindPaint()
{
    // The weak reference is null once the window is destroyed, so Unbind is not called on a dead
    // window.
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
    // The offset is not set here: outside drawIntoDC it keeps its default (0, 0), so a window's
    // own paint starts at the window's corner.
    currentDC = ownedDC.get();
    const ForThePass<wxRect> area(paintArea, window->GetUpdateRegion().GetBox());
    try {
        draw();
    } catch (...) {
        // The DC is held by a member, so unwinding alone would not destroy it. Without this it
        // would outlive the paint event it belongs to.
        releaseDC();
        throw;
    }
    releaseDC();
}

void DrawingSupport::drawInto(const DrawingSupport& parent, const wxPoint& at)
{
    if (parent.currentDC == nullptr)
        return;
    // The element draws its texts through the shapes the parent keeps.
    const ForThePass<ShapedTextCache*> upright(uprightShapes, parent.uprightShapes);
    // The parent's caches replace the element's own for the pass, even when the parent's are null.
    const ForThePass<ShapedTextCache*> turned(turnedShapes, parent.turnedShapes);
    // The position is in the DC's coordinates and the parent's offset is not added: a parent drawn
    // at (10, 20) that passes (5, 5) gets the element at (5, 5), not at (15, 25).
    drawIntoDC(*parent.currentDC, at);
}

void DrawingSupport::keepTextShapes(ShapedTextCache* upright, ShapedTextCache* turned)
{
    uprightShapes = upright;
    turnedShapes = turned;
}

void DrawingSupport::drawShapedText(wxDC& dc, const wxString& text, const wxFont& font, const wxColour& colour,
                                    const wxPoint& at)
{
    // Takes the plain DC path below when there is no cache, the DC has no graphics context, or the
    // cache reports that it did not draw. The position is used as given, so callers add the offset
    // first.
    if (wxGraphicsContext* context = uprightShapes ? dc.GetGraphicsContext() : nullptr)
        if (uprightShapes->draw(*context, font, text, at, colour))
            return;
    dc.SetFont(font);
    dc.SetTextForeground(colour);
    dc.DrawText(text, at);
}

void DrawingSupport::drawRotatedShapedText(wxDC& dc, const wxString& text, const wxFont& font,
                                           const wxColour& colour, const wxPoint& at, double angle)
{
    if (wxGraphicsContext* context = turnedShapes ? dc.GetGraphicsContext() : nullptr)
        if (turnedShapes->drawRotated(*context, font, text, at, colour, angle))
            return;
    dc.SetFont(font);
    dc.SetTextForeground(colour);
    dc.DrawRotatedText(text, at, angle);
}

void DrawingSupport::drawIntoDC(wxDC& dc, const wxPoint& at)
{
    // Passes nest: an element's draw() may call drawInto on further elements, and each guard
    // returns its own object to the state before.
    const ForThePass<wxDC*> current(currentDC, &dc);
    const ForThePass<wxPoint> shift(offset, at);
    const ForThePass<wxRect> area(paintArea, wxRect());
    draw();
}

void DrawingSupport::shareDC(const DrawingSupport& other)
{
    // Copies only the pointer. Offset and paint area stay as they are, and releaseDC must come
    // before the other object's DC is destroyed.
    currentDC = other.currentDC;
}

void DrawingSupport::releaseDC()
{
    // Cleared before the DC is deleted, so the pointer never dangles. For a borrowed DC ownedDC is
    // empty and the reset does nothing.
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
    // Measured after SetFont, since the extent is that of the DC's present font. A text 40 wide in
    // a box of 100 starts at 30; one 105 wide starts at -2.
    const wxSize extent = currentDC->GetTextExtent(text);
    // Integer division truncates toward zero, also for a text wider than the box.
    currentDC->DrawText(text, shifted(wxPoint((box.x - extent.x) / 2, (box.y - extent.y) / 2)));
}

void DrawingSupport::drawCenteredText(const wxString& text, TextExtents& extents, const wxColour& colour,
                                      const wxSize& box)
{
    if (currentDC == nullptr)
        return;
    // A size already kept leaves the DC's font untouched, so the font is passed on to the drawing
    // call instead of being relied on in the DC.
    const wxSize extent = extents.measure(*currentDC, text);
    drawShapedText(*currentDC, text, Fonts::getFont(extents.getFontKind()), colour,
                   shifted(wxPoint((box.x - extent.x) / 2, (box.y - extent.y) / 2)));
}

TextExtents::TextExtents(int fontKind) : fontKind(fontKind), measured(std::make_unique<MeasuredTexts>(MAX_KEPT)) {}

TextExtents::~TextExtents() = default;

wxSize TextExtents::measure(wxDC& dc, const wxString& text)
{
    const wxFont& current = Fonts::getFont(fontKind);
    // IsSameAs only compares the shared font data, which is cheap; the comparison by attributes
    // runs when that fails.
    if (!metrics || (!font.IsSameAs(current) && font != current)) {
        font = current;
        metrics = &measured->of(current, dc);
    }
    if (const auto found = metrics->extents.find(text); found != metrics->extents.end())
        return found->second;
    dc.SetFont(current);
    const wxSize extent = dc.GetTextExtent(text);
    // The local copy is returned, so the result does not depend on what keep() does with the
    // stored entries.
    measured->keep(*metrics, text, extent);
    return extent;
}

void TextExtents::clear()
{
    // The metrics pointer stays in use afterwards, so clearing must leave the Metrics object
    // itself alive.
    measured->clearExtents();
}

std::size_t TextExtents::size() const
{
    return metrics ? metrics->extents.size() : 0;
}

void DrawingSupport::drawRectangle(const wxRect& rect, const wxColour& fill, const wxColour& outline)
{
    if (currentDC == nullptr)
        return;
    currentDC->SetBrush(*wxTheBrushList->FindOrCreateBrush(fill));
    currentDC->SetPen(*wxThePenList->FindOrCreatePen(outline));
    currentDC->DrawRectangle(wxRect(shifted(rect.GetPosition()), rect.GetSize()));
}

void DrawingSupport::fillRectangle(const wxRect& rect, const wxColour& colour)
{
    if (currentDC == nullptr)
        return;
    // An outline in the fill's colour covers only pixels the fill covers
    // too, and stroking it costs the renderer many times the fill.
    currentDC->SetBrush(*wxTheBrushList->FindOrCreateBrush(colour));
    currentDC->SetPen(*wxTRANSPARENT_PEN);
    currentDC->DrawRectangle(wxRect(shifted(rect.GetPosition()), rect.GetSize()));
}

void DrawingSupport::drawBitmap(const SvgIcon& icon, const wxSize& size, int percent, const wxColour& background,
                                const wxPoint& position, bool withAlpha)
{
    if (currentDC == nullptr)
        return;
    const wxBitmap bitmap = icon.getBitmap(size, percent, background, withAlpha);
    // An invalid bitmap is skipped. The last argument turns off only a mask; an alpha channel
    // still blends.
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
    // Lines are measured in dc but drawn into the current DC, so when the two differ both need the
    // same font. Font and colour are the caller's to set.
    if (!measureOnly && currentDC != nullptr) {
        for (const PlacedSegment& segment : layout.segments)
            currentDC->DrawText(segment.text, shifted(position + segment.position));
    }
    return layout.size;
}

wxSize DrawingSupport::drawWrappedText(wxDC& dc, bool measureOnly, const wxString& text, const wxPoint& position,
                                       int width, int maxLines)
{
    // Without a width maxLines has no effect, and the text goes into dc itself, even when there is
    // no current DC.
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
