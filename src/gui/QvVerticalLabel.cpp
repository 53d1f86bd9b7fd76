/*
 * Measures and paints one line of text turned upward. The scaled text and width are reached
 * through pointers set up with PPISupport, so measuring and painting read their current values.
 * onPaint keeps the measured extent until the text or the font changes, draws through the shape
 * cache when there is a graphics context, and otherwise falls back to plain rotated text.
 */
#include "gui/QvVerticalLabel.h"

#include "gui/Fonts.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

QvVerticalLabel::QvVerticalLabel(wxWindow* parent, const wxString& text)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"), PPISupport(this),
      fontKind(TEXT_FONT_BOLD), labelText(createScaledString(BaseSize<wxString>(text))),
      labelWidth(createScaledInt(BaseSize<int>(44).setStyle0(32)))
{
    SetLabel(text);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(parent->GetBackgroundColour());
    createMeasureDC();
    rescale();
    Bind(wxEVT_PAINT, &QvVerticalLabel::onPaint, this);
}

void QvVerticalLabel::setText(const BaseSize<wxString>& text)
{
    bindString(labelText, text);
}

void QvVerticalLabel::setFontKind(int kind)
{
    fontKind = kind;
    if (Fonts::getFontSize(kind).hasOverrides())
        registerElement(false);
}

wxSize QvVerticalLabel::DoGetBestSize() const
{
    wxDC* dc = getMeasureDC();
    int textWidth = 0;
    if (dc != nullptr) {
        dc->SetFont(Fonts::getFont(fontKind));
        textWidth = dc->GetTextExtent(*labelText).x;
    }
    // The turned text's length becomes the height; without a measuring DC that height is 0.
    return wxSize(*labelWidth, textWidth);
}

void QvVerticalLabel::afterRescale()
{
    SetLabel(*labelText);
}

void QvVerticalLabel::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(wxPoint(0, 0), size);
    const wxFont& font = Fonts::getFont(fontKind);
    if (*labelText != measuredText || (!font.IsSameAs(measuredFont) && font != measuredFont)) {
        dc.SetFont(font);
        measuredExtent = dc.GetTextExtent(*labelText);
        measuredText = *labelText;
        measuredFont = font;
    }
    const wxPoint at((size.x - measuredExtent.y) / 2, size.y);
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        if (shapes.drawRotated(*context, font, *labelText, at, textColour, 90.0))
            return;
    dc.SetTextForeground(textColour);
    dc.SetFont(font);
    dc.DrawRotatedText(*labelText, at, 90.0);
}
