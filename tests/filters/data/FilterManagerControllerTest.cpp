#include "filters/data/FilterManagerController.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "MiniFixture.h"
#include "data/CodeRegistry.h"
#include "filters/data/FilterContext.h"
#include "filters/data/ListUtils.h"
#include "filters/data/TableFilter.h"

namespace {
namespace filter_manager_test {

// A manager that, like the real ones, announces its selection again when a
// delivery changes what it shows.
class EchoingCodeManager : public FilterSelectionHolder<Code> {
public:
    explicit EchoingCodeManager(FilterManagerController<Code>& controller) : controller(controller) {}

    List getSelection() const override { return selection; }
    void setSelection(const List& newSelection) override
    {
        ++deliveries;
        const bool changed = !ListUtils::sameEntries(selection, newSelection);
        selection = newSelection;
        if (changed)
            controller.managerSelectionChanged();
    }
    // The user's click.
    void select(const List& newSelection)
    {
        selection = newSelection;
        controller.managerSelectionChanged();
    }

    List selection;
    int deliveries = 0;

private:
    FilterManagerController<Code>& controller;
};

} // namespace filter_manager_test
} // namespace

using filter_manager_test::EchoingCodeManager;

class FilterManagerControllerTest : public MiniTest {
protected:
    void SetUp() override
    {
        MiniTest::SetUp();
        r = addCode(L"R");
    }
    static CodeFilterDataInterface* side(TableFilter& filter) { return &filter; }
    static void hold(TableFilter& filter, const Codes& codes)
    {
        filter.setCodes(CodeFilterData{codes, false, CodeFilterOperator::OR});
    }

    Code::Ptr r;
    FilterManagerController<Code> controller;
};

TEST_F(FilterManagerControllerTest, TheManagerShowsTheUnionInRegistrationOrder)
{
    EchoingCodeManager manager(controller);
    controller.setManager(&manager);
    TableFilter a, b;
    hold(a, Codes{p, q});
    hold(b, Codes{q, r});
    controller.addFilter(side(a));
    controller.addFilter(side(b));
    a.setActive(true);
    EXPECT_EQ(names(manager.selection), L"P Q");
    b.setActive(true);
    EXPECT_EQ(names(manager.selection), L"Q R P");
    EXPECT_EQ(names(controller.getLastManagerSelection()), L"Q R P");

    // The other registration order.
    FilterManagerController<Code> other;
    EchoingCodeManager otherManager(other);
    other.setManager(&otherManager);
    other.addFilter(side(b));
    other.addFilter(side(a));
    b.setActive(false);
    a.setActive(false);
    b.setActive(true);
    a.setActive(true);
    EXPECT_EQ(names(otherManager.selection), L"P Q R");

    // Deactivating the last filter clears the manager.
    a.setActive(false);
    b.setActive(false);
    EXPECT_EQ(names(manager.selection), L"");
    EXPECT_EQ(names(otherManager.selection), L"");
    controller.removeFilter(side(a));
    controller.removeFilter(side(b));
}

TEST_F(FilterManagerControllerTest, ASelectionInTheManagerReachesEveryActiveFilter)
{
    EchoingCodeManager manager(controller);
    controller.setManager(&manager);
    TableFilter a, b, inactive;
    hold(b, Codes{q});
    for (TableFilter* f : {&a, &b, &inactive})
        controller.addFilter(side(*f));
    a.setActive(true);
    b.setActive(true);
    EXPECT_EQ(names(manager.selection), L"Q");

    manager.select(Codes{q, p});
    EXPECT_EQ(names(a.getCodes().codes), L"P");
    EXPECT_EQ(names(b.getCodes().codes), L"Q P");
    EXPECT_EQ(names(inactive.getCodes().codes), L"");
    EXPECT_EQ(names(manager.selection), L"Q P");

    manager.select(Codes{q});
    EXPECT_EQ(names(a.getCodes().codes), L"");
    EXPECT_EQ(names(b.getCodes().codes), L"Q");

    // A filter's own change goes to the manager, and the echo ends.
    hold(a, Codes{k});
    EXPECT_EQ(names(manager.selection), L"Q K");
    for (TableFilter* f : {&a, &b, &inactive})
        controller.removeFilter(side(*f));
}

