/*
 * Decides when the table calculates and which of its table data is live. A new selection,
 * calculation or aggregation setting makes stored results stale, and upToDate records which
 * calculations still match the selection. The shown table data is recalculated at once, the others
 * when setCalculation picks them. Notices about changed or removed codes, documents and groups are
 * gathered in sets, and processPendingChanges works them off once the table is active and no
 * command context holds it. The order is calculate, then rebuildCells, then layoutCells, since the
 * rows and columns come from the calculated data.
 */
#include "tableview/Table.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/DocumentChange.h"
#include "data/Group.h"
#include "data/Project.h"
#include "data/Text.h"
#include "entities/PaintedCell.h"
#include "gui/Fonts.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/DropDownCtrl.h"
#include "gui/QvCanvas.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvVerticalLabel.h"
#include "gui/ShapedTextCache.h"
#include "tableview/VisibilitySwitcher.h"

#include <algorithm>

const wxColour Table::background(236, 236, 236);

namespace {

// Texts each cache keeps before it starts afresh: a few screens of labels,
// headers and captions.
constexpr std::size_t keptTextShapes = 4096;

} // namespace

// Works on its own copy, so the caller's selection keeps its texts and groups. Without a current
// project both lists come back empty and the codes are still there.
FilterData allTextsFilter(FilterData data, bool withGroups)
{
    data.clearGroups();
    const Project::Ptr project = ProjectRegistry::getCurrentProject();
    data.clearTexts();
    if (!project)
        return data;
    data.setTexts(DocumentRegistry::getDocuments(project));
    if (withGroups)
        data.setGroups(GroupRegistry::getGroups(project));
    return data;
}

Table::Table(wxWindow* parent, int kind, TableDataFactory factory)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
    , PPISupport(this)
    , kind(kind)
    , factory(std::move(factory))
    , codesHintGroup(VisibilitySwitcher::newGroupId())
    , codesGroup(VisibilitySwitcher::newGroupId())
    , rowsHintGroup(VisibilitySwitcher::newGroupId())
    , rowsGroup(VisibilitySwitcher::newGroupId())
    , cellTexts(std::make_unique<TextExtents>(TABLE_CELL_FONT))
    , uprightTexts(std::make_unique<ShapedTextCache>(keptTextShapes))
    , turnedTexts(std::make_unique<ShapedTextCache>(keptTextShapes))
{
    const std::vector<int> kinds = kind == CODES_BY_CODES ? std::vector<int>{5} : std::vector<int>{1, 2, 3, 4, 5};
    // The parameter of the same name was moved from in the initialiser list, hence this->factory.
    // A calculation for which the factory gives null gets no entry, and getTableData then answers
    // null for it.
    for (const int calc : kinds)
        if (auto table = this->factory(calc)) {
            table->setAggregated(aggregated);
            tables.emplace(calc, std::move(table));
        }
    // The default of 1 has no table in this kind. It must be changed before
    // pointProvidersAtCurrent, which looks up the table by this number.
    if (kind == CODES_BY_CODES)
        calculation = 5;
    pointProvidersAtCurrent();
    initCaptions();
}

Table::~Table()
{
    endSubscriptions(*this);
    // The canvases only point to the elements: empty them before the
    // elements go with the table's members.
    for (QvCanvas* canvas : {columnHeaders, rowHeaders, body, columnTotals, rowTotals, grandTotal})
        if (canvas)
            canvas->setScopes({});
}

TableData* Table::getTableData(int calc) const
{
    const auto found = tables.find(calc);
    return found == tables.end() ? nullptr : found->second.get();
}

TableData* Table::getCurrentTableData() const { return getTableData(calculation); }

// Cells hold the addresses of labelProvider and toolTipProvider, so assigning the two members here
// redirects the existing cells without rebuilding them. connectedTable remembers whose CHANGED
// notices arrive, so a repeated call does not connect twice and a switch drops the former table.
void Table::pointProvidersAtCurrent()
{
    TableData* current = getCurrentTableData();
    labelProvider = current;
    toolTipProvider = current;
    if (current && current != connectedTable) {
        if (connectedTable)
            connectedTable->disconnect(RelationalDataAction::CHANGED, &Table::onTableDataChanged, this);
        current->connect(RelationalDataAction::CHANGED, &Table::onTableDataChanged, this);
        connectedTable = current;
    }
}

