// The table's grid: the rows and columns of the current table, the painted
// elements of those in view and their places, scrolling and the hover that
// stays in step across the body and the strips of totals.
#include "tableview/Table.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/DataItem.h"
#include "data/Group.h"
#include "data/Text.h"
#include "gui/DropDownCtrl.h"
#include "gui/Fonts.h"
#include "entities/PaintedCell.h"
#include "entities/PaintedEntities.h"
#include "entities/VerticalPaintedCode.h"
#include "gui/PaintedEntity.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvVerticalLabel.h"
#include "gui/ScrollBar.h"
#include "tableview/TableSizes.h"
#include "tableview/VisibilitySwitcher.h"

#include <wx/sizer.h>

#include <algorithm>

// Without a caption entry for the calculation, or before the labels exist, the captions stay as
// they are.
void Table::showCaptions()
{
    const auto found = captions.find(calculation);
    if (found == captions.end() || !columnTotalCaption)
        return;
    columnTotalCaption->setText(found->second.column);
    rowTotalCaption->setText(found->second.row);
}

void Table::updateFilterControls()
{
    // The switchers do not exist until the layout has been made, and the controls used below are
    // needed along with them.
    if (!codesSwitcher)
        return;
    const FilterData selection = getFilterData();
    const bool codes = !selection.isCodeListEmpty();
    const bool rows = !selection.isTextListEmpty() || !selection.isGroupListEmpty();
    // With codes chosen but no texts or groups, a table of texts by codes shows its codes group,
    // the rows hint and the reset button, but no total captions, since those need both directions.
    codesSwitcher->showGroup(codes ? codesGroup : codesHintGroup);
    resetButton->Show(!selection.isEmpty());
    if (kind == TEXTS_BY_CODES) {
        rowsSwitcher->showGroup(rows ? rowsGroup : rowsHintGroup);
        rowTotalCaption->Show(codes && rows);
        columnTotalCaption->Show(codes && rows);
    } else {
        // Here the codes are the rows as well, so there is no separate row selection to hint at
        // and the captions depend on the codes alone.
        rowsSwitcher->showGroup(rowsGroup);
        rowTotalCaption->Show(codes);
        columnTotalCaption->Show(codes);
    }
    // Showing or hiding a window does not move its neighbours in wxWidgets, so the panel and then
    // the whole table are laid out again.
    controlsPanel->Layout();
    Layout();
}

// The id may name a text, a group or a code, and the item's dynamic type decides which element is
// made. Whatever is neither a text nor a group ends in the code branch.
std::unique_ptr<Painted> Table::makeRowHeader(int itemId)
{
    const double s = getScale();
    const int e = getElementStyle();
    DataItem* item = DataItem::findById(itemId);
    std::unique_ptr<PaintedEntity> element;
    if (auto* text = dynamic_cast<Text*>(item))
        element = std::make_unique<PaintedText>(
            s, e, std::dynamic_pointer_cast<Text>(DocumentRegistry::getSharedDocument(text)), true);
    else if (auto* group = dynamic_cast<Group*>(item))
        element = std::make_unique<PaintedGroup>(s, e, GroupRegistry::getSharedGroup(group), true);
    else
        element = std::make_unique<PaintedCode>(s, e, CodeRegistry::getSharedCode(dynamic_cast<Code*>(item)), true);
    element->createScopes();
    return element;
}

// Gives null when the id no longer leads to a code; placeHeaders then leaves that column without a
// header entry. An element from columnHeaderFactory is used as it comes, while createScopes is
// called here for the default one.
std::unique_ptr<Painted> Table::makeColumnHeader(int itemId)
{
    const Code::Ptr code = CodeRegistry::getSharedCode(dynamic_cast<Code*>(DataItem::findById(itemId)));
    if (!code)
        return nullptr;
    if (columnHeaderFactory)
        return columnHeaderFactory(code, getScale(), getElementStyle());
    auto element = std::make_unique<VerticalPaintedCode>(getScale(), getElementStyle(), code, true);
    element->createScopes();
    return element;
}

