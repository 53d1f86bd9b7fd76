// Callbacks that may hold a test's locals by reference. A handler bound on a
// window that outlives the test body (a fixture's frame, a panel of it) or a
// call queued on the application is still there when the fixture's teardown
// turns the event loop; called then, it writes into a dead stack frame. The
// callbacks given through a scope do nothing once the scope is gone: declare
// it after the locals they use, so it goes first.
#pragma once

#include <wx/app.h>
#include <wx/event.h>

#include <memory>
#include <utility>

namespace qvtest {

class CallbackScope {
public:
    CallbackScope() = default;
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

    // Bound for good, but an event after the scope is passed on untouched.
    template <typename Tag, typename Handler>
    void bind(wxEvtHandler* source, const Tag& type, Handler handler)
    {
        source->Bind(type, [alive = std::weak_ptr<char>(token), handler = std::move(handler)](auto& event) {
            if (alive.expired())
                event.Skip();
            else
                handler(event);
        });
    }

    template <typename Call>
    void callAfter(Call call)
    {
        wxTheApp->CallAfter([alive = std::weak_ptr<char>(token), call = std::move(call)] {
            if (!alive.expired())
                call();
        });
    }

private:
    std::shared_ptr<char> token = std::make_shared<char>(0);
};

} // namespace qvtest
