// The drop-down control: closed with a choice, without a choice and
// disabled; its open list with the chosen row marked, a row under the pointer
// and a row with details; and a long list with its scroll bar.
#include "Gallery.h"
#include "GuiTest.h"

#include "gui/DropDownCtrl.h"
#include "gui/DropDownPopup.h"
#include "gui/QvCanvas.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace {

// Keeps the options of one drop-down alive and offers them in the form the control takes. The
// unique pointers own the options, and the raw pointers beside them, in the same order, go to
// makeControl. Several controls may share one list, each with its own choice, so a list has to
// live at least as long as the controls built on it.
struct OptionList {
    std::vector<std::unique_ptr<DropDownOption>> owned;
    std::vector<DropDownOption*> pointers;
    // The returned pointer stays valid while more options are added: a growing vector moves the
    // unique pointers, not the options they own.
    DropDownOption* add(const wxString& text, const wxString& details = wxString())
    {
        owned.push_back(std::make_unique<DropDownOption>(text, details));
        pointers.push_back(owned.back().get());
        return pointers.back();
    }
};

DropDownCtrl* makeControl(wxWindow* parent, const OptionList& options, DropDownOption* selected)
{
    auto* control = new DropDownCtrl(parent, wxID_ANY, options.pointers, selected, BaseSize<int>(32));
    // The control is set up in steps after its constructor, in this order, before it is placed or
    // shown.
    control->initElements();
    control->initConnections();
    control->postInit();
    // The width is fixed at 260; -1 leaves the height to the control.
    control->SetMinSize(wxSize(260, -1));
    return control;
}

gallery::Pictures drawDropDowns()
{
    // Both lists are declared before the frame, so they are destroyed after it.
    OptionList options;
    options.add("Sum");
    DropDownOption* mean = options.add("Mean");
    options.add("Median", "The middle value: half of the cases lie below it, half above");
    options.add("Count of coded passages in every text of the project");
    options.add("Maximum");

    OptionList many;
    for (int i = 1; i <= 14; ++i)
        many.add(wxString::Format("Interview %02d", i));

    qvtest::TestFrame frame(wxSize(340, 330), "drop-down");
    auto* panel = new wxPanel(frame.frame());
    panel->SetBackgroundColour(wxColour(236, 240, 244));
    auto* rows = new wxBoxSizer(wxVERTICAL);
    // Stacks a caption and its control; the order of the calls is the order from top to bottom.
    const auto add = [&](const wxString& caption, wxWindow* control) {
        auto* title = new wxStaticText(panel, wxID_ANY, caption);
        title->SetForegroundColour(wxColour(120, 120, 120));
        rows->Add(title, 0, wxLEFT | wxTOP, 10);
        rows->Add(control, 0, wxLEFT | wxTOP, 10);
    };
    DropDownCtrl* open = makeControl(panel, options, mean);
    add("closed, \"Mean\" chosen (opened below)", open);
    add("no choice yet", makeControl(panel, options, nullptr));
    DropDownCtrl* disabled = makeControl(panel, options, mean);
    disabled->Enable(false);
    add("disabled", disabled);
    // The names count from 1 and the indexes from 0, so index 11 is "Interview 12", far enough
    // down to test the scrolling.
    DropDownCtrl* scrolling = makeControl(panel, many, many.pointers[11]);
    add("long list", scrolling);
    panel->SetSizer(rows);
    frame.show();
    panel->Layout();
    // Pending layout and paint events have to run before the window is captured.
    qvtest::pumpEvents();
    gallery::Pictures pictures{{"dropdown_closed", gallery::captureWindow(panel)}};

    DropDownPopup* list = open->getPopup();
    list->open();
    qvtest::pumpEvents();
    // The pointer over the first row.
    const PaintedScope& first = list->getEntries().front();
    // The hovered row is "Sum" and the chosen one "Mean", so the two marks fall on different rows
    // of one picture.
    first.getPainted()->updateHover(wxPoint(4, 4));
    pictures.emplace_back("dropdown_open_hover_and_chosen", gallery::captureWindow(list));
    // Closed before the second list opens, so the two popups are not on the screen together.
    list->close();

    DropDownPopup* longList = scrolling->getPopup();
    longList->open();
    qvtest::pumpEvents();
    pictures.emplace_back("dropdown_open_scrolled", gallery::captureWindow(longList));
    longList->close();
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("dropdown", drawDropDowns);
