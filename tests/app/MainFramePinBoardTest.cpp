/*
 * Checks that the main window's pin board and its tool button stay in step whichever side starts
 * the change: a click on the button, the board's own close command, or a pin being added. A second
 * test checks that the board is deleted along with the window and that the static instance pointer
 * is then null.
 */
#include "app/MainFrame.h"

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "gui/QvButton.h"
#include "pinboard/Pin.h"
#include "pinboard/PinBoard.h"

namespace {

using MainFramePinBoardTest = qvtest::MainFrameFixture;

TEST_F(MainFramePinBoardTest, TheButtonOpensAndClosesTheBoardAndFollowsIt)
{
    makeFrame();
    PinBoard* board = PinBoard::getInstance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetParent(), frame->getMainPanel());
    QvButton* button = frame->getPinBoardButton();
    EXPECT_FALSE(board->IsShown());

    button->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(board->IsShown());
    EXPECT_TRUE(button->isToggled());

    // The board's own close button turns the button off.
    wxCommandEvent close(wxEVT_BUTTON, PinBoard::CLOSE_ID);
    // ProcessEvent runs the handlers before it returns, so the checks below need no pumping of
    // events.
    board->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(board->IsShown());
    EXPECT_FALSE(button->isToggled());

    // A pin action opens the board and the button follows.
    const auto project = ProjectRegistry::getCurrentProject();
    CodeRegistry::createCode(project->getRootCode(), L"Pinned", -1, false);
    board->addPinable(Pinable(CodeRegistry::getLastCode()));
    EXPECT_TRUE(board->IsShown());
    EXPECT_TRUE(button->isToggled());
    EXPECT_EQ(board->getPins().size(), 1u);

    button->click();
    qvtest::pumpEvents();
    EXPECT_FALSE(board->IsShown());
    EXPECT_FALSE(button->isToggled());
}

TEST_F(MainFramePinBoardTest, TheBoardGoesWithItsWindow)
{
    makeFrame();
    // A weak reference turns null when the board is deleted, where a plain pointer would dangle
    // and could not be tested.
    wxWeakRef<PinBoard> board = PinBoard::getInstance();
    ASSERT_TRUE(board);
    // Destroy only queues a top-level window for deletion; the pumping below lets it happen.
    frame->Destroy();
    frame = nullptr;
    qvtest::pumpEvents();
    EXPECT_FALSE(board);
    EXPECT_EQ(PinBoard::getInstance(), nullptr);
}

} // namespace
