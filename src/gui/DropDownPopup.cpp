/*
 * Turns a list of options into a stack of painted rows and reports which one the user reaches or
 * clicks. setData builds the rows, open measures, stacks and places them, and highlight, move and
 * onCanvasClick then change the current option and notify the control. The rows are owned in one
 * vector, while the entries, also handed to the canvas, only point at them, so the pointers must
 * be dropped before the rows. The current option is held in the state and as a mark on its row,
 * and both have to be kept in step.
 */
#include "gui/DropDownPopup.h"

#include "gui/DrawingUtils.h"
#include "gui/DropDownCtrl.h"
#include "gui/Fonts.h"
#include "gui/QvCanvas.h"
#include "gui/QvTextCtrl.h"
#include "gui/ScrollBar.h"
#include "gui/WindowStacking.h"

#include <wx/display.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

const wxColour rowBackground(255, 255, 255);
const wxColour rowHover(232, 232, 232);
const wxColour rowSelected(250, 122, 32);
const wxColour rowText(36, 36, 36);
constexpr int textFontKind = 23;
constexpr int detailsFontKind = 24;

// Null equals nothing, not even another null, so a popup without a current option never takes the
// "already current" shortcut in highlight.
bool sameOption(const DropDownOption* a, const DropDownOption* b)
{
    return a != nullptr && b != nullptr && a->getId() == b->getId();
}

} // namespace

// ---- PaintedDropDownOption

PaintedDropDownOption::PaintedDropDownOption(double scale, const int& elementStyle, DropDownOption* option,
                                             const BaseSize<int>& rowHeight)
    : Painted(scale, elementStyle, 1), rowHeight(createScaledInt(rowHeight)),
      padding(createScaledInt(BaseSize<int>(8))), detailsIndent(createScaledInt(BaseSize<int>(8))), option(option)
{
    setBackgroundColour(rowBackground);
}

wxSize PaintedDropDownOption::calcSize(wxDC* dc)
{
    return measureInDC(dc, [this](wxDC& measuring) { return measure(measuring); });
}

// Stores the positions and widths that draw uses later, so a row must be measured again whenever
// its width, padding or scale changes.
wxSize PaintedDropDownOption::measure(wxDC& dc)
{
    dc.SetFont(Fonts::getFont(textFontKind));
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(option->getText(), &tw, &th);
    // An empty text has no height of its own; the font's character height keeps the row's geometry
    // as if there were text.
    if (th == 0)
        th = dc.GetCharHeight();
    // Centres the text in the basic row: a row height of 44 and a text height of 16 give a top of
    // 14.
    textTop = (*rowHeight - th) / 2;
    textPosition = wxPoint(*padding, textTop);
    // With an entry width of 200 and both padding and indent at 8, the text gets 184 and the
    // details 176. Very narrow rows can make these negative, so they are clamped where they are
    // used.
    textWidth = entryWidth - 2 * *padding;
    detailsWidth = textWidth - *detailsIndent;
    int height = *rowHeight;
    if (!option->getDetails().empty()) {
        // Continues the example: the details start at 16 + 2 * 14 = 44, just below the basic row.
        detailsPosition = wxPoint(*detailsIndent + *padding, th + 2 * textTop);
        dc.SetFont(Fonts::getFont(detailsFontKind));
        // A row too narrow for any text still measures its details on one
        // line rather than with a width that means "no wrapping".
        const int width = std::max(detailsWidth, 1);
        const wxSize details =
            drawWrappedText(dc, true, option->getDetails(), detailsPosition, width, maxDetailLines);
        // The top margin is repeated under the details, so 30 pixels of details make the row 44 +
        // 14 + 30 = 88 high.
        height = *rowHeight + textTop + details.y;
    }
    return {entryWidth, height};
}

