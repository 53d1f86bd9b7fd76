// What a ScrollBar needs of the window it scrolls: how much of the content
// shows, how large the content is, and how to move it. A vertical bar reads
// the heights of the two sizes, a horizontal bar the widths.
#pragma once

#include <wx/gdicmn.h>

class Scrollable {
public:
    virtual ~Scrollable() = default;

    virtual wxSize getViewSize() = 0;
    virtual wxSize getContentSize() = 0;
    // Shows the content from this pixel offset on.
    virtual void setScrollPosition(int position) = 0;
};
