/*
 * Turns mouse, keyboard and focus events into a few state flags and paints the button from them.
 * The handlers set the flags and request a repaint; draw then takes its colours from the state
 * functions and its layout from the measured content and the bound sizes. A press only registers
 * for the release, which arrives through catchGlobalEvent and calls click if the pointer is over
 * the button. click flips a toggle button, queues the parent's event and notifies the observers; a
 * grouped button first clears the others of its group.
 */
#include "gui/QvButton.h"

#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/ShapedTextCache.h"

#include <wx/dcbuffer.h>
#include <wx/tooltip.h>

#include <algorithm>

// The left release has no entry, since it comes through catchGlobalEvent. Both focus events share
// one handler, which tells them apart by their type.
wxBEGIN_EVENT_TABLE(QvButton, wxWindow)
    EVT_PAINT(QvButton::onPaint)
    EVT_LEFT_DOWN(QvButton::onLeftDown)
    EVT_CHAR_HOOK(QvButton::onCharHook)
    EVT_MOTION(QvButton::onMouseMove)
    EVT_ENTER_WINDOW(QvButton::onMouseEnter)
    EVT_LEAVE_WINDOW(QvButton::onMouseLeave)
    EVT_SET_FOCUS(QvButton::onFocusChange)
    EVT_KILL_FOCUS(QvButton::onFocusChange)
wxEND_EVENT_TABLE()

namespace {
const wxColour darkColour(36, 36, 36);
const wxColour accentBackground(94, 94, 94);
const wxColour accentBorder(170, 170, 170);
} // namespace

QvButton::QvButton(wxWindow* parent, wxWindowID id, const wxString& text, int alignment)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0, "panel"), PPISupport(this), alignment(alignment)
{
    initSizes({9, 4, 32});
    bindSize(&iconSize, BaseSize<wxSize>(wxSize(0, 0)));
    SetLabel(text);
    // The null colour leaves the text colour unset until applyDefaultColours, just below, supplies
    // it.
    setLabel(text, 3, wxNullColour);
    applyDefaultColours();
    registerElement(false);
    createMeasureDC();
    rescale();
}

// Both states start with the same picture, so a toggled button differs only in its icon's opacity.
// The padding is 0 and the minimum height is the icon's own, which makes the button as small as
// its icon.
QvButton::QvButton(wxWindow* parent, wxWindowID id, const BaseSize<wxSize>& size, const std::string& svg,
                   int alignment)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0, "panel"), PPISupport(this), alignment(alignment),
      withIcon(true), normalIcon(std::make_unique<SvgIcon>(svg)), toggledIcon(std::make_unique<SvgIcon>(svg))
{
    initSizes({0, 0, size.getBase().GetHeight()});
    bindSize(&iconSize, size);
    applyDefaultColours();
    rescale();
}

QvButton::QvButton(wxWindow* parent, wxWindowID id, const wxSize& size, const std::string& svg, int alignment)
    : QvButton(parent, id, BaseSize<wxSize>(size), svg, alignment)
{
}

QvButton::~QvButton() = default;

