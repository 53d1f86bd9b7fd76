// One tab of the view selector's strip: a flat grouped toggle button with its
// label centred on a dark rectangle, lighter while toggled. Clicking an
// untoggled tab untoggles the rest of its group and reaches the parent as a
// button event under the tab's window id.
#pragma once

#include "gui/QvButton.h"

#include <wx/colour.h>

class SelectorTab : public QvGroupedButton {
public:
    static constexpr int labelFontKind = 1;

    SelectorTab(wxWindow* parent, wxWindowID id, const wxString& label);
    // Built and scaled once; how the view selector makes its tabs.
    static SelectorTab* create(wxWindow* parent, wxWindowID id, const wxString& label);

    void setToggledBackground(const wxColour& colour) { toggledBackground = colour; }
    void setBackground(const wxColour& colour) { background = colour; }
    void setToggledTextColour(const wxColour& colour) { toggledTextColour = colour; }
    void setTextColour(const wxColour& colour) { textColour = colour; }
    wxColour getCurrentBackground() const { return isToggled() ? toggledBackground : background; }
    wxColour getCurrentTextColour() const { return isToggled() ? toggledTextColour : textColour; }

    virtual const wxFont& getFont() const;
    // The tab's width for a label of that width.
    virtual int computeWidth(int textWidth) const { return textWidth + 2 * horizontalPadding; }
    int getHorizontalPadding() const { return horizontalPadding; }
    int getTabHeight() const { return tabHeight; }

    void draw(wxDC& dc, int unused) override;

protected:
    wxSize DoGetBestSize() const override;
    void afterRescale() override;

private:
    int horizontalPadding = 0;
    int tabHeight = 0;
    wxColour toggledBackground{71, 71, 71};
    wxColour background{36, 36, 36};
    wxColour toggledTextColour{255, 255, 255};
    wxColour textColour{179, 178, 178};
};
