/*
 * Implements the concrete elements on top of Painted: each one supplies calcSize() for update()
 * and a draw() that works in element coordinates. Measuring and drawing are linked through state:
 * the label keeps its wrapped layout and text size from calcSize() for draw(), and the bitmap
 * element selects its variant by the current scale in both. An element therefore has to be updated
 * after a change of text width, font or scale before it is drawn. Hover only affects colour and
 * icon percent, which are looked up at drawing time, so it needs no new layout.
 */
#include "gui/PaintedElements.h"

#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/SvgIcon.h"

#include <wx/image.h>

// ---- PaintedArea

PaintedArea::PaintedArea(double scale, const int& elementStyle, int layer) : Painted(scale, elementStyle, layer) {}

std::unique_ptr<PaintedArea> PaintedArea::create(double scale, const int& elementStyle, const BaseSize<int>& width,
                                                 const BaseSize<int>& height, const wxColour& colour)
{
    auto area = std::make_unique<PaintedArea>(scale, elementStyle, 0);
    area->setDefaultWidth(width);
    area->setDefaultHeight(height);
    area->setBackgroundColour(colour);
    return area;
}

// Zero leaves the size to update(), which raises it to the explicit size or else the default: a
// default width of 16 at scale 1.5 gives 24.
wxSize PaintedArea::calcSize(wxDC*)
{
    return {0, 0};
}

void PaintedArea::draw()
{
    if (getBackgroundColour().IsOk())
        fillRectangle(getDefaultScope().getRect(), getBackgroundColour());
}

// ---- PaintedBitmap

PaintedBitmap::PaintedBitmap(double scale, const int& elementStyle, int layer, const char* const* normalImage,
                             const char* const* highResolutionImage)
    : Painted(scale, elementStyle, layer), normalImage(normalImage), highResolutionImage(highResolutionImage)
{
}

std::unique_ptr<PaintedBitmap> PaintedBitmap::create(double scale, const int& elementStyle, int layer,
                                                     const char* const* normalImage,
                                                     const char* const* highResolutionImage)
{
    return std::make_unique<PaintedBitmap>(scale, elementStyle, layer, normalImage, highResolutionImage);
}

// Decodes the selected variant on first use and keeps it in its own member, so changing the scale
// back and forth does not decode a valid bitmap again. With null or undecodable data the returned
// bitmap is invalid, which calcSize() has to check for.
const wxBitmap& PaintedBitmap::selectedBitmap()
{
    wxBitmap& bitmap = usesHighResolution() ? highResolutionBitmap : normalBitmap;
    const char* const* image = usesHighResolution() ? highResolutionImage : normalImage;
    if (!bitmap.IsOk() && image != nullptr) {
        // Through wxImage: a bitmap made straight from broken data asserts.
        const wxImage decoded(image);
        if (decoded.IsOk())
            bitmap = wxBitmap(decoded);
    }
    return bitmap;
}

wxSize PaintedBitmap::calcSize(wxDC*)
{
    const wxBitmap& bitmap = selectedBitmap();
    // The bitmap's own pixels are not multiplied by the scale: a high-resolution image of 32 by 32
    // measures the same at 1.25 and at 2.
    return bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
}

void PaintedBitmap::draw()
{
    // Never the other variant: after a change of scale it would be drawn at
    // a size the element was not measured for.
    const wxBitmap& bitmap = selectedBitmap();
    drawPreferredBitmap(getDefaultScope().getRect().GetPosition(), wxNullBitmap, bitmap);
}

// ---- PaintedImage

PaintedImage::PaintedImage(double scale, const int& elementStyle, std::unique_ptr<SvgIcon> icon,
                           const wxString& toolTip, const BaseSize<wxSize>& iconSize)
    : Painted(scale, elementStyle, 0), icon(std::move(icon)), toolTip(toolTip), iconSize(iconSize)
{
    // Bound rather than computed once, so the default size follows later changes of scale and
    // element style.
    setDefaultWidth(widthOf(iconSize));
    setDefaultHeight(heightOf(iconSize));
}

// Defined here because the header only forward-declares SvgIcon, and the unique_ptr needs the
// complete type to delete it.
PaintedImage::~PaintedImage() = default;

std::unique_ptr<PaintedImage> PaintedImage::create(double scale, const int& elementStyle,
                                                   std::unique_ptr<SvgIcon> icon, const wxString& toolTip,
                                                   const BaseSize<wxSize>& iconSize)
{
    return std::make_unique<PaintedImage>(scale, elementStyle, std::move(icon), toolTip, iconSize);
}

void PaintedImage::setIcon(std::unique_ptr<SvgIcon> newIcon)
{
    icon = std::move(newIcon);
}

// Hover counts only for the default scope, so a hovered further scope with another id leaves the
// icon at the resting percent. With hover sensitivity off, the hovered state is ignored.
int PaintedImage::getPercent() const
{
    if (!hoverSensitive)
        return plainPercent;
    return isHovered(getDefaultScope()) ? hoveredPercent : restingPercent;
}

wxSize PaintedImage::calcSize(wxDC*)
{
    // Reports the explicit size, or else the scaled icon size, so an explicit size smaller than
    // the icon is able to shrink the element.
    return {getWidth(), getHeight()};
}

wxString PaintedImage::getToolTip(const wxPoint&) const
{
    return toolTip;
}

