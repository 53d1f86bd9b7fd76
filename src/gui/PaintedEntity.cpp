/*
 * Lays out and paints an entity's bar: a filled background, a label shortened to fit and, on a
 * removable element, a close icon. After construction, createScopes makes the scopes and calcSize
 * fits their rectangles to the element's width; draw and the tool tip lookup read those rectangles
 * back. A scheme is applied as one unit of icon, text colour and background, so ending a highlight
 * just applies it again. The scope pointers stay null until createScopes runs, and the methods
 * here check for that.
 */
#include "gui/PaintedEntity.h"

#include "base/PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/SvgIcon.h"

#include <wx/dc.h>

#include <algorithm>

// Two bars of 14 units turned by plus and minus 45 degrees about (9, 9.1).
const char* const WHITE_CLOSE_ICON =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18px\" height=\"18px\" viewBox=\"0 0 18 18\">"
    "<title>icon/18/white/close</title>"
    "<rect x=\"8.25\" y=\"2.1\" width=\"1.5\" height=\"14\" fill=\"#FFFFFF\" transform=\"rotate(45 9 9.1)\"/>"
    "<rect x=\"8.25\" y=\"2.1\" width=\"1.5\" height=\"14\" fill=\"#FFFFFF\" transform=\"rotate(-45 9 9.1)\"/>"
    "</svg>";
const char* const DARK_CLOSE_ICON =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18px\" height=\"18px\" viewBox=\"0 0 18 18\">"
    "<title>icon/18/dark/close</title>"
    "<rect x=\"8.25\" y=\"2.1\" width=\"1.5\" height=\"14\" fill=\"#242424\" transform=\"rotate(45 9 9.1)\"/>"
    "<rect x=\"8.25\" y=\"2.1\" width=\"1.5\" height=\"14\" fill=\"#242424\" transform=\"rotate(-45 9 9.1)\"/>"
    "</svg>";

namespace entity_sizes {
BaseSize<int> width() { return BaseSize<int>(280).setStyle0(240); }
BaseSize<int> height() { return BaseSize<int>(44).setStyle0(32); }
BaseSize<int> labelPadding() { return BaseSize<int>(22).setStyle0(16); }
BaseSize<int> removeButton() { return BaseSize<int>(44).setStyle0(32); }
BaseSize<wxSize> closeIcon() { return BaseSize<wxSize>(18, 18).setStyle0(14, 14); }
BaseSize<int> colourBarWidth() { return BaseSize<int>(8); }
} // namespace entity_sizes

wxString removeToolTip()
{
    return PreferenceManager::texts().getString("REMOVE_FROM_FILTER");
}

void Highlightable::setHighlighted(bool on)
{
    if (scheme == darkScheme) {
        if (on)
            showHighlight(entity_colours::darkHighlight);
        else
            applyDarkScheme();
    } else if (scheme == lightScheme) {
        if (on)
            showHighlight(entity_colours::lightHighlight);
        else
            applyLightScheme();
    }
}

// ---- PaintedEntity

PaintedEntity::PaintedEntity(double scale, const int& elementStyle, bool removable)
    : Painted(scale, elementStyle, 0), removable(removable)
{
    setDefaultWidth(entity_sizes::width());
    setDefaultHeight(entity_sizes::height());
    // During construction this reaches PaintedEntity's own version; an override in a derived class
    // does not run here.
    applyDarkScheme();
}

// Defaulted here, where SvgIcon is complete; the header only declares it, and the unique_ptr could
// not delete it there.
PaintedEntity::~PaintedEntity() = default;

void PaintedEntity::createScopes()
{
    if (removable)
        removeScope = createScope(BaseSize<wxRect>(), removeScopeId);
    labelScope = createScope(BaseSize<wxRect>(), labelScopeId);
    bindScopes();
}

void PaintedEntity::bindScopes()
{
    using namespace entity_sizes;
    // The -1 components are filled in by calcSize from the element's width.
    if (removeScope)
        bindScope(removeScope, makeRect(-1, 0, removeButton(), removeButton()));
    if (labelScope)
        bindScope(labelScope, makeRect(labelPadding(), 0, -1, height()));
}

void PaintedEntity::applyScheme(int newScheme, const char* icon, const wxColour& text, const wxColour& background)
{
    scheme = newScheme;
    // A new icon only when the picture changes: a fresh one has to be
    // rasterised again, and highlights switch often.
    if (!closeIcon || closeIcon->getSvg() != icon)
        closeIcon = std::make_unique<SvgIcon>(icon);
    setForegroundColour(text);
    setBackgroundColour(background);
}

