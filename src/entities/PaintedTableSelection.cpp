/*
 * Assembles a one-row grid from up to two entity elements and a close image, then keeps their
 * colours in step. create builds the parts and registers them with the container, while the
 * unique_ptr members keep ownership. Scheme changes all go through applyScheme; a highlight only
 * replaces backgrounds, on the container and on its parts.
 */
#include "entities/PaintedTableSelection.h"

#include "gui/PaintedElements.h"
#include "gui/SvgIcon.h"

namespace {

// Children are placed with these two values; the container records them only.
constexpr int placementTag = 3;

} // namespace

PaintedTableSelection::PaintedTableSelection(double scale, const int& elementStyle)
    : QvPaintedContainer(scale, elementStyle, 0)
{
}

PaintedTableSelection::~PaintedTableSelection() = default;

std::unique_ptr<PaintedTableSelection> PaintedTableSelection::create(const TableSelectionItems& items, double scale,
                                                                     const int& elementStyle, bool dark)
{
    auto selection = std::make_unique<PaintedTableSelection>(scale, elementStyle);
    PaintedTableSelection& self = *selection;
    self.scheme = dark ? darkScheme : lightScheme;
    self.setDefaultHeight(entity_sizes::height());
    self.setBackgroundColour(dark ? entity_colours::darkBackground : entity_colours::lightBackground);

    // Columns 0 and 1 take the two entities and column 2 the close button, fixed to the button's
    // width.
    self.addColumn(1, 0, -1);
    self.addColumn(1, 0, -1);
    self.addColumn(0, 0, entity_sizes::removeButton());
    self.addRow(0, 0, entity_sizes::height());

    const auto prepare = [&](PaintedEntity& entity) {
        entity.createScopes();
        if (!dark)
            entity.applyLightScheme();
    };
    // The first item present wins, in the order text, group, code. The element holds it weakly, so
    // the selection does not keep the entity alive. The last argument is false because the entry
    // has one remove button for the whole selection.
    if (items.rowText)
        self.rowElement = std::make_unique<PaintedText>(scale, elementStyle, items.rowText, false);
    else if (items.rowGroup)
        self.rowElement = std::make_unique<PaintedGroup>(scale, elementStyle, items.rowGroup, false);
    else if (items.rowCode)
        self.rowElement = std::make_unique<PaintedCode>(scale, elementStyle, items.rowCode, false);
    if (self.rowElement) {
        prepare(*self.rowElement);
        self.addChild(self.rowElement.get(), 0, 0, 0, 1, 1, placementTag, placementTag);
    }
    // The column's code stays in grid column 1 even when there is no row element.
    if (items.columnCode) {
        self.columnElement = std::make_unique<PaintedCode>(scale, elementStyle, items.columnCode, false);
        prepare(*self.columnElement);
        self.addChild(self.columnElement.get(), 0, 1, 0, 1, 1, placementTag, placementTag);
    }

    // The image starts without an icon; applyScheme supplies it together with the colours, so that
    // call has to come after this one.
    self.closeElement = PaintedImage::create(scale, elementStyle, nullptr, removeToolTip(), entity_sizes::closeIcon());
    self.applyScheme(self.scheme);
    self.addChild(self.closeElement.get(), 0, 2, 0, 1, 1, placementTag, placementTag);

    self.addCellScope(self.closeElement.get(), removeScopeId, 2, 0, 1, 1);
    // Spans grid columns 0 and 1, leaving the close button outside, so the two scopes can be told
    // apart.
    self.addCellScope(&self, selectionScopeId, 0, 0, 2, 1);
    return selection;
}

void PaintedTableSelection::applyScheme(int newScheme)
{
    scheme = newScheme;
    const bool dark = newScheme == darkScheme;
    setBackgroundColour(dark ? entity_colours::darkBackground : entity_colours::lightBackground);
    // The casts give both pointers one type for the list; either may be null when its item was
    // missing.
    for (PaintedEntity* entity : {rowElement.get(), static_cast<PaintedEntity*>(columnElement.get())}) {
        if (entity == nullptr)
            continue;
        if (dark)
            entity->applyDarkScheme();
        else
            entity->applyLightScheme();
    }
    if (closeElement) {
        const char* icon = dark ? WHITE_CLOSE_ICON : DARK_CLOSE_ICON;
        // Builds a new SvgIcon only when there is none or its drawing differs, so applying the
        // same scheme again keeps the icon.
        if (!closeElement->getIcon() || closeElement->getIcon()->getSvg() != icon)
            closeElement->setIcon(std::make_unique<SvgIcon>(icon));
        closeElement->setForegroundColour(dark ? entity_colours::darkText : entity_colours::lightText);
        // Takes the colour set on the container above, so the container must be coloured first.
        closeElement->setBackgroundColour(getBackgroundColour());
    }
}

void PaintedTableSelection::applyDarkScheme()
{
    applyScheme(darkScheme);
}

void PaintedTableSelection::applyLightScheme()
{
    applyScheme(lightScheme);
}

void PaintedTableSelection::showHighlight(const wxColour& colour)
{
    // The scheme value stays as it is, so applying a scheme later puts the container and the close
    // button back to its background.
    setBackgroundColour(colour);
    for (Painted* part : {static_cast<Painted*>(rowElement.get()), static_cast<Painted*>(columnElement.get()),
                          static_cast<Painted*>(closeElement.get())})
        if (part)
            part->setBackgroundColour(colour);
}
