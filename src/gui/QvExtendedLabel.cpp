/*
 * Sizes and paints one text through a single routine, layoutText, which either measures on the
 * measure DC or draws on the paint DC, so that both wrap alike. A new text drops the cached best
 * size and posts a size event, and onSize then adapts the height of a multiline label. The scaled
 * text and minimum height are read through pointers at the time of use, so layout follows whatever
 * they hold then.
 */
#include "gui/QvExtendedLabel.h"

#include "gui/Fonts.h"

#include <wx/dc.h>

namespace {

// The width a compact best size is laid out for.
constexpr int compactWidth = 20;

} // namespace

QvExtendedLabel::QvExtendedLabel(wxWindow* parent, const wxString& text)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"), PPISupport(this),
      labelText(createScaledString(BaseSize<wxString>(text))), minHeight(createScaledInt(BaseSize<int>(0)))
{
    // draw fills the whole client area itself, so the toolkit need not erase the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    bindPaint(this);
    SetLabel(text);
    SetBackgroundColour(parent->GetBackgroundColour());
    createMeasureDC();
    rescale();
    Bind(wxEVT_SIZE, &QvExtendedLabel::onSize, this);
}

void QvExtendedLabel::setText(const BaseSize<wxString>& text)
{
    bindString(labelText, text);
    InvalidateBestSize();
    wxSizeEvent event(GetSize(), GetId());
    event.SetEventObject(this);
    wxPostEvent(GetEventHandler(), event);
}

void QvExtendedLabel::setFontKind(int kind)
{
    fontKind = kind;
    if (Fonts::getFontSize(kind).hasOverrides())
        registerElement(false);
}

void QvExtendedLabel::setMinHeight(const BaseSize<int>& value)
{
    bindInt(minHeight, value);
}

void QvExtendedLabel::setFocusable(bool value)
{
    // The early return keeps the two handlers bound at most once; a repeated true would otherwise
    // bind them twice.
    if (value == focusable)
        return;
    focusable = value;
    if (focusable) {
        Bind(wxEVT_SET_FOCUS, &QvExtendedLabel::onFocusChange, this);
        Bind(wxEVT_KILL_FOCUS, &QvExtendedLabel::onFocusChange, this);
    } else {
        Unbind(wxEVT_SET_FOCUS, &QvExtendedLabel::onFocusChange, this);
        Unbind(wxEVT_KILL_FOCUS, &QvExtendedLabel::onFocusChange, this);
    }
}

wxSize QvExtendedLabel::layoutText(wxDC& dc, bool measureOnly, int width)
{
    dc.SetFont(Fonts::getFont(fontKind));
    const int height = dc.GetTextExtent(*labelText).y;
    const wxPoint offset(0, height < *minHeight ? (*minHeight - height) / 2 : 0);
    return drawWrappedText(dc, measureOnly, *labelText, offset, width + 1, multiline ? maxLines : 1);
}

void QvExtendedLabel::draw()
{
    wxDC* dc = getCurrentDC();
    if (dc == nullptr)
        return;
    fillRectangle(wxRect(GetClientSize()), GetBackgroundColour());
    dc->SetTextForeground(HasFocus() ? focusColour : textColour);
    layoutText(*dc, false, GetSize().x);
}

wxSize QvExtendedLabel::DoGetBestSize() const
{
    wxDC* dc = getMeasureDC();
    if (dc == nullptr)
        return wxSize(0, *minHeight);
    // layoutText is not const because it also draws; here it only measures.
    auto* self = const_cast<QvExtendedLabel*>(this);
    if (compactBestSize)
        return self->layoutText(*dc, true, compactWidth);
    dc->SetFont(Fonts::getFont(fontKind));
    const wxSize extent = dc->GetTextExtent(*labelText);
    return wxSize(extent.x, std::max(*minHeight, extent.y));
}

void QvExtendedLabel::afterRescale()
{
    Refresh();
}

void QvExtendedLabel::onSize(wxSizeEvent& event)
{
    event.Skip();
    // A layout sizes every window again: at the same size there is nothing to
    // repaint, and the immediate repaint below draws the whole window on GTK.
    const bool resized = event.GetSize() != sizeShown;
    sizeShown = event.GetSize();
    if (multiline && getMeasureDC() != nullptr) {
        const int height = layoutText(*getMeasureDC(), true, event.GetSize().x).y;
        // sizeShown is already updated, so a nested size event from SetSize compares with the new
        // size. Once the height matches the wrapped text, no further SetSize follows. A minimum
        // width of -1 keeps the present width.
        if (height != GetSize().y)
            SetSize(GetMinSize().x, height);
    }
    if (!resized)
        return;
    Refresh();
    Update();
}

void QvExtendedLabel::onFocusChange(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}
