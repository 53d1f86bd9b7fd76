/*
 * Paints one table cell by its kind, fetching the label and tool tip through the provider slots at
 * the moment they are needed. Only the keys, the kind and the slot pointers are stored, so a cell
 * can be given a new place in the table without being rebuilt.
 */
#include "entities/PaintedCell.h"

#include "gui/Fonts.h"

namespace {

const wxColour hoverFill(248, 220, 160);
const wxColour hoverFrame(247, 107, 50);
const wxColour valueText(0, 0, 0);
const wxColour aggregationText(192, 192, 192);

BaseSize<int> cellSize()
{
    // 44 in general and 32 for element style 0, before scaling.
    return BaseSize<int>(44).setStyle0(32);
}

} // namespace

// The kind is copied despite the reference parameter, so a later change has to come through
// setKind. The slots must outlive the cell, which reads them at every drawing.
PaintedCell::PaintedCell(double scale, const int& elementStyle, int layer, int columnKey, int rowKey,
                         TableCellLabelProvider* const* labelProviderSlot,
                         TableCellToolTipProvider* const* toolTipProviderSlot, const int& kind)
    : Painted(scale, elementStyle, layer), kind(kind), rowKey(rowKey), columnKey(columnKey),
      labelProviderSlot(labelProviderSlot), toolTipProviderSlot(toolTipProviderSlot)
{
    setDefaultWidth(cellSize());
    setDefaultHeight(cellSize());
}

wxSize PaintedCell::calcSize(wxDC*)
{
    return {-1, -1};
}

wxString PaintedCell::label() const
{
    // The slot may be set while the table holds no provider yet.
    if (labelProviderSlot == nullptr || *labelProviderSlot == nullptr)
        return {};
    return (*labelProviderSlot)->getLabel(columnKey, rowKey);
}

wxString PaintedCell::getToolTip(const wxPoint& position) const
{
    // Without a provider the general tool tip of Painted applies.
    if (toolTipProviderSlot == nullptr || *toolTipProviderSlot == nullptr)
        return Painted::getToolTip(position);
    return (*toolTipProviderSlot)->getToolTip(columnKey, rowKey);
}

void PaintedCell::drawLabel(const wxColour& colour, const wxSize& box)
{
    // The kept sizes are valid for one font only, so they are used just when they were made for
    // the table cell font; otherwise the text is drawn by font kind.
    if (textExtents && textExtents->getFontKind() == TABLE_CELL_FONT)
        drawCenteredText(label(), *textExtents, colour, box);
    else
        drawCenteredText(label(), TABLE_CELL_FONT, colour, box);
}

void PaintedCell::draw()
{
    const wxRect area = getDefaultScope().getRect();
    const bool hovered = isHovered(getDefaultScope());
    switch (kind) {
    case VALUE:
        if (hovered)
            drawRectangle(area, hoverFill, hoverFrame);
        drawLabel(valueText, area.GetSize());
        break;
    case AGGREGATION:
        drawLabel(aggregationText, area.GetSize());
        break;
    case COLUMN_END:
    case ROW_END:
    case AGGREGATION_GAP:
        if (hovered)
            fillRectangle(area, hoverFill);
        break;
    // setKind accepts any int; a value outside the enum draws nothing.
    default:
        break;
    }
}
