#include "app/StatusLoadProgress.h"

#include "controllers/StatusController.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/window.h>


namespace {

constexpr std::chrono::milliseconds FRAME{16};

} // namespace

StatusLoadProgress::StatusLoadProgress(wxWindow& window)
    : window(window)
{
}

void StatusLoadProgress::showProgress(const wxString& text, int percent)
{
    if (percent != shownPercent) {
        shownPercent = percent;
        // Painted below, once a frame, with whatever else the window waits
        // to paint: painted at once, every per cent waited for the display.
        StatusController::getInstance().setStatus(text.ToStdWstring(), 0, percent, wxNullColour, false);
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPaint < FRAME)
        return;
    lastPaint = now;
    paint();
}

void StatusLoadProgress::waitShowing(const wxString& text, const std::atomic<int>& percent,
                                     const std::function<bool(std::chrono::milliseconds)>& doneWithin)
{
    // A sleep between looks would keep the load waiting up to its length
    // after the reading ended.
    constexpr std::chrono::milliseconds TURN{4};
    while (!doneWithin(TURN))
        showProgress(text, percent.load(std::memory_order_relaxed));
}

void StatusLoadProgress::paint()
{
    // Inside the main loop, a turn that handles only paint and size events
    // shows the window as it is; input waits until the load is over. Before
    // the main loop runs (a load at start-up) a loop of its own would leave
    // the main loop without its idle time afterwards: the window repaints
    // what it has invalidated, the status line included.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && loop->IsRunning() && !loop->IsYielding()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        // What was held back meanwhile runs on the next idle time.
        wxWakeUpIdle();
    }
    window.Update();
    // The toolkit paints on its frame clock, which a load before the main
    // loop never lets run and a turn inside it does not always reach: the
    // status line is drawn on the screen directly, so the progress shows in
    // every case.
    StatusController::getInstance().paintNow();
}
