/*
 * Paints one entity's label, measures it and turns mouse input into queued events for the parent.
 * drawContent and its helpers work in two modes: with measureOnly they just compute sizes for
 * fitToWidth and DoGetBestSize, otherwise drawLabel has them paint, so a layout change there moves
 * picture and size together. The look is chosen at paint time from the highlighted, hovered and
 * enabled states. Mouse reports go through postLabelEvent, which drops them once deletion has
 * begun.
 */
#include "managers/EntityLabel.h"

#include "gui/Fonts.h"

#include <wx/dc.h>

#include <algorithm>

EntityLabel::EntityLabel(wxWindow* parent, wxWindowID id, int maxLines, const wxPoint& position,
                         const wxSize& size, int flags)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      ExtendedMouseEventObserver(this), PPISupport(this), flags(flags), maxLines(maxLines),
      labelHeight(createScaledInt(BaseSize<int>(44).setStyle0(32))), textOffset(createScaledInt(BaseSize<int>(16))),
      gap(createScaledInt(BaseSize<int>(16))), wrapWidth(createScaledInt(BaseSize<int>(-1)))
{
    // With this style wxWidgets leaves the background to the paint handler, so drawBackground has
    // to fill the whole label.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(parent->GetBackgroundColour());
    bindPaint(this);
    bindEvents();
    // During construction the virtual recount resolves to this class's version, which gives 0; a
    // subclass has to count again in its own constructor, as GroupLabel does.
    updateCount();
    rescale();
}

EntityLabel::~EntityLabel()
{
    // A plain delete does not pass through Destroy, so the release is repeated here.
    releaseMouseEvents();
}

bool EntityLabel::Destroy()
{
    releaseMouseEvents();
    unbindEvents();
    return wxPanel::Destroy();
}

bool EntityLabel::Show(bool show)
{
    if (show != IsShown())
        updateCount();
    return wxPanel::Show(show);
}

void EntityLabel::bindEvents()
{
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_SIZE, &EntityLabel::onSize, this);
    Bind(wxEVT_KEY_DOWN, &EntityLabel::onKeyDown, this);
    Bind(wxEVT_LEAVE_WINDOW, &EntityLabel::onLeave, this);
    Bind(wxEVT_ENTER_WINDOW, &EntityLabel::onEnter, this);
    eventsBound = true;
}

void EntityLabel::unbindEvents()
{
    if (!eventsBound)
        return;
    // The empty erase handler stays bound, since it uses nothing of the label.
    Unbind(wxEVT_SIZE, &EntityLabel::onSize, this);
    Unbind(wxEVT_KEY_DOWN, &EntityLabel::onKeyDown, this);
    Unbind(wxEVT_LEAVE_WINDOW, &EntityLabel::onLeave, this);
    Unbind(wxEVT_ENTER_WINDOW, &EntityLabel::onEnter, this);
    eventsBound = false;
}

bool EntityLabel::isGoingAway() const
{
    for (const wxWindow* window = this; window != nullptr; window = window->GetParent()) {
        if (window->IsBeingDeleted())
            return true;
        if (window->IsTopLevel())
            break;
    }
    return false;
}

void EntityLabel::setHighlighted(bool on, bool repaint)
{
    highlighted = on;
    if (repaint)
        Refresh();
}

void EntityLabel::setHovered(bool on)
{
    hovered = on;
    Refresh();
}

void EntityLabel::updateCount()
{
    const int before = count;
    recount();
    if (count != before)
        Refresh();
}

// Highlight and hover win over the disabled look. IsThisEnabled ignores the ancestors, so a label
// in a disabled parent keeps its normal colours.
wxColour EntityLabel::getDisplayColour() const
{
    if (highlighted || hovered)
        return highlightBackground;
    return IsThisEnabled() ? GetBackgroundColour() : disabledBackground;
}

wxColour EntityLabel::getTextColour() const
{
    if (highlighted || hovered)
        return highlightTextColour;
    return IsThisEnabled() ? textColour : disabledTextColour;
}

void EntityLabel::drawBackground()
{
    const wxColour colour = getDisplayColour();
    drawRectangle(wxRect(wxPoint(0, 0), GetSize()), colour, colour);
}

wxSize EntityLabel::drawCount(wxDC& dc, bool measureOnly, wxSize size)
{
    dc.SetFont(Fonts::getFont(ENTITY_FONT));
    dc.SetTextForeground(countColour);
    const wxString text = getCountText();
    if (text.empty())
        return wxSize(0, 0);
    const wxSize extent = dc.GetTextExtent(text);
    // Right-aligned: in a 200 x 32 label with offset 16, a 20 x 12 text starts at x = 200 - 16 -
    // 20 = 164, y = 10.
    if (!measureOnly)
        dc.DrawText(text, size.x - *textOffset - extent.x, (size.y - extent.y) / 2);
    // The reported width is at least that of minDigits zeros, so it stays the same while the count
    // grows from 9 to 10 with three digits reserved.
    const int digitsWidth = dc.GetTextExtent(wxString(minDigits > 0 ? minDigits : 0, '0')).x;
    return wxSize(std::max(extent.x, digitsWidth), extent.y);
}

