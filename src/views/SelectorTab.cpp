/*
 * Measures and paints a flat tab whose width is its label plus padding on both sides; padding and
 * height are bound to the element style and are zero until the first rescale, which is why create
 * calls it.
 */
#include "views/SelectorTab.h"

#include "gui/Fonts.h"

#include <wx/dc.h>

SelectorTab::SelectorTab(wxWindow* parent, wxWindowID id, const wxString& label) : QvGroupedButton(parent, id)
{
    bindInt(&horizontalPadding, BaseSize<int>(32).setStyle1(20).setStyle0(16));
    bindInt(&tabHeight, BaseSize<int>(44).setStyle0(32));
    setLabel(label, 3, wxNullColour);
}

SelectorTab* SelectorTab::create(wxWindow* parent, wxWindowID id, const wxString& label)
{
    auto* tab = new SelectorTab(parent, id, label);
    tab->rescale();
    return tab;
}

const wxFont& SelectorTab::getFont() const
{
    return Fonts::getFont(labelFontKind);
}

wxSize SelectorTab::DoGetBestSize() const
{
    int textWidth = 0;
    // Without a measuring context the width falls back to the padding alone, 2 x 32 = 64 in the
    // base style.
    if (wxDC* dc = getMeasureDC()) {
        dc->SetFont(getFont());
        textWidth = dc->GetTextExtent(getLabel()).x;
    }
    return wxSize(computeWidth(textWidth), tabHeight);
}

void SelectorTab::afterRescale()
{
    // The padding and height follow the element style: the sizer asks again.
    InvalidateBestSize();
    QvGroupedButton::afterRescale();
}

void SelectorTab::draw(wxDC& dc, int)
{
    const wxSize size = GetClientSize();
    dc.SetFont(getFont());
    const wxSize text = dc.GetTextExtent(getLabel());
    const wxColour fill = getCurrentBackground();
    dc.SetBrush(wxBrush(fill));
    // The pen has the fill's colour, so the rectangle shows no outline.
    dc.SetPen(wxPen(fill, 1));
    dc.SetTextForeground(getCurrentTextColour());
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.DrawText(getLabel(), (size.x - text.x) / 2, (size.y - text.y) / 2);
}
