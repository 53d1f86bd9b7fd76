// What the table does with clicks and commands: pinning a data cell, taking
// an item out through its header's remove button, the three selection
// buttons and the two drop-downs; and how it connects itself.
#include "tableview/Table.h"

#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/DataItem.h"
#include "data/Group.h"
#include "data/Project.h"
#include "data/Text.h"
#include "gui/DropDownCtrl.h"
#include "entities/PaintedCell.h"
#include "entities/PaintedEntities.h"
#include "gui/PaintedEntity.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"
#include "pinboard/core/Pinable.h"

#include <optional>

// The canvases and bars are dereferenced without a check, so this must run after initElements has
// created them.
void Table::initConnections()
{
    // Both bars send the same event type. The id given to each bar in initElements decides which
    // handler gets it.
    Bind(wxEVT_SCROLLBAR, &Table::onHorizontalScroll, this, HORIZONTAL_BAR_ID);
    Bind(wxEVT_SCROLLBAR, &Table::onVerticalScroll, this, VERTICAL_BAR_ID);
    // A larger view shows rows and columns that have no elements yet.
    body->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the body's other size handlers run as well; without it this handler would
        // swallow the event.
        event.Skip();
        placeWindow(body->getScrollOffset(), false);
    });
    // Row and column headers share one handler, which tells them apart by the canvas in the slot
    // data.
    columnHeaders->connect(QvCanvasAction::LEFT_CLICK, &Table::onHeaderClick, this);
    rowHeaders->connect(QvCanvasAction::LEFT_CLICK, &Table::onHeaderClick, this);
    body->connect(QvCanvasAction::LEFT_CLICK, &Table::onCellClick, this);
    for (QvCanvas* canvas : {columnTotals, rowTotals, body}) {
        canvas->connect(QvCanvasAction::MOUSE_MOVED_ON_CANVAS, &Table::onCanvasMouseMoved, this);
        canvas->connect(QvCanvasAction::MOUSE_LEFT_CANVAS, &Table::onCanvasMouseLeft, this);
    }
    // Command events climb from a child window to its parents, so one binding here also hears the
    // controls nested in controlsPanel, resetPanel and rowsHintPanel.
    Bind(wxEVT_BUTTON, &Table::onCommand, this);
    Bind(wxEVT_TEXT, &Table::onCommand, this);
    CommandStack::addCommandObserver(this, true);
    DocumentRegistry::addObserver(this, true);
    CodeRegistry::addObserver(this, true);
    GroupRegistry::addObserver(this, true);
    ProjectRegistry::addObserver(this, true);
}

void Table::postInit()
{
    updateFilterControls();
    showCaptions();
    registerElement(false);
    rescale();
}

// grandTotal exists only once initElements has run, hence the check before its refresh.
SlotResult Table::onTableDataChanged(RelationalDataActionSlotData)
{
    refreshCanvases();
    if (grandTotal)
        grandTotal->Refresh(true);
    return SlotResult::NEXT_SLOT;
}

// Sorts the commands by the id each control got in initElements. An id unknown here is skipped and
// so climbs on to the parent windows, while a handled one stops here.
void Table::onCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case AGGREGATION_ID: onAggregationSelected(); break;
    case ALL_CODES_ID: selectAllCodes(); break;
    case ALL_TEXTS_ID: selectAllTexts(); break;
    case CALCULATION_ID: onCalculationSelected(); break;
    case RESET_ID: clearSelection(); break;
    default: event.Skip(); break;
    }
}

// The calculation changes only if the selected option yields an int. With no drop-down or no such
// option the current calculation stays.
void Table::onCalculationSelected()
{
    const DropDownOption* option = calculationDropDown ? calculationDropDown->getSelectedOption() : nullptr;
    if (const int* value = TypedDropDownOption<int>::valueOf(option))
        setCalculation(*value);
}

// Common end of the three selection buttons. The filter is stored first, so the controls are
// updated when the new selection is already in place.
void Table::storeSelection(const FilterData& copy)
{
    setFilterData(copy);
    updateFilterControls();
}

void Table::selectAllCodes()
{
    FilterData copy = getFilterData();
    // Clearing comes before the project check, so without a current project the stored filter has
    // no codes. Chosen texts and groups are not touched here.
    copy.clearCodes();
    if (const Project::Ptr project = ProjectRegistry::getCurrentProject())
        copy.setCodes(project->getCodes());
    storeSelection(copy);
}

void Table::selectAllTexts() { storeSelection(allTextsFilter(getFilterData(), true)); }

void Table::clearSelection()
{
    FilterData copy = getFilterData();
    copy.clear();
    storeSelection(copy);
}

