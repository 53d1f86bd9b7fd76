// Work on a worker thread that the GUI thread waits for in its event loop.
#pragma once

#include <atomic>
#include <functional>

class wxString;

// Runs work on a worker thread and returns once it has ended. Meanwhile the
// event loop turns: the windows paint and timers fire, the status line shows
// text with the per cent the work stores in percent, and the pointer is busy.
// Clicks, keys, the wheel and closing a window are swallowed, so nothing the
// user does changes the project while the work reads it. work must not throw.
void waitForWorker(const wxString& text, const std::atomic<int>& percent, const std::function<void()>& work);
