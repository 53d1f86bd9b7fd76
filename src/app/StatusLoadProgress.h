// A project load's progress on the main window's status line: its line and
// bar, painted while the load holds the main thread.
#pragma once

#include "project/LoadProgress.h"

#include <atomic>
#include <chrono>
#include <functional>

class wxWindow;

class StatusLoadProgress : public LoadProgress {
public:
    // `window` is the one painted: the main window.
    explicit StatusLoadProgress(wxWindow& window);

    // Shows the line and the bar, and paints at most once a frame, so a
    // load of many items pays little for it.
    void showProgress(const wxString& text, int percent) override;
    // Until `doneWithin` answers true: shows `text` with the per cent a
    // reading on another thread stores, every frame. `doneWithin` waits for
    // the reading at most the time it is given, and answers as soon as it
    // ends, so the load goes on the moment the reading is done.
    void waitShowing(const wxString& text, const std::atomic<int>& percent,
                     const std::function<bool(std::chrono::milliseconds)>& doneWithin);

private:
    // Handles paint and size events only: input waits until the load is over.
    void paint();

    wxWindow& window;
    std::chrono::steady_clock::time_point lastPaint{};
    int shownPercent = -1;
};
