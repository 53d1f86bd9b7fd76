// Application-wide event catchers: objects that see events of chosen types
// before the window they are addressed to, and may consume them. The
// application's event filter hands every event to dispatchEvent.
#pragma once

#include <wx/event.h>

class wxWindow;

class GlobalEventCatcher {
public:
    GlobalEventCatcher() = default;
    GlobalEventCatcher(const GlobalEventCatcher&) = delete;
    GlobalEventCatcher& operator=(const GlobalEventCatcher&) = delete;
    // Removes every registration left, so a destroyed catcher is in no list.
    virtual ~GlobalEventCatcher();

    // True lets the event go on (to the next catcher, then to its window);
    // false consumes it.
    virtual bool catchGlobalEvent(wxEvent& event) = 0;

    // Adds the catcher for an event type, at the front or the back of the
    // type's list; a catcher already in the list keeps its place.
    static void registerCatcher(GlobalEventCatcher* catcher, int eventType, bool front);
    static void unregisterCatcher(GlobalEventCatcher* catcher, int eventType);
    static void unregisterFromAll(GlobalEventCatcher* catcher);
    // Registrations over all event types.
    static int countCatchers();

    // Offers the event to the catchers of its type, each at most once, in list
    // order; catchers may register and remove catchers while they run. False
    // when one consumed it. With a restriction window (an open modal scope),
    // an event from a window outside it is consumed without asking anyone.
    static bool dispatchEvent(wxEvent& event, wxWindow* restriction);
};
