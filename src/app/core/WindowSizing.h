// The main window's size at start: the stored size when it fits the display,
// else about two thirds of the display.
#pragma once

#include <wx/gdicmn.h>

struct MainWindowSizing {
    // The stored size (each -1 when never stored) and the full size of the
    // display under the pointer.
    int storedWidth = -1;
    int storedHeight = -1;
    wxSize display;
    // The main window's wide-layout and minimum widths, already scaled.
    int wideLayoutWidth = 1200;
    int minimumWidth = 960;
};

// The default size is 68.2 % of the display in each direction (halves
// rounded away from zero), at least 650 high; it is used when no size is
// stored or the stored one does not fit the display. A default width below
// the wide-layout width grows to it when the display is wider than that; any
// width below the minimum width grows to the minimum. A stored height is kept
// as it is.
wxSize computeMainWindowSize(const MainWindowSizing& sizing);
