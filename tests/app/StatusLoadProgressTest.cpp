// The progress of a load that holds the main thread: the status line shows
// each value, and the window keeps painting while the load runs; input waits.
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

TEST(StatusLoadProgress, TheStatusLineFollowsAReadingAndTheWindowKeepsPainting)
{
    qvtest::TestFrame frame(wxSize(600, 200));
    auto* status = new StatusCtrl(frame.frame(), wxID_ANY, 300);
    status->SetSize(0, 150, 600, 30);
    auto* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(600, 140));
    int paints = 0;
    panel->Bind(wxEVT_PAINT, [&paints, panel](wxPaintEvent&) {
        wxPaintDC dc(panel);
        ++paints;
    });
    int clicks = 0;
    panel->Bind(wxEVT_LEFT_DOWN, [&clicks](wxMouseEvent&) { ++clicks; });
    StatusController::getInstance().addStatusCtrl(status);
    frame.show();
    qvtest::realMoveTo(panel, wxPoint(100, 50));

    // The reading's steps; each goes on once the status line shows the last
    // one, and the last waits for a repaint of the window asked meanwhile.
    const std::vector<int> steps{0, 35, 80, 100};
    std::atomic<int> percent{steps.front()};
    std::vector<int> shown;
    std::size_t step = 0;
    int calls = 0;
    int paintsBefore = -1;
    StatusLoadProgress progress(*frame.frame());
    const auto done = [&] {
        if (++calls > 1000)
            return true; // bounded: the checks below fail
        if (status->getValue() != percent.load())
            return false;
        if (shown.empty() || shown.back() != status->getValue())
            shown.push_back(status->getValue());
        if (step + 1 < steps.size()) {
            percent = steps[++step];
            return false;
        }
        if (paintsBefore < 0) {
            panel->Refresh();
            wxUIActionSimulator().MouseClick(); // input waits for the load's end
            paintsBefore = paints;
            return false;
        }
        return paints > paintsBefore;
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
    EXPECT_GT(paints, paintsBefore) << "the window painted while the load ran";
    EXPECT_EQ(clicksDuringLoad, 0) << "no input handled during the load";
    EXPECT_TRUE(qvtest::pumpUntil([&clicks] { return clicks == 1; })) << "the input kept for after the load";
}

} // namespace
