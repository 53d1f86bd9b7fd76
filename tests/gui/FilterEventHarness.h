// Stand-in for the application's event filter in the GUI tests: every event
// the toolkit processes goes to the global event catchers first, restricted to
// `modal` while a test opens a modal scope; a consumed event is not delivered.
#pragma once

#include "gui/GlobalEventCatcher.h"

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/window.h>

class FilterEventHarness : public wxEventFilter {
public:
    FilterEventHarness() { wxEvtHandler::AddFilter(this); }
    ~FilterEventHarness() override { wxEvtHandler::RemoveFilter(this); }
    FilterEventHarness(const FilterEventHarness&) = delete;
    FilterEventHarness& operator=(const FilterEventHarness&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        return GlobalEventCatcher::dispatchEvent(event, modal) ? Event_Skip : Event_Processed;
    }

    wxWindow* modal = nullptr;
};
