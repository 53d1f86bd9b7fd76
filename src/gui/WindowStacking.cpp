#include "gui/WindowStacking.h"

#include <wx/frame.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <vector>

void raiseWithoutActivating(wxWindow* topLevel)
{
    if (!topLevel || !topLevel->IsShown())
        return;
    // The toolkit's Raise presents the window, which a window manager takes
    // as a wish for the keyboard.
    if (GdkWindow* window = gtk_widget_get_window(topLevel->GetHandle()))
        gdk_window_raise(window);
}

void raiseOwnerWindow(wxWindow* topLevel)
{
    if (!topLevel)
        return;
    topLevel->Raise();
    // Copied first: raising changes no list, but a window may go meanwhile.
    std::vector<wxWindow*> floating;
    for (wxWindow* window : wxTopLevelWindows)
        if (window != topLevel && window->IsShown() && window->HasFlag(wxFRAME_FLOAT_ON_PARENT) &&
            window->GetParent() && wxGetTopLevelParent(window->GetParent()) == topLevel)
            floating.push_back(window);
    for (wxWindow* window : floating)
        raiseWithoutActivating(window);
}
