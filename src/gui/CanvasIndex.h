// The spatial index of a canvas's entries: a packed R-tree (at most 8, at
// least 4 children per node) over the entries' boxes, built whole from the
// entry list and never changed one entry at a time. An entry's box is the
// closed box from (x, y) to (x + width - 1, y + height - 1), so an entry
// contains a point when x <= px < x + width and y <= py < y + height.
#pragma once

#include "gui/Painted.h"

#include <cstdint>
#include <memory>
#include <vector>

class CanvasIndex {
public:
    CanvasIndex();
    ~CanvasIndex();
    CanvasIndex(const CanvasIndex&) = delete;
    CanvasIndex& operator=(const CanvasIndex&) = delete;

    // Replaces the content; the entries are copied.
    void build(const std::vector<PaintedScope>& entries);
    void clear();
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }

    // Every entry that contains the point, in the tree's traversal order.
    std::vector<PaintedScope> queryPoint(const wxPoint& point) const;
    // Every entry that overlaps the rectangle; touching edges do not count.
    std::vector<PaintedScope> queryRect(const wxRect& rect) const;
    // Appends the k entries nearest to the point (distance to the box, 0
    // inside it), nearest first.
    void queryNearest(const wxPoint& point, std::size_t k, std::vector<PaintedScope>& out) const;

    // The exact tests the queries apply, for callers that scan by hand.
    static bool contains(const wxRect& entry, const wxPoint& point);
    static bool overlaps(const wxRect& entry, const wxRect& rect);
    // Squared distance from the point to the entry's closed box.
    static std::int64_t squaredDistance(const wxRect& entry, const wxPoint& point);

private:
    struct Tree;
    std::vector<PaintedScope> entries;
    std::unique_ptr<Tree> tree;
};
