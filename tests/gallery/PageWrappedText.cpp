// Wrapped and shortened texts in a few widths: each column shows its width
// as a pale box, the texts wrapped into it, and where lines ran out the
// ellipsis.
#include "Gallery.h"

#include "gui/DrawingSupport.h"
#include "gui/Fonts.h"

#include <wx/dcmemory.h>

namespace {

// Draws the same samples in columns of different widths and line limits. The samples mix plain
// sentences, one long word without a space, Cyrillic and Greek, combining accents, a tab, double
// spaces, a paragraph separator and a line feed. drawColumns measures every column first, creates
// a bitmap to fit and then lets each Column draw itself at its place. Measuring and drawing go
// through the same wrapping call, so the heights agree as long as font, width and line limit are
// the same.
const wxString SAMPLES[] = {
    L"An interview about work, family and leisure: who tells what, and why?",
    L"Donaudampfschifffahrtsgesellschaftskapitän",
    L"Привет, мир. Это длинное-предлинное предложение.",
    L"Καλημέρα κόσμε: μια μεγάλη πρόταση για δοκιμή.",
    L"e\u0301te\u0301 a\u0300 la plage, tab\tand  two spaces",
    L"A memo\u2029with paragraphs\nand lines",
};

class Column : public DrawingSupport {
public:
    Column(int width, int maxLines) : width(width), maxLines(maxLines) {}

    // The height the column takes, measured without drawing.
    int measure(wxDC& dc)
    {
        int y = 0;
        for (const wxString& text : SAMPLES)
            y += drawWrappedText(dc, true, text, wxPoint(0, y), width, maxLines).y + GAP;
        return y;
    }

    void draw() override
    {
        // Relies on a current DC, so drawing is started through drawIntoDC and not by calling draw
        // directly.
        wxDC& dc = *getCurrentDC();
        dc.SetFont(Fonts::getFont(TEXT_FONT_NORMAL));
        dc.SetTextForeground(*wxBLACK);
        int y = 0;
        for (const wxString& text : SAMPLES) {
            const int height = drawWrappedText(dc, true, text, wxPoint(0, y), width, maxLines).y;
            // The box needs the text's height, so the text is measured first; it is filled before
            // the text is drawn, or it would cover the words.
            fillRectangle(wxRect(0, y, width, height), wxColour(222, 235, 250));
            drawWrappedText(dc, false, text, wxPoint(0, y), width, maxLines);
            y += height + GAP;
        }
    }

    static constexpr int GAP = 12;

private:
    const int width;
    const int maxLines;
};

// Columns side by side, each at its width and line limit.
wxBitmap drawColumns(const std::vector<std::pair<int, int>>& columns)
{
    const int margin = 10;
    // A memory DC needs a bitmap selected before it can measure text; one pixel is enough, as
    // nothing is drawn.
    wxBitmap probe(1, 1);
    wxMemoryDC measuring(probe);
    measuring.SetFont(Fonts::getFont(TEXT_FONT_NORMAL));
    int totalWidth = margin;
    int height = 0;
    for (const auto& [width, maxLines] : columns) {
        // Each column takes its width and 20 more. The shortened page comes to 10 + 110 + 110 +
        // 180 + 180 = 590.
        totalWidth += width + 2 * margin;
        height = std::max(height, Column(width, maxLines).measure(measuring));
    }
    wxBitmap bitmap(totalWidth, height + 2 * margin, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    int x = margin;
    for (const auto& [width, maxLines] : columns) {
        // Must get the same width and limit as in the measuring loop, and x must advance by the
        // same step.
        Column column(width, maxLines);
        column.drawIntoDC(dc, wxPoint(x, margin));
        x += width + 2 * margin;
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

gallery::Pictures wrappedText()
{
    // Each pair is a width and a line limit. The limit of 100 leaves the first page room to wrap
    // in full, while 1 and 2 force the second to shorten.
    return {
        {"wrapped-text", drawColumns({{40, 100}, {90, 100}, {160, 100}, {320, 100}})},
        {"wrapped-text-shortened", drawColumns({{90, 1}, {90, 2}, {160, 1}, {160, 2}})},
    };
}

} // namespace

QV_GALLERY_PAGE("wrapped-text", wrappedText);