// Binds the size members to their unscaled values. Layout code reads the members, so a size
// changed later has to be bound again through a setter rather than assigned.
void QvButton::initSizes(const Defaults& defaults)
{
    bindInt(&minHeight, BaseSize<int>(defaults.minHeight));
    bindInt(&minWidth, BaseSize<int>(0));
    bindInt(&paddingLeft, BaseSize<int>(defaults.padding));
    bindInt(&paddingRight, BaseSize<int>(defaults.padding));
    bindInt(&paddingVertical, BaseSize<int>(defaults.paddingVertical));
    bindInt(&iconGap, BaseSize<int>(9));
    bindSize(&contentOffset, BaseSize<wxSize>(wxSize(0, 0)));
    // With this style wx does not erase the window before a paint event, which avoids flicker but
    // obliges draw to fill the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

QvButton* QvButton::createWithIconAndLabel(wxWindow* parent, wxWindowID id, const wxSize& size,
                                           const std::string& svg, const wxString& text, int alignment)
{
    // The button starts as a pure icon button, with no padding and the icon's height as minimum;
    // the calls below replace both. As a child window it is deleted by its parent.
    auto* button = new QvButton(parent, id, size, svg, alignment);
    button->createMeasureDC();
    button->setLabel(text, 3, darkColour);
    // Repeated because the constructor ran it while the label was still empty and so chose the
    // parent's background for all states; with a label set it picks the grey and dark ones.
    button->applyDefaultColours();
    button->setMinHeight(BaseSize<int>(32));
    button->setPadding(BaseSize<int>(9));
    button->rescale();
    return button;
}

// An invalid colour keeps the present text colour. The drawn text is the member label; SetLabel
// passes the same text to the window.
void QvButton::setLabel(const wxString& text, int kind, const wxColour& textColour)
{
    label = text;
    fontKind = kind;
    SetLabel(text);
    if (textColour.IsOk())
        normalTextColour = textColour;
    // A label on an icon button can only be measured with a measuring context.
    if (!text.empty() && !getMeasureDC())
        createMeasureDC();
    InvalidateBestSize();
    // Drops the old measurement, updates the minimum size under autoSize and repaints, just as
    // after a change of scale.
    afterRescale();
}

void QvButton::setAlignment(int value)
{
    alignment = value;
    if (withIcon)
        rescale();
}

// Changes the state without an event or a PRESSED notification, unlike click. Toggling on does not
// set toggledUnderPointer, so a button under the pointer keeps its hover look until the pointer
// leaves.
void QvButton::setToggled(bool value)
{
    toggled = value;
    if (!value)
        toggledUnderPointer = false;
    updateToggleToolTip(value);
    updateToggleLabel(value);
    Refresh();
}

// Call setToggleable(true) first if the tip is to appear at once; otherwise it waits for the next
// change of state.
void QvButton::setToggleToolTips(const wxString& untoggled, const wxString& toggledTip)
{
    untoggledToolTip = untoggled;
    toggledToolTip = toggledTip;
    updateToggleToolTip(isToggled());
}

void QvButton::setToggleLabels(const wxString& untoggled, const wxString& toggledText)
{
    untoggledLabel = untoggled;
    toggledLabel = toggledText;
    updateToggleLabel(isToggled());
}

// An empty tip does not clear the tool tip; the one already shown stays.
void QvButton::updateToggleToolTip(bool state)
{
    const wxString& tip = state ? toggledToolTip : untoggledToolTip;
    if (toggleable && !tip.empty())
        SetToolTip(tip);
}

void QvButton::updateToggleLabel(bool state)
{
    const wxString& text = state ? toggledLabel : untoggledLabel;
    if (toggleable && !text.empty())
        SetLabel(text);
}

void QvButton::setPaddingHorizontal(const BaseSize<int>& value)
{
    setPaddingLeft(value);
    setPaddingRight(value);
}

void QvButton::setPadding(const BaseSize<int>& value)
{
    setPaddingHorizontal(value);
    setPaddingVertical(value);
}

void QvButton::setNormalBackground(const wxColour& c)
{
    normalBackground = c;
    // The window's own background has to follow, because draw fills a frameless icon button with
    // that colour and not with normalBackground.
    SetBackgroundColour(c);
}

// Creates both icons together, since draw dereferences one or the other whenever withIcon is set.
// The first icon also widens the content, hence the new best size.
void QvButton::ensureIcons()
{
    if (!normalIcon)
        normalIcon = std::make_unique<SvgIcon>();
    if (!toggledIcon)
        toggledIcon = std::make_unique<SvgIcon>();
    if (!withIcon) {
        withIcon = true;
        InvalidateBestSize();
    }
}

void QvButton::setIconSvg(bool ofToggled, const std::string& svg)
{
    ensureIcons();
    SvgIcon& target = ofToggled ? *toggledIcon : *normalIcon;
    SvgIcon& other = ofToggled ? *normalIcon : *toggledIcon;
    target.setSvg(svg);
    // A button given its first icon shows it in both states.
    if (other.getSvg().empty())
        other.setSvg(svg);
    // Has to come after both pictures are set, because it compares them.
    updateToggledIconOpacity();
    Refresh();
}

void QvButton::setNormalIconOpacity(int value)
{
    normalIconOpacity = value;
    updateToggledIconOpacity();
}

void QvButton::setToggledIconOpacity(int value)
{
    toggledIconOpacity = value;
    updateToggledIconOpacity();
}

// With one picture for both states only the opacity can tell them apart, so the toggled one gets
// its own value, 90 by default against 60. With two different pictures both use the normal
// opacity.
void QvButton::updateToggledIconOpacity()
{
    const bool same = normalIcon && toggledIcon && normalIcon->getSvg() == toggledIcon->getSvg();
    effectiveToggledIconOpacity = same ? toggledIconOpacity : normalIconOpacity;
}

// The order of the tests decides. A toggle button ignores the pointer here, and on a plain button
// focus wins over hovering: focused and hovered gives 70, not 100.
int QvButton::getIconOpacity() const
{
    if (!IsEnabled())
        return disabledIconOpacity;
    if (toggleable) {
        if (toggled)
            return effectiveToggledIconOpacity;
        return focused ? focusedIconOpacity : normalIconOpacity;
    }
    if (focused)
        return focusedIconOpacity;
    if (!hovered || untoggledUnderPointer)
        return normalIconOpacity;
    return hoverIconOpacity;
}

void QvButton::setGlobalHoverTracking(bool value)
{
    globalHoverTracking = value;
    if (value)
        registerCatcher(this, wxEVT_MOTION, false);
    else
        unregisterCatcher(this, wxEVT_MOTION);
}

// While this is on, a release counts whenever the pointer is over the button, wherever the press
// began.
void QvButton::setPermanentReleaseCatching(bool value)
{
    permanentReleaseCatching = value;
    // Switching it off leaves a running press alone: its release unregisters.
    if (value)
        registerCatcher(this, wxEVT_LEFT_UP, true);
}

void QvButton::applyDefaultColours()
{
    normalTextColour = darkColour;
    hoverTextColour = *wxWHITE;
    toggledTextColour = *wxWHITE;
    disabledTextColour = wxColour(165, 176, 185);
    normalBorderColour = wxColour(207, 205, 210);
    disabledBorderColour = wxColour(230, 230, 230);
    hoverBorderColour = wxColour(207, 205, 210);
    focusBorderColour = wxColour(98, 98, 98);
    const wxColour parentBackground = GetParent() ? GetParent()->GetBackgroundColour() : wxNullColour;
    // The choice depends on the icon and the label as they are now, so call this after setting
    // them. A button with only an icon blends into its parent in all states.
    if (withIcon && label.empty()) {
        normalBackground = disabledBackground = hoverBackground = toggledBackground = parentBackground;
    } else {
        normalBackground = wxColour(236, 236, 236);
        disabledBackground = wxColour(230, 230, 230);
        hoverBackground = darkColour;
        toggledBackground = darkColour;
    }
    SetBackgroundColour(parentBackground);
}

// Replaces only part of the palette; the hover, toggled and disabled backgrounds stay as they
// were, so it belongs after applyDefaultColours.
void QvButton::applyAccentColours()
{
    normalTextColour = *wxWHITE;
    normalBorderColour = accentBorder;
    hoverBorderColour = accentBorder;
    focusBorderColour = *wxWHITE;
    normalBackground = accentBackground;
    SetBackgroundColour(accentBackground);
}

// Gives 0 by 0 for an empty label or while there is no measuring DC.
wxSize QvButton::getLabelExtent() const
{
    wxDC* dc = getMeasureDC();
    if (label.empty() || !dc)
        return wxSize(0, 0);
    // Measured again only when the label, its font or the measuring DC
    // changed.
    const wxFont& font = Fonts::getFont(fontKind);
    if (!measured || measured->dc != dc || measured->label != label || measured->font != font) {
        dc->SetFont(font);
        measured = MeasuredLabel{label, font, dc, dc->GetTextExtent(label)};
    }
    return measured->extent;
}

// The gap counts only between an icon and a label: an 18 x 18 icon, a gap of 9 and a 60 x 16 text
// make 87 x 18.
wxSize QvButton::getContentSize() const
{
    const wxSize text = getLabelExtent();
    if (!label.empty() && !withIcon)
        return wxSize(text.x, std::max(text.y, 0));
    if (!label.empty())
        return wxSize(iconSize.x + iconGap + text.x, std::max(iconSize.y, text.y));
    if (withIcon)
        return wxSize(iconSize.x, std::max(iconSize.y, 0));
    return wxSize(0, 0);
}

// Not clamped, so a button narrower than its padding and icon gives a negative room. At 120 wide
// with 9 of padding on each side, an 18 pixel icon and a gap of 9, 75 remain.
int QvButton::getLabelRoom() const
{
    return GetSize().x - paddingLeft - paddingRight - (withIcon ? iconSize.x + iconGap : 0);
}

// The minimums apply to the whole button, padding included. A 60 x 16 text with padding 9 and 4
// and a minimum height of 32 gives 78 x 32, as 16 + 8 is only 24.
wxSize QvButton::DoGetBestSize() const
{
    const wxSize content = getContentSize();
    return wxSize(std::max(content.x + paddingLeft + paddingRight, minWidth),
                  std::max(content.y + 2 * paddingVertical, minHeight));
}

void QvButton::afterRescale()
{
    // A new scale measures anew, even where the font compares equal.
    measured.reset();
    if (autoSize) {
        InvalidateBestSize();
        SetMinSize(DoGetBestSize());
    }
    Refresh();
}

bool QvButton::Enable(bool enable)
{
    const bool result = wxWindow::Enable(enable);
    Refresh();
    return result;
}

// IsThisEnabled asks for the button's own flag, so disabling only the parent leaves border and
// background as they are, while text and icon, which ask IsEnabled, change. Hovering wins over
// focus.
wxColour QvButton::stateBorderColour() const
{
    if (!IsThisEnabled())
        return disabledBorderColour;
    if (hovered)
        return hoverBorderColour;
    return focused ? focusBorderColour : normalBorderColour;
}

wxColour QvButton::stateBackground() const
{
    if (!IsThisEnabled())
        return disabledBackground;
    // After a click the pointer is still over the button, and the hover colour would hide the new
    // state. The two flags therefore pin the normal or the toggled background until the pointer
    // leaves or the focus is lost.
    if (toggleable && hovered) {
        if (untoggledUnderPointer)
            return normalBackground;
        return toggledUnderPointer ? toggledBackground : hoverBackground;
    }
    if (toggleable && toggled)
        return toggledBackground;
    if (!toggleable && hovered)
        return hoverBackground;
    return focusBackground.IsOk() && focused ? focusBackground : normalBackground;
}

wxColour QvButton::stateTextColour() const
{
    if (!IsEnabled())
        return disabledTextColour;
    // Follows the cases of stateBackground; if the two drifted apart, the white hover text could
    // land on the light normal background.
    if (toggleable && hovered) {
        if (untoggledUnderPointer)
            return normalTextColour;
        return toggledUnderPointer ? toggledTextColour : hoverTextColour;
    }
    if (toggleable)
        return toggled ? toggledTextColour : normalTextColour;
    return hovered ? hoverTextColour : normalTextColour;
}

void QvButton::draw(wxDC& dc, int)
{
    const wxSize size = GetSize();
    const wxRect all(0, 0, size.x, size.y);
    // A frameless icon button gets neither border nor state background, so its state shows only in
    // the icon and the text colour.
    if (withIcon && framelessIcon)
        drawBorderedRectangle(dc, all, GetBackgroundColour(), 0, wxNullColour, 1);
    else
        drawBorderedRectangle(dc, all, stateBackground(), borderSides, stateBorderColour(), 1);

    const wxSize content = getContentSize();
    const wxSize text = getLabelExtent();
    // The margin that centres the content, but at least the padding: content 16 high in 32 gives
    // 8, while content 30 high gives 1, which is raised to 4 and leaves an area of 24.
    const int h0 = (size.y - content.y) / 2;
    wxRect c(paddingLeft, std::max(h0, paddingVertical), size.x - paddingLeft - paddingRight, 0);
    c.height = size.y - 2 * c.y;
    const int ox = contentOffset.x, oy = contentOffset.y;
    wxPoint p(c.x, c.y);
    // Left is the case without a flag. When centred, the offset moves the content by half its
    // value: in an area of 102 at x 9, content of 60 starts at 30, and with an offset of 10 at 35.
    // Left and right alignment ignore it.
    if (alignment & wxALIGN_CENTER_HORIZONTAL)
        p.x = c.x + ox + (c.width - ox - content.x) / 2;
    else if (alignment & wxALIGN_RIGHT)
        p.x = c.x + c.width - content.x;
    if (alignment & wxALIGN_CENTER_VERTICAL)
        p.y = c.y + oy + (c.height - oy - content.y) / 2;
    else if (alignment & wxALIGN_BOTTOM)
        p.y = c.y + c.height - content.y;

    wxPoint labelAt = p;
    if (withIcon) {
        wxPoint iconAt = p;
        if (!label.empty()) {
            // Icon and label share the left edge p.x but differ in height, so each gets its own y
            // from the content area. With neither vertical flag the icon sits at the top and the
            // label is still centred.
            labelAt.x = p.x + iconSize.x + iconGap;
            const bool bottom = (alignment & wxALIGN_BOTTOM) && !(alignment & wxALIGN_CENTER_VERTICAL);
            // Under bottom alignment the label sits on the same base line as the icon.
            labelAt.y = bottom ? c.y + oy + c.height - text.y : c.y + oy + (c.height - text.y) / 2;
            if (alignment & wxALIGN_CENTER_VERTICAL)
                iconAt.y = c.y + oy + (c.height - iconSize.y) / 2;
            else if (bottom)
                iconAt.y = c.y + oy + c.height - iconSize.y;
            else
                iconAt.y = c.y + oy;
        }
        const SvgIcon& icon = isToggled() ? *toggledIcon : *normalIcon;
        wxColour behind = hovered ? hoverBackground : normalBackground;
        if (iconBackgroundFromParent && GetParent())
            behind = GetParent()->GetBackgroundColour();
        // ensureIcons may leave an icon without a picture and a text button starts with an icon
        // size of 0 by 0; neither can be rendered.
        if (!icon.getSvg().empty() && iconSize.x > 0 && iconSize.y > 0) {
            const wxBitmap bitmap = icon.getBitmap(iconSize, getIconOpacity(), behind, false);
            if (bitmap.IsOk())
                dc.DrawBitmap(bitmap, iconAt, false);
        }
        if (focused && iconFocusFrame) {
            dc.SetPen(wxPen(focusBorderColour, 1));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(c);
        }
    }
    if (!label.empty()) {
        // A button repaints its label at every change of state: shaped
        // once, and drawn without the extent the DC measures after each text.
        const wxFont& font = Fonts::getFont(fontKind);
        const wxColour colour = stateTextColour();
        wxGraphicsContext* context = dc.GetGraphicsContext();
        if (context && !shapedLabel)
            shapedLabel = std::make_unique<ShapedTextCache>(labelShapesKept);
        // Plain DrawText takes over when the DC has no graphics context or the cache reports that
        // it did not draw. The DC's font and colour are set only for that case.
        if (!context || !shapedLabel->draw(*context, font, label, labelAt, colour)) {
            dc.SetFont(font);
            dc.SetTextForeground(colour);
            dc.DrawText(label, labelAt);
        }
    }
}

void QvButton::click()
{
    if (toggleable) {
        // Keeps the old state before the flip. From off to on this gives untoggledUnderPointer
        // false and toggledUnderPointer true; from on to off, the reverse.
        untoggledUnderPointer = toggled;
        toggled = !toggled;
        toggledUnderPointer = toggled;
        updateToggleToolTip(toggled);
        updateToggleLabel(toggled);
    }
    if (GetParent()) {
        wxCommandEvent event(wxEVT_BUTTON, GetId());
        event.SetEventObject(this);
        // Queued, so the parent's handler runs later from the event loop and finds the new toggle
        // state already in place.
        GetParent()->GetEventHandler()->AddPendingEvent(event);
    }
    QvButtonActionObserveable::notify(QvButtonAction::PRESSED);
    // Still touches the button after the observers have been notified, so an observer must not
    // delete it directly.
    Refresh();
}

bool QvButton::catchGlobalEvent(wxEvent& event)
{
    // A release ends the press wherever it happens, but clicks only with the pointer over the
    // button, so dragging off before letting go cancels.
    if (event.GetEventType() == wxEVT_LEFT_UP) {
        if (!permanentReleaseCatching)
            unregisterFromAll(this);
        if (hovered && IsEnabled())
            click();
    } else if (event.GetEventType() == wxEVT_MOTION && globalHoverTracking) {
        // Compared in screen coordinates, because the motion may have been reported to another
        // window.
        const bool inside = wxRect(GetScreenPosition(), GetSize()).Contains(wxGetMousePosition());
        if (inside != hovered) {
            hovered = inside;
            Refresh();
        }
    }
    return true;
}

void QvButton::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    draw(dc, 0);
}