void PaintedImage::draw()
{
    const wxRect area = getDefaultScope().getRect();
    if (getBackgroundColour().IsOk())
        fillRectangle(area, getBackgroundColour());
    // The background is painted before this check, so an element without an icon still shows its
    // coloured area.
    if (!icon)
        return;
    const wxSize size = scaleSize(iconSize);
    // Centres the icon with whole-pixel halves: a 40 wide area at x 0 and a 16 wide icon give 20 -
    // 8 = 12. In an area 10 wide the same icon starts at 5 - 8 = -3 and overhangs both sides.
    const wxPoint corner(area.x + area.width / 2 - size.x / 2, area.y + area.height / 2 - size.y / 2);
    // Without a background there is nothing to compose on: the alpha variant
    // lets whatever lies beneath show instead.
    drawBitmap(*icon, size, getPercent(), getBackgroundColour(), corner, withAlpha || !getBackgroundColour().IsOk());
}

// ---- PaintedLabel

PaintedLabel::PaintedLabel(double scale, const int& elementStyle, int layer, const wxString& text,
                           const wxString& toolTip)
    : Painted(scale, elementStyle, layer), text(text), toolTip(toolTip), leftPadding(createScaledInt(0)),
      rightPadding(createScaledInt(0))
{
    setForegroundColour(*wxWHITE);
}

std::unique_ptr<PaintedLabel> PaintedLabel::create(double scale, const int& elementStyle, const wxString& text,
                                                   const wxString& toolTip)
{
    return std::make_unique<PaintedLabel>(scale, elementStyle, 0, text, toolTip);
}

void PaintedLabel::setPadding(const BaseSize<int>& value)
{
    setLeftPadding(value);
    setRightPadding(value);
}

// The hover colour needs both a valid value and a hovered default scope; otherwise the foreground
// colour applies, which may itself be invalid, and draw() then leaves the DC's text colour
// unchanged.
wxColour PaintedLabel::getTextColour() const
{
    if (hoverColour.IsOk() && isHovered(getDefaultScope()))
        return hoverColour;
    return getForegroundColour();
}

wxSize PaintedLabel::calcSize(wxDC* dc)
{
    // Containers and owners size their children without a DC.
    return measureInDC(dc, [this](wxDC& measuring) { return measure(measuring); });
}

wxSize PaintedLabel::measure(wxDC& dc)
{
    // An unset width is -1, so zero and negative widths both fall back to the unlimited line
    // width.
    const int width = getWidth() > 0 ? getWidth() : unlimitedWidth;
    // The font must be selected before wrapping, since the line breaks depend on its text extents;
    // draw() selects the same kind again to match.
    dc.SetFont(Fonts::getFont(fontKind));
    layout = wrapText(dc, text, width, maxLines);
    const wxSize measured = drawWrappedLines(dc, layout, true, wxPoint(0, 0));
    // Paddings are added after wrapping, so they widen the measured block instead of narrowing the
    // lines.
    textWidth = measured.x + *leftPadding + *rightPadding;
    textHeight = measured.y;
    return {textWidth, textHeight};
}

wxString PaintedLabel::getToolTip(const wxPoint&) const
{
    return toolTip;
}

// Uses the layout and text size left by the last measure(), so the label must have been sized
// first. Without a current DC it does nothing.
void PaintedLabel::draw()
{
    wxDC* dc = getCurrentDC();
    if (dc == nullptr)
        return;
    if (getBackgroundColour().IsOk())
        fillRectangle(getDefaultScope().getRect(), getBackgroundColour());
    int x = *leftPadding;
    // textWidth includes both paddings, so half the spare width is added to the left one: width
    // 200, text 100 and paddings of 10 give 10 + (200 - 120) / 2 = 50. With an unset width of -1
    // the test fails for a padding of 0 or more, and the text starts right at the padding.
    if (*leftPadding < getWidth())
        x += (getWidth() - textWidth) / 2;
    const int y = getHeight() > 0 ? (getHeight() - textHeight) / 2 : 0;
    const wxColour colour = getTextColour();
    if (colour.IsOk())
        dc->SetTextForeground(colour);
    dc->SetFont(Fonts::getFont(fontKind));
    drawWrappedLines(*dc, layout, false, wxPoint(x, y));
}

// ---- PaintedHyperlink

PaintedHyperlink::PaintedHyperlink(double scale, const int& elementStyle, int layer, const wxString& text,
                                   const wxString& url, const wxString& toolTip)
    : PaintedLabel(scale, elementStyle, layer, text, toolTip), url(url)
{
    // Runs after the PaintedLabel constructor, whose white foreground it replaces with the link
    // colour.
    applyHyperlinkStyle(*this);
}

std::unique_ptr<PaintedHyperlink> PaintedHyperlink::create(double scale, const int& elementStyle,
                                                           const wxString& text, const wxString& url,
                                                           const wxString& toolTip)
{
    return std::make_unique<PaintedHyperlink>(scale, elementStyle, 0, text, url, toolTip);
}

// Works on any label, not just PaintedHyperlink. It changes the font kind without measuring again,
// so a label that already has a layout needs update() afterwards.
void applyHyperlinkStyle(PaintedLabel& label)
{
    label.setFontKind(TEXT_FONT_UNDERLINE);
    label.setForegroundColour(wxColour(150, 192, 232));
    label.setHoverColour(*wxWHITE);
    label.setCursor(wxCursor(wxCURSOR_HAND));
}
