// Sizes per element style: the arithmetic that combines them, the style
// lookup, and the registration that ties a value to a sizer item.
#include "gui/BaseSize.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// (base; s0: v0, ...) of the descriptions in the comments.
BaseSize<int> sized(int base, std::map<int, int> overrides = {})
{
    // Starts from the base alone and adds one override per map entry, so an empty map yields a
    // value without any overrides.
    BaseSize<int> value(base);
    for (const auto& [style, v] : overrides)
        value.set(style, v);
    return value;
}

struct IntCase {
    const char* what;
    BaseSize<int> result;
    int base;
    std::map<int, int> overrides;
};

TEST(BaseSize, IntArithmeticCombinesTheStylesOfItsOperands)
{
    // Where one operand lacks a style, its base stands in for it. The constant case gives 4 * 44 +
    // 3 * 9 = 203 as its base and, in style 0, 3 * 32 + 2 * 9 = 114, the 9 being a base.
    const IntCase cases[] = {
        {"(10) + (5; s0: 3): styles 1 and 2 get no override", sized(10) + sized(5, {{0, 3}}), 15, {{0, 13}}},
        {"(7; s1: 9) * (2; s2: 3): the union of the styles", sized(7, {{1, 9}}) * sized(2, {{2, 3}}), 14,
         {{1, 18}, {2, 21}}},
        {"(10; s0: 4) - (3)", sized(10, {{0, 4}}) - sized(3), 7, {{0, 1}}},
        {"(5) / (2): halves away from zero", sized(5) / sized(2), 3, {}},
        {"(-5) / (2)", sized(-5) / sized(2), -3, {}},
        {"(7) / (3)", sized(7) / sized(3), 2, {}},
        {"(10; s0: 5) / 4: 2.5 up, 1.25 down", sized(10, {{0, 5}}) / 4, 3, {{0, 1}}},
        {"a constant: (4; s0: 3) * (44; s0: 32) + (3; s0: 2) * (9)",
         sized(4, {{0, 3}}) * sized(44, {{0, 32}}) + sized(3, {{0, 2}}) * sized(9), 203, {{0, 114}}},
        {"division by a zero base gives 0", sized(7, {{0, 8}}) / sized(0, {{0, 2}}), 0, {{0, 4}}},
        {"division by zero in one style only", sized(7, {{1, 8}}) / sized(2, {{1, 0}}), 4, {{1, 0}}},
        {"division by the int 0", sized(7, {{2, 1}}) / 0, 0, {{2, 0}}},
        {"INT_MIN / -1 stays in range", sized(INT_MIN) / sized(-1), INT_MAX, {}},
        {"a sum that overflows wraps", sized(INT_MAX) + sized(1), INT_MIN, {}},
        {"the default int is 0", BaseSize<int>() + sized(0), 0, {}},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.getBase(), c.base);
        // Comparing the maps catches a needless override that equals the base, which the get()
        // loop below could not tell apart.
        EXPECT_EQ(c.result.getOverrides(), c.overrides);
        for (int style = 0; style <= 2; ++style)
            EXPECT_EQ(c.result.get(style), c.overrides.count(style) ? c.overrides.at(style) : c.base);
    }
}

TEST(BaseSize, BuildersTakeEachStyleOfEachComponent)
{
    // The height has no override for style 0, so its base 20 joins the width's 80 there.
    const BaseSize<wxSize> size = makeSize(sized(100, {{0, 80}}), sized(20));
    EXPECT_EQ(size.getBase(), wxSize(100, 20));
    EXPECT_EQ(size.get(0), wxSize(80, 20));
    EXPECT_EQ(size.getStyles(), std::set<int>{0});

    const BaseSize<wxSize> icon = BaseSize<wxSize>(22, 22).setStyle0(20, 20);
    EXPECT_EQ(widthOf(icon).getBase(), 22);
    EXPECT_EQ(widthOf(icon).get(0), 20);
    EXPECT_EQ(heightOf(BaseSize<wxSize>(4, 6).setStyle2(5, 9)).get(2), 9);
    EXPECT_EQ(getHeightPart(BaseSize<wxSize>(4, 6).setStyle2(5, 9)).getBase(), 6);

    // The overrides sit in different components and styles: style 0 changes the height and style 1
    // the y, and the other components keep their base.
    const BaseSize<wxRect> rect = makeRect(sized(1), sized(2, {{1, 3}}), sized(40), sized(44, {{0, 32}}));
    EXPECT_EQ(rect.getBase(), wxRect(1, 2, 40, 44));
    EXPECT_EQ(rect.get(0), wxRect(1, 2, 40, 32));
    EXPECT_EQ(rect.get(1), wxRect(1, 3, 40, 44));

    EXPECT_EQ(makePoint(sized(-1), sized(-1)).get(1), wxPoint(-1, -1)); // -1 is an ordinary number here

    // Adding strings joins them style by style; the colon has no overrides, so its base ends up
    // behind both the short and the long word.
    const BaseSize<wxString> label = BaseSize<wxString>("Frequency").setStyle0("Freq.") + BaseSize<wxString>(":");
    EXPECT_EQ(label.get(0), "Freq.:");
    EXPECT_EQ(label.get(2), "Frequency:");
}

