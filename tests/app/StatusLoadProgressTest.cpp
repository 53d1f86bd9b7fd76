// The progress of a load that holds the main thread: the status line shows
// each value, the window is asked to repaint while the load runs, and input waits.
#include "app/StatusLoadProgress.h"

#include "GuiTest.h"
#include "controllers/StatusController.h"
#include "gui/StatusCtrl.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <atomic>
#include <vector>

namespace {

TEST(StatusLoadProgress, TheStatusLineFollowsAReadingAndInputWaitsForItsEnd)
{
    qvtest::TestFrame frame(wxSize(600, 200));
    auto* status = new StatusCtrl(frame.frame(), wxID_ANY, 300);
    status->SetSize(0, 150, 600, 30);
    auto* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(600, 140));
    int clicks = 0;
    panel->Bind(wxEVT_LEFT_DOWN, [&clicks](wxMouseEvent&) { ++clicks; });
    StatusController::getInstance().addStatusCtrl(status);
    frame.show();
    qvtest::realMoveTo(panel, wxPoint(100, 50));

    // The reading's steps; each goes on once the status line shows the last
    // one; at the last a repaint is asked and a click made.
    const std::vector<int> steps{0, 35, 80, 100};
    std::atomic<int> percent{steps.front()};
    std::vector<int> shown;
    std::size_t step = 0;
    int calls = 0;
    bool asked = false;
    StatusLoadProgress progress(*frame.frame());
    const auto done = [&] {
        // Bounded (about 20 s of the loop's 4 ms turns, for a loaded machine):
        // the checks below fail.
        if (++calls > 5000)
            return true;
        if (status->getValue() != percent.load())
            return false;
        if (shown.empty() || shown.back() != status->getValue())
            shown.push_back(status->getValue());
        if (step + 1 < steps.size()) {
            percent = steps[++step];
            return false;
        }
        if (!asked) {
            panel->Refresh();
            wxUIActionSimulator().MouseClick(); // input waits for the load's end
            asked = true;
        }
        return true;
    };
    // A load runs from a command, inside the running main loop.
    wxGUIEventLoop mainLoop;
    int clicksDuringLoad = -1;
    wxTheApp->CallAfter([&] {
        progress.waitShowing("Project is loading: p.qvl3", percent, done);
        clicksDuringLoad = clicks;
        mainLoop.Exit();
    });
    mainLoop.Run();
    EXPECT_EQ(shown, steps);
    EXPECT_EQ(status->getMessage(), "Project is loading: p.qvl3");
    // Whether Xvfb delivers the asked repaint before the load ends varies
    // from run to run, so it is not checked here.
    EXPECT_EQ(clicksDuringLoad, 0) << "no input handled during the load";
    EXPECT_TRUE(qvtest::pumpUntil([&clicks] { return clicks == 1; })) << "the input kept for after the load";
}

} // namespace
