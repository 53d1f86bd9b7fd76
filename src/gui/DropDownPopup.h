// The list a drop-down control opens under itself: a frameless popup shown
// without activation (the keyboard focus stays in the control's field) that
// paints one row per option on a canvas, with a scroll bar once more rows
// than the control's visible maximum exist. The control drives it from its
// key handler and hears its two actions: HARD_SELECT (a row clicked) and
// SOFT_SELECT (a row reached by key or type-ahead).
#pragma once

#include "components/ControlSignals.h"
#include "components/Component.h"
#include "gui/Painted.h"
#include "gui/QvDialog.h"
#include "gui/ScrollPanelWindow.h"

#include <memory>
#include <vector>

class DropDownCtrl;
class DropDownOption;
class QvCanvas;
class ScrollBar;

struct DropDownPopupData {
    std::vector<DropDownOption*> options; // not owned, in display order
};

struct DropDownPopupState {
    // The option the last highlight or click made current; null when none.
    DropDownOption* currentOption = nullptr;
};

// One row of the popup: the option's text and, under it, its details wrapped
// to at most five lines.
class PaintedDropDownOption : public Painted {
public:
    static constexpr int maxDetailLines = 5;

    PaintedDropDownOption(double scale, const int& elementStyle, DropDownOption* option,
                          const BaseSize<int>& rowHeight);

    wxSize calcSize(wxDC* dc) override;
    void draw() override;

    void setEntryWidth(int width) { entryWidth = width; }
    void setSelected(bool value) { selected = value; }
    bool isSelected() const { return selected; }
    DropDownOption* getOption() const { return option; }
    void setPadding(const BaseSize<int>& value) { bindInt(padding, value); }
    wxPoint getTextPosition() const { return textPosition; }
    wxPoint getDetailsPosition() const { return detailsPosition; }

private:
    wxSize measure(wxDC& dc);

    int* rowHeight;
    int* padding;
    int* detailsIndent;
    int textTop = 0;
    int entryWidth = 0;
    int textWidth = 0;
    int detailsWidth = 0;
    wxPoint textPosition{0, 0};
    wxPoint detailsPosition{0, 0};
    DropDownOption* option;
    bool selected = false;
};

class DropDownPopup : public QvDialog,
                      public DataReceiver<DropDownPopupData, DropDownPopupState>,
                      public DropDownPopupActionObserveable,
                      public FocusScrollExempt,
                      public ActionListener {
public:
    static constexpr int popupId = 150;

    explicit DropDownPopup(wxWindow* parent);
    ~DropDownPopup() override;

    // Takes the options and builds one row each; no option is current after.
    void setData(const DropDownPopupData& newData) override;
    void initControllers() override {}
    void initElements() override;
    void initConnections() override;

    void setRowHeight(const BaseSize<int>& value) { rowHeight = value; }
    void setTextPadding(const BaseSize<int>& value);

    // Sizes and places the popup under the control (above it when there is
    // no room below), marks the control's selected option and shows itself
    // without taking the focus. Nothing when already shown.
    void open();
    // Makes the option current and marks its row; with notify fires
    // HARD_SELECT when hard, else SOFT_SELECT. A null option leaves no row
    // marked and fires nothing; so does an option without a row.
    void highlight(DropDownOption* option, bool alignBottom, bool hard, bool notify);
    // To the next (or previous) row, wrapping around at the ends.
    void move(bool down);
    DropDownOption* getCurrentOption() const { return state.currentOption; }

    QvCanvas* getCanvas() const { return canvas; }
    ScrollBar* getScrollBar() const { return scrollBar; }
    const std::vector<PaintedScope>& getEntries() const { return entries; }

    void onScrollBar(wxCommandEvent& event);
    SlotResult onCanvasClick(QvCanvasActionSlotData data);

protected:
    void onShownChanged(bool shown) override;

private:
    DropDownCtrl* control() const;
    PaintedDropDownOption* rowOf(const PaintedScope& entry) const;
    void layout();
    void layoutNow();
    int layoutEntries(wxDC* dc, int width, int rows);
    void scrollToCurrent(bool alignBottom);
    void highlightNeighbour(bool down);

    BaseSize<int> contentBorder{1};
    BaseSize<int> rowHeight{BaseSize<int>(44).setStyle0(32)};
    QvCanvas* canvas = nullptr;
    ScrollBar* scrollBar = nullptr;
    std::vector<PaintedScope> entries;
    std::vector<std::unique_ptr<PaintedDropDownOption>> rows;
    BaseSize<int> textPadding{8};
};