TEST(BaseSize, OverridesReplaceOnlyTheirOwnStyle)
{
    BaseSize<int> value(12);
    EXPECT_FALSE(value.hasOverrides());
    // The setters chain on the object itself: were a copy returned, the second call would be lost
    // and style 2 would read 15.
    value.setStyle2(15).setStyle2(16);
    EXPECT_TRUE(value.hasOverrides());
    EXPECT_EQ(value.get(2), 16);
    EXPECT_EQ(value.get(0), 12);
    EXPECT_EQ(value.get(1), 12);
    EXPECT_EQ(value.get(7), 12); // a style outside 0..2 without its own override
    value.set(7, 1);
    EXPECT_EQ(value.get(7), 1);
    EXPECT_EQ(value.getStyles(), (std::set<int>{2, 7}));
    EXPECT_EQ(BaseSize<wxRect>().getBase(), wxRect(0, 0, 0, 0));
    EXPECT_EQ(BaseSize<wxString>().getBase(), "");
}

TEST(BaseSize, PlainRectanglesWorkComponentWise)
{
    const wxRect rect(10, -7, 30, 41);
    EXPECT_EQ(rect * 2, wxRect(20, -14, 60, 82));
    EXPECT_EQ(rect - 3, wxRect(7, -10, 27, 38));
    // Unlike BaseSize<int>, where 10 / 4 rounds to 3, a plain rectangle gives 2 here, and -7 / 4
    // gives -1.
    EXPECT_EQ(rect / 4, wxRect(2, -1, 7, 10)); // truncated toward zero
    EXPECT_EQ(rect / 0, wxRect(0, 0, 0, 0));
    EXPECT_EQ(rect - wxRect(1, 2, 3, 4), wxRect(9, -9, 27, 37));
}

// A value attached to a sizer item erases the item from its registry when it
// goes; copies are never attached, so destroying one leaves the item registered.
TEST(BaseSizeRegistry, OnlyTheAttachedValueUnregistersItsItem)
{
    auto registry = std::make_shared<SizerItemRegistry>();
    // The address is made up and serves as a key in the registry; no item lives there, so nothing
    // on this path may dereference it.
    auto* item = reinterpret_cast<wxSizerItem*>(0x1000);
    registry->insert(item);
    {
        BaseSize<int> attached(8);
        attached.setOwner(wxVERTICAL, item, registry);
        EXPECT_TRUE(attached.isRegistered());
        {
            // Both ways of copying are tried, and both copies die at the end of this block, before
            // the registry is asked again.
            const BaseSize<int> copy(attached);
            BaseSize<int> assigned(3);
            assigned = attached;
            EXPECT_FALSE(copy.isRegistered());
            EXPECT_EQ(copy.getOrientation(), 0);
            EXPECT_EQ(assigned.get(1), 8);
        }
        EXPECT_EQ(registry->count(item), 1u) << "a destroyed copy unregistered the live item";

        // The move hands the registration over without erasing the item: the count of 1 below is
        // taken while both objects still live, the 0 after the block once they are gone.
        BaseSize<int> moved(std::move(attached));
        EXPECT_FALSE(attached.isRegistered());
        EXPECT_EQ(moved.getOrientation(), wxVERTICAL);
        EXPECT_EQ(registry->count(item), 1u);
    }
    EXPECT_EQ(registry->count(item), 0u) << "the moved-to value took the registration with it";
}

TEST(BaseSizeRegistry, DestroyingNeverTouchesWhatIsGoneOrAbsent)
{
    auto* item = reinterpret_cast<wxSizerItem*>(0x2000);
    auto registry = std::make_shared<SizerItemRegistry>();
    auto* other = reinterpret_cast<wxSizerItem*>(0x3000);
    registry->insert(other);
    {
        BaseSize<int> notThere(1);
        notThere.setOwner(item, registry); // its item was never entered
    }
    EXPECT_EQ(*registry, SizerItemRegistry{other});
    {
        BaseSize<int> orphan(1);
        orphan.setOwner(other, registry);
        // This drops the last strong reference while the value lives on. isRegistered() turning
        // false shows that the value does not keep the registry alive, and its destructor then
        // runs with no registry to erase from.
        registry.reset(); // the registry's owner went first
        EXPECT_FALSE(orphan.isRegistered());
    }
    BaseSize<int> moveAssigned(2);
    // Declared after moveAssigned, the registry is destroyed before it, so that value's destructor
    // too meets a registry that is gone.
    auto second = std::make_shared<SizerItemRegistry>(SizerItemRegistry{item, other});
    moveAssigned.setOwner(item, second);
    BaseSize<int> source(5);
    source.setOwner(other, second);
    moveAssigned = std::move(source); // gives up its own item, takes the other
    // Checked while both values live: the move assignment itself erased the old item instead of
    // leaving it until destruction.
    EXPECT_EQ(*second, SizerItemRegistry{other});
    EXPECT_EQ(moveAssigned.getBase(), 5);
}

} // namespace
