// A termination request from outside (SIGTERM from a session ending or
// `kill`) becomes a call on the GUI thread, inside the event loop, so the
// program can close as if the user closed it.
#pragma once

#include <functional>

// From now on SIGTERM calls `onRequest` in the event loop. A second call
// replaces the function. False when the signal cannot be watched.
bool watchTerminationSignal(std::function<void()> onRequest);
