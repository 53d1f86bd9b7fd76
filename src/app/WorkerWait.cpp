#include "app/WorkerWait.h"

#include "controllers/StatusController.h"
#include "gui/ModalScope.h"

#include <wx/evtloop.h>
#include <wx/event.h>
#include <wx/utils.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// How long a turn waits for the worker before it looks at the events again:
// within a frame, so the window stays smooth.
constexpr std::chrono::milliseconds TURN{10};

// Swallows the input that acts while it lives; the pointer passing by, paint
// and timers go on. A dialog that opens meanwhile (a timer's message) keeps
// its input: the wait goes on only once it is answered.
class InputSwallower : public wxEventFilter {
public:
    InputSwallower() { wxEvtHandler::AddFilter(this); }
    ~InputSwallower() override { wxEvtHandler::RemoveFilter(this); }
    InputSwallower(const InputSwallower&) = delete;
    InputSwallower& operator=(const InputSwallower&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (event.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT && type != wxEVT_CLOSE_WINDOW)
            return Event_Skip;
        if (const wxWindow* dialog = ModalScope::getCurrentWindow()) {
            const auto* window = dynamic_cast<const wxWindow*>(event.GetEventObject());
            if (window && (window == dialog || dialog->IsDescendant(const_cast<wxWindow*>(window))))
                return Event_Skip;
        }
        if (type == wxEVT_CLOSE_WINDOW || type == wxEVT_MENU)
            return Event_Processed;
        if (dynamic_cast<const wxKeyEvent*>(&event))
            return Event_Processed;
        // Handled, so the toolkit's own controls do not see the press either.
        const auto* mouse = dynamic_cast<const wxMouseEvent*>(&event);
        if (mouse && (mouse->ButtonDown() || mouse->ButtonUp() || mouse->ButtonDClick() || type == wxEVT_MOUSEWHEEL))
            return Event_Processed;
        return Event_Skip;
    }
};

} // namespace

void waitForWorker(const wxString& text, const std::atomic<int>& percent, const std::function<void()>& work)
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;

    const wxBusyCursor busy;
    // No hotkeys and no drag tracking while the work runs.
    const ModalScope scope(nullptr);
    const InputSwallower swallower;
    // Before the main loop runs (and in tests) a loop of its own turns.
    wxGUIEventLoop own;
    std::optional<wxEventLoopActivator> activated;
    if (!wxEventLoopBase::GetActive())
        activated.emplace(&own);

    std::thread worker([&] {
        work();
        {
            const std::lock_guard<std::mutex> guard(lock);
            done = true;
        }
        ended.notify_all();
    });
    StatusController& status = StatusController::getInstance();
    int shown = -1;
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(lock);
            if (ended.wait_for(guard, TURN, [&done] { return done; }))
                break;
        }
        const int now = percent.load(std::memory_order_relaxed);
        const bool moved = now != shown;
        if (moved) {
            shown = now;
            status.setStatus(text.ToStdWstring(), 0, now, wxNullColour, false);
        }
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop && !loop->IsYielding())
            loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_TIMER);
        // The toolkit paints on its frame clock, which a turn does not always
        // reach: the status line is drawn directly.
        if (moved)
            status.paintNow();
    }
    worker.join();
}
