// The basic painted elements and the painted container: areas, bitmaps in
// both variants, icons resting and hovered, labels wrapped, centred and cut
// at twenty lines, links resting and hovered, and a grid of elements laid
// out by the container at two widths.
#include "Gallery.h"
#include "PaintedSheet.h"

#include "base/Constants.h"
#include "gui/Fonts.h"
#include "gui/PaintedElements.h"
#include "gui/QvPaintedContainer.h"
#include "gui/SvgIcon.h"

#include <wx/dcmemory.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Both drawing functions put their elements on a sheet of this colour and turn it into a bitmap at
// their end. The sheet is handed references, so the functions own the elements and hold them until
// the bitmap is made.
const wxColour kDark(71, 71, 71);

// The first string gives width, height, number of colours and characters per pixel; the colours
// follow, then one string per pixel row. A change of size has to change that header and the rows
// together.
const char* const kSmallXpm[] = {"8 8 2 1", "a c #FF1954", "b c #FFFFFF", "aaaaaaaa", "abbbbbba", "abaaaaba",
                                 "abaaaaba", "abaaaaba", "abaaaaba", "abbbbbba", "aaaaaaaa"};
// At 12 pixels this is 1.5 times the small bitmap's 8, the size it needs at scale 1.5. Its other
// colour shows in the picture which of the two was drawn.
const char* const kLargeXpm[] = {"12 12 2 1",    "a c #4993C7",  "b c #FFFFFF",  "aaaaaaaaaaaa", "abbbbbbbbbba",
                                 "abaaaaaaaaba", "abaaaaaaaaba", "abaaaaaaaaba", "abaaaaaaaaba", "abaaaaaaaaba",
                                 "abaaaaaaaaba", "abaaaaaaaaba", "abaaaaaaaaba", "abbbbbbbbbba", "aaaaaaaaaaaa"};

// Makes a new icon for each call, because every image takes ownership of the one it is given.
std::unique_ptr<SvgIcon> arrowIcon()
{
    return std::make_unique<SvgIcon>(EXPANDER_ICON_COLLAPSED);
}

wxBitmap drawElements()
{
    gallery::PaintedSheet page(kDark);
    std::vector<std::unique_ptr<Painted>> keep;
    // Places the element first, since the pointer is empty once it has been moved into keep.
    // Moving a unique_ptr does not move the element itself, so the reference held by the sheet and
    // the one returned stay valid while the vector grows.
    const auto add = [&](std::unique_ptr<Painted> element, wxPoint at) -> Painted& {
        page.place(*element, at);
        keep.push_back(std::move(element));
        return *keep.back();
    };

    page.caption("areas: 40 x 10 at x1 and x1.5, one without colour", {10, 8});
    add(PaintedArea::create(1.0, 2, 40, 10, wxColour(255, 25, 84)), {10, 30});
    add(PaintedArea::create(1.5, 2, 40, 10, wxColour(255, 230, 30)), {60, 30});
    add(PaintedArea::create(1.0, 2, 40, 10, wxColour()), {130, 30});

    page.caption("bitmaps at x1 (normal) and x1.5 (high resolution)", {10, 58});
    add(PaintedBitmap::create(1.0, 2, 0, kSmallXpm, kLargeXpm), {10, 80});
    add(PaintedBitmap::create(1.5, 2, 0, kSmallXpm, kLargeXpm), {40, 80});

    page.caption("images: resting, hovered, not hover-sensitive, with alpha, at x1.5", {10, 108});
    // The index picks the case: 0 rests, 1 is hovered, 2 is not hover-sensitive, 3 has alpha and
    // no background colour, and 4 is drawn at scale 1.5. They stand 40 apart, at x 10, 50, 90, 130
    // and 170.
    for (int i = 0; i < 5; ++i) {
        auto image = PaintedImage::create(i == 4 ? 1.5 : 1.0, 2, arrowIcon(), "arrow", BaseSize<wxSize>(18, 18));
        image->setBackgroundColour(i == 3 ? wxColour() : *wxWHITE);
        image->setWithAlpha(i == 3);
        image->setWidth(30);
        if (i == 1)
            image->updateHover(wxPoint(5, 5));
        if (i == 2)
            image->setHoverSensitive(false);
        add(std::move(image), {10 + i * 40, 130});
    }

    page.caption("labels: natural width with padding 10; width 160 centred; width 120 wrapped", {10, 170});
    // No width is set on this label, so its text and the padding decide it; the next two are given
    // a width.
    auto natural = PaintedLabel::create(1.0, 2, "Interview with Ana", "");
    natural->setPadding(BaseSize<int>(10));
    natural->setBackgroundColour(wxColour(36, 36, 36));
    add(std::move(natural), {10, 192});
    auto centred = PaintedLabel::create(1.0, 2, "centred", "");
    // Width and height are both set larger than the short text needs, which leaves room on each
    // side to show the centring.
    centred->setWidth(160);
    centred->setHeight(30);
    centred->setBackgroundColour(wxColour(36, 36, 36));
    add(std::move(centred), {180, 192});
    auto wrapped = PaintedLabel::create(1.0, 2, "A longer text that wraps onto a few lines at its width", "");
    wrapped->setWidth(120);
    wrapped->setFontKind(TEXT_FONT_BOLD);
    wrapped->setBackgroundColour(wxColour(36, 36, 36));
    add(std::move(wrapped), {360, 192});

    page.caption("twenty lines of more, width 140", {10, 300});
    wxString lines;
    // The phrases are joined without line breaks, so the number of lines comes from wrapping at
    // width 140. A larger width or fewer phrases gives fewer lines, and the cut at twenty might no
    // longer be reached.
    for (int line = 1; line <= 25; ++line)
        lines << "line " << line << " of twenty-five ";
    auto cut = PaintedLabel::create(1.0, 2, lines, "");
    cut->setWidth(140);
    add(std::move(cut), {10, 322});

    page.caption("links: resting and hovered", {260, 300});
    add(PaintedHyperlink::create(1.0, 2, "www.tarnwick.example", "https://www.tarnwick.example", ""), {260, 322});
    auto hovered = PaintedHyperlink::create(1.0, 2, "www.tarnwick.example", "https://www.tarnwick.example", "");
    hovered->updateHover(wxPoint(1, 1));
    add(std::move(hovered), {260, 350});

    // The size is fixed here, not computed, so elements added below y 730 or right of x 520 need a
    // larger sheet.
    return page.picture(wxSize(520, 730));
}

