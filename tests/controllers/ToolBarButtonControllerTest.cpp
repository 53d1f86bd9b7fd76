/*
 * Checks that only buttons which asked to follow the tool bar take its icon width, and that one
 * deleted in the meantime is skipped. A third button that never follows serves as the control.
 */
#include "controllers/ToolBarButtonController.h"

#include "GuiTest.h"

#include <gtest/gtest.h>

namespace {

const std::string squareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18">)"
                              R"(<rect width="18" height="18" fill="#000"/></svg>)";

TEST(ToolBarButtonController, FollowingButtonsTakeTheToolBarsIconWidthWhileTheyExist)
{
    qvtest::TestFrame frame;
    auto* kept = new QvButton(frame.frame(), wxID_ANY, wxSize(18, 18), squareSvg, wxALIGN_CENTER);
    auto* destroyed = new QvButton(frame.frame(), wxID_ANY, wxSize(18, 18), squareSvg, wxALIGN_CENTER);
    auto* other = new QvButton(frame.frame(), wxID_ANY, wxSize(18, 18), squareSvg, wxALIGN_CENTER);
    ToolBarButtonController* controller = ToolBarButtonController::getInstance();
    // The controller is a singleton and entries of destroyed buttons stay in it, so other tests
    // may have left some. Counts are therefore compared with this starting value.
    const size_t before = controller->getEntryCount();
    kept->followToolBarIconSize();
    destroyed->followToolBarIconSize();
    EXPECT_EQ(controller->getEntryCount(), before + 2);

    delete destroyed;
    // The width is truncated, never rounded; a destroyed button is skipped
    // and its empty entry stays.
    controller->applyIconWidth(24.9);
    EXPECT_EQ(kept->getIconSize(), wxSize(24, 24));
    EXPECT_EQ(other->getIconSize(), wxSize(18, 18));
    EXPECT_EQ(controller->getEntryCount(), before + 2);
}

}  // namespace
