/*
 * Implements the entity elements, which differ from PaintedEntity mainly in where their label
 * comes from. Code, text and group are held weakly and locked at each use, so an element may
 * outlive its entity and then shows an empty label. PaintedCode also adds a colour bar scope,
 * which is created, bound, taken into account in the layout and painted alongside the base
 * element's own steps.
 */
#include "entities/PaintedEntities.h"

#include "data/Code.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/Passage.h"
#include "data/Text.h"
#include "gui/RgbColours.h"

#include <algorithm>

// ---- PaintedCode

PaintedCode::PaintedCode(double scale, const int& elementStyle, std::weak_ptr<Code> code, bool removable)
    : PaintedEntity(scale, elementStyle, removable), code(std::move(code))
{
}

PaintedCode::~PaintedCode() = default;

void PaintedCode::createScopes()
{
    // The rectangle stays empty until bindScopes gives the bar its place.
    colourScope = createScope(BaseSize<wxRect>(), colourBarScopeId);
    PaintedEntity::createScopes();
}

void PaintedCode::bindScopes()
{
    PaintedEntity::bindScopes();
    // The bar covers the full height at the left edge; the check covers binding before
    // createScopes has run.
    if (colourScope)
        bindScope(colourScope, makeRect(0, 0, entity_sizes::colourBarWidth(), entity_sizes::height()));
}

wxString PaintedCode::getLabel() const
{
    const auto alive = code.lock();
    return alive ? wxString(alive->getName()) : wxString();
}

wxSize PaintedCode::calcSize(wxDC* dc)
{
    const wxSize size = PaintedEntity::calcSize(dc);
    if (labelScope) {
        // The bar's width is scaled here because the label's rectangle is already in scaled units.
        const int bar = scaleInt(entity_sizes::colourBarWidth());
        wxRect rect = labelScope->getRect();
        // Moves the left edge and keeps the right one: with a bar of 6, x 10 and width 100 become
        // 16 and 94. The shift is relative to the rectangle the base call leaves, so it has to
        // follow that call and happen once.
        rect.x += bar;
        rect.width = std::max(rect.width - bar, 0);
        labelScope->setRect(rect);
    }
    return size;
}

void PaintedCode::draw()
{
    // The base element is drawn first so that its painting cannot cover the bar.
    PaintedEntity::draw();
    drawColourBar();
}

void PaintedCode::drawColourBar()
{
    const auto alive = code.lock();
    if (alive && colourScope)
        fillRectangle(colourScope->getRect(), toWxColour(alive->getColour()));
}

wxString PaintedCode::getToolTip(const wxPoint& position) const
{
    wxString toolTip;
    // The remove button lies within the element, so it is asked before the path.
    if (removeToolTipAt(position, toolTip))
        return toolTip;
    const auto alive = code.lock();
    if (alive && getDefaultScope().getRect().Contains(position))
        return alive->getShortPath(toolTipPathLength);
    return {};
}

// ---- PaintedText, PaintedGroup, PaintedDocRange

PaintedText::PaintedText(double scale, const int& elementStyle, std::weak_ptr<Text> text, bool removable)
    : PaintedEntity(scale, elementStyle, removable), text(std::move(text))
{
}

PaintedText::~PaintedText() = default;

wxString PaintedText::getLabel() const
{
    const auto alive = text.lock();
    return alive ? wxString(alive->getName()) : wxString();
}

PaintedGroup::PaintedGroup(double scale, const int& elementStyle, std::weak_ptr<Group> group, bool removable)
    : PaintedEntity(scale, elementStyle, removable), group(std::move(group))
{
}

PaintedGroup::~PaintedGroup() = default;

wxString PaintedGroup::getLabel() const
{
    const auto alive = group.lock();
    return alive ? wxString(alive->getName()) : wxString();
}

// Makes its own DocRange from the document and range, so the caller's object need not live on.
PaintedDocRange::PaintedDocRange(double scale, const int& elementStyle, const DocRange& range, bool removable)
    : PaintedEntity(scale, elementStyle, removable),
      range(std::make_unique<DocRange>(range.getDocument(), range.getRange()))
{
}

// Defined here because the unique_ptr needs the complete DocRange, which the header only declares.
PaintedDocRange::~PaintedDocRange() = default;

wxString PaintedDocRange::getLabel() const
{
    const auto& document = range->getDocument();
    return document ? wxString(document->getPassageLocation(range->getRange())) : wxString();
}
