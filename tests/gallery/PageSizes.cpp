// The font kinds and a few scaled sizes in each element style.
#include "Gallery.h"

#include "gui/Fonts.h"
#include "gui/PPISupport.h"

#include <wx/dcmemory.h>

namespace {

// Paints the whole page into one memory bitmap and hands it over as the single picture of the page
// registered at the end. The bitmap has one column for each of the element styles 0 to 2. Within a
// column a running y moves down by the height of what was just drawn, first past the font kinds,
// then past three scaled rows. The registered element style is not switched: the style number goes
// straight to the size objects.
constexpr int columnWidth = 420;
constexpr int lineGap = 4;

// One column per element style: every font kind in its size for that style,
// then entity rows and icons scaled by 1, 1.25 and 1.5.
wxBitmap drawFontsAndSizes()
{
    const BaseSize<int> entityHeight = BaseSize<int>(44).setStyle0(32);
    const BaseSize<wxSize> icon = BaseSize<wxSize>(22, 22).setStyle0(20, 20);
    const double factors[] = {1.0, 1.25, 1.5};

    // The width follows the three columns (3 * 420 = 1260), but the height is fixed. Whatever runs
    // below 760 is cut off, so more font kinds or factors may need a taller bitmap.
    wxBitmap bitmap(3 * columnWidth, 760);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(wxColour(36, 36, 36));
    for (int style = 0; style <= 2; ++style) {
        const int left = style * columnWidth + 10;
        int y = 8;
        dc.SetFont(Fonts::getFont(MAIN_FONT).Bold());
        dc.DrawText(wxString::Format("element style %d", style), left, y);
        y += dc.GetCharHeight() + 2 * lineGap;
        for (int kind = firstFontKind; kind <= lastFontKind; ++kind) {
            const FontEntry entry = Fonts::getFontEntry(kind);
            wxFont font = entry.getFont();
            // This changes the local font alone, as wxFont unshares its data when written to.
            font.SetPointSize(entry.getSize().get(style));
            dc.SetFont(font);
            const wxString name = kind == TABLE_CELL_FONT ? wxString("(table cells)") : fontKindName(kind);
            dc.DrawText(wxString::Format("%d %s %d pt", kind, name, font.GetPointSize()), left, y);
            y += dc.GetCharHeight() + lineGap;
        }
        y += 2 * lineGap;
        dc.SetFont(Fonts::getFont(CAPTION_FONT));
        for (const double factor : factors) {
            const int height = scaleInt(entityHeight.get(style), factor);
            const wxSize iconSize = scaleSize(icon.get(style), factor);
            dc.SetPen(wxPen(wxColour(207, 205, 210)));
            dc.SetBrush(wxBrush(wxColour(71, 71, 71)));
            dc.DrawRectangle(left, y, 260, height);
            dc.SetBrush(wxBrush(wxColour(255, 25, 84)));
            // Centres the icon in the row: a row of 32 with an icon 20 high starts it (32 - 20) /
            // 2 = 6 below the row's top.
            dc.DrawRectangle(left + 6, y + (height - iconSize.y) / 2, iconSize.x, iconSize.y);
            dc.SetTextForeground(*wxWHITE);
            dc.DrawText(wxString::Format("x%.2f: row %d px, icon %dx%d", factor, height, iconSize.x, iconSize.y),
                        left + 12 + iconSize.x, y + (height - dc.GetCharHeight()) / 2);
            // Back to the dark colour, or the next column's heading and font lines would be white
            // on white.
            dc.SetTextForeground(wxColour(36, 36, 36));
            y += height + lineGap;
        }
    }
    // wxWidgets wants a bitmap released by its DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

gallery::Pictures sizesPage()
{
    return {{"sizes-fonts-per-style", drawFontsAndSizes()}};
}

} // namespace

QV_GALLERY_PAGE("sizes", sizesPage);
