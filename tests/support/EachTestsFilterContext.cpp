// Gives every test of a suite whose parts join the filter-manager controllers
// a filter context of its own: made before the test's fixture, ended after
// it, so no filter a test registers meets the next test's controllers.
#include "filters/data/FilterContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class EachTestsFilterContext : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { context = std::make_unique<FilterContext>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { context.reset(); }

    std::unique_ptr<FilterContext> context;
};

// Installed while the program starts, before the main runs the tests; the
// listener list owns it.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestsFilterContext);
    return true;
}();

} // namespace
