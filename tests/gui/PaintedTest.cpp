#include "gui/Painted.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An element of a fixed natural size that remembers the DC it was sized with.
class Fixed : public Painted {
public:
    explicit Fixed(wxSize natural = wxSize(30, 10), int layer = 0, double scale = 1.0, int style = 0)
        : Painted(scale, style, layer), natural(natural)
    {
    }
    wxSize calcSize(wxDC* dc) override
    {
        sizedWith = dc;
        return natural;
    }
    void draw() override {}

    wxSize natural;
    wxDC* sizedWith = reinterpret_cast<wxDC*>(1);
};

TEST(Painted, RunningIdsOnlyGrow)
{
    auto first = std::make_unique<Fixed>();
    const int firstId = first->getId();
    Fixed second;
    EXPECT_EQ(second.getId(), firstId + 1);
    first.reset();
    Fixed third;
    EXPECT_EQ(third.getId(), firstId + 2);
    EXPECT_GE(firstId, 1);
}

TEST(Painted, NewElementHasNoSizeAndNothingHovered)
{
    Fixed element;
    EXPECT_EQ(element.getDefaultSize(), wxSize(0, 0));
    EXPECT_EQ(element.getDefaultScope(), PaintedScope(&element, wxRect(0, 0, 0, 0), defaultScopeId));
    EXPECT_EQ(element.getWidth(), -1);
    EXPECT_EQ(element.getHeight(), -1);
    EXPECT_FALSE(element.getBackgroundColour().IsOk());
    EXPECT_FALSE(element.getCursor().IsOk());
    // Nothing is hovered, not even a scope whose id is the "none" marker.
    EXPECT_FALSE(element.isHovered(PaintedScope(&element, wxRect(), noHoveredScope)));
    EXPECT_FALSE(element.isHovered(element.getDefaultScope()));
}