void PaintedEntity::applyDarkScheme()
{
    applyScheme(darkScheme, WHITE_CLOSE_ICON, entity_colours::darkText, entity_colours::darkBackground);
}

void PaintedEntity::applyLightScheme()
{
    applyScheme(lightScheme, DARK_CLOSE_ICON, entity_colours::lightText, entity_colours::lightBackground);
}

// Works in scaled pixels and ignores the DC. At a width of 280 with padding 22 and button 44, the
// button starts at 236 and the label gets 280 - 22 - 44 = 214; without a button it gets 280 - 2 *
// 22 = 236.
wxSize PaintedEntity::calcSize(wxDC*)
{
    const int width = getWidth();
    const int padding = scaleInt(entity_sizes::labelPadding());
    int labelWidth = width - 2 * padding;
    if (removable && removeScope) {
        const int button = scaleInt(entity_sizes::removeButton());
        wxRect rect = removeScope->getRect();
        rect.x = width - button;
        removeScope->setRect(rect);
        labelWidth = width - padding - button;
    }
    if (labelScope) {
        wxRect rect = labelScope->getRect();
        // An element narrower than its padding and button would give a negative width; 0 leaves
        // the label no room instead.
        rect.width = std::max(labelWidth, 0);
        labelScope->setRect(rect);
    }
    return {width, getHeight()};
}

void PaintedEntity::draw()
{
    wxDC* dc = getCurrentDC();
    if (dc == nullptr)
        return;
    fillRectangle(getDefaultScope().getRect(), getBackgroundColour());
    drawLabel(*dc, getOffset());
    if (removable && removeScope && closeIcon) {
        const wxSize icon = scaleSize(entity_sizes::closeIcon());
        const wxRect button = removeScope->getRect();
        // Centres the icon: 18 pixels in a 44 pixel button at x 236 start at 236 + 22 - 9 = 245.
        const wxPoint corner(button.x + button.width / 2 - icon.x / 2, button.y + button.height / 2 - icon.y / 2);
        drawBitmap(*closeIcon, icon, isHovered(*removeScope) ? 100 : 50, getBackgroundColour(), corner, false);
    }
}

void PaintedEntity::drawLabel(wxDC& dc, const wxPoint& offset)
{
    if (labelScope == nullptr)
        return;
    const wxRect area = labelScope->getRect();
    const Shortened& label = shortenedLabel(dc, Fonts::getFont(ENTITY_FONT), area.width);
    if (label.label.empty())
        return;
    // Centred by the element's height, not the label scope's: a text 16 high in a bar of 44 starts
    // at 14.
    drawShapedText(dc, label.label, label.font, getForegroundColour(),
                   offset + wxPoint(area.x, (getDefaultSize().y - label.extent.y) / 2));
}

// The reference points at the one kept result, which the next call may overwrite. On a hit the
// DC's font is left alone, so drawLabel passes the kept font along.
const PaintedEntity::Shortened& PaintedEntity::shortenedLabel(wxDC& dc, const wxFont& font, int room)
{
    const wxString name = getLabel();
    // Shared font data is the cheap test; the full comparison runs only when it fails. The initial
    // room of -1 matches no width from calcSize, which is at least 0, so the first call shortens.
    if (name != shown.name || room != shown.room || (!font.IsSameAs(shown.font) && font != shown.font)) {
        shown.name = name;
        shown.room = room;
        shown.font = font;
        dc.SetFont(font);
        shown.label = shortenText(dc, name, room, shown.extent);
    }
    return shown;
}

// On false, toolTip is left as it was.
bool PaintedEntity::removeToolTipAt(const wxPoint& position, wxString& toolTip) const
{
    if (!removable || removeScope == nullptr || !removeScope->getRect().Contains(position))
        return false;
    toolTip = removeToolTip();
    return true;
}

wxString PaintedEntity::getToolTip(const wxPoint& position) const
{
    wxString toolTip;
    // The button lies within the element's rectangle, so it is asked first; otherwise the label
    // would show over it.
    if (removeToolTipAt(position, toolTip))
        return toolTip;
    if (getDefaultScope().getRect().Contains(position))
        return getLabel();
    return Painted::getToolTip(position);
}
