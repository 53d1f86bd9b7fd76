/*
 * Feeds computeMainWindowSize with stored sizes, display sizes and layout widths, and compares the
 * resulting window size. Each row is copied into a MainWindowSizing by field name.
 */
#include "app/core/WindowSizing.h"

#include <gtest/gtest.h>

namespace {

struct SizingCase {
    const char* what;
    // A side of -1 means that nothing is stored; one such side is enough to discard the other.
    int storedWidth, storedHeight;
    wxSize display;
    int wideLayoutWidth, minimumWidth;
    wxSize expected;
};

TEST(WindowSizingTest, StoredSizeOrShareOfTheDisplay)
{
    // On 1920 x 1080 the share gives 1309.44 and 736.56, rounded to 1309 and 737. On 1280 x 720 it
    // gives about 873 x 491, raised to 1200 x 650. A stored size skips the 650 limit but still
    // gets the minimum width, so 900 x 500 becomes 960 x 500.
    const SizingCase cases[] = {
        {"nothing stored on full HD: 68.2 % each way", -1, -1, {1920, 1080}, 1200, 960, {1309, 737}},
        {"small display: height raised to 650, width to the wide layout", -1, -1, {1280, 720}, 1200, 960, {1200, 650}},
        {"display narrower than the wide layout: the minimum width", -1, -1, {1100, 800}, 1200, 960, {960, 650}},
        {"stored size that fits: height kept below 650, width to the minimum", 900, 500, {1920, 1080}, 1200, 960,
         {960, 500}},
        {"stored size kept as it is", 1500, 900, {1920, 1080}, 1200, 960, {1500, 900}},
        {"stored width wider than the display: default size", 2000, 900, {1920, 1080}, 1200, 960, {1309, 737}},
        {"stored height higher than the display: default size", 1500, 1200, {1920, 1080}, 1200, 960, {1309, 737}},
        {"only one side stored: default size", 1500, -1, {1920, 1080}, 1200, 960, {1309, 737}},
        {"scale 1.5: scaled widths", -1, -1, {1920, 1080}, 1800, 1440, {1800, 737}},
        {"scale 1.5 on a stored size: the scaled minimum", 1000, 700, {2560, 1440}, 1800, 1440, {1440, 700}},
    };
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowSizing sizing;
        sizing.storedWidth = c.storedWidth;
        sizing.storedHeight = c.storedHeight;
        sizing.display = c.display;
        sizing.wideLayoutWidth = c.wideLayoutWidth;
        sizing.minimumWidth = c.minimumWidth;
        EXPECT_EQ(computeMainWindowSize(sizing), c.expected);
    }
}

} // namespace
