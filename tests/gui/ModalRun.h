// Dialog tests: a modal loop run without ever waiting on it, and the fixture.
#pragma once

#include "GuiTest.h"
#include "gui/ModalScope.h"
#include "gui/QvDialog.h"

#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>

namespace qvtest {

// Runs the dialog's modal loop with `inside` queued to run within it. A guard
// timer closes the dialog after a bounded wait, so a dialog that does not end
// fails the test instead of hanging it.
struct ModalRun {
    int result = -2;
    bool guardFired = false;
};

inline ModalRun runModal(QvDialog* dialog, const std::function<void()>& inside)
{
    ModalRun run;
    wxWeakRef<wxWindow> alive(dialog);
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        run.guardFired = true;
        if (alive)
            static_cast<QvDialog*>(alive.get())->close();
    });
    guard.StartOnce(5000);
    dialog->CallAfter(inside);
    run.result = dialog->showModal();
    guard.Stop();
    return run;
}

// A shown owner frame for the dialog under test; afterwards the dialog is
// destroyed and no open-dialog entry or modal scope may remain.
template <class Dialog>
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        pumpEvents();
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
        EXPECT_EQ(ModalScope::getCurrentWindow(), nullptr);
    }

    TestFrame frame;
    wxWeakRef<Dialog> dialog;
};

} // namespace qvtest
