/*
 * Picks the stored size or a share of the display, then widens the result where a layout needs it.
 */
#include "app/core/WindowSizing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double defaultShare = 68.2;
constexpr int defaultMinimumHeight = 650;

int share(int length)
{
    return static_cast<int>(std::lround(length / 100.0 * defaultShare));
}

} // namespace

wxSize computeMainWindowSize(const MainWindowSizing& sizing)
{
    int width = sizing.storedWidth;
    int height = sizing.storedHeight;
    // One unusable side discards both: a stored 1000 x 2000 on a 1920 x 1080 display gives 1309 x
    // 737.
    const bool useDefault = width == -1 || height == -1 || width > sizing.display.x || height > sizing.display.y;
    if (useDefault) {
        width = share(sizing.display.x);
        height = std::max(share(sizing.display.y), defaultMinimumHeight);
    }
    // Only a default width grows to the wide layout, such as 1091 to 1200 on a 1600 wide display.
    if (useDefault && sizing.wideLayoutWidth > width && sizing.wideLayoutWidth < sizing.display.x)
        width = sizing.wideLayoutWidth;
    else if (sizing.minimumWidth > width)
        width = sizing.minimumWidth;
    return wxSize(width, height);
}