TEST(Painted, SizeIsNaturalSizeAtLeastExplicitElseDefault)
{
    struct Case {
        const char* what;
        int explicitWidth, defaultWidth, explicitHeight, defaultHeight;
        wxSize expected;
    };
    const Case cases[] = {
        {"natural only", -1, -1, -1, -1, {30, 10}},
        {"default wider than natural", -1, 50, -1, -1, {50, 10}},
        {"explicit narrower than natural", 20, 50, -1, -1, {30, 10}},
        {"explicit wins over default", 40, 50, -1, -1, {40, 10}},
        {"explicit 0 keeps natural", 0, 50, -1, -1, {30, 10}},
        {"heights likewise", -1, -1, 5, 25, {30, 10}},
        {"default height", -1, -1, -1, 25, {30, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixed element;
        element.setDefaultWidth(c.defaultWidth);
        element.setDefaultHeight(c.defaultHeight);
        element.setWidth(c.explicitWidth);
        element.setHeight(c.explicitHeight);
        element.update();
        EXPECT_EQ(element.getDefaultSize(), c.expected);
        EXPECT_EQ(element.getDefaultScope().getRect(), wxRect(wxPoint(0, 0), c.expected));
        EXPECT_EQ(element.sizedWith, nullptr);
    }
}

// One rule with PPISupport: no negative value or component is ever scaled.
TEST(Painted, ScalingRoundsHalvesAwayAndKeepsNegatives)
{
    Fixed element(wxSize(0, 0), 0, 1.5);
    EXPECT_EQ(element.scaleInt(3), 5);
    EXPECT_EQ(element.scaleInt(1), 2);
    EXPECT_EQ(element.scaleInt(0), 0);
    EXPECT_EQ(element.scaleInt(-1), -1);
    EXPECT_EQ(element.scaleInt(-4), -4);
    EXPECT_EQ(element.scaleSize(BaseSize<wxSize>(-1, 3)), wxSize(-1, 5));
    EXPECT_EQ(element.scaleSize(BaseSize<wxSize>(-4, 10)), wxSize(-4, 15));
    EXPECT_EQ(element.scaleRect(BaseSize<wxRect>(-4, 1, 3, -1)), wxRect(-4, 2, 5, -1));
}

TEST(Painted, BindingsFollowScaleAndElementStyle)
{
    Fixed element(wxSize(0, 0));
    int bound = 0;
    element.bindInt(&bound, BaseSize<int>(10).setStyle2(20));
    int* created = element.createScaledInt(BaseSize<int>(4));
    wxSize* size = element.createScaledSize(BaseSize<wxSize>(6, -1).setStyle2(8, 2));
    PaintedScope* scope = element.addScope(&element, BaseSize<wxRect>(2, 2, 4, 4).setStyle2(0, 0, 8, 8), 9);
    EXPECT_EQ(bound, 10);
    EXPECT_EQ(*created, 4);
    EXPECT_EQ(*size, wxSize(6, -1));
    EXPECT_EQ(scope->getRect(), wxRect(2, 2, 4, 4));

    element.setScaling(1.5, 2);
    EXPECT_EQ(bound, 30);
    EXPECT_EQ(*created, 6);
    EXPECT_EQ(*size, wxSize(12, 3));
    EXPECT_EQ(scope->getRect(), wxRect(0, 0, 12, 12));
    EXPECT_EQ(element.getScope(9).getRect(), wxRect(0, 0, 12, 12));

    // A second binding of the same target replaces the first.
    element.bindInt(&bound, BaseSize<int>(2));
    EXPECT_EQ(bound, 3);
    element.setScaling(1.0, 0);
    EXPECT_EQ(bound, 2);

    // The default size is scaled too.
    element.setDefaultWidth(BaseSize<int>(40));
    element.setDefaultHeight(BaseSize<int>(10));
    element.setScaling(1.5, 0);
    EXPECT_EQ(element.getDefaultSize(), wxSize(60, 15));

    // A rebound scope takes its new rectangle now and at every relayout.
    PaintedScope* own = element.createScope(BaseSize<wxRect>(1, 1, 2, 2), 10);
    EXPECT_EQ(own->getPainted(), &element);
    element.bindScope(own, BaseSize<wxRect>(-1, 0, 4, 4).setStyle1(0, 0, 2, 2));
    EXPECT_EQ(own->getRect(), wxRect(-1, 0, 6, 6));
    element.setScaling(1.0, 1);
    EXPECT_EQ(own->getRect(), wxRect(0, 0, 2, 2));
}

TEST(Painted, GetScopeFindsOwnScopesThenDefault)
{
    Fixed element;
    element.update();
    const PaintedScope* first = element.addScope(&element, BaseSize<wxRect>(0, 0, 5, 5), 7);
    element.addScope(&element, BaseSize<wxRect>(5, 0, 5, 5), 7);
    EXPECT_EQ(element.getScope(7), *first);
    EXPECT_EQ(element.getScope(defaultScopeId), element.getDefaultScope());
    EXPECT_TRUE(element.getScope(8).isEmpty());
    EXPECT_EQ(element.getScope(8), PaintedScope());

    // An own scope with id 107 shadows the default scope.
    const PaintedScope* own = element.addScope(&element, BaseSize<wxRect>(1, 1, 2, 2), defaultScopeId);
    EXPECT_EQ(element.getScope(defaultScopeId), *own);
}

TEST(Painted, GetScopeAtAndHover)
{
    Fixed element(wxSize(30, 10));
    element.update();
    element.addScope(&element, BaseSize<wxRect>(0, 0, 10, 10), 1);
    element.addScope(&element, BaseSize<wxRect>(5, 0, 10, 10), 2);
    struct Case {
        wxPoint at;
        int expectedId;
    };
    const Case cases[] = {
        {{2, 2}, 1},
        {{7, 2}, 2}, // the later of two overlapping scopes
        {{20, 2}, defaultScopeId},
        {{100, 100}, defaultScopeId}, // outside the element
        {{-1, 0}, defaultScopeId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(element.getScopeAt(c.at).getId(), c.expectedId);
        element.updateHover(c.at);
        EXPECT_EQ(element.getHoveredId(), c.expectedId);
        EXPECT_TRUE(element.isHovered(element.getScope(c.expectedId)));
    }
    element.clearHover();
    EXPECT_EQ(element.getHoveredId(), noHoveredScope);
    EXPECT_FALSE(element.isHovered(element.getDefaultScope()));
}

TEST(Painted, PlaceAtSizesAndPlaces)
{
    Fixed element(wxSize(30, 10));
    element.setDefaultWidth(BaseSize<int>(40));
    const PaintedScope placement = element.placeAt(wxPoint(100, 50), 1.5, 1);
    EXPECT_EQ(placement, PaintedScope(&element, wxRect(100, 50, 60, 10), placementScopeId));
    EXPECT_EQ(element.getScale(), 1.5);
    EXPECT_EQ(element.getElementStyle(), 1);
}

TEST(PaintedScope, EmptyScopeAndEquality)
{
    const PaintedScope empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.getRect(), wxRect(0, 0, 0, 0));
    EXPECT_EQ(empty.getId(), 0);
    EXPECT_TRUE(empty.isEnabled());

    Fixed element;
    Fixed other;
    PaintedScope a(&element, wxRect(1, 2, 3, 4), 5);
    PaintedScope b = a;
    b.setEnabled(false);
    EXPECT_EQ(a, b); // the enabled flag is not compared
    EXPECT_FALSE(a == PaintedScope(&other, wxRect(1, 2, 3, 4), 5));
    EXPECT_FALSE(a == PaintedScope(&element, wxRect(1, 2, 3, 5), 5));
    EXPECT_FALSE(a == PaintedScope(&element, wxRect(1, 2, 3, 4), 6));

    std::vector<PaintedScope> scopes{a, b, empty};
    setScopesEnabled(scopes, false);
    for (const PaintedScope& scope : scopes)
        EXPECT_FALSE(scope.isEnabled());
}

TEST(PaintedScope, SortByLayerPutsHigherAndLaterFirst)
{
    Fixed layer0(wxSize(1, 1), 0), layer1(wxSize(1, 1), 1), layer2(wxSize(1, 1), 2);
    // Layers 1, 0, 2, 1, 0 in that order; the ids tell the entries apart.
    std::vector<PaintedScope> scopes{
        {&layer1, wxRect(), 1}, {&layer0, wxRect(), 2}, {&layer2, wxRect(), 3},
        {&layer1, wxRect(), 4}, {&layer0, wxRect(), 5},
    };
    sortScopesByLayer(scopes);
    std::vector<int> ids;
    for (const PaintedScope& scope : scopes)
        ids.push_back(scope.getId());
    EXPECT_EQ(ids, (std::vector<int>{3, 4, 1, 5, 2}));
}

} // namespace
