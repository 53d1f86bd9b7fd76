#include "controllers/StatusController.h"

#include "gui/StatusCtrl.h"

#include <algorithm>

StatusController& StatusController::getInstance()
{
    // Never destroyed: messages may come until the end of the process.
    static StatusController* const instance = new StatusController;
    return *instance;
}

StatusController::~StatusController() = default;

void StatusController::addStatusCtrl(StatusCtrl* statusCtrl)
{
    if (statusCtrl)
        statusCtrls.emplace_back(statusCtrl);
}

void StatusController::setStatus(const std::wstring& text, int durationMs, int progress, const wxColour& colour,
                                 bool paintAtOnce)
{
    // The controller does not own the status lines: a destroyed one is only
    // forgotten, never called.
    std::erase_if(statusCtrls, [](const wxWeakRef<StatusCtrl>& ctrl) { return !ctrl; });
    // A copy: a status line may be destroyed or registered while another one
    // repaints inside showMessage.
    const std::vector<wxWeakRef<StatusCtrl>> targets = statusCtrls;
    const wxString message(text);
    for (const wxWeakRef<StatusCtrl>& ctrl : targets)
        if (ctrl && paintAtOnce)
            ctrl->showMessage(message, durationMs, progress, colour);
        else if (ctrl)
            ctrl->showMessageLater(message, durationMs, progress, colour);
}

void StatusController::paintNow()
{
    for (const wxWeakRef<StatusCtrl>& ctrl : statusCtrls)
        if (ctrl)
            ctrl->paintNow();
}

void StatusController::setStatusText(const std::wstring& text)
{
    setStatus(text, errorDurationMs, StatusCtrl::noProgress, errorColour());
}

void StatusController::showSearchProgress(const std::wstring& text, int durationMs, int percent)
{
    // A search lets the event loop run between its stretches, which paints
    // the line there.
    setStatus(text, durationMs, percent, wxNullColour, false);
}

std::size_t StatusController::countStatusCtrls() const
{
    return std::size_t(std::count_if(statusCtrls.begin(), statusCtrls.end(),
                                     [](const wxWeakRef<StatusCtrl>& ctrl) { return bool(ctrl); }));
}