wxSize EntityLabel::drawText(wxDC& dc, bool measureOnly, int width)
{
    dc.SetFont(getFont());
    dc.SetTextForeground(getTextColour());
    const wxString text = getLabelText();
    // An empty text is measured as "0" so that it still has a line height.
    const int lineHeight = dc.GetTextExtent(text.empty() ? wxString("0") : text).y;
    const int y = (*labelHeight - lineHeight) / 2;
    const wxSize wrapped = drawWrappedText(dc, measureOnly, text, wxPoint(getTextOffset(), y), width, maxLines);
    // The margin above the first line is repeated below the last: with label height 32 and lines
    // of 16, y is 8 and two lines give 32 + 16 = 48.
    return wxSize(wrapped.x, wrapped.y + 2 * y);
}

wxSize EntityLabel::drawContent(wxDC& dc, bool measureOnly, wxSize size)
{
    if (hasFlag(showCount))
        drawCount(dc, measureOnly, size);
    const int reserve = *textOffset + *gap;
    const wxSize text = drawText(dc, measureOnly, size.x - reserve);
    return wxSize(reserve + text.x, text.y);
}

void EntityLabel::drawLabel()
{
    wxDC* dc = getCurrentDC();
    if (dc == nullptr)
        return;
    drawBackground();
    drawContent(*dc, false, GetSize());
}

int EntityLabel::getTextOffset()
{
    return *textOffset;
}

wxFont EntityLabel::getFont()
{
    return Fonts::getFont(ENTITY_FONT);
}

wxString EntityLabel::getCountText()
{
    return wxString::Format("%d", count);
}

wxSize EntityLabel::DoGetBestSize() const
{
    wxDC* dc = getMeasuringDC();
    if (dc == nullptr)
        return wxPanel::DoGetBestSize();
    auto* self = const_cast<EntityLabel*>(this);
    if (*wrapWidth >= 0)
        return self->drawContent(*dc, true, wxSize(*wrapWidth, *labelHeight));
    // Without a wrap width the text counts as one unwrapped line. This sum does not go through
    // drawContent, so changed margins there must be carried over here.
    wxSize countSize(0, 0);
    if (hasFlag(showCount)) {
        dc->SetFont(Fonts::getFont(ENTITY_FONT));
        const wxString countText = self->getCountText();
        if (!countText.empty()) {
            countSize = dc->GetTextExtent(countText);
            countSize.x += *textOffset;
        }
    }
    dc->SetFont(self->getFont());
    const int textWidth = dc->GetTextExtent(self->getLabelText()).x;
    return wxSize(textWidth + *textOffset + *gap + countSize.x, std::max(*labelHeight, countSize.y));
}

bool EntityLabel::fitToWidth(wxSize size)
{
    wxDC* dc = getMeasuringDC();
    if (maxLines > 1 && dc != nullptr) {
        const wxSize measured = drawContent(*dc, true, size);
        if (measured.y == GetSize().y)
            return true;
        // The new minimum takes effect at the parent's next layout; false tells the caller that
        // the present height does not fit.
        SetMinSize(measured);
        return false;
    }
    // wxWidgets caches the best size, so GetBestSize would otherwise return the old height.
    InvalidateBestSize();
    SetMinSize(wxSize(GetMinSize().x, GetBestSize().y));
    return true;
}

void EntityLabel::onSize(wxSizeEvent& event)
{
    if (fitToWidth(event.GetSize()))
        event.Skip();
}

void EntityLabel::onKeyDown(wxKeyEvent& event)
{
    if (!isGoingAway())
        event.Skip();
}

void EntityLabel::postLabelEvent(int value)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr || isGoingAway())
        return;
    auto* event = new wxCommandEvent(wxEVT_BUTTON, GetId());
    event->SetEventObject(this);
    event->SetInt(value);
    // The queue takes ownership of the event, and the parent handles it only after the current
    // mouse handler has returned.
    wxQueueEvent(parent->GetEventHandler(), event);
}

void EntityLabel::postClick()
{
    postLabelEvent(LABEL_CLICK);
}

void EntityLabel::postDoubleClick()
{
    postLabelEvent(LABEL_DOUBLE_CLICK);
}

void EntityLabel::onMouseLeave(wxMouseEvent& event)
{
    postLabelEvent(LABEL_LEAVE);
    Refresh();
    event.Skip();
}

void EntityLabel::onMouseEnter(wxMouseEvent& event)
{
    postLabelEvent(LABEL_ENTER);
    Refresh();
    event.Skip();
}

// There is no wxMouseEvent to pass on here, so onMouseEnter and its overrides do not run.
void EntityLabel::reportEnteredByDrag()
{
    postLabelEvent(LABEL_ENTER);
    Refresh();
}

void EntityLabel::onClick(int clickCount, wxMouseEvent&)
{
    if (clickCount == 1)
        postClick();
    else if (clickCount >= 2)
        postDoubleClick();
}