void Table::initCaptions()
{
    const auto text = [](const wxString& key) { return PreferenceManager::texts().getString(key); };
    const auto caption = [&](const wxString& row, const wxString& column, const wxString& columnShort) {
        Caption c{BaseSize<wxString>(text(row)), BaseSize<wxString>(text(column))};
        // The short text is optional. Without a key the column caption keeps just the text it was
        // built with.
        if (!columnShort.empty())
            c.column.setStyle0(text(columnShort));
        return c;
    };
    captions[1] = caption("CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_ROW", "CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL",
                          "CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL_SHORT");
    captions[2] = caption("CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_ROW",
                          "CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL", "");
    captions[3] = caption("CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW",
                          "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL",
                          "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL_SHORT");
    captions[4] = caption("CALCULATION_OCCURENCE_AGG_ROW", "CALCULATION_OCCURENCE_AGG_COL", "");
    captions[5] = caption("CALCULATION_INTERSECTION_AGG", "CALCULATION_INTERSECTION_AGG",
                          "CALCULATION_INTERSECTION_AGG_SHORT");
}

// Leaves upToDate alone: the callers insert the calculation afterwards.
void Table::calculateCurrent()
{
    TableData* current = getCurrentTableData();
    if (!current)
        return;
    const FilterData selection = getFilterData();
    // A table of codes by codes has no texts among its rows, so with no text or group selected it
    // counts over the texts of the whole project. The widened filter goes to the calculation only;
    // the stored selection stays as it is.
    if (kind == CODES_BY_CODES && selection.isTextListEmpty() && selection.isGroupListEmpty())
        current->calculate(allTextsFilter(selection, false));
    else
        current->calculate(selection);
}

void Table::onFilterDataChanged()
{
    // Results of the other calculations belong to the old selection. Dropping them here makes
    // setCalculation compute them again when they are next shown.
    upToDate.clear();
    updateFilterControls();
    calculateCurrent();
    upToDate.insert(calculation);
    rebuildCells();
    layoutCells();
    Refresh();
}

void Table::setCalculation(int calc)
{
    // An unknown number leaves the table as it was. Past this point the current table data cannot
    // be null, which the calls on current below rely on.
    if (!getTableData(calc))
        return;
    // The outgoing data must be stopped before calculation changes, because getCurrentTableData
    // finds it through that number.
    if (TableData* current = getCurrentTableData())
        current->setActive(false);
    calculation = calc;
    showCaptions();
    pointProvidersAtCurrent();
    TableData* current = getCurrentTableData();
    // Only the shown table computes, and not while a context runs.
    const bool computing = isActive() && !suspended;
    // After a filter change with calculation 1 shown, upToDate is {1}. Choosing 3 calculates and
    // gives {1, 3}; going back to 1 then only reactivates its data.
    if (upToDate.contains(calc)) {
        current->setActive(computing);
    } else {
        current->setActive(computing);
        current->calculate(getFilterData());
        upToDate.insert(calc);
    }
    // What a calculation changes: the cells, the totals and their captions;
    // the headers and the controls stay as they are.
    refreshCanvases();
    for (wxWindow* changed : std::initializer_list<wxWindow*>{grandTotal, columnTotalCaption, rowTotalCaption})
        if (changed)
            changed->Refresh();
}

void Table::onAggregationSelected()
{
    const DropDownOption* option = aggregationDropDown ? aggregationDropDown->getSelectedOption() : nullptr;
    const bool* value = TypedDropDownOption<bool>::valueOf(option);
    TableData* current = getCurrentTableData();
    // Choosing the setting already in force returns here and costs no calculation.
    if (!value || !current || *value == current->isAggregated())
        return;
    aggregated = *value;
    // Tables that are not shown take the setting too, though just the current one is recalculated
    // below. The others have left upToDate and follow when they are chosen.
    for (auto& [calc, table] : tables)
        table->setAggregated(aggregated);
    upToDate.clear();
    calculateCurrent();
    upToDate.insert(calculation);
    refreshCanvases();
    Refresh();
}

// The base class goes first because processPendingChanges tests isActive(). Notices that came in
// while the table was inactive are worked off on activation.
void Table::setActive(bool on)
{
    TableFilter::setActive(on);
    if (TableData* current = getCurrentTableData())
        current->setActive(on && !suspended);
    if (on)
        processPendingChanges();
}

// False when the event has no command or no project is open.
bool Table::isCurrentProjectEvent(const CommandEvent* event) const
{
    const Command* command = event->getCommand();
    const Project::Ptr current = ProjectRegistry::getCurrentProject();
    return command && current && command->getProject() == current;
}

