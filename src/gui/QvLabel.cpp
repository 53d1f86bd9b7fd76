/*
 * Shows a stored full text in a native static text and wraps it again when a size event brings a
 * new width. Text changes and wraps first restore the unwrapped text, then measure the shown lines
 * and set the size. They record the resulting width in lastWidth before calling SetSize, so the
 * size event this causes finds its width already handled and does not wrap again.
 */
#include "gui/QvLabel.h"

#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"


#include <algorithm>

wxBEGIN_EVENT_TABLE(QvLabel, wxStaticText)
    EVT_SIZE(QvLabel::onSize)
    EVT_ERASE_BACKGROUND(QvLabel::onEraseBackground)
wxEND_EVENT_TABLE()

QvLabel::QvLabel(wxWindow* parent, const wxString& text, bool fixedWidth)
    : wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, "staticText"),
      fullText(text), fixedWidth(fixedWidth)
{
    SetBackgroundColour(parent->GetBackgroundColour());
    SetFont(Fonts::getFont(TEXT_FONT_BOLD));
    SetForegroundColour(wxColour(36, 36, 36));
}

QvLabel::~QvLabel()
{
    Fonts::forgetWindow(this);
}

void QvLabel::showFullText()
{
    SetLabel(fullText);
    InvalidateBestSize();
}

void QvLabel::setText(const wxString& text)
{
    if (text == fullText)
        return;
    fullText = text;
    showFullText();
    const wxSize best = shownTextSize();
    lastWidth = best.x;
    SetSize(best);
    // The base call leaves ownerMinimum alone; the label's own SetMinSize would store this text's
    // size as the owner's minimum.
    wxStaticText::SetMinSize(best);
}

void QvLabel::wrapToWidth(int width)
{
    // Wrap puts line breaks into the label itself, so breaks from a narrower earlier wrap would
    // stay without this.
    showFullText();
    Wrap(width);
    InvalidateBestSize();
    const wxSize best = shownTextSize();
    // Asked for 200 with a longest line of 170, the label becomes 170 wide.
    const int w = std::min(width, best.x);
    lastWidth = w;
    SetSize(w, best.y);
    wxStaticText::SetMinSize(wxSize(w, best.y));
}

void QvLabel::setWrapWidth(int width)
{
    if (!fixedWidth) {
        wrapToWidth(width);
        return;
    }
    showFullText();
    const wxSize best = shownTextSize();
    lastWidth = width;
    SetSize(width, best.y);
    SetMaxSize(wxSize(width, best.y));
}

void QvLabel::resetText()
{
    showFullText();
}

void QvLabel::setFontKind(int kind)
{
    Fonts::applyFont(this, kind);
}

wxSize QvLabel::DoGetBestSize() const
{
    return measureInDC(nullptr, [this](wxDC& dc) {
        dc.SetFont(GetFont());
        return dc.GetMultiLineTextExtent(GetLabel());
    });
}

wxSize QvLabel::shownTextSize() const
{
    // Not the toolkit's best size: that never falls below the minimum size
    // the last wrap left, so a label widened from three lines to two would
    // keep the height of three. Only the owner's minimum holds.
    wxSize size = DoGetBestSize();
    // An unset minimum (-1) changes nothing: text of 80x16 with a minimum of (-1, 25) gives 80x25.
    size.IncTo(ownerMinimum);
    return size;
}

void QvLabel::SetMinSize(const wxSize& size)
{
    ownerMinimum = size;
    wxStaticText::SetMinSize(size);
}

void QvLabel::onSize(wxSizeEvent& event)
{
    const int width = event.GetSize().x;
    if (!fixedWidth && width != lastWidth)
        wrapToWidth(width);
    lastWidth = width;
    event.Skip();
}

void QvLabel::onEraseBackground(wxEraseEvent&)
{
    // The native control paints its whole area itself.
}