void PaintedDropDownOption::draw()
{
    wxDC* dc = getCurrentDC();
    if (dc == nullptr)
        return;
    // The selected colour wins over the hover colour, so the marked row looks the same under the
    // mouse.
    wxColour background = getBackgroundColour();
    if (selected)
        background = rowSelected;
    else if (isHovered(getDefaultScope()))
        background = rowHover;
    fillRectangle(getDefaultScope().getRect(), background);
    dc->SetFont(Fonts::getFont(textFontKind));
    wxSize extent;
    const wxString shown = shortenText(*dc, option->getText(), std::max(textWidth, 0), extent);
    drawText(shown, textFontKind, rowText, textPosition);
    if (option->getDetails().empty())
        return;
    dc->SetFont(Fonts::getFont(detailsFontKind));
    dc->SetTextForeground(rowText);
    // Uses the same width clamp and line limit as measure, so the drawn details fit the height
    // reserved for them.
    drawWrappedText(option->getDetails(), detailsPosition, std::max(detailsWidth, 1), maxDetailLines);
}

// ---- DropDownPopup

DropDownPopup::DropDownPopup(wxWindow* parent) : QvDialog(parent, popupId, wxDefaultSize, false, 0)
{
    setDialogBackgroundColour(*wxWHITE);
    disableDrag();
    disableCancelOnMouseLeave();
    setHideOnFrameMove(true);
    setContentBorder(contentBorder);
    registerElement(false);
    rescale();
}

DropDownPopup::~DropDownPopup()
{
    // The rows are members and die before the base class destroys the canvas, so the canvas must
    // let go of its pointers to them first.
    if (canvas != nullptr)
        canvas->setScopes({});
    if (scrollBar != nullptr) {
        scrollBar->unregisterBar();
        scrollBar->Destroy();
    }
}

void DropDownPopup::initElements()
{
    wxPanel* content = getContentPanel();
    canvas = new QvCanvas(content, wxID_ANY, wxTAB_TRAVERSAL, wxEmptyString, true);
    canvas->SetBackgroundColour(*wxWHITE);
    scrollBar = new ScrollBar(content, wxID_ANY);
    scrollBar->setScrollable(canvas, true);
    scrollBar->registerBar();
    scrollBar->SetBackgroundColour(*wxWHITE);
    layout();
}

void DropDownPopup::layout()
{
    scrollBar->setAutoShowDisabled(false);
    const BaseSize<int> thumb = BaseSize<int>(8).setStyle0(6);
    // The bar is 8 + 2 * 5 = 18 thick at base size, 10 more than its thumb.
    scrollBar->setThickness(thumb + BaseSize<int>(2 * 5), thumb);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(canvas, 1, wxEXPAND);
    row->Add(scrollBar, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND);
    getContentPanel()->SetSizer(column, true);
}

void DropDownPopup::initConnections()
{
    scrollBar->Bind(wxEVT_SCROLLBAR, &DropDownPopup::onScrollBar, this, scrollBar->GetId());
    canvas->connect(QvCanvasAction::LEFT_CLICK, &DropDownPopup::onCanvasClick, this);
}

void DropDownPopup::setData(const DropDownPopupData& newData)
{
    data = newData;
    state.currentOption = nullptr;
    // The canvas and the entries point into the rows, so both are emptied before the rows are
    // destroyed. The canvas receives the new entries when the popup next opens.
    if (canvas != nullptr)
        canvas->setScopes({});
    entries.clear();
    rows.clear();
    for (DropDownOption* option : data.options) {
        auto row = std::make_unique<PaintedDropDownOption>(getScale(), getElementStyle(), option, rowHeight);
        row->setPadding(textPadding);
        // The one-pixel rectangle is a placeholder until layoutEntries measures the row. Moving
        // the unique_ptr afterwards leaves the row where it is, so the entry's pointer stays
        // valid.
        entries.emplace_back(row.get(), wxRect(0, 0, 1, 1), placementScopeId);
        rows.push_back(std::move(row));
    }
}

void DropDownPopup::setTextPadding(const BaseSize<int>& value)
{
    // Kept for rows that setData builds later; the loop brings the existing ones up to date.
    textPadding = value;
    for (auto& row : rows)
        row->setPadding(textPadding);
}

DropDownCtrl* DropDownPopup::control() const
{
    // Null when the parent is not a drop-down control; open and onShownChanged then do nothing.
    return dynamic_cast<DropDownCtrl*>(GetParent());
}

PaintedDropDownOption* DropDownPopup::rowOf(const PaintedScope& entry) const
{
    // Callers use the result unchecked, which holds as long as setData fills the entries with this
    // row type alone.
    return dynamic_cast<PaintedDropDownOption*>(entry.getPainted());
}