// A grid of a fixed column, two weighted ones (one with a minimum of 60) and
// a fixed icon column, two rows, drawn at two widths.
wxBitmap drawContainers()
{
    gallery::PaintedSheet page(kDark);
    std::vector<std::unique_ptr<Painted>> keep;
    // Declared after keep and therefore destroyed before it: the containers go while the children,
    // which they were given as raw pointers, still exist.
    std::vector<std::unique_ptr<QvPaintedContainer>> grids;
    int y = 8;
    for (const int width : {460, 240}) {
        page.caption(wxString::Format("container %d wide: columns fixed 30, weight 1 min 60, weight 2, fixed 30",
                                      width),
                     {10, y});
        y += 22;
        auto grid = std::make_unique<QvPaintedContainer>(1.0, 2, 0);
        grid->setBackgroundColour(wxColour(94, 94, 94));
        grid->setSize(wxSize(width, 70));
        grid->addColumn(30);
        // With the two fixed columns taken off, width 460 leaves 400 to share 1 to 2, about 133
        // and 267. Width 240 leaves 180, and a third of that is 60, just the minimum of this
        // column.
        grid->addColumn(1, 60, -1);
        grid->addColumn(2, 0, -1);
        grid->addColumn(30);
        // The grid is 70 high and the second row takes a fixed 30, which leaves 40 for this
        // weighted row.
        grid->addRow(1, 0, -1);
        grid->addRow(30);
        const wxColour colours[] = {wxColour(255, 25, 84), wxColour(73, 147, 199), wxColour(124, 179, 33)};
        for (int column = 0; column < 3; ++column) {
            auto area = std::make_unique<PaintedArea>(1.0, 2, 0);
            area->setBackgroundColour(colours[column]);
            grid->addChild(area.get(), 0, column, 0, 1, 1, 3, 3);
            keep.push_back(std::move(area));
        }
        auto label = PaintedLabel::create(1.0, 2, "a label across three columns of the second row", "");
        // After the first 0 come column, row, columns spanned and rows spanned: the label starts
        // at column 0 of the second row and covers three columns. The icon below starts at column
        // 3 of the first row and covers both rows.
        grid->addChild(label.get(), 0, 0, 1, 3, 1, 3, 3);
        keep.push_back(std::move(label));
        auto icon = PaintedImage::create(1.0, 2, arrowIcon(), "", BaseSize<wxSize>(18, 18));
        icon->setBackgroundColour(wxColour(36, 36, 36));
        grid->addChild(icon.get(), 0, 3, 0, 1, 2, 3, 3);
        keep.push_back(std::move(icon));
        page.place(*grid, {10, y});
        y += 90;
        grids.push_back(std::move(grid));
    }
    // Each grid takes 22 for its caption and 90 for itself, so y runs from 8 over 120 to 232,
    // which becomes the height of the picture.
    return page.picture(wxSize(520, y));
}

gallery::Pictures paintedElements()
{
    return {{"painted-elements", drawElements()}, {"painted-container", drawContainers()}};
}

} // namespace

QV_GALLERY_PAGE("painted-elements", paintedElements);
