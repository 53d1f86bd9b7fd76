// Keeps the main window's "PINBOARD" toggle button and the pin board in step:
// the button opens and closes the board, and the board's own opening and
// closing (its close button, Esc, a pin action) set the button.
#pragma once

#include "components/ControlSignals.h"

#include <wx/event.h>
#include <wx/weakref.h>

class PinBoard;
class QvButton;

class MainFramePinBoardController : public wxEvtHandler, public ActionListener {
public:
    void setPinBoardButton(QvButton* button);
    void setPinBoard(PinBoard* board);

    SlotResult onPinBoardButtonPressed(QvButtonActionSlotData data);
    SlotResult onPinBoardOpened(QvDialogActionSlotData data);
    SlotResult onPinBoardClosed(QvDialogActionSlotData data);

private:
    void setButtonToggled(bool toggled);

    wxWeakRef<QvButton> pinBoardButton;
    wxWeakRef<PinBoard> pinBoard;
};
