// SVG icons at several sizes and fade percents, with alpha on three
// backgrounds and composed on the same colours.
#include "Gallery.h"

#include "gui/SvgIcon.h"

#include <wx/dcmemory.h>

namespace {

// Our own test pictures: a pencil-like stroke in near-black, a check in grey
// and a cross in the alarm red, each 18 × 18.
const char* const kIcons[] = {
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="18px" height="18px" viewBox="0 0 18 18">
  <path d="M3 13 L11 5 L13 7 L5 15 L3 15 Z" fill="#242424"/>
  <rect x="12" y="2" width="3" height="3" transform="rotate(45 13.5 3.5)" fill="#242424"/>
</svg>)svg",
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="18px" height="18px" viewBox="0 0 18 18">
  <circle cx="9" cy="9" r="8" fill="none" stroke="#83888B" stroke-width="2"/>
  <path d="M5 9 L8 12 L13 6" fill="none" stroke="#83888B" stroke-width="2"/>
</svg>)svg",
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="18px" height="18px" viewBox="0 0 18 18">
  <path d="M4 4 L14 14 M14 4 L4 14" stroke="#FF1954" stroke-width="3" stroke-linecap="round"/>
</svg>)svg",
};

// Lays the icons out as a grid: a column for each pair of fade percent and size, a row for each
// icon, background and alpha mode. That makes 2 × 4 = 8 columns and 3 × 3 × 2 = 18 rows of 80
// pixels, a sheet of 640 × 1440.
gallery::Pictures drawIcons()
{
    const int sizes[] = {12, 18, 36, 72};
    const int percents[] = {100, 50};
    const wxColour backgrounds[] = {*wxWHITE, *wxBLACK, wxColour(0x33, 0x66, 0x99)};
    // Must hold the largest icon and the margin: 80 less 2 pixels on each side leaves a box of 76,
    // in which an icon of 72 still shows 2 pixels of background all round.
    constexpr int cell = 80;
    const int columns = int(std::size(sizes) * std::size(percents));
    const int rows = int(std::size(kIcons) * std::size(backgrounds) * 2);
    wxBitmap sheet(columns * cell, rows * cell, 24);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc.Clear();
    int row = 0;
    for (const char* svg : kIcons) {
        SvgIcon icon(svg);
        for (const wxColour& background : backgrounds) {
            for (const bool withAlpha : {true, false}) {
                // Runs on across both inner loops, so columns 0 to 3 show 100 percent and 4 to 7
                // show 50 percent.
                int column = 0;
                for (const int percent : percents) {
                    for (const int size : sizes) {
                        const wxRect area(column * cell, row * cell, cell, cell);
                        dc.SetBrush(wxBrush(background));
                        dc.SetPen(*wxTRANSPARENT_PEN);
                        dc.DrawRectangle(wxRect(area).Deflate(2));
                        const wxBitmap bitmap = icon.getBitmap(wxSize(size, size), percent, background, withAlpha);
                        // Centres the icon in its cell: size 12 starts 34 pixels in, size 72
                        // starts 4 in. Transparency is asked for only when the bitmap has alpha.
                        dc.DrawBitmap(bitmap, area.x + (cell - size) / 2, area.y + (cell - size) / 2, withAlpha);
                        ++column;
                    }
                }
                ++row;
            }
        }
    }
    // A bitmap should be released from its DC before it is used elsewhere, here in the returned
    // pictures.
    dc.SelectObject(wxNullBitmap);

    // The application icons side by side.
    const wxIconBundle& icons = getApplicationIcons();
    // Room for six icons in a row: 544 pixels of icons, 5 before the first and 10 after each make
    // 609 of the 614. The height is 256 with 5 above and below. Further or larger icons would be
    // cut off.
    wxBitmap strip(16 + 32 + 48 + 64 + 128 + 256 + 70, 266, 24);
    wxMemoryDC stripDc(strip);
    stripDc.SetBackground(*wxWHITE_BRUSH);
    stripDc.Clear();
    int x = 5;
    for (size_t i = 0; i < icons.GetIconCount(); ++i) {
        const wxIcon icon = icons.GetIconByIndex(i);
        stripDc.DrawIcon(icon, x, 5);
        x += icon.GetWidth() + 10;
    }
    stripDc.SelectObject(wxNullBitmap);
    return {{"icons-svg", sheet}, {"icons-application", strip}};
}

QV_GALLERY_PAGE("icons", drawIcons);

} // namespace
