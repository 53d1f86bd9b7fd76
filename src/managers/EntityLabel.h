// The owner-drawn label of one entity in the managers (a code, a text or a
// group): its text wrapped to a line limit, optionally a count at the right
// edge, in the colours of three looks (normal, highlighted or hovered,
// disabled). It never changes the model. What happens to it is reported to
// the parent window as a queued wxEVT_BUTTON with the label's window id and
// an integer: the label events below.
#pragma once

#include "gui/DrawingSupport.h"
#include "gui/ExtendedMouseEvents.h"
#include "gui/PPISupport.h"
#include "managers/DragState.h"

#include <wx/panel.h>

// The integers of the label event.
enum LabelEvent : int {
    LABEL_CLICK = 1,
    LABEL_DOUBLE_CLICK = 2,
    LABEL_ENTER = 3,
    LABEL_LEAVE = 4,
};

class EntityLabel : public wxPanel,
                    public ExtendedMouseEventObserver,
                    public Dragable,
                    public PPISupport,
                    public DrawingSupport {
public:
    // Label flags.
    static constexpr int draggable = 0x01;
    static constexpr int colourBarActive = 0x04;
    static constexpr int dropTarget = 0x08;
    static constexpr int showCount = 0x10;
    static constexpr int showPath = 0x40;
    // Set on the code manager's labels (0x80 on its tree rows only) and read
    // by nothing: kept so the flag values stay those of the labels' callers.
    static constexpr int managerLabel = 0x02;
    static constexpr int treeRow = 0x80;
    static constexpr int collapsed = 0x100;

    // The six colours stay unset: each subclass sets them.
    EntityLabel(wxWindow* parent, wxWindowID id, int maxLines, const wxPoint& position, const wxSize& size,
                int flags);
    ~EntityLabel() override;

    bool Destroy() override;
    bool Show(bool show = true) override;

    // ---- State.
    bool isHighlighted() const { return highlighted; }
    void setHighlighted(bool on, bool repaint);
    bool isHovered() const { return hovered; }
    // Repaints every time.
    void setHovered(bool on);
    int getCount() const { return count; }
    // Without repaint.
    void setCount(int value) { count = value; }
    // Recounts and repaints when the count changed.
    void updateCount();
    int getMinDigits() const { return minDigits; }
    void setMinDigits(int value) { minDigits = value; }
    int getFlags() const { return flags; }
    void setFlags(int value) { flags = value; }
    bool hasFlag(int flag) const { return (flags & flag) != 0; }
    // The owner refits afterwards.
    void setMaxLines(int value) { maxLines = value; }
    int getMaxLines() const { return maxLines; }
    // Negative: the best size is not laid out for a fixed width.
    void setWrapWidth(const BaseSize<int>& value) { bindInt(wrapWidth, value); }

    // A measuring DC that the owner shares among its labels (not owned); the
    // label's own one when none is given.
    void setSharedMeasureDC(wxDC* dc) { sharedMeasureDC = dc; }
    wxDC* getMeasuringDC() const { return sharedMeasureDC ? sharedMeasureDC : getMeasureDC(); }

    // Multi-line labels take the measured size as their minimum size and
    // answer false when their height has to change; one-line labels keep
    // their minimum width and take the best height.
    bool fitToWidth(wxSize size);

    // ---- Colours.
    wxColour getDisplayColour() const;
    wxColour getTextColour() const;
    void drawBackground();
    void setHighlightBackground(const wxColour& c) { highlightBackground = c; }
    void setDisabledBackground(const wxColour& c) { disabledBackground = c; }
    void setHighlightTextColour(const wxColour& c) { highlightTextColour = c; }
    void setDisabledTextColour(const wxColour& c) { disabledTextColour = c; }
    void setTextColour(const wxColour& c) { textColour = c; }
    void setCountColour(const wxColour& c) { countColour = c; }
    const wxColour& getHighlightBackground() const { return highlightBackground; }
    const wxColour& getDisabledBackground() const { return disabledBackground; }
    const wxColour& getHighlightTextColour() const { return highlightTextColour; }
    const wxColour& getDisabledTextColour() const { return disabledTextColour; }
    const wxColour& getPlainTextColour() const { return textColour; }
    const wxColour& getCountColour() const { return countColour; }

    // ---- Drawing and measuring; each returns the size of what it drew (or
    // would draw).
    virtual wxSize drawCount(wxDC& dc, bool measureOnly, wxSize size);
    virtual wxSize drawText(wxDC& dc, bool measureOnly, int width);
    virtual wxSize drawContent(wxDC& dc, bool measureOnly, wxSize size);
    virtual void postClick();
    virtual void postDoubleClick();
    virtual int getTextOffset();
    virtual void drawLabel();
    virtual wxFont getFont();
    virtual wxString getLabelText() = 0;
    virtual wxString getCountText();
    virtual void clearMark() {}
    virtual void recount() { count = 0; }

    // ---- Mouse, from the label's ExtendedMouseEvents.
    void onClick(int clickCount, wxMouseEvent& firstRelease) override;
    void onDragStart(wxMouseEvent&) override {}
    void onDragging(wxMouseEvent&) override {}
    void onDragEnd(wxMouseEvent&) override {}
    void onMouseEvent(wxMouseEvent&) override {}

    void dragFinished() override {}
    void draw() override { drawLabel(); }

    // The pointer came onto the label during another object's drag, which
    // holds the pointer so that the label hears no enter: told as an enter.
    void reportEnteredByDrag();

    // True while the label or an ancestor up to its top-level window is
    // being deleted: no label event goes out then.
    bool isGoingAway() const;

protected:
    wxSize DoGetBestSize() const override;
    virtual void onMouseLeave(wxMouseEvent& event);
    virtual void onMouseEnter(wxMouseEvent& event);
    // Queues the label event to the parent.
    void postLabelEvent(int value);
    int scaledLabelHeight() const { return *labelHeight; }
    int scaledTextOffset() const { return *textOffset; }
    int scaledGap() const { return *gap; }

private:
    void bindEvents();
    void unbindEvents();
    void onSize(wxSizeEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onLeave(wxMouseEvent& event) { onMouseLeave(event); }
    void onEnter(wxMouseEvent& event) { onMouseEnter(event); }

    int flags;
    wxColour highlightBackground;
    wxColour disabledBackground;
    wxColour highlightTextColour;
    wxColour disabledTextColour;
    wxColour textColour;
    wxColour countColour;
    bool highlighted = false;
    bool hovered = false;
    int count = 0;
    int minDigits = 3;
    int maxLines;
    int* labelHeight;
    int* textOffset;
    int* gap;
    int* wrapWidth;
    wxDC* sharedMeasureDC = nullptr;
    bool eventsBound = false;
};