// Takes the clicked item out of a copy of the filter and stores the copy only if something was
// really removed. The kind of item is found by casting the painted element.
SlotResult Table::onHeaderClick(QvCanvasActionSlotData data)
{
    auto* canvas = data.as<QvCanvas>();
    if (!canvas)
        return SlotResult::NEXT_SLOT;
    const PaintedScope& clicked = canvas->getClickedScope();
    // Only the scope of the remove button counts; a click elsewhere on a header changes nothing.
    if (clicked.isEmpty() || clicked.getId() != removeScopeId)
        return SlotResult::NEXT_SLOT;
    FilterData copy = getFilterData();
    bool removed = false;
    Painted* element = clicked.getPainted();
    // A code is accepted from both header canvases, because codes are also the rows of a
    // codes-by-codes table. Texts and groups are accepted from the row headers only.
    if (auto* code = dynamic_cast<PaintedCode*>(element)) {
        // The painted element holds its item weakly. If the item is gone, lock gives null, removed
        // stays false and the filter is left as it is.
        if (const auto item = code->getCode().lock())
            removed = copy.removeCode(std::weak_ptr<Code>(item));
    } else if (auto* text = dynamic_cast<PaintedText*>(element); text && canvas == rowHeaders) {
        if (const auto item = text->getText().lock())
            removed = copy.removeText(std::weak_ptr<Text>(item));
    } else if (auto* group = dynamic_cast<PaintedGroup*>(element); group && canvas == rowHeaders) {
        if (const auto item = group->getGroup().lock())
            removed = copy.removeGroup(std::weak_ptr<Group>(item));
    }
    if (removed)
        setFilterData(copy);
    return SlotResult::NEXT_SLOT;
}

// Goes from the painted cell to its keys, from the keys to item ids in the table data, and from
// the ids to the live items. The pin gets its own filter, narrowed to that row and column; the
// table's filter is not changed.
SlotResult Table::onCellClick(QvCanvasActionSlotData)
{
    const auto* cell = dynamic_cast<const PaintedCell*>(body->getClickedScope().getPainted());
    const TableData* table = getCurrentTableData();
    // The cast gives null when the click hit no cell, and cells of a kind other than VALUE are
    // passed over too.
    if (!cell || cell->getKind() != PaintedCell::VALUE || !table)
        return SlotResult::NEXT_SLOT;
    const Code::Ptr column =
        CodeRegistry::getSharedCode(dynamic_cast<Code*>(DataItem::findById(table->getColumnId(cell->getColumnKey()))));
    DataItem* rowItem = DataItem::findById(table->getRowId(cell->getRowKey()));
    if (!column || !rowItem)
        return SlotResult::NEXT_SLOT;

    FilterData filter = getFilterData();
    // Taken from the calculated table, so the pin counts subcodes the way the clicked value did.
    filter.withSubcodes = table->isAggregated();
    filter.setTableSelection(true);
    // With codes A, B and C chosen, a click in column B leaves only B. A codes-by-codes table adds
    // the row's code further down.
    filter.clearCodes();
    filter.addCode(column);
    // Stays empty unless the row item fits the table's layout, so a single check at the end covers
    // all the cases that pin nothing.
    std::optional<TableCell> selection;
    if (table->getTableLayout() == TableData::TEXTS_BY_CODES) {
        // Both lists are emptied because a row is either a text or a group: with three texts and
        // one group chosen, a click in the group's row leaves just that group.
        filter.clearTexts();
        filter.clearGroups();
        if (auto* text = dynamic_cast<Text*>(rowItem)) {
            auto shared = std::dynamic_pointer_cast<Text>(DocumentRegistry::getSharedDocument(text));
            filter.setTexts(std::vector<std::shared_ptr<Text>>{shared});
            selection.emplace(static_cast<int>(table->getCalculation()), shared, column, filter);
        } else if (auto* group = dynamic_cast<Group*>(rowItem)) {
            auto shared = GroupRegistry::getSharedGroup(group);
            filter.setGroups(std::vector<std::shared_ptr<Group>>{shared});
            selection.emplace(static_cast<int>(table->getCalculation()), shared, column, filter);
        }
    } else if (table->getTableLayout() == TableData::CODES_BY_CODES) {
        const Code::Ptr row = CodeRegistry::getSharedCode(dynamic_cast<Code*>(rowItem));
        if (row) {
            // With no texts in the filter, it is replaced by the result of allTextsFilter before
            // the row's code is added.
            if (filter.hasNoTexts())
                filter = allTextsFilter(filter, false);
            filter.addCode(row);
            // The cell's row item is the table's column code, its column the
            // table's row code.
            selection.emplace(static_cast<int>(table->getCalculation()), column, row, filter);
        }
    }
    if (!selection)
        return SlotResult::NEXT_SLOT;
    // The sink is optional. The notification below is sent with or without one, but only for a
    // cell that gave a selection.
    if (pinSink)
        pinSink->addPinable(Pinable(*selection));
    TableActionObserveable::notify(TableAction::CLICKED_ON_CELL);
    return SlotResult::NEXT_SLOT;
}