TEST_F(FilterManagerControllerTest, ASingleActiveFilterKeepsTheManagerInStepWithoutEndlessEchoes)
{
    EchoingCodeManager manager(controller);
    controller.setManager(&manager);
    TableFilter a;
    controller.addFilter(side(a));
    a.setActive(true);
    manager.deliveries = 0;
    manager.select(Codes{p});
    EXPECT_EQ(names(a.getCodes().codes), L"P");
    // The filter took what it was given: nothing to deliver back.
    EXPECT_EQ(manager.deliveries, 0);
    controller.removeFilter(side(a));
}

TEST_F(FilterManagerControllerTest, ExpiredReferencesAreDropped)
{
    EchoingCodeManager manager(controller);
    controller.setManager(&manager);
    auto gone = Code::create(L"Gone", project);
    TableFilter a;
    hold(a, Codes{p, gone});
    gone.reset();
    controller.addFilter(side(a));
    a.setActive(true);
    EXPECT_EQ(names(manager.selection), L"P");

    // Deleting a selected code: the manager drops it and announces; the
    // exchange ends with the code gone from both.
    manager.select(Codes{p, q});
    CodeRegistry::deleteCode(q);
    q.reset();
    manager.select(ListUtils::living(manager.selection));
    EXPECT_EQ(names(manager.selection), L"P");
    EXPECT_EQ(names(ListUtils::living(a.getCodes().codes)), L"P");
    controller.removeFilter(side(a));
}

TEST_F(FilterManagerControllerTest, ADestroyedFilterLeaves)
{
    EchoingCodeManager manager(controller);
    controller.setManager(&manager);
    TableFilter a;
    hold(a, Codes{p});
    controller.addFilter(side(a));
    a.setActive(true);
    {
        TableFilter b;
        hold(b, Codes{q});
        controller.addFilter(side(b));
        b.setActive(true);
        EXPECT_EQ(names(manager.selection), L"Q P");
        controller.removeFilter(side(b));
    }
    EXPECT_EQ(names(manager.selection), L"P");
    EXPECT_EQ(controller.getActiveFilters().size(), 1u);
    manager.select(Codes{p, k});
    EXPECT_EQ(names(a.getCodes().codes), L"P K");

    // The program's controllers, here this test's: the filter registers itself and leaves when destroyed.
    FilterContext context;
    auto& shared = CodeFilterManagerController::getInstance();
    EXPECT_EQ(&shared, context.codes.get());
    CodeFilterDataInterface* address = nullptr;
    {
        TableFilter c;
        address = &c;
        EXPECT_TRUE(shared.isRegistered(address));
        c.setActive(true);
    }
    EXPECT_FALSE(shared.isRegistered(address));
    const auto active = shared.getActiveFilters();
    EXPECT_EQ(std::count(active.begin(), active.end(), address), 0);
    controller.removeFilter(side(a));
}

// The controllers belong to the context that made them: a filter joins those
// of the innermost living context, the outer one answers again once the inner
// one ends, and a filter that outlives its context leaves nothing behind
// (ASan would see a removal from a freed controller).
TEST_F(FilterManagerControllerTest, TheControllersLiveAndEndWithTheirContext)
{
    FilterContext outer;
    std::weak_ptr<CodeFilterManagerController> innerCodes;
    std::weak_ptr<TextFilterManagerController> innerTexts;
    std::weak_ptr<GroupFilterManagerController> innerGroups;
    std::unique_ptr<TableFilter> survivor;
    {
        FilterContext inner;
        innerCodes = inner.codes;
        innerTexts = inner.texts;
        innerGroups = inner.groups;
        EXPECT_EQ(&CodeFilterManagerController::getInstance(), inner.codes.get());
        EXPECT_EQ(&TextFilterManagerController::getInstance(), inner.texts.get());
        EXPECT_EQ(&GroupFilterManagerController::getInstance(), inner.groups.get());
        TableFilter a;
        EXPECT_TRUE(inner.codes->isRegistered(side(a)));
        EXPECT_FALSE(outer.codes->isRegistered(side(a)));
        // Made while the inner context lives, destroyed after it ends.
        survivor = std::make_unique<TableFilter>();
        survivor->setActive(true);
        EXPECT_TRUE(inner.codes->isRegistered(side(*survivor)));
    }
    EXPECT_TRUE(innerCodes.expired());
    EXPECT_TRUE(innerTexts.expired());
    EXPECT_TRUE(innerGroups.expired());
    EXPECT_EQ(&CodeFilterManagerController::getInstance(), outer.codes.get());
    EXPECT_FALSE(outer.codes->isRegistered(side(*survivor)));
    survivor.reset();
    TableFilter b;
    EXPECT_TRUE(outer.codes->isRegistered(side(b)));
}
