#include "app/TerminationSignal.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/app.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler may only write to a pipe; the event loop watches its
// other end (the toolkit's loop cannot be woken safely from a handler).
int pipeEnds[2] = {-1, -1};

std::function<void()>& requestFunction()
{
    static std::function<void()> function;
    return function;
}

extern "C" void onTerminationSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

class PipeReader : public wxEventLoopSourceHandler {
public:
    void OnReadWaiting() override
    {
        char bytes[64];
        bool requested = false;
        while (::read(pipeEnds[0], bytes, sizeof bytes) > 0)
            requested = true;
        if (requested && requestFunction())
            requestFunction()();
        // This callback is no toolkit event: without a nudge the idle time
        // that destroys closed windows (and ends the loop) may never come.
        wxWakeUpIdle();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}
};

} // namespace

bool watchTerminationSignal(std::function<void()> onRequest)
{
    requestFunction() = std::move(onRequest);
    if (pipeEnds[0] >= 0)
        return true;
    if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    static PipeReader reader;
    if (!wxEventLoopBase::AddSourceForFD(pipeEnds[0], &reader, wxEVENT_SOURCE_INPUT))
        return false;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0;
}
