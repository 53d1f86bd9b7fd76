// Where a scroll bar paints its thumb: the pixels its own drawing leaves
// unlike its background.
#pragma once

#include "GuiTest.h"
#include "gui/ScrollBar.h"

namespace qvtest {

inline wxRect drawnThumb(ScrollBar* bar)
{
    const wxBitmap picture = renderPaint(bar->GetSize(), [bar](wxDC& dc) { bar->drawIntoDC(dc); });
    return boundsUnlike(picture, bar->GetBackgroundColour());
}

} // namespace qvtest
