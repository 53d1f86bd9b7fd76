#include "gui/CanvasIndex.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <utility>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::point<std::int64_t, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
// The box of an entry with its place in the entry list.
using Value = std::pair<Box, std::size_t>;

// The closed box of an entry. An entry without width or height gets a box of
// one pixel so the tree stays valid; the exact tests then leave it out where
// it does not count.
Box boxOf(const wxRect& rect)
{
    const std::int64_t right = std::int64_t(rect.x) + std::max(rect.width, 1) - 1;
    const std::int64_t bottom = std::int64_t(rect.y) + std::max(rect.height, 1) - 1;
    return Box(Point(rect.x, rect.y), Point(right, bottom));
}

} // namespace

struct CanvasIndex::Tree {
    bgi::rtree<Value, bgi::quadratic<8, 4>> rtree;
};

CanvasIndex::CanvasIndex() = default;
CanvasIndex::~CanvasIndex() = default;

void CanvasIndex::build(const std::vector<PaintedScope>& newEntries)
{
    entries = newEntries;
    tree.reset();
    if (entries.empty())
        return;
    std::vector<Value> values;
    values.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        values.emplace_back(boxOf(entries[i].getRect()), i);
    // The range constructor packs the tree in one pass over the box centres.
    tree = std::make_unique<Tree>(Tree{bgi::rtree<Value, bgi::quadratic<8, 4>>(values)});
}

void CanvasIndex::clear()
{
    entries.clear();
    tree.reset();
}

bool CanvasIndex::contains(const wxRect& entry, const wxPoint& point)
{
    return entry.x <= point.x && point.x < std::int64_t(entry.x) + entry.width && entry.y <= point.y &&
           point.y < std::int64_t(entry.y) + entry.height;
}

bool CanvasIndex::overlaps(const wxRect& entry, const wxRect& rect)
{
    return rect.x < std::int64_t(entry.x) + entry.width && entry.x < std::int64_t(rect.x) + rect.width &&
           rect.y < std::int64_t(entry.y) + entry.height && entry.y < std::int64_t(rect.y) + rect.height;
}

std::int64_t CanvasIndex::squaredDistance(const wxRect& entry, const wxPoint& point)
{
    auto axis = [](std::int64_t value, std::int64_t low, std::int64_t high) -> std::int64_t {
        if (value < low)
            return low - value;
        if (value > high)
            return value - high;
        return 0;
    };
    const std::int64_t dx = axis(point.x, entry.x, std::int64_t(entry.x) + std::max(entry.width, 1) - 1);
    const std::int64_t dy = axis(point.y, entry.y, std::int64_t(entry.y) + std::max(entry.height, 1) - 1);
    return dx * dx + dy * dy;
}

std::vector<PaintedScope> CanvasIndex::queryPoint(const wxPoint& point) const
{
    std::vector<PaintedScope> found;
    if (!tree)
        return found;
    const Point at(point.x, point.y);
    for (auto it = tree->rtree.qbegin(bgi::intersects(at)); it != tree->rtree.qend(); ++it) {
        const PaintedScope& entry = entries[it->second];
        if (contains(entry.getRect(), point))
            found.push_back(entry);
    }
    return found;
}

std::vector<PaintedScope> CanvasIndex::queryRect(const wxRect& rect) const
{
    std::vector<PaintedScope> found;
    if (!tree)
        return found;
    // A rectangle without width or height still overlaps the entries that
    // straddle it; its one-pixel box finds them all.
    for (auto it = tree->rtree.qbegin(bgi::intersects(boxOf(rect))); it != tree->rtree.qend(); ++it) {
        const PaintedScope& entry = entries[it->second];
        if (overlaps(entry.getRect(), rect))
            found.push_back(entry);
    }
    return found;
}

void CanvasIndex::queryNearest(const wxPoint& point, std::size_t k, std::vector<PaintedScope>& out) const
{
    if (!tree || k == 0)
        return;
    const Point at(point.x, point.y);
    std::vector<Value> nearest;
    tree->rtree.query(bgi::nearest(at, static_cast<unsigned>(k)), std::back_inserter(nearest));
    // The tree hands them back in no particular order; nearest first, and
    // among equals the earlier entry of the list.
    std::stable_sort(nearest.begin(), nearest.end(), [this, &point](const Value& a, const Value& b) {
        const std::int64_t da = squaredDistance(entries[a.second].getRect(), point);
        const std::int64_t db = squaredDistance(entries[b.second].getRect(), point);
        return da != db ? da < db : a.second < b.second;
    });
    for (const Value& value : nearest)
        out.push_back(entries[value.second]);
}