// The canvases are emptied first because their entries point to the header elements destroyed
// below. The cell pools are kept: their cells are not tied to an item and take new keys in
// fillWindow.
void Table::rebuildCells()
{
    for (QvCanvas* canvas : {columnHeaders, rowHeaders, body, columnTotals, rowTotals, grandTotal})
        if (canvas)
            canvas->setScopes({});
    syncedHover.clear();
    columnHeaderScopes.clear();
    rowHeaderScopes.clear();
    bodyScopes.clear();
    columnTotalScopes.clear();
    rowTotalScopes.clear();
    grandTotalScopes.clear();
    // Until layoutCells sets it again, placeWindow does nothing, getContentSize reports a length
    // of 1 and anchoredPosition gives -1, so no position is carried over from the old list of
    // items.
    laidOut = false;
    for (GridAxis* axis : {&rows, &columns}) {
        axis->items.clear();
        axis->held = ItemSpan();
        axis->headerItems.clear();
        axis->headers.clear();
    }
    const TableData* table = getCurrentTableData();
    if (!table)
        return;
    // Each item is a pair of key and item id. The cells are addressed by the key, while the header
    // is made from the id.
    rows.items.assign(table->getRowIds().begin(), table->getRowIds().end());
    columns.items.assign(table->getColumnIds().begin(), table->getColumnIds().end());
}

// The part of the header that was scrolled out is kept in proportion. With an old pitch of 22, an
// old size of 20 and a scroll of 49, item 2 starts at 44 and shows at -5, a quarter of its size.
// With a new size of 40 and pitch of 44 the result is 88 + 10 = 98, again a quarter hidden.
int Table::anchoredPosition(const GridAxis& axis, int oldPitch, int oldSize, int scrolled) const
{
    if (!laidOut || axis.items.empty() || oldPitch <= 0)
        return -1;
    // The header nearest to the first pixel in view: the one under it, or in
    // a gap the nearer of the two beside it.
    int item = std::clamp(scrolled / oldPitch, 0, axis.count() - 1);
    const int within = scrolled - item * oldPitch;
    // In a gap the distances to both neighbours are compared. With pitch 30, size 20 and scroll
    // 58, item 1 starts at 30, so within is 28: the next header is 2 pixels away and the last
    // pixel of this one 9, and item 2 is taken. On a tie the earlier header stays.
    if (within >= oldSize && item + 1 < axis.count() && oldPitch - within < within - oldSize + 1)
        ++item;
    const int shown = item * oldPitch - scrolled;
    return axis.at(item) - static_cast<int>(axis.cellSize * (static_cast<double>(shown) / std::max(1, oldSize)));
}

void Table::layoutCells()
{
    if (!body)
        return;
    const int cellSize = scale(table_sizes::cell());
    const int g = gap ? *gap : 0;
    // Read before the loop below overwrites them, since anchoredPosition needs the old measures
    // beside the new ones.
    const int oldRowPitch = rows.pitch;
    const int oldRowSize = rows.cellSize;
    const int oldColumnPitch = columns.pitch;
    const int oldColumnSize = columns.cellSize;
    for (GridAxis* axis : {&rows, &columns}) {
        axis->cellSize = cellSize;
        axis->pitch = cellSize + g;
    }
    // The first visible header keeps its place on the screen.
    const int newRowPosition = anchoredPosition(rows, oldRowPitch, oldRowSize, rowHeaders->getScrollOffset().y);
    const int newColumnPosition =
        anchoredPosition(columns, oldColumnPitch, oldColumnSize, columnHeaders->getScrollOffset().x);
    // Set between the two uses of the flag: anchoredPosition must still see whether there was an
    // earlier layout, and placeWindow refuses to work without one.
    laidOut = true;
    // The scale may have changed, and with it the measured sizes of the texts.
    cellTexts->clear();
    // Forced, because the same items may be in view while their sizes and places are new.
    placeWindow(body->getScrollOffset(), true);

    // The bars move only now that getContentSize answers with the new pitch. A position of -1
    // means there was nothing to anchor to.
    if (newRowPosition >= 0)
        verticalBar->scrollTo(newRowPosition, ScrollBar::SCROLL_PLAIN);
    if (newColumnPosition >= 0)
        horizontalBar->scrollTo(newColumnPosition, ScrollBar::SCROLL_PLAIN);
    verticalBar->onContentResized();
    horizontalBar->onContentResized();
    verticalBar->Refresh();
    horizontalBar->Refresh();
}

