#include "gui/QvCheckBox.h"

#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"

#include <wx/sizer.h>

#include <string>

namespace {

std::string boxSvg(const char* stroke, bool ticked)
{
    std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">)") +
                      "<title>icon/18/dark/checkbox" + (ticked ? "_checked" : "") + "</title>" +
                      R"(<g stroke-width="1" fill="none" stroke=")" + stroke + R"(">)" +
                      R"(<rect x="0.5" y="0.5" width="17" height="17" rx="1"/>)";
    if (ticked)
        svg += R"(<path d="M7.5,14.5 L15.5,3.5 M2.5,9.5 L7.5,14.5" stroke-linecap="square"/>)";
    return svg + "</g></svg>";
}

const char* darkStroke = "#242424";
const char* lightStroke = "#ffffff";

} // namespace

QvCheckBox::QvCheckBox(wxWindow* parent, wxWindowID id, const wxString& text)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this)
{
    button = new QvButton(this, id, BaseSize<wxSize>(18, 18), boxSvg(darkStroke, false), wxALIGN_CENTER);
    button->setToggleable(true);
    button->setToggledIcon(boxSvg(darkStroke, true));
    button->setIconFocusFrame(true);
    label = new QvExtendedLabel(this, text);
    label->setTextColour(wxColour(36, 36, 36));

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(button, 0, wxEXPAND, 0);
    wxSizerItem* labelItem = sizer->Add(label, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 0);
    setBorder(labelItem, BaseSize<int>(6));
    label->Show(!text.empty());
    SetSizer(sizer);

    SetBackgroundColour(parent->GetBackgroundColour());
    // The box queues its button event on this panel.
    Bind(wxEVT_BUTTON, &QvCheckBox::onBoxClicked, this, id);
    rescale();
}

wxWindow* QvCheckBox::getFocusWindow() const
{
    return button;
}

void QvCheckBox::setChecked(bool checked)
{
    button->setToggled(checked);
}

bool QvCheckBox::isChecked() const
{
    return button->isToggled();
}

void QvCheckBox::setFontKind(int kind)
{
    label->setFontKind(kind);
}

void QvCheckBox::setBoxMinHeight(const BaseSize<int>& value)
{
    button->setMinHeight(value);
    button->InvalidateBestSize();
    Layout();
}

void QvCheckBox::applyLightOnDarkStyle()
{
    label->setTextColour(*wxWHITE);
    label->Refresh();
    button->setIcon(boxSvg(lightStroke, false));
    button->setToggledIcon(boxSvg(lightStroke, true));
}

bool QvCheckBox::SetBackgroundColour(const wxColour& colour)
{
    button->setNormalBackground(colour);
    button->setHoverBackground(colour);
    label->SetBackgroundColour(colour);
    return wxPanel::SetBackgroundColour(colour);
}

void QvCheckBox::onBoxClicked(wxCommandEvent& event)
{
    if (event.GetEventObject() != button) {
        event.Skip();
        return;
    }
    // Not passed on: the parent hears of the click only as a check box event.
    wxCommandEvent checkEvent(wxEVT_CHECKBOX, GetId());
    GetParent()->GetEventHandler()->AddPendingEvent(checkEvent);
}
