#include "gui/QvPaintedContainer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int clampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The sum of the sizes of the tracks [first, first + count) that exist.
int sumOfSizes(const std::vector<ContainerTrack>& tracks, int first, int count)
{
    std::int64_t sum = 0;
    const int begin = std::max(first, 0);
    const int end = static_cast<int>(std::min<std::int64_t>(std::int64_t(first) + count, std::int64_t(tracks.size())));
    for (int i = begin; i < end; ++i)
        sum += tracks[i].size;
    return clampToInt(sum);
}

std::int64_t sumOfSizes(const std::vector<ContainerTrack>& tracks)
{
    std::int64_t sum = 0;
    for (const ContainerTrack& track : tracks)
        sum += track.size;
    return sum;
}

void sizeWeightedTracks(std::vector<ContainerTrack>& tracks, std::int64_t unit)
{
    for (ContainerTrack& track : tracks)
        if (track.isWeighted())
            track.size = clampToInt(std::max<std::int64_t>(unit * track.weight, track.minimumValue()));
}

} // namespace

void distributeLength(std::vector<ContainerTrack>& tracks, int length)
{
    if (length <= 0 || tracks.empty())
        return;
    // Fixed sizes, the minimums of the other tracks and the total weight.
    std::int64_t fixedSum = 0, minimumSum = 0, weightSum = 0;
    for (const ContainerTrack& track : tracks) {
        if (track.isFixed()) {
            fixedSum += track.fixedValue();
            continue;
        }
        minimumSum += std::max(track.minimumValue(), 0);
        weightSum += std::max(track.weight, 0);
    }
    std::int64_t unit = weightSum > 0 ? (length - fixedSum - minimumSum) / weightSum : 0;
    for (ContainerTrack& track : tracks) {
        if (track.isFixed())
            track.size = track.fixedValue();
        else if (!track.isWeighted())
            track.size = std::max(track.minimumValue(), 0);
    }
    sizeWeightedTracks(tracks, unit);
    std::int64_t rest = length - sumOfSizes(tracks);
    if (sumOfSizes(tracks) == 0 || rest <= weightSum)
        return;
    // Minimums were taken off for every track, also for those whose share
    // exceeds them: hand out what they held back. Each round grows the tracks
    // by at most the rest, so it never overshoots and ends.
    while (true) {
        if (weightSum > 0)
            unit += rest / weightSum;
        sizeWeightedTracks(tracks, unit);
        const std::int64_t newRest = length - sumOfSizes(tracks);
        if (newRest <= weightSum || newRest == rest)
            return;
        rest = newRest;
    }
}

QvPaintedContainer::QvPaintedContainer(double scale, const int& elementStyle, int layer)
    : Painted(scale, elementStyle, layer)
{
}

QvPaintedContainer::~QvPaintedContainer() = default;

ContainerTrack QvPaintedContainer::makeTrack(int weight, const BaseSize<int>* minimum, const BaseSize<int>& fixed)
{
    ContainerTrack track;
    track.weight = weight;
    if (minimum)
        track.minimum = createScaledInt(*minimum);
    track.fixed = createScaledInt(fixed);
    return track;
}

int QvPaintedContainer::appendTrack(std::vector<ContainerTrack>& tracks, ContainerTrack track)
{
    tracks.push_back(track);
    update();
    return static_cast<int>(tracks.size()) - 1;
}

int QvPaintedContainer::addColumn(int weight, const BaseSize<int>& minimum, const BaseSize<int>& fixed)
{
    return appendTrack(columns, makeTrack(weight, &minimum, fixed));
}

int QvPaintedContainer::addColumn(const BaseSize<int>& fixed)
{
    return appendTrack(columns, makeTrack(0, nullptr, fixed));
}

int QvPaintedContainer::addRow(int weight, const BaseSize<int>& minimum, const BaseSize<int>& fixed)
{
    return appendTrack(rows, makeTrack(weight, &minimum, fixed));
}

int QvPaintedContainer::addRow(const BaseSize<int>& fixed)
{
    return appendTrack(rows, makeTrack(0, nullptr, fixed));
}

void QvPaintedContainer::addChild(Painted* element, int, int column, int row, int columnSpan, int rowSpan,
                                  int firstTag, int secondTag)
{
    if (element == nullptr)
        return;
    children.push_back({element, firstTag, secondTag, column, row, columnSpan, rowSpan});
    layers.insert(element->getLayer());
}

void QvPaintedContainer::addCellScope(Painted* element, int id, int column, int row, int columnSpan, int rowSpan)
{
    cellScopes.push_back({std::make_unique<PaintedScope>(element, wxRect(), id), column, row, columnSpan, rowSpan});
}

