// The progress of a load that holds the main thread: the status line shows
// each value on the screen while the load runs, and input waits.
#include "app/StatusLoadProgress.h"

#include "CallbackScope.h"
#include "GuiTest.h"
#include "controllers/StatusController.h"
#include "gui/StatusCtrl.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A click made as the load begins waits for its end; meanwhile the toolkit
// may paint nothing, the status line still reaches the screen at each step.
// The load runs from a command inside the running main loop, or at start-up
// before the main loop runs.
TEST(StatusLoadProgress, TheScreenFollowsAReadingAndInputWaitsForItsEnd)
{
    for (const bool insideMainLoop : {true, false}) {
        SCOPED_TRACE(insideMainLoop ? "inside the main loop" : "before the main loop");
        qvtest::TestFrame frame(wxSize(600, 200));
        auto* status = new StatusCtrl(frame.frame(), wxID_ANY, 300);
        status->SetSize(0, 150, 600, 30);
        auto* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(600, 140));
        int clicks = 0;
        qvtest::CallbackScope scope;
        scope.bind(panel, wxEVT_LEFT_DOWN, [&clicks](wxMouseEvent&) { ++clicks; });
        StatusController::getInstance().addStatusCtrl(status);
        frame.show();
        qvtest::realMoveTo(panel, wxPoint(100, 50));

        // The filled part of the status line's bar as the screen shows it, in
        // pixels along the bar's middle, beside what the status line lays out.
        const auto filledOnScreen = [status] {
            wxBitmap measure(1, 1);
            wxMemoryDC dc(measure);
            const StatusLayout parts = status->layout(dc, status->GetClientSize());
            const wxBitmap shot =
                qvtest::grabScreen(wxRect(status->ClientToScreen(parts.bar.GetPosition()), parts.bar.GetSize()));
            int filled = 0;
            for (int x = 1; x + 1 < parts.bar.width; ++x)
                if (qvtest::colourNear(shot, wxPoint(x, parts.bar.height / 2), status->GetForegroundColour()))
                    ++filled;
            return std::make_pair(filled, parts.fill.width);
        };

        // The reading's steps; each goes on once the screen shows the last one.
        const std::vector<int> steps{0, 35, 80, 100};
        std::atomic<int> percent{steps.front()};
        std::vector<int> shown;
        std::size_t step = 0;
        int calls = 0;
        bool clicked = false;
        StatusLoadProgress progress(*frame.frame());
        const auto done = [&](std::chrono::milliseconds wait) {
            // A reading that is not done within the wait.
            std::this_thread::sleep_for(wait);
            if (!clicked) {
                wxUIActionSimulator().MouseClick(); // input waits for the load's end
                clicked = true;
            }
            // Bounded (about 20 s of the loop's 4 ms turns, for a loaded
            // machine): the checks below fail.
            if (++calls > 5000)
                return true;
            if (status->getValue() != percent.load())
                return false;
            const auto [filled, laidOut] = filledOnScreen();
            if (std::abs(filled - laidOut) > 1)
                return false;
            if (shown.empty() || shown.back() != status->getValue())
                shown.push_back(status->getValue());
            if (step + 1 < steps.size()) {
                percent = steps[++step];
                return false;
            }
            return true;
        };
        int clicksDuringLoad = -1;
        const auto load = [&] {
            progress.waitShowing("Project is loading: p.qvl3", percent, done);
            clicksDuringLoad = clicks;
        };
        if (insideMainLoop) {
            wxGUIEventLoop mainLoop;
            wxTheApp->CallAfter([&] {
                load();
                mainLoop.Exit();
            });
            mainLoop.Run();
        } else {
            load();
        }
        EXPECT_EQ(shown, steps);
        EXPECT_EQ(status->getMessage(), "Project is loading: p.qvl3");
        EXPECT_EQ(clicksDuringLoad, 0) << "no input handled during the load";
        EXPECT_TRUE(qvtest::pumpUntil([&clicks] { return clicks == 1; })) << "the input kept for after the load";
    }
}

} // namespace
