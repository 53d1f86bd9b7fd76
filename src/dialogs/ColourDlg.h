// The chooser of a code colour: 24 fixed colours as square swatches in three
// rows of eight (light tones ending in white, medium tones ending in grey,
// dark tones ending in black). There is no free colour entry. The dialog
// changes nothing itself; the opener turns the picked colour into a command.
#pragma once

#include "gui/QvDialog.h"

#include <array>
#include <vector>

class QvButton;
class wxGridSizer;

class ColourDlg : public QvDialog {
public:
    static constexpr int windowId = 155;
    static constexpr int columns = 8;
    static constexpr int rows = 3;
    // The palette in row order.
    static const std::array<wxColour, columns * rows>& palette();

    // Builds the dialog hidden, placed below the screen point.
    ColourDlg(wxWindow* parent, wxPoint anchor);

    // Focuses the swatch of that colour and makes it the chosen one; a colour
    // outside the palette changes nothing.
    void setColour(const wxColour& colour);
    // White until a swatch is picked or preselected.
    wxColour getColour() const { return chosenColour; }
    const std::vector<QvButton*>& getSwatches() const { return swatches; }

    // Centred horizontally on the point with its top edge at it, kept inside
    // the client area of the parent's display.
    void moveInsideDisplay(wxPoint position) override;
    bool Show(bool show = true) override;

protected:
    void afterRescale() override;

private:
    void createSwatches();
    void onSwatchClicked(wxCommandEvent& event);
    int dialogWidth() const;

    int* scaledBorder;
    int* scaledSwatch;
    int* scaledGap;
    wxColour chosenColour{255, 255, 255};
    bool preselected = false;
    wxGridSizer* swatchGrid = nullptr;
    std::vector<QvButton*> swatches;
};

// The same colour: validity, red, green, blue and alpha.
bool isSameColour(const wxColour& a, const wxColour& b);
