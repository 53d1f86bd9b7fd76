// A painted element that lays other elements out in a grid of columns and
// rows. A track has a fixed size, or a weight (its share of the free length)
// and a minimum; each child covers a rectangle of cells and is sized to it.
// Cell scopes give parts of the grid hit-test ids of their own. Hit tests,
// hover, tool tips and scope lookup go to the cell scope or child under the
// point.
#pragma once

#include "gui/Painted.h"

#include <memory>
#include <set>
#include <vector>

struct ContainerTrack {
    // Scaled sizes bound to the container; null where the track has none.
    int* minimum = nullptr;
    int weight = 0;
    int* fixed = nullptr;
    // From the last layout.
    int size = 0;

    int minimumValue() const { return minimum ? *minimum : 0; }
    int fixedValue() const { return fixed ? *fixed : 0; }
    bool isFixed() const { return fixedValue() > 0; }
    bool isWeighted() const { return !isFixed() && weight > 0; }
    bool operator==(const ContainerTrack& other) const
    {
        return minimumValue() == other.minimumValue() && weight == other.weight &&
               fixedValue() == other.fixedValue() && size == other.size;
    }
};

struct ContainerChild {
    Painted* element = nullptr; // not owned
    // Recorded with the child for its owner; layout ignores them.
    int firstTag = 0;
    int secondTag = 0;
    int column = 0;
    int row = 0;
    int columnSpan = 1;
    int rowSpan = 1;
};

struct ContainerCellScope {
    std::unique_ptr<PaintedScope> scope;
    int column = 0;
    int row = 0;
    int columnSpan = 1;
    int rowSpan = 1;
};

// Hands the length out over the tracks: fixed tracks get their size, weighted
// tracks their share of what fixed sizes and minimums leave (at least their
// minimum), others their minimum. Up to the total weight in pixels may stay
// unassigned; sizes and minimums that do not fit are given anyway. A length
// of 0 or less leaves the sizes as they are.
void distributeLength(std::vector<ContainerTrack>& tracks, int length);

class QvPaintedContainer : public Painted {
public:
    QvPaintedContainer(double scale, const int& elementStyle, int layer);
    ~QvPaintedContainer() override;

    // Each appends a track, lays the container out again and returns the
    // track's index.
    int addColumn(int weight, const BaseSize<int>& minimum, const BaseSize<int>& fixed);
    int addColumn(const BaseSize<int>& fixed);
    int addRow(int weight, const BaseSize<int>& minimum, const BaseSize<int>& fixed);
    int addRow(const BaseSize<int>& fixed);
    // The element stays owned by the caller and must outlive the container.
    // Takes effect at the next update().
    void addChild(Painted* element, int ignored, int column, int row, int columnSpan, int rowSpan, int firstTag,
                  int secondTag);
    // A scope of the element over the cells; its rectangle follows the layout.
    void addCellScope(Painted* element, int id, int column, int row, int columnSpan, int rowSpan);

    const std::vector<ContainerTrack>& getColumns() const { return columns; }
    const std::vector<ContainerTrack>& getRows() const { return rows; }
    const std::vector<ContainerChild>& getChildren() const { return children; }
    // Whether an element with the same running id is a child.
    bool containsChild(const Painted* element) const;
    // The rectangle of the cells in container coordinates; tracks that do not
    // exist count as 0.
    wxRect cellRect(int column, int row, int columnSpan, int rowSpan) const;
    // The child whose cells contain the point, the highest layer first and in
    // the order added within a layer; relative receives the point relative to
    // those cells. Null when none.
    Painted* childAt(const wxPoint& point, wxPoint& relative) const;
    // The topmost cell scope under the point (higher layer, then later added
    // first), optionally leaving out the container's own scopes; relative
    // receives the point relative to its rectangle. The empty scope when none.
    PaintedScope cellScopeAt(const wxPoint& point, wxPoint& relative, bool excludeOwn) const;

    // Lays the tracks out over the width and height (explicit, else default),
    // sizes and scales the children to their cells and places the cell scopes.
    wxSize calcSize(wxDC* dc) override;
    void draw() override;
    wxString getToolTip(const wxPoint& position) const override;
    PaintedScope getScope(int id) const override;
    PaintedScope getScopeAt(const wxPoint& position) const override;
    // The child under the point hovers there and every other child clears its
    // hover; away from children the container hovers its own scope.
    void updateHover(const wxPoint& position) override;
    void clearHover() override;

private:
    // Appends the track, lays out again and returns its index.
    int appendTrack(std::vector<ContainerTrack>& tracks, ContainerTrack track);
    ContainerTrack makeTrack(int weight, const BaseSize<int>* minimum, const BaseSize<int>& fixed);
    wxRect cellRect(const ContainerChild& child) const;

    std::set<int> layers;
    std::vector<ContainerTrack> columns;
    std::vector<ContainerTrack> rows;
    std::vector<ContainerChild> children;
    std::vector<ContainerCellScope> cellScopes;
};