// The offset is a parameter because the scroll handlers call this before the canvases have moved,
// when the body would still report the old one.
void Table::placeWindow(const wxPoint& offset, bool force)
{
    if (!body || !laidOut)
        return;
    const wxSize view = body->GetClientSize();
    const int margin = table_sizes::windowMargin;
    // Forcing passes an empty span in place of the held one, so the window is chosen afresh around
    // the view.
    const ItemSpan rowSpan =
        heldItems(force ? ItemSpan() : rows.held, rows.count(), rows.pitch, offset.y, view.y, margin);
    const ItemSpan columnSpan =
        heldItems(force ? ItemSpan() : columns.held, columns.count(), columns.pitch, offset.x, view.x, margin);
    // The elements in place still cover the view, so a short scroll merely shifts the canvases.
    if (!force && rowSpan == rows.held && columnSpan == columns.held)
        return;
    rows.held = rowSpan;
    columns.held = columnSpan;
    fillWindow();
}

// Grows the pool by one cell at most, so at must not exceed the pool's size; the callers count up
// from 0. The layer, kind and providers count only when the cell is created, so one pool must be
// asked with the same values each time. The returned pointer survives later growth because the
// vector holds owners, not the cells themselves.
PaintedCell* Table::pooledCell(CellPool& pool, std::size_t at, int layer, int cellKind, bool providers)
{
    if (at >= pool.size()) {
        pool.push_back(std::make_unique<PaintedCell>(getScale(), getElementStyle(), layer, -1, -1,
                                                     providers ? &labelProvider : nullptr,
                                                     providers ? &toolTipProvider : nullptr, cellKind));
        if (providers)
            pool.back()->setTextExtents(cellTexts.get());
        pool.back()->setScaling(getScale(), getElementStyle());
    }
    return pool[at].get();
}

// A header that stays in view keeps its slot and its element, so scrolling creates elements only
// for items that come in. Replaced elements move to retired instead of being destroyed, since the
// canvases still point to them until the caller has set the new entries.
void Table::placeHeaders(GridAxis& axis, bool rowHeadersAxis, std::vector<PaintedScope>& scopes,
                         std::vector<std::unique_ptr<Painted>>& retired)
{
    const double s = getScale();
    const int e = getElementStyle();
    const std::vector<int> next = assignSlots(axis.headerItems, axis.held);
    axis.headers.resize(next.size());
    // New slots start at -1, which no item has, so the comparison below sees them as changed once
    // they receive an item.
    axis.headerItems.resize(next.size(), -1);
    // Item to slot, for entries in the items' order.
    std::vector<int> slotOf(static_cast<std::size_t>(axis.held.size()), -1);
    for (std::size_t slot = 0; slot < next.size(); ++slot) {
        if (next[slot] != axis.headerItems[slot]) {
            retired.push_back(std::move(axis.headers[slot]));
            if (next[slot] >= 0) {
                const int id = axis.items[static_cast<std::size_t>(next[slot])].second;
                axis.headers[slot] = rowHeadersAxis ? makeRowHeader(id) : makeColumnHeader(id);
                if (axis.headers[slot])
                    axis.headers[slot]->setScaling(s, e);
            }
        } else if (Painted* kept = axis.headers[slot].get();
                   kept && (kept->getScale() != s || kept->getElementStyle() != e)) {
            // A header that keeps its item is brought up to a changed scale or style rather than
            // made again.
            kept->setScaling(s, e);
        }
        // Counted from the first held item: with held.first at 10, item 12 is entry 2.
        if (next[slot] >= 0)
            slotOf[static_cast<std::size_t>(next[slot] - axis.held.first)] = static_cast<int>(slot);
    }
    axis.headerItems = next;
    scopes.clear();
    // Slots are in no particular order after scrolling, so the entries are built by item through
    // slotOf. Items without an element get none.
    for (int item = axis.held.first; item < axis.held.last; ++item) {
        const int slot = slotOf[static_cast<std::size_t>(item - axis.held.first)];
        Painted* header = slot < 0 ? nullptr : axis.headers[static_cast<std::size_t>(slot)].get();
        if (!header)
            continue;
        const wxPoint at = rowHeadersAxis ? wxPoint(0, axis.at(item)) : wxPoint(axis.at(item), 0);
        scopes.emplace_back(header, wxRect(at, wxSize(header->getWidth(), header->getHeight())), -1);
    }
}