bool QvPaintedContainer::containsChild(const Painted* element) const
{
    return element != nullptr && std::any_of(children.begin(), children.end(), [&](const ContainerChild& child) {
               return child.element->getId() == element->getId();
           });
}

wxRect QvPaintedContainer::cellRect(int column, int row, int columnSpan, int rowSpan) const
{
    return {sumOfSizes(columns, 0, column), sumOfSizes(rows, 0, row), sumOfSizes(columns, column, columnSpan),
            sumOfSizes(rows, row, rowSpan)};
}

wxRect QvPaintedContainer::cellRect(const ContainerChild& child) const
{
    return cellRect(child.column, child.row, child.columnSpan, child.rowSpan);
}

Painted* QvPaintedContainer::childAt(const wxPoint& point, wxPoint& relative) const
{
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (const ContainerChild& child : children) {
            if (child.element->getLayer() != *layer)
                continue;
            const wxRect cells = cellRect(child);
            if (cells.Contains(point)) {
                relative = point - cells.GetPosition();
                return child.element;
            }
        }
    }
    return nullptr;
}

PaintedScope QvPaintedContainer::cellScopeAt(const wxPoint& point, wxPoint& relative, bool excludeOwn) const
{
    std::vector<PaintedScope> found;
    for (const ContainerCellScope& cell : cellScopes) {
        if (excludeOwn && cell.scope->getPainted() == this)
            continue;
        if (cell.scope->getRect().Contains(point))
            found.push_back(*cell.scope);
    }
    if (found.empty())
        return {};
    sortScopesByLayer(found);
    relative = point - found.front().getRect().GetPosition();
    return found.front();
}

wxSize QvPaintedContainer::calcSize(wxDC*)
{
    const int width = getWidth();
    const int height = getHeight();
    distributeLength(columns, width);
    distributeLength(rows, height);
    for (const ContainerChild& child : children) {
        child.element->setSize(cellRect(child).GetSize());
        // The children take the container's scale and style, so a container
        // that is rescaled (on a canvas, say) rescales what it shows.
        child.element->setScaling(getScale(), getElementStyle());
    }
    for (ContainerCellScope& cell : cellScopes)
        cell.scope->setRect(cellRect(cell.column, cell.row, cell.columnSpan, cell.rowSpan));
    // A container without a size is empty, never of negative size.
    return {std::max(width, 0), std::max(height, 0)};
}

void QvPaintedContainer::draw()
{
    if (getBackgroundColour().IsOk())
        fillRectangle(getDefaultScope().getRect(), getBackgroundColour());
    const auto drawChild = [this](const ContainerChild& child) {
        child.element->drawInto(*this, getOffset() + cellRect(child).GetPosition());
    };
    if (layers.size() < 2) {
        for (const ContainerChild& child : children)
            drawChild(child);
        return;
    }
    for (const int layer : layers)
        for (const ContainerChild& child : children)
            if (child.element->getLayer() == layer)
                drawChild(child);
}

wxString QvPaintedContainer::getToolTip(const wxPoint& position) const
{
    wxPoint relative;
    // The container's own scopes (a whole entry, say) have no tool tip of
    // their own: the child beneath them speaks.
    const PaintedScope scope = cellScopeAt(position, relative, true);
    if (!scope.isEmpty())
        return scope.getPainted()->getToolTip(relative);
    if (const Painted* child = childAt(position, relative))
        return child->getToolTip(relative);
    return {};
}

PaintedScope QvPaintedContainer::getScope(int id) const
{
    if (id == defaultScopeId)
        return getDefaultScope();
    for (const ContainerCellScope& cell : cellScopes)
        if (cell.scope->getId() == id)
            return *cell.scope;
    for (const ContainerChild& child : children) {
        const PaintedScope scope = child.element->getScope(id);
        if (!scope.isEmpty())
            return scope;
    }
    return {};
}

PaintedScope QvPaintedContainer::getScopeAt(const wxPoint& position) const
{
    wxPoint relative;
    const PaintedScope scope = cellScopeAt(position, relative, false);
    if (!scope.isEmpty())
        return scope;
    if (const Painted* child = childAt(position, relative))
        return child->getScopeAt(relative);
    return getDefaultScope();
}

void QvPaintedContainer::updateHover(const wxPoint& position)
{
    wxPoint relative;
    Painted* hoveredChild = childAt(position, relative);
    // A child the pointer moved away from within the container is no longer
    // hovered; the canvas clears only when the whole container is left.
    for (const ContainerChild& child : children)
        if (child.element != hoveredChild)
            child.element->clearHover();
    if (hoveredChild)
        hoveredChild->updateHover(relative);
    else
        Painted::updateHover(position);
}

void QvPaintedContainer::clearHover()
{
    Painted::clearHover();
    for (const ContainerChild& child : children)
        child.element->clearHover();
}
