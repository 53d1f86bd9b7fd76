/*
 * Couples one toggle button and one board through their notices. A press shows or hides the board
 * by the button's toggle state, and the board's OPEN and CLOSE notices set the toggle to match, so
 * the button also follows a board shown or closed by other means. Both are weak references, so
 * either may be set or destroyed first.
 */
#include "pinboard/MainFramePinBoardController.h"

#include "gui/QvButton.h"
#include "pinboard/PinBoard.h"

void MainFramePinBoardController::setPinBoardButton(QvButton* button)
{
    pinBoardButton = button;
    if (button)
        button->QvButtonActionObserveable::connect(QvButtonAction::PRESSED,
                                                   &MainFramePinBoardController::onPinBoardButtonPressed, this);
}

void MainFramePinBoardController::setPinBoard(PinBoard* board)
{
    pinBoard = board;
    if (!board)
        return;
    board->QvDialogActionObserveable::connect(QvDialogAction::CLOSE, &MainFramePinBoardController::onPinBoardClosed,
                                              this);
    board->QvDialogActionObserveable::connect(QvDialogAction::OPEN, &MainFramePinBoardController::onPinBoardOpened,
                                              this);
}

SlotResult MainFramePinBoardController::onPinBoardButtonPressed(QvButtonActionSlotData)
{
    if (pinBoardButton && pinBoard)
        pinBoard->Show(pinBoardButton->isToggled());
    return SlotResult::NEXT_SLOT;
}

SlotResult MainFramePinBoardController::onPinBoardOpened(QvDialogActionSlotData)
{
    setButtonToggled(true);
    return SlotResult::NEXT_SLOT;
}

SlotResult MainFramePinBoardController::onPinBoardClosed(QvDialogActionSlotData)
{
    setButtonToggled(false);
    return SlotResult::NEXT_SLOT;
}

void MainFramePinBoardController::setButtonToggled(bool toggled)
{
    // Empty before a button is set and again once its window is destroyed; the board's notices
    // then change nothing.
    if (!pinBoardButton)
        return;
    pinBoardButton->setToggled(toggled);
    pinBoardButton->Refresh();
}