void Table::fillWindow()
{
    using namespace table_sizes;
    // Nothing stays lit on an element that takes other keys, and none that
    // goes is left in a canvas.
    for (QvCanvas* canvas : {body, rowTotals, columnTotals})
        clearSyncedHover(canvas);
    columnHeaders->clearHover();
    rowHeaders->clearHover();
    // Must outlive the setScopes calls at the end of this method: until then the header canvases
    // refer to the elements collected here.
    std::vector<std::unique_ptr<Painted>> retired;
    placeHeaders(rows, true, rowHeaderScopes, retired);
    placeHeaders(columns, false, columnHeaderScopes, retired);

    const double s = getScale();
    const int e = getElementStyle();
    const int g = gap ? *gap : 0;
    const wxSize cellSize(columns.cellSize, rows.cellSize);
    const int width = columns.extent(g);
    const int height = rows.extent(g);
    // Gives a pooled cell its keys and place. Size and scale are touched only when they differ, so
    // a plain scroll mostly just changes keys. A size of (-1, -1) leaves an ordinary cell to its
    // own measure; stripes are given theirs.
    const auto place = [&](PaintedCell* cell, std::vector<PaintedScope>& scopes, const wxRect& rect, int column,
                           int row) {
        cell->setKeys(column, row);
        // A stripe spans its whole row or column: the element draws its own size.
        if (cell->getScale() != s || cell->getElementStyle() != e || cell->getWidth() != rect.width ||
            cell->getHeight() != rect.height) {
            cell->setSize(rect.GetSize() == cellSize ? wxSize(-1, -1) : rect.GetSize());
            cell->setScaling(s, e);
        }
        scopes.emplace_back(cell, rect, -1);
    };
    const TableData* table = getCurrentTableData();
    // Totals exist only across a direction that has entries, so an empty selection leaves the
    // strips of totals bare.
    const bool hasColumns = table && table->hasColumns();
    const bool hasRows = table && table->hasRows();
    bodyScopes.clear();
    rowTotalScopes.clear();
    columnTotalScopes.clear();
    grandTotalScopes.clear();
    // Numbers the body cells row by row through the pool: with four columns held, the third cell
    // of the second held row is number 1 * 4 + 2 = 6.
    std::size_t cells = 0;
    for (int r = rows.held.first; r < rows.held.last; ++r) {
        const int rowKey = rows.items[static_cast<std::size_t>(r)].first;
        const int y = rows.at(r);
        for (int c = columns.held.first; c < columns.held.last; ++c)
            place(pooledCell(bodyCells, cells++, 0, PaintedCell::VALUE, true), bodyScopes,
                  wxRect(wxPoint(columns.at(c), y), cellSize), columns.items[static_cast<std::size_t>(c)].first,
                  rowKey);
        const std::size_t n = static_cast<std::size_t>(r - rows.held.first);
        if (hasColumns) {
            // A key of -1 stands for the direction that is summed up: the total of a row has no
            // column key, that of a column no row key, and the grand total has neither.
            place(pooledCell(rowTotalCells, n, 0, PaintedCell::AGGREGATION, true), rowTotalScopes, wxRect(wxPoint(0, y), cellSize),
                  -1, rowKey);
            // Lies over the total cell at the same rectangle but on its own layer. It is the
            // element that syncHover lights when the pointer is in the body.
            place(pooledCell(rowTotalGaps, n, stripGroup, PaintedCell::AGGREGATION_GAP, false), rowTotalScopes,
                  wxRect(wxPoint(0, y), cellSize), -1, -1);
        }
        // The stripe covers the full content width and not just the held columns, so it is found
        // at x = 0 even when the first columns have no elements.
        place(pooledCell(rowEnds, n, rowStripeGroup, PaintedCell::ROW_END, false), bodyScopes,
              wxRect(0, y, width, cellSize.y), -1, rowKey);
    }
    for (int c = columns.held.first; c < columns.held.last; ++c) {
        const int columnKey = columns.items[static_cast<std::size_t>(c)].first;
        const int x = columns.at(c);
        const std::size_t n = static_cast<std::size_t>(c - columns.held.first);
        if (hasRows) {
            place(pooledCell(columnTotalCells, n, 0, PaintedCell::AGGREGATION, true), columnTotalScopes,
                  wxRect(wxPoint(x, 0), cellSize), columnKey, -1);
            place(pooledCell(columnTotalGaps, n, stripGroup, PaintedCell::AGGREGATION_GAP, false), columnTotalScopes,
                  wxRect(wxPoint(x, 0), cellSize), -1, -1);
        }
        // As tall as the whole content for the same reason: syncHover looks for it at y = 0,
        // however far the table is scrolled down.
        place(pooledCell(columnEnds, n, columnStripeGroup, PaintedCell::COLUMN_END, false), bodyScopes,
              wxRect(x, 0, cellSize.x, height), columnKey, -1);
    }
    if (hasRows && hasColumns)
        place(pooledCell(grandTotalCells, 0, 0, PaintedCell::AGGREGATION, true), grandTotalScopes, wxRect(wxPoint(0, 0), cellSize),
              -1, -1);

    // From here on the canvases refer to the new elements, and the retired ones can go when the
    // method ends.
    columnHeaders->setScopes(columnHeaderScopes);
    rowHeaders->setScopes(rowHeaderScopes);
    body->setScopes(bodyScopes);
    columnTotals->setScopes(columnTotalScopes);
    rowTotals->setScopes(rowTotalScopes);
    grandTotal->setScopes(grandTotalScopes);
    syncedHover.clear();
}

