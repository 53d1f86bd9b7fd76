// The buttons: a label button at rest, under the pointer, focused, toggled
// and disabled, an accent button, icon buttons and an icon with a label, and
// a group of three with the middle one toggled; check boxes, unticked,
// ticked and in the light-on-dark style.
#include "Gallery.h"
#include "GuiTest.h"

#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <functional>

namespace {

const std::string starSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)"
                            R"(<path d="M12 2l3 7h7l-5.5 4.5 2 7.5-6.5-4.5-6.5 4.5 2-7.5L2 9h7z" fill="#242424"/></svg>)";

// Widgets are made with plain new and a parent; wxWidgets deletes them with that parent, so
// nothing is freed here.
gallery::Pictures drawButtons()
{
    qvtest::TestFrame frame(wxSize(640, 470), "buttons");
    auto* panel = new wxPanel(frame.frame());
    panel->SetBackgroundColour(*wxWHITE);
    auto* grid = new wxFlexGridSizer(2, 8, 16);
    // States wait here until the frame is shown. Showing moves the focus, as the first row tells,
    // so a look set earlier could be undone.
    std::vector<std::function<void()>> afterShow;
    const auto row = [&](const wxString& caption, QvButton* button, std::function<void(QvButton*)> state) {
        auto* title = new wxStaticText(panel, wxID_ANY, caption);
        title->SetForegroundColour(wxColour(120, 120, 120));
        grid->Add(title, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(button);
        // Captured by copy: both are parameters of row and are gone by the time the closure runs,
        // while the button lives on as the panel's child.
        afterShow.push_back([button, state] {
            state(button);
            button->Refresh();
        });
    };
    const auto plain = [&](const wxString& text) { return new QvButton(panel, wxID_ANY, text, wxALIGN_CENTER); };
    // The first button takes the window's focus when it is shown; its picture shows it at rest.
    row("normal", plain("Save"), [](QvButton* b) {
        wxFocusEvent event(wxEVT_KILL_FOCUS, b->GetId());
        b->ProcessWindowEvent(event);
    });
    row("hover", plain("Save"), [](QvButton* b) { b->setHovered(true); });
    row("focus", plain("Save"), [](QvButton* b) {
        // Only the event is sent, the keyboard focus itself is not moved. The button's handlers
        // run as if it had the focus, whichever window really holds it.
        wxFocusEvent event(wxEVT_SET_FOCUS, b->GetId());
        b->ProcessWindowEvent(event);
    });
    row("toggled", plain("Save"), [](QvButton* b) {
        b->setToggleable(true);
        b->setToggled(true);
    });
    row("disabled", plain("Save"), [](QvButton* b) { b->Enable(false); });
    row("accent", plain("Continue"), [](QvButton* b) { b->applyAccentColours(); });
    auto* icons = new QvButton(panel, wxID_ANY, wxSize(24, 24), starSvg, wxALIGN_CENTER);
    row("icon at rest / hovered", icons, [](QvButton*) {});
    auto* hoveredIcon = new QvButton(panel, wxID_ANY, wxSize(24, 24), starSvg, wxALIGN_CENTER);
    // The grid has two columns and fills them in order. The empty caption takes the left cell;
    // without it the icon would land among the captions and the later pairs would be shifted by
    // one cell.
    grid->Add(new wxStaticText(panel, wxID_ANY, ""));
    grid->Add(hoveredIcon);
    afterShow.push_back([hoveredIcon] { hoveredIcon->setHovered(true); });
    // As the menu entries use it: with the state background and border.
    QvButton* both =
        QvButton::createWithIconAndLabel(panel, wxID_ANY, wxSize(18, 18), starSvg, "Favourites", wxALIGN_CENTER_VERTICAL);
    both->setFramelessIcon(false);
    row("icon and label", both, [](QvButton*) {});

    auto* groupRow = new wxBoxSizer(wxHORIZONTAL);
    std::vector<QvGroupedButton*> group;
    for (const char* text : {"Codes", "Texts", "Memos"}) {
        auto* member = new QvGroupedButton(panel, wxID_ANY);
        member->setLabel(text, 3, wxNullColour);
        group.push_back(member);
        groupRow->Add(member, 0, wxRIGHT, 4);
    }
    // A second loop, so that the list is complete: inside the first one Codes would be handed a
    // group of itself alone. Each member gets a copy of the three pointers, its own among them.
    for (QvGroupedButton* member : group)
        member->setGroup(std::vector<QvGroupedButton*>(group));
    // Index 1 is Texts, the middle one, toggled once it knows its group.
    group[1]->setToggled(true);
    auto* title = new wxStaticText(panel, wxID_ANY, "group");
    title->SetForegroundColour(wxColour(120, 120, 120));
    grid->Add(title, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(groupRow);

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(new QvCheckBox(panel, wxID_ANY, "Unticked"), 0, wxRIGHT, 12);
    auto* ticked = new QvCheckBox(panel, wxID_ANY, "Ticked");
    ticked->setChecked(true);
    boxes->Add(ticked, 0, wxRIGHT, 12);
    auto* dark = new wxPanel(panel);
    dark->SetBackgroundColour(wxColour(60, 60, 60));
    auto* light = new QvCheckBox(dark, wxID_ANY, "Never show again");
    light->applyLightOnDarkStyle();
    light->setChecked(true);
    auto* darkSizer = new wxBoxSizer(wxHORIZONTAL);
    // The check box is a child of the dark panel, so that panel's own sizer places it; the row's
    // sizer places only the panel.
    darkSizer->Add(light, 0, wxALL, 6);
    dark->SetSizer(darkSizer);
    boxes->Add(dark);
    auto* boxTitle = new wxStaticText(panel, wxID_ANY, "check boxes");
    boxTitle->SetForegroundColour(wxColour(120, 120, 120));
    grid->Add(boxTitle, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(boxes);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxALL, 12);
    panel->SetSizer(outer);
    frame.show();
    panel->Layout();
    for (auto& apply : afterShow)
        apply();
    qvtest::pumpEvents();
    return {{"buttons", gallery::captureWindow(panel)}};
}

} // namespace

// Runs during static initialisation, before main goes through the pages. The name here is the one
// given on the command line; the file is named by the entry drawButtons returns.
QV_GALLERY_PAGE("buttons", drawButtons);
