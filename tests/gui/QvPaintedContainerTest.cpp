/*
 * Checks how a QvPaintedContainer divides its size among columns and rows, places children on the
 * cells, and answers questions about hits, scopes, tool tips and hover. A test gives the container
 * a size and tracks, adds children by cell, calls update() and then reads back sizes or queries
 * points. Drawing goes through drawIntoDC() into a bitmap or into a log kept by the children.
 * Children are stack objects handed over by address, so each has to live for as long as the test
 * uses the container.
 */
#include "gui/QvPaintedContainer.h"

#include "gui/PaintedElements.h"

#include "GuiTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A child that fills its rectangle, names itself as tool tip and writes its
// name into a shared log whenever it draws.
class Probe : public Painted {
public:
    // The log is borrowed, not owned, and null switches logging off. Scale 1.0 and element style 0
    // match the Grid fixture's container; the layer decides the order of hits and drawing.
    Probe(const wxString& name, std::vector<wxString>* log = nullptr, int layer = 0, wxSize natural = wxSize(0, 0))
        : Painted(1.0, 0, layer), name(name), log(log), natural(natural)
    {
    }
    wxSize calcSize(wxDC*) override { return natural; }
    wxString getToolTip(const wxPoint&) const override { return name; }
    void draw() override
    {
        if (log)
            log->push_back(name);
        // A probe without a background colour paints nothing, so tests that look at geometry alone
        // need not set one.
        if (getBackgroundColour().IsOk())
            fillRectangle(getDefaultScope().getRect(), getBackgroundColour());
    }

    wxString name;
    std::vector<wxString>* log;
    wxSize natural;
};

// One column of a case table. When minimum is -1 the weight is ignored and fixed is the whole
// definition.
struct Track {
    int weight;
    int minimum; // -1: added with a fixed size only
    int fixed;
};

std::vector<int> sizesOf(const std::vector<ContainerTrack>& tracks)
{
    std::vector<int> sizes;
    for (const ContainerTrack& track : tracks)
        sizes.push_back(track.size);
    return sizes;
}

void addColumns(QvPaintedContainer& container, const std::vector<Track>& tracks)
{
    for (const Track& track : tracks) {
        // The sign of minimum picks the addColumn overload. A minimum of 0 is a real value and
        // takes the weighted one, so {1, 0, 0} is a weighted column with no lower limit.
        if (track.minimum < 0)
            container.addColumn(track.fixed);
        else
            container.addColumn(track.weight, track.minimum, track.fixed);
    }
}