void Table::updateCaptionLayout()
{
    if (columnTotalCaption)
        columnTotalCaption->SetMaxSize(wxSize(-1, scale(table_sizes::headerHeight())));
    layoutCells();
}

// The call is virtual, so a derived table's own caption layout runs on a change of scale too.
void Table::afterRescale() { updateCaptionLayout(); }

wxSize Table::getViewSize()
{
    return {columnHeaders ? columnHeaders->GetClientSize().x : 0, rowHeaders ? rowHeaders->GetClientSize().y : 0};
}

wxSize Table::getContentSize()
{
    const int g = gap ? *gap : 0;
    // No gap follows the last item: five items with a pitch of 22 and a gap of 2 are 5 * 22 - 2 =
    // 108 long. Before the first layout the length is 1, and 0 while the header canvas is missing.
    return {columnHeaders ? (laidOut ? columns.extent(g) : 1) : 0, rowHeaders ? (laidOut ? rows.extent(g) : 1) : 0};
}

// Moves the vertical bar only; the columns stay where they are.
void Table::setScrollPosition(int position) { verticalBar->scrollTo(position, ScrollBar::SCROLL_PLAIN); }

void Table::onVerticalScroll(wxCommandEvent& event)
{
    const int p = event.GetInt();
    // Rows coming into view get their elements before the canvases shift. The horizontal offset is
    // passed on unchanged.
    placeWindow(wxPoint(body->getScrollOffset().x, p), false);
    // These three canvases share the vertical offset and must move together, or the headers and
    // totals would stand beside the wrong rows.
    for (QvCanvas* canvas : {rowHeaders, body, rowTotals})
        canvas->setScrollOffsetY(p);
    // The pointer may now be over another row though the mouse has not moved, so the hover is
    // worked out again after the shift.
    syncHoverUnderMouse();
    refreshCanvases();
    // refreshCanvases covers the body and the totals but not the headers.
    rowHeaders->Refresh(true);
}

void Table::onHorizontalScroll(wxCommandEvent& event)
{
    const int p = event.GetInt();
    // The counterpart of the vertical case: columns get their elements first, then the column
    // headers, body and column totals move as one.
    placeWindow(wxPoint(p, body->getScrollOffset().y), false);
    for (QvCanvas* canvas : {columnHeaders, body, columnTotals})
        canvas->setScrollOffsetX(p);
    syncHoverUnderMouse();
    refreshCanvases();
    columnHeaders->Refresh(true);
}

