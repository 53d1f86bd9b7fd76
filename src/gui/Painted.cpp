/*
 * Keeps an element's pixel values, scope rectangles and size in step with its scale and element
 * style, and finds the scope under a point. Each binding pairs a target with its unscaled BaseSize
 * value, so update() recomputes from the source instead of rescaling pixels that were already
 * rounded. setScaling() and placeAt() both lead into update(), which asks the subclass for
 * calcSize() and stores the outcome in the default scope. Callers read that stored geometry, so
 * update() has to run after a change of size or binding before it counts.
 */
#include "gui/Painted.h"

#include "gui/PPISupport.h"

#include <algorithm>
#include <climits>

namespace {

// Running ids; GUI thread only, never reused.
int lastElementId = 0;

// INT_MIN stands in for the layer of an empty scope, which has no element to ask; in the
// descending sort that puts it last.
int layerOf(const PaintedScope& scope)
{
    return scope.isEmpty() ? INT_MIN : scope.getPainted()->getLayer();
}

} // namespace

void setScopesEnabled(std::vector<PaintedScope>& scopes, bool enabled)
{
    for (PaintedScope& scope : scopes)
        scope.setEnabled(enabled);
}

void sortScopesByLayer(std::vector<PaintedScope>& scopes)
{
    // Reversed first, so the stable sort keeps later entries ahead of earlier
    // ones of the same layer.
    std::reverse(scopes.begin(), scopes.end());
    std::stable_sort(scopes.begin(), scopes.end(),
                     [](const PaintedScope& a, const PaintedScope& b) { return layerOf(a) > layerOf(b); });
}

// The initialisers for the default sizes already call createScaledInt(), which uses scale,
// elementStyle, the bindings and the owned ints. Those members must therefore stay declared before
// defaultWidth and defaultHeight in the class.
Painted::Painted(double scale, const int& elementStyle, int layer)
    : id(++lastElementId), layer(layer), scale(scale), elementStyle(elementStyle),
      defaultWidth(createScaledInt(-1)), defaultHeight(createScaledInt(-1)),
      defaultScope(std::make_unique<PaintedScope>(this, wxRect(0, 0, 0, 0), defaultScopeId))
{
}

Painted::~Painted() = default;

wxString Painted::getToolTip(const wxPoint&) const
{
    return {};
}

PaintedScope Painted::getScope(int scopeId) const
{
    for (const auto& [scope, rect] : scopes)
        if (scope->getId() == scopeId)
            return *scope;
    if (scopeId == defaultScopeId)
        return *defaultScope;
    return {};
}

PaintedScope Painted::getScopeAt(const wxPoint& position) const
{
    // The latest added scope is taken to lie on top of earlier ones.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
        if (it->first->getRect().Contains(position))
            return *it->first;
    return *defaultScope;
}

// Stores an id, not a pointer, and goes through the virtual getScopeAt(). A point outside the
// element yields the default scope and so counts as hovering; only clearHover() ends it.
void Painted::updateHover(const wxPoint& position)
{
    hovered = getScopeAt(position).getId();
}

void Painted::clearHover()
{
    hovered = noHoveredScope;
}

wxCursor Painted::getCursor() const
{
    return cursor;
}

void Painted::setSize(const wxSize& size)
{
    explicitWidth = size.x;
    explicitHeight = size.y;
}

int Painted::scaleInt(const BaseSize<int>& value) const
{
    return ::scaleInt(value.get(elementStyle), scale);
}

wxSize Painted::scaleSize(const BaseSize<wxSize>& value) const
{
    return ::scaleSize(value.get(elementStyle), scale);
}

// Position and size are rounded separately, so edges can shift by a pixel: x 1 and width 1 at
// scale 1.5 become 2 and 2, ending at 4 rather than 3.
wxRect Painted::scaleRect(const BaseSize<wxRect>& value) const
{
    const wxRect rect = value.get(elementStyle);
    return {::scalePoint(rect.GetPosition(), scale), ::scaleSize(rect.GetSize(), scale)};
}

void Painted::bindInt(int* target, const BaseSize<int>& value)
{
    *target = scaleInt(value);
    intBindings.insert_or_assign(target, value);
}

void Painted::bindSize(wxSize* target, const BaseSize<wxSize>& value)
{
    *target = scaleSize(value);
    sizeBindings.insert_or_assign(target, value);
}

int* Painted::createScaledInt(const BaseSize<int>& value)
{
    int* target = ownedInts.emplace_back(std::make_unique<int>()).get();
    bindInt(target, value);
    return target;
}

wxSize* Painted::createScaledSize(const BaseSize<wxSize>& value)
{
    wxSize* target = ownedSizes.emplace_back(std::make_unique<wxSize>()).get();
    bindSize(target, value);
    return target;
}

PaintedScope* Painted::addScope(Painted* element, const BaseSize<wxRect>& rect, int scopeId)
{
    // Allocated on its own, so the returned pointer stays valid when the vector grows.
    auto scope = std::make_unique<PaintedScope>(element, scaleRect(rect), scopeId);
    return scopes.emplace_back(std::move(scope), rect).first.get();
}

void Painted::bindScope(PaintedScope* scope, const BaseSize<wxRect>& rect)
{
    for (auto& [own, value] : scopes) {
        if (own.get() == scope) {
            value = rect;
            own->setRect(scaleRect(rect));
            return;
        }
    }
}

void Painted::update(wxDC* dc)
{
    for (auto& [target, value] : intBindings)
        *target = scaleInt(value);
    for (auto& [target, value] : sizeBindings)
        *target = scaleSize(value);
    for (auto& [scope, rect] : scopes)
        scope->setRect(scaleRect(rect));
    // Bindings come first because calcSize() may read them, for instance through getWidth() or
    // paddings.
    const wxSize natural = calcSize(dc);
    // An explicit value replaces the default even when smaller: natural 10, explicit 20 and
    // default 24 give 20; without the explicit value the result is 24.
    const auto atLeast = [](int measured, int explicitValue, int defaultValue) {
        if (explicitValue != -1)
            return std::max(measured, explicitValue);
        if (defaultValue != -1)
            return std::max(measured, defaultValue);
        return measured;
    };
    defaultScope->setRect(wxRect(0, 0, atLeast(natural.x, explicitWidth, *defaultWidth),
                                 atLeast(natural.y, explicitHeight, *defaultHeight)));
}

void Painted::setScaling(double newScale, int newElementStyle, wxDC* dc)
{
    scale = newScale;
    elementStyle = newElementStyle;
    update(dc);
}

PaintedScope Painted::placeAt(const wxPoint& position, double newScale, int newElementStyle, wxDC* dc)
{
    // Must precede getDefaultSize(), which would otherwise report the size from the previous
    // scale.
    setScaling(newScale, newElementStyle, dc);
    return PaintedScope(this, wxRect(position, getDefaultSize()), placementScopeId);
}
