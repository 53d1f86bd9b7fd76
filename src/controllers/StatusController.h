// The one channel to the status line: any part of the system puts a message
// with a duration, a progress value and a colour on every registered status
// line through the process-wide controller, and never holds a status line
// itself.
#pragma once

#include "filters/SearchProgress.h"

#include <wx/colour.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

class StatusCtrl;

class StatusController : public SearchProgress {
public:
    // Made at first use and kept to the end of the process.
    static StatusController& getInstance();
    ~StatusController() override;
    StatusController(const StatusController&) = delete;
    StatusController& operator=(const StatusController&) = delete;

    // The colour of error messages.
    static wxColour errorColour() { return wxColour(255, 50, 50); }
    // How long an error message stays.
    static constexpr int errorDurationMs = 5000;

    // Appends a status line; registering one twice gives it every message
    // twice. A status line that is destroyed drops out by itself.
    void addStatusCtrl(StatusCtrl* statusCtrl);
    // Shows the message on every live registered status line, in registration
    // order (StatusCtrl::showMessage, or showMessageLater when not painted
    // at once). Messages sent while none is registered are lost.
    void setStatus(const std::wstring& text, int durationMs, int progress, const wxColour& colour,
                   bool paintAtOnce = true);
    // Every live status line drawn on the screen at once (StatusCtrl::paintNow).
    void paintNow();
    // An error message: five seconds, no progress bar, in the error colour.
    void setStatusText(const std::wstring& text);
    // A search's progress: the message with its bar in the default colour,
    // painted at the event loop's next pass.
    void showSearchProgress(const std::wstring& text, int durationMs, int percent) override;

    // The live registered status lines.
    std::size_t countStatusCtrls() const;

private:
    StatusController() = default;

    std::vector<wxWeakRef<StatusCtrl>> statusCtrls;
};
