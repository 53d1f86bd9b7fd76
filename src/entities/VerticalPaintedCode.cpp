/*
 * Lays out and draws a code element with its text turned by 90 degrees. createScopes must come
 * before bindScopes, which places the scopes differently with and without a remove button;
 * drawLabel then shortens the name and getTextOrigin places the result. Because the text is
 * turned, its length is limited by a height and its line height is centred across the width.
 */
#include "entities/VerticalPaintedCode.h"

#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"

namespace {

BaseSize<int> cellWidth() { return BaseSize<int>(44).setStyle0(32); }
// Three (two) gaps of 9 and four (three) cell widths.
BaseSize<int> cellHeight() { return BaseSize<int>(3 * 9 + 4 * 44).setStyle0(2 * 9 + 3 * 32); }
// Scaled in createScopes into labelGap; getTextOrigin counts a missing value as 0.
BaseSize<int> gapAboveBar() { return BaseSize<int>(22).setStyle0(16); }

} // namespace

VerticalPaintedCode::VerticalPaintedCode(double scale, const int& elementStyle, std::weak_ptr<Code> code,
                                         bool removable)
    : PaintedCode(scale, elementStyle, std::move(code), removable)
{
    setDefaultWidth(cellWidth());
    setDefaultHeight(cellHeight());
}

void VerticalPaintedCode::createScopes()
{
    labelGap = createScaledInt(gapAboveBar());
    PaintedCode::createScopes();
}

void VerticalPaintedCode::bindScopes()
{
    const BaseSize<int> bar = entity_sizes::colourBarWidth();
    const BaseSize<int> width = cellWidth();
    const BaseSize<int> height = cellHeight();
    if (!isRemovable()) {
        // Only the colour bar moves; the text keeps the code element's place.
        PaintedCode::bindScopes();
    } else {
        // The button is a square as wide as the cell, at the top edge.
        bindScope(removeScope, makeRect(0, 0, width, width));
        // What remains below the button and above the gap: 203 - 22 - 44 = 137, or 114 - 16 - 32 =
        // 66 for element style 0.
        const BaseSize<int> textHeight = BaseSize<int>(height.get(1) - gapAboveBar().get(1) - width.get(1))
                                             .setStyle0(height.get(0) - gapAboveBar().get(0) - width.get(0));
        bindScope(labelScope, makeRect(0, width, width, textHeight));
    }
    if (PaintedScope* colour = colourBarScope()) {
        const BaseSize<int> barTop = BaseSize<int>(height.get(1) - bar.get(1)).setStyle0(height.get(0) - bar.get(0));
        // Comes after both branches because PaintedCode::bindScopes has put the bar at the left
        // edge; here it is moved to the bottom.
        bindScope(colour, makeRect(0, barTop, width, bar));
    }
}

wxSize VerticalPaintedCode::calcSize(wxDC* dc)
{
    // Removable, every scope has its fixed place; the code element would fit
    // the text between padding and a button at the right end.
    if (!isRemovable())
        return PaintedCode::calcSize(dc);
    return {getWidth(), getHeight()};
}

wxPoint VerticalPaintedCode::getTextOrigin() const
{
    const wxSize size = getDefaultSize();
    const PaintedScope* bar = getColourScope();
    const int barHeight = bar ? bar->getRect().height : 0;
    // The line height lies across the cell: 44 wide with a text height of 16 starts at x 14. The
    // size comes from the last shortening, so the name must have been shortened first.
    return {(size.x - lastShortened().extent.y) / 2, size.y - barHeight - (labelGap ? *labelGap : 0)};
}

void VerticalPaintedCode::drawLabel(wxDC& dc, const wxPoint& offset)
{
    if (labelScope == nullptr)
        return;
    // Passes the scope's height as the room for the text, and also refreshes lastShortened, which
    // getTextOrigin reads below.
    const Shortened& label = shortenedLabel(dc, Fonts::getFont(ENTITY_FONT), labelScope->getRect().height);
    if (label.label.empty())
        return;
    drawRotatedShapedText(dc, label.label, label.font, *wxWHITE, offset + getTextOrigin(), 90.0);
}
