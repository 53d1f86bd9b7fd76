// Waiting for a worker in the event loop: the window lives on, input does
// not act.
#include "GuiTest.h"
#include "app/WorkerWait.h"
#include "controllers/StatusController.h"
#include "gui/DrawingUtils.h"
#include "gui/ModalScope.h"
#include "gui/StatusCtrl.h"

#include <wx/dcclient.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <thread>

// The work below ends early only when timer ticks and paints arrive, and those come from the event
// loop of the thread that called waitForWorker. The test therefore passes only if the work runs on
// another thread while the caller keeps turning its loop.
TEST(WorkerWait, TimersFireAndTheWindowPaintsWhileInputIsSwallowed)
{
    qvtest::TestFrame frame;
    auto* status = new StatusCtrl(frame.frame(), wxID_ANY, -1);
    StatusController::getInstance().addStatusCtrl(status);
    auto* target = new wxWindow(frame.frame(), wxID_ANY, wxPoint(0, 40), wxSize(100, 100));
    // Stands for a dialog that a timer opens meanwhile.
    auto* dialog = new wxWindow(frame.frame(), wxID_ANY, wxPoint(120, 40), wxSize(50, 50));
    auto* dialogButton = new wxWindow(dialog, wxID_ANY);
    frame.show();

    // These two counters are atomic because handlers in the event loop raise them while the worker
    // reads them. The plain variables are touched by handlers and by code that runs after the
    // wait.
    std::atomic<int> ticks{0};
    std::atomic<int> paints{0};
    int acted = 0;
    int scopes = 0;
    wxString shown;
    int shownPercent = 0;
    // Events go straight to the target's handler chain, without the native queue. One call can
    // raise acted by 3: a press, a key and a close.
    const auto sendInput = [target] {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(press);
        wxKeyEvent key = madeKeyEvent(wxEVT_KEY_DOWN);
        key.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(key);
        wxCloseEvent close(wxEVT_CLOSE_WINDOW);
        close.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(close);
    };
    const auto onInput = [&acted](wxEvent&) { ++acted; };
    int dialogClicks = 0;
    const auto onDialogClick = [&dialogClicks](wxMouseEvent&) { ++dialogClicks; };
    dialogButton->Bind(wxEVT_LEFT_DOWN, onDialogClick);
    target->Bind(wxEVT_LEFT_DOWN, onInput);
    target->Bind(wxEVT_KEY_DOWN, onInput);
    target->Bind(wxEVT_CLOSE_WINDOW, onInput);
    const auto onPaint = [target, &paints](wxPaintEvent&) {
        // A paint handler has to create a wxPaintDC even if it draws nothing, or on some platforms
        // the area stays invalid and paint events repeat endlessly.
        wxPaintDC dc(target);
        ++paints;
    };
    target->Bind(wxEVT_PAINT, onPaint);
    wxTimer timer;
    const auto onTick = [&](wxTimerEvent&) {
        // Input that comes while the work runs, and a part asking to be
        // painted again.
        sendInput();
        // Counted before dialogScope opens, so the 1 expected below is the scope of the wait
        // itself.
        scopes = ModalScope::countScopes();
        {
            const ModalScope dialogScope(dialog);
            wxMouseEvent press(wxEVT_LEFT_DOWN);
            press.SetEventObject(dialogButton);
            dialogButton->GetEventHandler()->ProcessEvent(press);
        }
        shown = status->getMessage();
        shownPercent = status->getValue();
        // Without this no further paint would be due, and the worker would sit in its loop until
        // the bound runs out.
        target->Refresh();
        ++ticks;
    };
    timer.Bind(wxEVT_TIMER, onTick);
    qvtest::pumpEvents();
    timer.Start(1);

    std::atomic<int> percent{0};
    int paintsBefore = 0;
    waitForWorker("Working", percent, [&] {
        // The baseline is taken inside the work, so paints from showing the frame do not count:
        // after 2 earlier paints the loop waits for a third.
        paintsBefore = paints.load();
        percent = 40;
        // Bounded: the loop turns every few milliseconds.
        for (int i = 0; i < 20000 && (ticks.load() < 3 || paints.load() <= paintsBefore); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Stopped before the checks, so that no further tick changes the counters while they are
    // compared.
    timer.Stop();
    timer.Unbind(wxEVT_TIMER, onTick);

    EXPECT_GE(ticks.load(), 3);
    EXPECT_GT(paints.load(), paintsBefore);
    EXPECT_EQ(acted, 0);
    EXPECT_EQ(dialogClicks, ticks.load()) << "a dialog opened meanwhile keeps its input";
    EXPECT_EQ(scopes, 1);
    EXPECT_EQ(shown, "Working");
    EXPECT_EQ(shownPercent, 40);
    EXPECT_EQ(ModalScope::countScopes(), 0);
    // Once the work is over, input acts again.
    sendInput();
    // The three events of one sendInput, on top of the 0 checked above.
    EXPECT_EQ(acted, 3);
    // The handlers refer to locals that are destroyed before the frame, so they are taken off
    // while both still exist.
    target->Unbind(wxEVT_LEFT_DOWN, onInput);
    target->Unbind(wxEVT_KEY_DOWN, onInput);
    target->Unbind(wxEVT_CLOSE_WINDOW, onInput);
    target->Unbind(wxEVT_PAINT, onPaint);
    dialogButton->Unbind(wxEVT_LEFT_DOWN, onDialogClick);
}