void Table::hoverAt(QvCanvas* canvas, const wxPoint& point, int group)
{
    for (const PaintedScope& scope : canvas->findScopesAt(point)) {
        Painted* element = scope.getPainted();
        // Several elements can overlap at one point, such as a cell and the stripes of its row and
        // column. The layer picks out the one to light.
        if (!element || element->getLayer() != group)
            continue;
        element->updateHover(point - scope.getRect().GetPosition());
        // Remembered so that clearSyncedHover can put out elements that were lit from another
        // canvas.
        syncedHover[canvas].push_back(element);
    }
}

// Puts out both what the canvas lit for its own pointer and what hoverAt lit on it.
void Table::clearSyncedHover(QvCanvas* canvas)
{
    canvas->clearHover();
    const auto found = syncedHover.find(canvas);
    if (found == syncedHover.end())
        return;
    for (Painted* element : found->second)
        element->clearHover();
    syncedHover.erase(found);
}

void Table::syncHover(QvCanvas* source)
{
    using namespace table_sizes;
    // Over a body cell the hovered entries include the stripes of its row and column. The corner
    // of each stripe, taken along the strip of totals, is where the matching total begins, because
    // both are placed with the same GridAxis positions.
    if (source == body) {
        clearSyncedHover(columnTotals);
        clearSyncedHover(rowTotals);
        for (const PaintedScope& scope : body->getHoveredScopes()) {
            const auto* cell = dynamic_cast<const PaintedCell*>(scope.getPainted());
            if (!cell)
                continue;
            if (cell->getKind() == PaintedCell::COLUMN_END)
                hoverAt(columnTotals, wxPoint(scope.getRect().x, 0), stripGroup);
            else if (cell->getKind() == PaintedCell::ROW_END)
                hoverAt(rowTotals, wxPoint(0, scope.getRect().y), stripGroup);
        }
    } else if (source == columnTotals || source == rowTotals) {
        const bool columns = source == columnTotals;
        // The other strip is cleared as well, since a total concerns just one row or column and a
        // highlight left there would belong to an earlier position.
        clearSyncedHover(columns ? rowTotals : columnTotals);
        clearSyncedHover(body);
        for (const PaintedScope& scope : source->getHoveredScopes()) {
            const auto* cell = dynamic_cast<const PaintedCell*>(scope.getPainted());
            if (!cell || cell->getKind() != PaintedCell::AGGREGATION_GAP)
                continue;
            // At the top of a column the stripe of the first row can lie under the same point, so
            // the group has to name the column stripe.
            if (columns)
                hoverAt(body, wxPoint(scope.getRect().x, 0), columnStripeGroup);
            else
                hoverAt(body, wxPoint(0, scope.getRect().y), rowStripeGroup);
        }
    }
    refreshCanvases();
}

wxPoint Table::getPointerPosition() const { return wxGetMousePosition(); }

void Table::syncHoverUnderMouse()
{
    const wxPoint pointer = getPointerPosition();
    // The first canvas that contains the pointer takes the hover. With the pointer elsewhere the
    // method changes nothing.
    for (QvCanvas* canvas : {body, rowTotals, columnTotals})
        if (wxRect(canvas->GetScreenPosition(), canvas->GetSize()).Contains(pointer)) {
            canvas->updateHover(canvas->ScreenToClient(pointer));
            syncHover(canvas);
            return;
        }
}

void Table::refreshCanvases()
{
    // The canvases may not exist yet, for instance when a calculation is chosen before the
    // elements are made.
    for (QvCanvas* canvas : {body, columnTotals, rowTotals})
        if (canvas)
            canvas->Refresh(true);
}

SlotResult Table::onCanvasMouseMoved(QvCanvasActionSlotData data)
{
    if (auto* canvas = data.as<QvCanvas>())
        syncHover(canvas);
    // Lets further slots connected to the same action run after this one.
    return SlotResult::NEXT_SLOT;
}

SlotResult Table::onCanvasMouseLeft(QvCanvasActionSlotData)
{
    // Leaving one canvas has to clear all three, because the hover there also lit stripes or
    // totals on its neighbours.
    for (QvCanvas* canvas : {body, rowTotals, columnTotals})
        clearSyncedHover(canvas);
    refreshCanvases();
    return SlotResult::NEXT_SLOT;
}
