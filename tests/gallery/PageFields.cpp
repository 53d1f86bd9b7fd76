// The text fields: plain, with a frame on all sides and on the bottom only,
// holding a text too long for it, disabled, with a larger minimum height, and
// the number field with its right-aligned formatted value.
#include "Gallery.h"
#include "GuiTest.h"

#include "gui/QvNumberCtrl.h"
#include "gui/QvTextCtrl.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Stacks the captioned fields in one panel and captures them in a single picture. Each variant is
// configured before it is added, and layout and painting are done before the capture.
gallery::Pictures drawFields()
{
    qvtest::TestFrame frame(wxSize(420, 500), "fields");
    auto* panel = new wxPanel(frame.frame());
    panel->SetBackgroundColour(wxColour(236, 240, 244));
    auto* rows = new wxBoxSizer(wxVERTICAL);
    // Gives each field the same width of 260, whatever its text, and leaves the height open. The
    // size is set after the field joins the sizer, which is early enough because the layout runs
    // at the end.
    const auto add = [&](const wxString& caption, wxWindow* field) {
        auto* title = new wxStaticText(panel, wxID_ANY, caption);
        title->SetForegroundColour(wxColour(120, 120, 120));
        rows->Add(title, 0, wxLEFT | wxTOP, 10);
        rows->Add(field, 0, wxLEFT | wxTOP, 10);
        field->SetMinSize(wxSize(260, -1));
    };
    const auto text = [&](const wxString& value) { return new QvTextCtrl(panel, wxID_ANY, value); };

    // Nothing here sets the focus. This is the first child able to take it, and so the one a panel
    // passes it to; a field created earlier would take its place.
    add("text field, focused with all selected", text("Interview with the teacher"));
    auto* framed = text("Framed on all sides");
    // The sides are bit flags, so any combination can be joined with "|".
    framed->setBorderSides(wxLEFT | wxRIGHT | wxTOP | wxBOTTOM);
    add("frame on all sides", framed);
    auto* underlined = text("Frame at the bottom");
    underlined->setBorderSides(wxBOTTOM);
    add("frame at the bottom", underlined);
    add("text longer than the field", text("A text much longer than the field that holds it, so it runs out"));
    auto* disabled = text("Disabled: read-only, same colours");
    disabled->Enable(false);
    add("disabled", disabled);
    auto* tall = text("Minimum height 36");
    tall->setMinHeight(BaseSize<int>(36));
    tall->setBorderSides(wxLEFT | wxRIGHT | wxTOP | wxBOTTOM);
    add("minimum height 36, framed", tall);
    // No format is passed, so the one in the caption has to be the control's own; with it, 7 reads
    // "07".
    auto* number = new QvNumberCtrl(panel, wxID_ANY, 7);
    number->setBorderSides(wxLEFT | wxRIGHT | wxTOP | wxBOTTOM);
    add("number field, value 7, format %02d", number);

    panel->SetSizer(rows);
    frame.show();
    panel->Layout();
    qvtest::pumpEvents();
    return {{"fields", gallery::captureWindow(panel)}};
}

} // namespace

QV_GALLERY_PAGE("fields", drawFields);