void DropDownPopup::layoutNow()
{
    // Sizes change on hidden windows too; lay the panels out at once so the
    // canvas reports its new view before the bar is asked.
    Layout();
    getFramePanel()->Layout();
    getContentPanel()->Layout();
}

// Stacks all rows from the top and returns the popup height for the first rowsShown of them. Rows
// of 44, 44 and 88 with two shown give 88, plus a border of 1 above and below: 90. With fewer rows
// than the limit, all of them count.
int DropDownPopup::layoutEntries(wxDC* dc, int width, int rowsShown)
{
    int sum = 0;
    int count = 0;
    int result = 0;
    for (PaintedScope& entry : entries) {
        PaintedDropDownOption* row = rowOf(entry);
        // The width goes in first, because measure wraps the details to it and the row's height
        // follows from that.
        row->setEntryWidth(width);
        row->setScaling(getScale(), getElementStyle(), dc);
        const wxSize size = row->getDefaultSize();
        entry.setRect(wxRect(0, sum, size.x, size.y));
        row->setSelected(sameOption(state.currentOption, row->getOption()));
        sum += size.y;
        if (++count <= rowsShown)
            result = sum;
    }
    return result + 2 * scale(contentBorder);
}

void DropDownPopup::open()
{
    if (IsShown())
        return;
    DropDownCtrl* owner = control();
    if (owner == nullptr)
        return;
    const wxSize ownerSize = owner->GetSize();
    wxDC* dc = owner->getMeasureDC();
    // First pass at the control's full width, as if no scroll bar were needed.
    int height = layoutEntries(dc, ownerSize.x, owner->getMaxVisibleRows());
    setDialogSize(wxSize(ownerSize.x, height));
    layoutNow();
    canvas->setScopes(entries);
    scrollBar->updateShown();
    // The bar takes width from the canvas, so details may wrap onto more lines and rows grow
    // taller. A second pass measures at the remaining width, and the canvas gets the entries again
    // with their new rectangles.
    if (scrollBar->IsShown()) {
        layoutNow();
        height = layoutEntries(dc, canvas->GetClientSize().x, owner->getMaxVisibleRows());
        setDialogSize(wxSize(ownerSize.x, height));
        layoutNow();
        canvas->setScopes(entries);
    }

    const wxPoint ownerAt = owner->GetScreenPosition();
    wxPoint position = ownerAt + wxPoint(0, ownerSize.y);
    const int display = wxDisplay::GetFromPoint(position);
    if (display != wxNOT_FOUND) {
        const wxRect area = wxDisplay(unsigned(display)).GetClientArea();
        // With the control at y 1000 and 32 high, a popup of 300 would end at 1332. On an area
        // ending at 1080 it goes above instead, to 1000 - 300 = 700.
        if (position.y + height >= area.y + area.height)
            position.y = ownerAt.y - height;
    }
    moveInsideDisplay(position);
    // Replaces a mark left by an earlier preview with the real selection. Nothing is notified,
    // since opening the list is not a choice.
    highlight(owner->getSelectedOption(), true, true, false);
    // A newly mapped window is on top already, and floats on its parent. On
    // GTK Raise presents the window, which activates it and takes the focus
    // from the control's field: not called.
    ShowWithoutActivating();
}

void DropDownPopup::onShownChanged(bool shown)
{
    // Acts only on the way to being hidden, while the window is still up.
    if (shown || !IsShown())
        return;
    // A window manager gives a clicked popup the keyboard, and when it goes
    // may hand it to another window than the control's (openbox: the main
    // window behind a dialog). Handed back while the popup still stands, the
    // control's field has it again and Escape reaches its dialog.
    const wxWindow* focus = wxWindow::FindFocus();
    // Focus that already sits outside the popup stays where the user put it.
    if (!IsActive() && !(focus && isWindowWithin(this, focus)))
        return;
    DropDownCtrl* owner = control();
    if (owner == nullptr || !owner->IsShownOnScreen())
        return;
    if (wxWindow* frame = wxGetTopLevelParent(owner))
        raiseOwnerWindow(frame);
    owner->getTextCtrl()->getTextCtrl()->SetFocus();
}

