// The labels: the native label wrapped and ended with an ellipsis, the
// owner-drawn extended label on one line, over several lines, with a minimum
// height and in its focus colour, and the vertical label.
#include "Gallery.h"
#include "GuiTest.h"

#include "gui/QvExtendedLabel.h"
#include "gui/QvLabel.h"
#include "gui/QvVerticalLabel.h"

#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

const wxString sample = "An interview about work, family and leisure: who tells what, and why?";

gallery::Pictures drawLabels()
{
    qvtest::TestFrame frame(wxSize(620, 420), "labels");
    auto* panel = new wxPanel(frame.frame());
    panel->SetBackgroundColour(*wxWHITE);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    const auto caption = [&](const wxString& text) {
        auto* title = new wxStaticText(panel, wxID_ANY, text);
        title->SetForegroundColour(wxColour(120, 120, 120));
        rows->Add(title, 0, wxTOP, 10);
    };
    // Each sample sits on a pale box that shows the width it was given.
    const auto boxed = [&](wxWindow* window) {
        window->SetBackgroundColour(wxColour(236, 240, 244));
        rows->Add(window, 0, wxTOP, 2);
    };

    caption("label wrapped to 260");
    auto* wrapped = new QvLabel(panel, sample);
    wrapped->wrapToWidth(260);
    boxed(wrapped);
    caption("fixed-width label in 200");
    auto* fixed = new QvLabel(panel, sample, true);
    fixed->setWrapWidth(200);
    boxed(fixed);

    caption("extended label, one line in 220");
    auto* oneLine = new QvExtendedLabel(panel, sample);
    oneLine->SetMinSize(wxSize(220, oneLine->GetBestSize().y));
    boxed(oneLine);
    caption("extended label, multi-line in 240");
    auto* multi = new QvExtendedLabel(panel, sample + " " + sample);
    multi->setMultiline(true);
    {
        // The owner reserves the height the wrapped text takes.
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        multi->SetMinSize(wxSize(240, multi->layoutText(dc, true, 240).y));
    }
    boxed(multi);
    caption("minimum height 40, focus colour");
    auto* focused = new QvExtendedLabel(panel, "Focused label");
    focused->setMinHeight(BaseSize<int>(40));
    focused->setFocusable(true);
    focused->setFocusColour(wxColour(247, 107, 50));
    focused->InvalidateBestSize();
    boxed(focused);

    columns->Add(rows, 1, wxLEFT, 12);
    auto* vertical = new QvVerticalLabel(panel, "Vertical caption");
    vertical->SetBackgroundColour(wxColour(236, 240, 244));
    columns->Add(vertical, 0, wxALL, 12);
    panel->SetSizer(columns);
    frame.show();
    panel->Layout();
    focused->SetFocus();
    qvtest::pumpUntil([focused] { return focused->HasFocus(); });
    return {{"labels", gallery::captureWindow(panel)}};
}

} // namespace

QV_GALLERY_PAGE("labels", drawLabels);