void Table::commandEvent(CommandEvent* event)
{
    // Contexts of other projects (a fusion source, say) never hold the table.
    if (event->getContext() == -1 || !isCurrentProjectEvent(event))
        return;
    if (event->getKind() == CommandEvent::CONTEXT_SET) {
        // The flag holds back processPendingChanges as well as the calculation, so removals made
        // during the context pile up and reach the selection together.
        suspended = true;
        suspendedBy = ProjectRegistry::getCurrentProject();
        if (TableData* current = getCurrentTableData())
            current->setActive(false);
    } else if (event->getKind() == CommandEvent::CONTEXT_CLEARED) {
        // Must be reset before processPendingChanges, which returns at once while it is set.
        suspended = false;
        suspendedBy.reset();
        // Only the shown table computes.
        if (TableData* current = getCurrentTableData())
            current->setActive(isActive());
        processPendingChanges();
    }
}

void Table::projectWillBeRemoved(Project* project)
{
    // A context that was never cleared ends with its project.
    const Project::Ptr holder = suspendedBy.lock();
    // Another project that is still alive keeps its hold. If the holder has already expired, the
    // removal of any project releases the table.
    if (!suspended || (holder && holder.get() != project))
        return;
    suspended = false;
    suspendedBy.reset();
    if (TableData* current = getCurrentTableData())
        current->setActive(isActive());
}

namespace {

// The two flags say where to look: codes can stand in columns and rows, texts and groups only in
// rows. A null table has no ids.
bool hasId(const TableData* table, int id, bool columns, bool rows)
{
    if (!table)
        return false;
    return (columns && table->getColumnKeys().contains(id)) || (rows && table->getRowKeys().contains(id));
}

} // namespace

void Table::codeChanged(Code* code, int changeKind)
{
    if ((changeKind == CodeRegistryObserver::COLOUR || changeKind == CodeRegistryObserver::NAME) && code &&
        hasId(getCurrentTableData(), code->getId(), true, true)) {
        // Being a set, dirtyCanvases turns several changes into one repaint per canvas. A canvas
        // not yet created enters as null, which processPendingChanges skips.
        dirtyCanvases.insert(columnHeaders);
        dirtyCanvases.insert(rowHeaders);
    }
    processPendingChanges();
}

void Table::documentChanged(DocumentChange change)
{
    Document* document = change.getDocument();
    // Texts head rows only in a table of texts by codes, so a new title matters to no other kind.
    if (change.getWhat() == DocumentChange::TITLE && document && kind == TEXTS_BY_CODES &&
        hasId(getCurrentTableData(), document->getId(), false, true))
        dirtyCanvases.insert(rowHeaders);
    processPendingChanges();
}

void Table::groupChanged(const Group::WeakPtr& weak, int changeKind)
{
    const Group::Ptr group = weak.lock();
    if (changeKind != GroupRegistryObserver::NAME || !group || kind != TEXTS_BY_CODES ||
        !hasId(getCurrentTableData(), group->getId(), false, true))
        return;
    dirtyCanvases.insert(rowHeaders);
    processPendingChanges();
}

void Table::codeRemoving(Code* code)
{
    // Stored as a weak pointer: a removal that waits for the table to become active does not keep
    // the code alive. The set orders by owner, so entries stay comparable after they expire.
    if (const Code::Ptr shared = CodeRegistry::getSharedCode(code))
        removedCodes.insert(shared);
    processPendingChanges();
}

void Table::documentRemoving(Document* document)
{
    if (auto* text = dynamic_cast<Text*>(document))
        if (auto shared = std::dynamic_pointer_cast<Text>(DocumentRegistry::getSharedDocument(text)))
            removedTexts.insert(shared);
    processPendingChanges();
}

void Table::groupRemoving(const Group::WeakPtr& group)
{
    removedGroups.insert(group);
    processPendingChanges();
}

void Table::processPendingChanges()
{
    if (!isActive() || suspended)
        return;
    for (QvCanvas* canvas : dirtyCanvases)
        if (canvas)
            canvas->Refresh(true);
    dirtyCanvases.clear();
    if (removedGroups.empty() && removedTexts.empty() && removedCodes.empty())
        return;
    // The removals are collected on a copy, so the selection is set once however many items went.
    FilterData copy = getFilterData();
    bool removed = false;
    // The |= runs each removal even after an earlier one succeeded; a short-circuiting || would
    // skip the rest.
    for (const auto& group : removedGroups)
        removed |= copy.removeGroup(group);
    for (const auto& text : removedTexts)
        removed |= copy.removeText(text);
    for (const auto& code : removedCodes)
        removed |= copy.removeCode(code);
    // Emptied before setFilterData, so a call that leads back into this method finds nothing left
    // to remove.
    removedGroups.clear();
    removedTexts.clear();
    removedCodes.clear();
    // Items that were not part of the selection leave it, and the calculated cells, untouched.
    if (removed) {
        setFilterData(copy);
        updateFilterControls();
    }
}
