/*
 * Shows the code colours as a grid of buttons and keeps the one picked. The constructor creates
 * the swatches, scales them, places the dialog and closes it again. An opener that wants a
 * preselection calls setColour before Show, because Show decides from it whether the dialog takes
 * the keyboard. A click stores the swatch's colour and confirms, after which getColour returns it.
 */
#include "dialogs/ColourDlg.h"

#include "base/Constants.h"
#include "gui/QvButton.h"
#include "gui/RgbColours.h"

#include <wx/display.h>
#include <wx/sizer.h>

namespace {

const BaseSize<int> swatchSize(32);
const BaseSize<int> swatchBorder(5);
const BaseSize<int> swatchGap(3);

} // namespace

bool isSameColour(const wxColour& a, const wxColour& b)
{
    // Validity is settled first, as an invalid colour has no channels to compare; two invalid
    // colours count as the same.
    if (a.IsOk() != b.IsOk())
        return false;
    if (!a.IsOk())
        return true;
    return a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue() && a.Alpha() == b.Alpha();
}

const std::array<wxColour, ColourDlg::columns * ColourDlg::rows>& ColourDlg::palette()
{
    static_assert(CODE_COLOUR_PALETTE.size() == columns * rows);
    // Converted once, on the first call, and then shared by reference.
    static const std::array<wxColour, columns * rows> colours = [] {
        std::array<wxColour, columns * rows> converted;
        for (std::size_t i = 0; i < converted.size(); ++i)
            converted[i] = toWxColour(CODE_COLOUR_PALETTE[i]);
        return converted;
    }();
    return colours;
}

ColourDlg::ColourDlg(wxWindow* parent, wxPoint anchor)
    : QvDialog(parent, windowId, wxDefaultSize, false, 0), scaledBorder(createScaledInt(swatchBorder)),
      scaledSwatch(createScaledInt(swatchSize)), scaledGap(createScaledInt(swatchGap))
{
    // Never erased before painting: the frame panel paints every pixel.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    // The order matters: the gaps can only be set on an existing grid, and the placement works
    // from the scaled sizes.
    createSwatches();
    rescale();
    moveInsideDisplay(anchor);
    disableCancelOnClickOutside();
    close();
}

int ColourDlg::dialogWidth() const
{
    // One gap fewer than columns: unscaled, 2 * 5 + 8 * 32 + 7 * 3 = 287.
    return 2 * *scaledBorder + columns * *scaledSwatch + (columns - 1) * *scaledGap;
}

void ColourDlg::createSwatches()
{
    // Only the column count is fixed, so the 24 swatches wrap into three rows. The gaps stay 0
    // until afterRescale sets them.
    swatchGrid = new wxGridSizer(columns, 0, 0);
    wxPanel* content = getContentPanel();
    const wxColour background = GetBackgroundColour();
    for (const wxColour& colour : palette()) {
        auto* swatch = new QvButton(content, wxID_ANY, wxString(), wxALIGN_CENTER);
        swatch->setNormalBackground(colour);
        swatch->setNormalBorderColour(colour);
        swatch->setFocusBorderColour(background);
        swatch->setHoverBackground(colour);
        swatch->setHoverBorderColour(background);
        swatch->setPadding(BaseSize<int>(0));
        swatch->setMinWidth(swatchSize);
        swatch->setMinHeight(swatchSize);
        swatchGrid->Add(swatch, 0, 0, 0);
        swatches.push_back(swatch);
    }
    // Button events travel up to the parent window, so one handler on the panel serves all
    // swatches.
    content->Bind(wxEVT_BUTTON, &ColourDlg::onSwatchClicked, this);
    content->SetSizer(swatchGrid);
    setContentBorder(swatchBorder);
}

void ColourDlg::afterRescale()
{
    const int b = *scaledBorder;
    const int s = *scaledSwatch;
    const int g = *scaledGap;
    setDialogSize(wxSize(dialogWidth(), 2 * b + rows * s + (rows - 1) * g));
    if (swatchGrid) {
        swatchGrid->SetVGap(g);
        swatchGrid->SetHGap(g);
    }
    Layout();
}

void ColourDlg::moveInsideDisplay(wxPoint position)
{
    const int w = dialogWidth();
    int x = position.x - w / 2;
    const int index = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const wxRect area = wxDisplay(unsigned(index == wxNOT_FOUND ? 0 : index)).GetClientArea();
    // With a width of 287 and an area from 0 to 1920, a point at 1900 gives x = 1757. That would
    // end at 2044, so x becomes 1632. The base class gets y unchanged.
    if (x + w >= area.x + area.width)
        x = area.x + area.width - 1 - w;
    else if (x < area.x)
        x = area.x;
    QvDialog::moveInsideDisplay(wxPoint(x, position.y));
}

void ColourDlg::setColour(const wxColour& colour)
{
    for (QvButton* swatch : swatches) {
        if (isSameColour(swatch->getNormalBackground(), colour)) {
            setInitialFocus(swatch);
            swatch->SetFocus();
            chosenColour = colour;
            preselected = true;
            return;
        }
    }
}

bool ColourDlg::Show(bool show)
{
    // Taking the keyboard would focus the first swatch and so preselect it:
    // a colour outside the palette leaves the keyboard where it was.
    if (show && !preselected)
        setTakesFocus(false);
    return QvDialog::Show(show);
}

void ColourDlg::onSwatchClicked(wxCommandEvent& event)
{
    if (auto* swatch = dynamic_cast<QvButton*>(event.GetEventObject()))
        chosenColour = swatch->getNormalBackground();
    confirm();
}