TEST(QvPaintedContainer, DistributesTheWidthOverTheColumns)
{
    struct Case {
        const char* what;
        double scale;
        int width;
        std::vector<Track> tracks;
        std::vector<int> expected;
    };
    // With 100 pixels and a fixed 20, the two equal weights share 80 and get 40 each. Shares are
    // rounded down and the rest stays unused: 81 / 2 gives 40, and 100 at two to one gives 66 and
    // 33. A minimum is a lower limit, not an extra: {1, 30, 0} beside {1, 0, 0} ends at 50 and 50,
    // not 65 and 35. At scale 1.5 the fixed 20 becomes 30, leaving 120 for two columns of 60, well
    // above the scaled minimum of 30.
    const Case cases[] = {
        {"fixed and two weights", 1.0, 100, {{0, -1, 20}, {1, 0, 0}, {1, 0, 0}}, {20, 40, 40}},
        {"one pixel left over", 1.0, 101, {{0, -1, 20}, {1, 0, 0}, {1, 0, 0}}, {20, 40, 40}},
        {"held-back minimum handed out", 1.0, 100, {{1, 30, 0}, {1, 0, 0}}, {50, 50}},
        {"fixed sizes that do not fit", 1.0, 50, {{0, -1, 40}, {0, -1, 30}}, {40, 30}},
        {"minimums that do not fit", 1.0, 100, {{1, 80, 0}, {1, 80, 0}}, {80, 80}},
        {"weights two to one", 1.0, 100, {{2, 0, 0}, {1, 0, 0}}, {66, 33}},
        {"a track of minimum only", 1.0, 100, {{0, 10, 0}, {1, 0, 0}}, {10, 90}},
        {"a fixed size wins over the weight", 1.0, 100, {{3, 0, 25}, {1, 0, 0}}, {25, 75}},
        {"scaled fixed sizes and minimums", 1.5, 150, {{0, -1, 20}, {1, 20, 0}, {1, 0, 0}}, {30, 60, 60}},
        {"no width: nothing laid out", 1.0, -1, {{0, -1, 20}, {1, 0, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new container for each case, since addColumn appends and tracks of an earlier case
        // would change the shares.
        QvPaintedContainer container(c.scale, 0, 0);
        container.setWidth(c.width);
        addColumns(container, c.tracks);
        container.update();
        EXPECT_EQ(sizesOf(container.getColumns()), c.expected);
    }
}

TEST(QvPaintedContainer, RowsFollowTheDefaultHeightAndElementStyle)
{
    // Starts in element style 2, for which the sizes below set no value of their own, so the base
    // value 44 applies.
    QvPaintedContainer container(1.0, 2, 0);
    container.setDefaultHeight(BaseSize<int>(44).setStyle0(32));
    container.setWidth(300);
    container.addRow(0, 0, BaseSize<int>(44).setStyle0(32));
    container.update();
    EXPECT_EQ(sizesOf(container.getRows()), std::vector<int>{44});
    EXPECT_EQ(container.getDefaultSize(), wxSize(300, 44));
    // Style 0 selects the 32 set by setStyle0. No update() follows: setScaling alone has to bring
    // the rows and the default size up to date.
    container.setScaling(1.0, 0);
    EXPECT_EQ(sizesOf(container.getRows()), std::vector<int>{32});
    EXPECT_EQ(container.getDefaultSize(), wxSize(300, 32));
}

// A 3 x 2 grid of 20, weighted, 30 columns and rows of 10 and 20, at 100 x 30.
class Grid : public ::testing::Test {
protected:
    Grid()
    {
        // The weighted column gets 100 - 20 - 30 = 50, so columns start at x = 0, 20 and 70 and
        // rows at y = 0 and 10. The points and rectangles in the Grid tests build on these
        // numbers.
        container.setSize(wxSize(100, 30));
        container.addColumn(20);
        container.addColumn(1, 0, 0);
        container.addColumn(30);
        container.addRow(10);
        container.addRow(20);
    }
    QvPaintedContainer container{1.0, 0, 0};
    std::vector<wxString> log;
};

TEST_F(Grid, CellRectanglesAndChildSizes)
{
    EXPECT_EQ(container.cellRect(0, 0, 1, 1), wxRect(0, 0, 20, 10));
    // Two columns from column 1 on: x starts at 20 and the width is 50 + 30 = 80.
    EXPECT_EQ(container.cellRect(1, 1, 2, 1), wxRect(20, 10, 80, 20));
    EXPECT_EQ(container.cellRect(2, 0, 5, 5), wxRect(70, 0, 30, 30)); // only existing tracks count
    // Columns -1 and 0 are asked for. The missing one adds no width, and the span is not shifted
    // to columns 0 and 1, which would be 70 wide.
    EXPECT_EQ(container.cellRect(-1, 0, 2, 1), wxRect(0, 0, 20, 10));

    Probe small("small"), wide("wide", nullptr, 0, wxSize(200, 5));
    container.addChild(&small, 0, 1, 1, 1, 1, 3, 3);
    container.addChild(&wide, 0, 0, 0, 2, 1, 3, 3);
    container.update();
    // Its natural size is 0 x 0, so it is stretched to cell (1, 1), 50 x 20. For the wide probe
    // each direction is decided by itself: 200 exceeds the 70 pixels of its columns, while its
    // height of 5 grows to the row's 10.
    EXPECT_EQ(small.getDefaultSize(), wxSize(50, 20));
    // A child larger than its cells keeps its size and reaches beyond them.
    EXPECT_EQ(wide.getDefaultSize(), wxSize(200, 10));
    EXPECT_TRUE(container.containsChild(&small));
    Probe stranger("stranger");
    EXPECT_FALSE(container.containsChild(&stranger));
    EXPECT_FALSE(container.containsChild(nullptr));
}

TEST_F(Grid, HigherLayerWinsHitsAndIsDrawnLast)
{
    // The probe of the highest layer is added first, so neither the hit nor the drawing order
    // below could come from the order of adding.
    Probe top("top", &log, 2), bottom("bottom", &log, 1), other("other", &log, 1);
    container.addChild(&top, 0, 1, 0, 1, 2, 3, 3);
    container.addChild(&bottom, 0, 1, 0, 1, 2, 3, 3);
    container.addChild(&other, 0, 0, 0, 1, 1, 3, 3);
    container.setBackgroundColour(*wxWHITE);
    container.update();

    wxPoint relative;
    EXPECT_EQ(container.childAt(wxPoint(25, 15), relative), &top);
    // The hit point is given in the child's coordinates: (25, 15) less the cell's corner (20, 0).
    EXPECT_EQ(relative, wxPoint(5, 15));
    EXPECT_EQ(container.childAt(wxPoint(5, 5), relative), &other);
    EXPECT_EQ(container.childAt(wxPoint(75, 5), relative), nullptr);

    qvtest::renderPaint(wxSize(100, 30), [&](wxDC& dc) { container.drawIntoDC(dc); });
    // Children of one layer are drawn in the order they were added. The exact match also shows
    // that each was drawn once and that update() drew nothing.
    EXPECT_EQ(log, (std::vector<wxString>{"bottom", "other", "top"}));
}

TEST_F(Grid, DrawsChildrenAtTheirCells)
{
    Probe red("red"), blue("blue");
    red.setBackgroundColour(*wxRED);
    blue.setBackgroundColour(*wxBLUE);
    container.setBackgroundColour(*wxGREEN);
    container.addChild(&red, 0, 0, 1, 1, 1, 3, 3);
    container.addChild(&blue, 0, 2, 0, 1, 2, 3, 3);
    container.update();
    // The picture is larger than the container, which is drawn at (10, 10); subtract that from the
    // points below to get container coordinates. (20, 30), for example, is (10, 20), inside cell
    // (0, 1).
    const wxBitmap picture =
        qvtest::renderPaint(wxSize(120, 50), [&](wxDC& dc) { container.drawIntoDC(dc, wxPoint(10, 10)); });
    EXPECT_TRUE(qvtest::colourNear(picture, wxPoint(5, 5), *wxWHITE));    // outside the container
    EXPECT_TRUE(qvtest::colourNear(picture, wxPoint(20, 15), *wxGREEN));  // empty cell (0, 0)
    EXPECT_TRUE(qvtest::colourNear(picture, wxPoint(20, 30), *wxRED));    // cell (0, 1)
    EXPECT_TRUE(qvtest::colourNear(picture, wxPoint(95, 25), *wxBLUE));   // cells (2, 0) to (2, 1)
    EXPECT_TRUE(qvtest::colourNear(picture, wxPoint(55, 30), *wxGREEN));  // cell (1, 1)
}

TEST_F(Grid, ScopesToolTipsAndHover)
{
    Probe text("text"), icon("icon");
    // This scope is in the icon's own coordinates; in the container it covers (70, 10) to (74,
    // 14).
    icon.addScope(&icon, BaseSize<wxRect>(0, 0, 5, 5), 77);
    container.addChild(&text, 0, 0, 1, 2, 1, 3, 3);
    container.addChild(&icon, 0, 2, 1, 1, 1, 3, 3);
    container.addCellScope(&icon, removeScopeId, 2, 1, 1, 1);
    container.addCellScope(&container, 135, 0, 1, 2, 1);
    container.update();

    struct Case {
        wxPoint at;
        int scopeId;
        wxRect rect;
        wxString toolTip;
    };
    // Cell scopes report their rectangle in container coordinates. (5, 5) lies in a cell without a
    // child and (200, 5) outside the container; both fall back to the default scope over the whole
    // 100 x 30, with no tool tip.
    const Case cases[] = {
        // The container's own scope wins hit tests, but the child beneath
        // gives the tool tip.
        {{30, 20}, 135, {0, 10, 70, 20}, "text"},
        // A cell scope of a child element: its element speaks.
        {{80, 20}, removeScopeId, {70, 10, 30, 20}, "icon"},
        // No cell scope: the child's own scope, in the child's coordinates.
        {{5, 5}, defaultScopeId, {0, 0, 100, 30}, ""},
        {{200, 5}, defaultScopeId, {0, 0, 100, 30}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        const PaintedScope scope = container.getScopeAt(c.at);
        EXPECT_EQ(scope.getId(), c.scopeId);
        EXPECT_EQ(scope.getRect(), c.rect);
        EXPECT_EQ(container.getToolTip(c.at), c.toolTip);
    }

    EXPECT_EQ(container.getScope(defaultScopeId), container.getDefaultScope());
    EXPECT_EQ(container.getScope(135).getRect(), wxRect(0, 10, 70, 20));
    // The lookup by id reaches into the children too, and the rectangle comes back untranslated,
    // in the icon's coordinates. An id that nobody has gives an empty scope.
    EXPECT_EQ(container.getScope(77), PaintedScope(&icon, wxRect(0, 0, 5, 5), 77));
    EXPECT_TRUE(container.getScope(78).isEmpty());

    wxPoint relative;
    EXPECT_EQ(container.cellScopeAt(wxPoint(30, 20), relative, false).getId(), 135);
    EXPECT_EQ(relative, wxPoint(30, 10));
    // With true, scope 135 is passed over because its element is the container itself.
    EXPECT_TRUE(container.cellScopeAt(wxPoint(30, 20), relative, true).isEmpty());

    // Hover goes to the child under the pointer; the child left behind is no
    // longer hovered.
    container.updateHover(wxPoint(72, 12));
    // (72, 12) is (2, 2) within the icon, inside its 5 x 5 scope, hence 77 and not the icon's
    // default scope.
    EXPECT_TRUE(icon.isHovered(77));
    container.updateHover(wxPoint(30, 20));
    // Scope 135 lies over this point as well, yet hover goes to the child and the container itself
    // stays unhovered.
    EXPECT_TRUE(text.isHovered(defaultScopeId));
    EXPECT_EQ(icon.getHoveredId(), noHoveredScope);
    EXPECT_EQ(container.getHoveredId(), noHoveredScope);
    // Away from the children the container hovers its own scope.
    container.updateHover(wxPoint(30, 5));
    EXPECT_TRUE(container.isHovered(defaultScopeId));
    // Hovers a child again first, so that clearHover() has a hover below the container to remove.
    container.updateHover(wxPoint(30, 20));
    container.clearHover();
    EXPECT_EQ(container.getHoveredId(), noHoveredScope);
    EXPECT_EQ(text.getHoveredId(), noHoveredScope);
    EXPECT_EQ(icon.getHoveredId(), noHoveredScope);
}

TEST(QvPaintedContainer, WithoutASizeEverythingSitsAtTheOrigin)
{
    // No setSize() or setWidth() here: even the column fixed at 20 stays at 0, and the child falls
    // back to its natural size.
    QvPaintedContainer container(1.0, 0, 0);
    container.addColumn(20);
    container.addColumn(1, 0, 0);
    container.addRow(1, 0, 0);
    Probe child("child", nullptr, 0, wxSize(7, 8));
    container.addChild(&child, 0, 1, 0, 1, 1, 3, 3);
    container.addCellScope(&container, 135, 0, 0, 2, 1);
    container.update();
    EXPECT_EQ(sizesOf(container.getColumns()), (std::vector<int>{0, 0}));
    EXPECT_EQ(child.getDefaultSize(), wxSize(7, 8));
    wxPoint relative;
    // The child is 7 x 8, but its cells have no area, so even the origin does not hit it. Scope
    // 135 is empty for the same reason, which leaves the default scope.
    EXPECT_EQ(container.childAt(wxPoint(0, 0), relative), nullptr);
    EXPECT_EQ(container.getScopeAt(wxPoint(0, 0)), container.getDefaultScope());
    EXPECT_EQ(container.getToolTip(wxPoint(0, 0)), "");
}

TEST(QvPaintedContainer, ChildrenFollowTheContainersScaleAndMeasureTextWithoutADC)
{
    QvPaintedContainer container(1.0, 2, 0);
    container.setSize(wxSize(300, 44));
    container.addColumn(1, 0, 0);
    container.addRow(1, 0, 0);
    // A label measures text, yet the container sizes it without a DC.
    PaintedLabel label(1.0, 2, 0, "a label inside a container", "");
    label.setPadding(BaseSize<int>(10));
    container.addChild(&label, 0, 0, 0, 1, 1, 3, 3);
    container.update();
    // Lower bounds only, because the exact text size depends on the fonts of the machine.
    EXPECT_GT(label.getTextSize().x, 20);
    EXPECT_GT(label.getTextSize().y, 0);
    EXPECT_EQ(label.getDefaultSize(), wxSize(300, 44));

    // Both values differ from those the label was built with, 1.0 and 2, so they can only have
    // come from the container.
    container.setScaling(1.5, 1);
    EXPECT_EQ(label.getScale(), 1.5);
    EXPECT_EQ(label.getElementStyle(), 1);
}

} // namespace