// The event is not skipped, so wx does not go on to its default handling of a press, which would
// give the button the focus.
void QvButton::onLeftDown(wxMouseEvent&)
{
    if (!permanentReleaseCatching)
        registerCatcher(this, wxEVT_LEFT_UP, true);
}

void QvButton::onCharHook(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool activating = code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_SPACE;
    // A disabled button takes no keyboard click either, as with the mouse.
    if (activating && event.GetModifiers() == wxMOD_NONE && IsEnabled())
        click();
    // Skipped even after a click, so the key also goes on to its normal processing.
    event.Skip();
}

void QvButton::onMouseMove(wxMouseEvent&)
{
    Refresh();
}

void QvButton::onMouseEnter(wxMouseEvent&)
{
    hovered = true;
    Refresh();
}

void QvButton::onMouseLeave(wxMouseEvent&)
{
    hovered = false;
    // The next time the pointer enters, the button shows its ordinary hover look again.
    untoggledUnderPointer = toggledUnderPointer = false;
    Refresh();
}

void QvButton::onFocusChange(wxFocusEvent& event)
{
    focused = event.GetEventType() == wxEVT_SET_FOCUS;
    // A keyboard click sets these flags even with no pointer over the button, and then no leave
    // event would clear them.
    if (!focused)
        untoggledUnderPointer = toggledUnderPointer = false;
    Refresh();
    event.Skip();
}

QvGroupedButton::QvGroupedButton(wxWindow* parent, wxWindowID id) : QvButton(parent, id, wxString(), wxALIGN_CENTER)
{
    setToggleable(true);
}

// The buttons are not owned, and click dereferences them, so they must outlive their use here. The
// list may contain this button, which click passes over, and each button of the group needs its
// own copy.
void QvGroupedButton::setGroup(std::vector<QvGroupedButton*>&& list)
{
    group = std::move(list);
    list.clear();
}

void QvGroupedButton::click()
{
    // A click on the toggled button ends here, with no event and no notification, so a click
    // cannot leave the group without a choice.
    if (toggleable && toggled)
        return;
    for (QvGroupedButton* other : group) {
        if (other == this)
            continue;
        other->toggled = false;
        other->toggledUnderPointer = false;
        other->updateToggleToolTip(false);
        other->updateToggleLabel(false);
        other->Refresh();
        // Repaints at once, so the old choice is already cleared on screen before this button
        // toggles and reports its click.
        other->Update();
    }
    QvButton::click();
}
