// The status line in its states: empty, text only, with an empty, partly and
// fully filled bar, an error in red, a text too long for a narrow window, the
// compact element style and a dark window. Each row is captioned above and
// framed by a thin line so its edges show.
#include "Gallery.h"

#include "gui/StatusCtrl.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

// Runs a table of states through the real StatusCtrl: each state gets a new control, which paints
// itself into a bitmap of its own, and that is copied below its caption onto the page. The frame
// is never shown and serves only as parent of the controls. The element style is shared by the
// whole program, so it is distributed before each control is made and set to 2 at the end.
constexpr int pageWidth = 700;
constexpr int captionHeight = 20;
constexpr int rowGap = 10;

// One row of the page. Rows without a bar carry the value -1, and rows without a colour of their
// own carry wxNullColour.
struct State {
    const char* caption;
    int style;
    int width;
    wxString text;
    int value;
    wxColour colour;
    bool dark;
};

void switchStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

gallery::Pictures statusLinePage()
{
    const State states[] = {
        {"empty", 2, pageWidth, "", -1, wxNullColour, false},
        {"text only", 2, pageWidth, "Project saved", -1, wxNullColour, false},
        {"empty bar (0)", 2, pageWidth, "Loading the project", 0, wxNullColour, false},
        {"bar at 40", 2, pageWidth, "Importing 12 texts", 40, wxNullColour, false},
        {"bar at 100", 2, pageWidth, "Searching", 100, wxNullColour, false},
        {"error colour (255, 50, 50)", 2, pageWidth, "Saving the project failed", -1, wxColour(255, 50, 50), false},
        {"long text, 360 px, bar at 70", 2, 360,
         "Importing the interview transcripts of the second round with all their memos", 70, wxNullColour, false},
        {"compact style 0, bar at 40", 0, pageWidth, "Importing 12 texts", 40, wxNullColour, false},
        {"dark window, bar at 60", 2, pageWidth, "Exporting the code book", 60, wxNullColour, true},
    };

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "status line");
    int pageHeight = 0;
    // The page bitmap needs its height before a row is drawn, so 32 and 44 stand in for the
    // controls' best heights. Eight rows of 20 + 44 + 10 and one of 20 + 32 + 10 make 654. The
    // drawing loop moves by the real best height, so both must agree.
    for (const State& state : states)
        pageHeight += captionHeight + (state.style == 0 ? 32 : 44) + rowGap;
    wxBitmap page(pageWidth + 20, pageHeight + 10);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    int y = 5;
    for (const State& state : states) {
        switchStyle(state.style);
        StatusCtrl* status = new StatusCtrl(frame, wxID_ANY, -1);
        if (state.dark) {
            status->SetBackgroundColour(wxColour(36, 36, 36));
            status->SetForegroundColour(wxColour(230, 230, 230));
        }
        status->showMessage(state.text, 0, state.value, state.colour);
        const wxSize size(state.width, status->GetBestSize().y);

        dc.SetFont(*wxSMALL_FONT);
        dc.SetTextForeground(wxColour(120, 120, 120));
        dc.DrawText(state.caption, 10, y + 3);
        y += captionHeight;
        wxBitmap row(size);
        {
            wxMemoryDC rowDC(row);
            status->draw(rowDC, size);
        }
        dc.DrawBitmap(row, 10, y);
        // Without the transparent brush the rectangle would paint over the row it frames.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxColour(0, 150, 220)));
        // The frame lies one pixel outside the row on each side, hence 9 instead of 10 and 2 more
        // in width and height.
        dc.DrawRectangle(9, y - 1, size.x + 2, size.y + 2);
        y += size.y + rowGap;
        status->Destroy();
    }
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
    switchStyle(2);
    return {{"status-line-states", page}};
}

} // namespace

QV_GALLERY_PAGE("status-line", statusLinePage);
