// The system's push button: owner-drawn, showing a label, an SVG icon or an
// icon followed by a label, in colours chosen by its state. It can toggle, and
// grouped buttons keep at most one of their group toggled. A click (left
// release over the button after a press on it, or Enter, keypad Enter or Space
// while focused) queues a wxEVT_BUTTON for the parent and fires PRESSED.
#pragma once

#include "components/ControlSignals.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/KeyNavable.h"
#include "gui/PPISupport.h"
#include "gui/SvgIcon.h"

#include <wx/font.h>
#include <wx/window.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ShapedTextCache;
class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxPaintEvent;

class QvButton : public wxWindow,
                 public GlobalEventCatcher,
                 public QvButtonActionObserveable,
                 public PPISupport,
                 public ArrowNavigable {
public:
    QvButton(wxWindow* parent, wxWindowID id, const wxString& label, int alignment);
    QvButton(wxWindow* parent, wxWindowID id, const BaseSize<wxSize>& iconSize, const std::string& svg,
             int alignment);
    QvButton(wxWindow* parent, wxWindowID id, const wxSize& iconSize, const std::string& svg, int alignment);
    ~QvButton() override;

    static QvButton* createWithIconAndLabel(wxWindow* parent, wxWindowID id, const wxSize& iconSize,
                                            const std::string& svg, const wxString& label, int alignment);

    virtual void draw(wxDC& dc, int unused);
    virtual void click();
    bool catchGlobalEvent(wxEvent& event) override;
    bool Enable(bool enable = true) override;

    void setLabel(const wxString& text, int kind, const wxColour& textColour);
    const wxString& getLabel() const { return label; }
    void setAlignment(int value);
    void setAutoSize(bool value) { autoSize = value; }
    void setFramelessIcon(bool value) { framelessIcon = value; }
    void setIconFocusFrame(bool value) { iconFocusFrame = value; }
    void setIconBackgroundFromParent(bool value) { iconBackgroundFromParent = value; }
    void setBorderSides(int value) { borderSides = value; }
    void setHovered(bool value) { hovered = value; }
    void setToggleable(bool value) { toggleable = value; }
    void setToggled(bool value);
    bool isToggled() const { return toggleable && toggled; }
    bool isHovered() const { return hovered; }
    bool isFocused() const { return focused; }
    void setToggleToolTips(const wxString& untoggled, const wxString& toggledTip);
    void setToggleLabels(const wxString& untoggled, const wxString& toggledText);
    void updateToggleToolTip(bool state);
    void updateToggleLabel(bool state);

    void setPaddingLeft(const BaseSize<int>& value) { bindInt(&paddingLeft, value); }
    void setPaddingRight(const BaseSize<int>& value) { bindInt(&paddingRight, value); }
    void setPaddingVertical(const BaseSize<int>& value) { bindInt(&paddingVertical, value); }
    void setMinHeight(const BaseSize<int>& value) { bindInt(&minHeight, value); }
    void setMinWidth(const BaseSize<int>& value) { bindInt(&minWidth, value); }
    void setPaddingHorizontal(const BaseSize<int>& value);
    void setPadding(const BaseSize<int>& value);
    void setIconSize(const BaseSize<wxSize>& value) { bindSize(&iconSize, value); }
    // From now on the icon is as large as the tool bars' icons (the search
    // bars' buttons); defined with ToolBarButtonController in the controllers.
    void followToolBarIconSize();
    void setContentOffset(const BaseSize<wxSize>& value) { bindSize(&contentOffset, value); }

    void setNormalTextColour(const wxColour& c) { normalTextColour = c; }
    void setHoverTextColour(const wxColour& c) { hoverTextColour = c; }
    void setToggledTextColour(const wxColour& c) { toggledTextColour = c; }
    void setDisabledTextColour(const wxColour& c) { disabledTextColour = c; }
    void setNormalBorderColour(const wxColour& c) { normalBorderColour = c; }
    void setHoverBorderColour(const wxColour& c) { hoverBorderColour = c; }
    void setDisabledBorderColour(const wxColour& c) { disabledBorderColour = c; }
    void setFocusBorderColour(const wxColour& c) { focusBorderColour = c; }
    void setHoverBackground(const wxColour& c) { hoverBackground = c; }
    void setToggledBackground(const wxColour& c) { toggledBackground = c; }
    void setDisabledBackground(const wxColour& c) { disabledBackground = c; }
    void setFocusBackground(const wxColour& c) { focusBackground = c; }
    void setNormalBackground(const wxColour& c);
    wxColour getNormalBackground() const { return normalBackground; }
    const wxColour& getHoverBackground() const { return hoverBackground; }

    // On a button made without an icon these create the icons, so that the
    // button shows one from then on.
    void setIcon(const std::string& svg) { setIconSvg(false, svg); }
    void setToggledIcon(const std::string& svg) { setIconSvg(true, svg); }
    void setNormalIconOpacity(int value);
    void setToggledIconOpacity(int value);
    void setDisabledIconOpacity(int value) { disabledIconOpacity = value; }
    void setHoverIconOpacity(int value) { hoverIconOpacity = value; }
    int getNormalIconOpacity() const { return normalIconOpacity; }
    int getIconOpacity() const;
    void updateToggledIconOpacity();

    bool hasIcon() const { return withIcon; }
    bool hasLabel() const { return !label.empty(); }
    bool hasIconAndLabel() const { return withIcon && !label.empty(); }
    wxSize getIconSize() const { return iconSize; }

    void setGlobalHoverTracking(bool value);
    void setPermanentReleaseCatching(bool value);

    void applyDefaultColours();
    void applyAccentColours();

    wxSize getLabelExtent() const;
    wxSize getContentSize() const;
    // The width the label is drawn in: the button's less its padding and icon.
    int getLabelRoom() const;

protected:
    wxSize DoGetBestSize() const override;
    void afterRescale() override;

    // Shared by both constructors: the window and its scaled sizes.
    struct Defaults {
        int padding;
        int paddingVertical;
        int minHeight;
    };
    void initSizes(const Defaults& defaults);

private:
    void onPaint(wxPaintEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onCharHook(wxKeyEvent& event);
    void onMouseMove(wxMouseEvent& event);
    void onMouseEnter(wxMouseEvent& event);
    void onMouseLeave(wxMouseEvent& event);
    void onFocusChange(wxFocusEvent& event);
    void ensureIcons();
    void setIconSvg(bool ofToggled, const std::string& svg);
    wxColour stateBorderColour() const;
    wxColour stateBackground() const;
    wxColour stateTextColour() const;

    wxString label;
    // The label's extent as last measured: painting asks for it several
    // times a paint, and measuring a text costs more than drawing a button.
    struct MeasuredLabel {
        wxString label;
        wxFont font;
        const wxDC* dc = nullptr;
        wxSize extent;
    };
    mutable std::optional<MeasuredLabel> measured;
    // The shapes of the labels it shows (toggle labels included), made at
    // the first paint.
    static constexpr std::size_t labelShapesKept = 4;
    std::unique_ptr<ShapedTextCache> shapedLabel;
    int alignment;
    bool withIcon = false;
    bool hovered = false;
    bool focused = false;
    bool framelessIcon = true;
    std::unique_ptr<SvgIcon> normalIcon;
    std::unique_ptr<SvgIcon> toggledIcon;
    bool permanentReleaseCatching = false;
    wxSize iconSize;
    int minHeight = 0;
    int minWidth = 0;
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingVertical = 0;
    int iconGap = 0;
    wxSize contentOffset;
    int disabledIconOpacity = 30;
    int normalIconOpacity = 60;
    int toggledIconOpacity = 90;
    int focusedIconOpacity = 70;
    int hoverIconOpacity = 100;
    int effectiveToggledIconOpacity = 90;
    bool autoSize = false;
    int fontKind = 3;
    wxColour normalTextColour, hoverTextColour, toggledTextColour, disabledTextColour;
    wxColour normalBorderColour, disabledBorderColour, hoverBorderColour, focusBorderColour;
    wxColour normalBackground, disabledBackground, hoverBackground, toggledBackground;
    wxColour focusBackground;
    bool iconBackgroundFromParent = false;
    int borderSides = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;
    bool toggleable = false;
    bool toggled = false;
    bool untoggledUnderPointer = false;
    bool toggledUnderPointer = false;
    bool globalHoverTracking = false;
    bool iconFocusFrame = false;
    wxString untoggledToolTip, toggledToolTip;
    wxString untoggledLabel, toggledLabel;

    friend class QvGroupedButton;
    wxDECLARE_EVENT_TABLE();
};

// A toggle button of a group of which at most one is toggled. Clicking the
// toggled one does nothing.
class QvGroupedButton : public QvButton {
public:
    QvGroupedButton(wxWindow* parent, wxWindowID id);

    void click() override;
    void setGroup(std::vector<QvGroupedButton*>&& list);

private:
    std::vector<QvGroupedButton*> group;
};