void DropDownPopup::highlight(DropDownOption* option, bool alignBottom, bool hard, bool notify)
{
    if (option == nullptr) {
        // No selection: nothing is current, no row is marked, nobody is told.
        state.currentOption = nullptr;
        for (const PaintedScope& entry : entries)
            rowOf(entry)->setSelected(false);
        if (canvas != nullptr)
            canvas->Refresh();
        return;
    }
    // Reaching the option that is already current neither scrolls nor fires again, for example
    // when another typed letter still matches the same row.
    if (sameOption(state.currentOption, option) || entries.empty())
        return;
    DropDownOption* matched = nullptr;
    // Runs through to the end even after a match, because the other rows must lose their marks.
    for (const PaintedScope& entry : entries) {
        PaintedDropDownOption* row = rowOf(entry);
        const bool same = sameOption(row->getOption(), option);
        row->setSelected(same);
        if (same && matched == nullptr)
            matched = row->getOption();
    }
    if (matched == nullptr) {
        if (canvas != nullptr)
            canvas->Refresh();
        return;
    }
    // Set before notifying: the control's slots read the option back through getCurrentOption.
    state.currentOption = matched;
    scrollToCurrent(alignBottom);
    if (notify)
        DropDownPopupActionObserveable::notify(hard ? DropDownPopupAction::HARD_SELECT
                                                    : DropDownPopupAction::SOFT_SELECT);
}

void DropDownPopup::scrollToCurrent(bool alignBottom)
{
    if (state.currentOption == nullptr || canvas == nullptr)
        return;
    for (const PaintedScope& entry : entries) {
        if (!sameOption(rowOf(entry)->getOption(), state.currentOption))
            continue;
        const wxRect& rect = entry.getRect();
        // Aims at the edge the user is moving towards: a row at 88 with height 44 gives 131, its
        // last pixel line, when aligned to the bottom and 88 otherwise.
        const int y = alignBottom ? rect.GetTop() + rect.GetHeight() - 1 : rect.GetTop();
        scrollBar->scrollTo(y, ScrollBar::SCROLL_CENTRE | ScrollBar::SCROLL_IF_HIDDEN);
        scrollBar->Refresh();
        // Needed even when nothing scrolls, as the marks on the rows have changed.
        canvas->Refresh();
        return;
    }
}

void DropDownPopup::move(bool down)
{
    // highlightNeighbour takes the first or last option when wrapping, which an empty list does
    // not have.
    if (data.options.empty())
        return;
    highlightNeighbour(down);
}

void DropDownPopup::highlightNeighbour(bool down)
{
    const int count = static_cast<int>(entries.size());
    // Looks for the marked row from the front when going down and from the back when going up; -1
    // means no row is marked.
    int markedAt = -1;
    for (int i = 0; i < count; ++i) {
        const int at = down ? i : count - 1 - i;
        if (rowOf(entries[at])->isSelected()) {
            markedAt = at;
            break;
        }
    }
    // With three rows, Down from index 2 gives 3 and Up from index 0 gives -1; both fall outside
    // and wrap. A single marked row wraps to itself, where highlight returns without firing.
    const int next = down ? markedAt + 1 : markedAt - 1;
    if (markedAt >= 0 && next >= 0 && next < count) {
        highlight(rowOf(entries[next])->getOption(), down, false, true);
        return;
    }
    // Past either end, or nothing marked: wrap around.
    highlight(down ? data.options.front() : data.options.back(), false, false, true);
}

void DropDownPopup::onScrollBar(wxCommandEvent& event)
{
    canvas->setScrollOffsetY(event.GetInt());
}

SlotResult DropDownPopup::onCanvasClick(QvCanvasActionSlotData)
{
    // A click that hits no row yields null and leaves the popup open.
    auto* row = dynamic_cast<PaintedDropDownOption*>(canvas->getClickedScope().getPainted());
    if (row == nullptr)
        return SlotResult::NEXT_SLOT;
    // Set directly rather than through highlight, which would fire nothing when the clicked row is
    // already current, and a click on that row must still count as a choice.
    state.currentOption = row->getOption();
    DropDownPopupActionObserveable::notify(DropDownPopupAction::HARD_SELECT);
    close();
    return SlotResult::NEXT_SLOT;
}
