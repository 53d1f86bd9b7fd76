// The table's windows and sizers, its cells and their places, scrolling and
// the hover that stays in step across the body and the strips of totals.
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
#include "tableview/VisibilitySwitcher.h"

#include <wx/sizer.h>

namespace table_sizes {

BaseSize<int> styled(int wide, int compact) { return BaseSize<int>(wide).setStyle0(compact); }
BaseSize<int> cell() { return styled(44, 32); }
BaseSize<int> gap() { return styled(4, 2); }
BaseSize<int> headerHeight() { return styled(4 * 44 + 3 * 9, 3 * 32 + 2 * 9); }
BaseSize<int> headerWidth() { return styled(280, 240); }
BaseSize<wxSize> size(const BaseSize<int>& width, const BaseSize<int>& height)
{
    BaseSize<wxSize> value(wxSize(width.get(2), height.get(2)));
    value.setStyle0(wxSize(width.get(0), height.get(0)));
    return value;
}
BaseSize<wxSize> free(const BaseSize<int>& width) { return size(width, BaseSize<int>(-1)); }
BaseSize<wxSize> freeWidth(const BaseSize<int>& height) { return size(BaseSize<int>(-1), height); }

// Kinds and groups of the cells, kept where the cells can refer to them.
const int valueKind = PaintedCell::VALUE;
const int columnEndKind = PaintedCell::COLUMN_END;
const int rowEndKind = PaintedCell::ROW_END;
const int totalKind = PaintedCell::AGGREGATION;
const int totalGapKind = PaintedCell::AGGREGATION_GAP;
constexpr int columnStripeGroup = -2;
constexpr int rowStripeGroup = -1;
constexpr int stripGroup = -1;

} // namespace table_sizes

void Table::addFiller(wxSizer* sizer, const BaseSize<wxSize>& size) { addLine(sizer, size, 0); }

wxPanel* Table::addLine(wxSizer* sizer, const BaseSize<wxSize>& size, int proportion)
{
    auto* panel = new NoKeyPanel(this, wxID_ANY);
    panel->SetBackgroundColour(*wxWHITE);
    setWindowSize(panel, size);
    sizer->Add(panel, proportion, wxEXPAND);
    return panel;
}

void Table::initElements()
{
    using namespace table_sizes;
    const auto text = [](const wxString& key) { return PreferenceManager::texts().getString(key); };
    SetBackgroundColour(background);

    controlsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                                "panel");
    resetPanel = new wxPanel(controlsPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    resetPanel->SetBackgroundColour(background);

    codesHintLabel = new QvExtendedLabel(this, text("FILTER_CODES"));
    allCodesButton = new QvButton(this, ALL_CODES_ID, text("FILTER_ALL_CODES"), wxALIGN_CENTRE);

    rowsHintPanel = new wxPanel(this, wxID_ANY);
    rowsHintPanel->SetBackgroundColour(background);
    rowsHintLabel = new QvExtendedLabel(rowsHintPanel, text("FILTER_TEXTS_AND_GROUPS"));
    allTextsButton = new QvButton(rowsHintPanel, ALL_TEXTS_ID, text("FILTER_ALL_TEXTS"), wxALIGN_CENTRE);

    static const char* const calculationKeys[] = {"", "CALCULATION_FREQUENCY_ABSOLUTE",
                                                  "CALCULATION_PERCENTAGES_PER_TEXT",
                                                  "CALCULATION_PERCENTAGES_PER_CODE", "CALCULATION_OCCURENCE_PER_TEXT",
                                                  "CALCULATION_INTERSECTION"};
    std::vector<DropDownOption*> calculationOptions;
    for (const auto& [calc, table] : tables) {
        if (kind == TEXTS_BY_CODES && calc == 5)
            continue;
        const wxString key = calculationKeys[calc];
        options.push_back(std::make_unique<TypedDropDownOption<int>>(text(key), text(key + "_INFO"), calc));
        calculationOptions.push_back(options.back().get());
    }
    calculationDropDown = new DropDownCtrl(controlsPanel, CALCULATION_ID, calculationOptions,
                                           calculationOptions.empty() ? nullptr : calculationOptions.front(), cell());
    calculationDropDown->initElements();
    calculationDropDown->initConnections();
    calculationDropDown->postInit();
    calculationDropDown->setFontKind(ENTITY_FONT);

    options.push_back(std::make_unique<TypedDropDownOption<bool>>(
        text("CALCULATION_AGGREGATION_OFF"), text("CALCULATION_AGGREGATION_OFF_DETAILS"), false));
    DropDownOption* off = options.back().get();
    options.push_back(std::make_unique<TypedDropDownOption<bool>>(
        text("CALCULATION_AGGREGATION_ON"), text("CALCULATION_AGGREGATION_ON_DETAILS"), true));
    DropDownOption* on = options.back().get();
    aggregationDropDown = new DropDownCtrl(controlsPanel, AGGREGATION_ID, {off, on}, aggregated ? on : off, cell());
    aggregationDropDown->initElements();
    aggregationDropDown->initConnections();
    aggregationDropDown->postInit();

    resetButton = new QvButton(resetPanel, RESET_ID, text("RESET_FILTER"), wxALIGN_CENTRE);

    columnTotalCaptionPanel = new wxPanel(this, wxID_ANY);
    columnTotalCaptionPanel->SetBackgroundColour(background);
    columnTotalCaption = new QvVerticalLabel(columnTotalCaptionPanel, wxString());
    rowTotalCaptionPanel = new wxPanel(this, wxID_ANY);
    rowTotalCaptionPanel->SetBackgroundColour(background);
    rowTotalCaption = new QvExtendedLabel(rowTotalCaptionPanel, wxString());

    for (QvCanvas** canvas : {&columnHeaders, &rowHeaders, &body, &columnTotals, &rowTotals, &grandTotal})
        *canvas = new QvCanvas(this, wxID_ANY, wxTAB_TRAVERSAL);
    for (QvCanvas* frozen : {body, columnTotals, rowTotals})
        frozen->setFrozen(true);

    horizontalBar = new ScrollBar(this, HORIZONTAL_BAR_ID);
    verticalBar = new ScrollBar(this, VERTICAL_BAR_ID);
    horizontalBar->setScrollable(this, false);
    verticalBar->setScrollable(this, true);

    for (QvExtendedLabel* hint : {codesHintLabel, rowsHintLabel}) {
        hint->SetBackgroundColour(background);
        hint->setFontKind(FILTER_NORMAL_FONT);
    }
    for (wxWindow* grey : std::initializer_list<wxWindow*>{controlsPanel, columnHeaders, rowHeaders})
        grey->SetBackgroundColour(background);
    for (wxWindow* white :
         std::initializer_list<wxWindow*>{body, rowTotals, verticalBar, columnTotals, grandTotal, horizontalBar})
        white->SetBackgroundColour(*wxWHITE);

    initLayout();
}

void Table::initLayout()
{
    using namespace table_sizes;
    gap = createScaledInt(table_sizes::gap());
    const BaseSize<int> margin(24);
    const BaseSize<int> inner = styled(24, 16);
    const BaseSize<int> right = styled(30, 24);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const auto row = [sizer](int proportion) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(line, proportion, wxEXPAND);
        return line;
    };

    wxBoxSizer* a = row(0);
    a->AddStretchSpacer(1);
    addFiller(a, size(right, styled(32, 24)));

    wxBoxSizer* b = row(0);
    addSpacer(b, margin);
    b->Add(controlsPanel, 0, wxEXPAND);
    setWindowSize(controlsPanel, size(headerWidth(), headerHeight()));
    addSpacer(b, inner);
    b->Add(columnHeaders, 1);
    setWindowSize(columnHeaders, freeWidth(headerHeight()));
    wxSizerItem* captionGap = addSpacer(b, table_sizes::gap());
    b->Add(columnTotalCaptionPanel, 0, wxEXPAND);
    setWindowSize(columnTotalCaptionPanel, free(cell()));
    codesHintSizer = new wxBoxSizer(wxVERTICAL);
    b->Add(codesHintSizer, 1);
    addSpacer(b, margin);
    addFiller(b, free(right));

    wxBoxSizer* c = row(0);
    c->AddStretchSpacer(1);
    addFiller(c, size(right, inner));

    wxBoxSizer* d = row(1);
    addSpacer(d, margin);
    d->Add(rowHeaders, 0, wxEXPAND);
    setWindowSize(rowHeaders, free(headerWidth()));
    d->Add(rowsHintPanel, 0, wxEXPAND);
    setWindowSize(rowsHintPanel, free(headerWidth()));
    addSpacer(d, inner);
    d->Add(body, 1, wxEXPAND);
    addFiller(d, free(table_sizes::gap()));
    d->Add(rowTotals, 0, wxEXPAND);
    setWindowSize(rowTotals, free(cell()));
    addFiller(d, free(margin));
    d->Add(verticalBar, 0, wxEXPAND);
    addFiller(d, free(styled(6, 0)));

    wxBoxSizer* e = row(0);
    addSpacer(e, margin);
    addSpacer(e, headerWidth());
    addSpacer(e, inner);
    addLine(e, freeWidth(table_sizes::gap()), 1);

    wxBoxSizer* f = row(0);
    addSpacer(f, margin);
    f->Add(rowTotalCaptionPanel, 0, wxEXPAND);
    setWindowSize(rowTotalCaptionPanel, size(headerWidth(), cell()));
    addSpacer(f, inner);
    f->Add(columnTotals, 1, wxEXPAND);
    setWindowSize(columnTotals, freeWidth(cell()));
    addFiller(f, free(table_sizes::gap()));
    f->Add(grandTotal, 0, wxEXPAND);
    setWindowSize(grandTotal, size(cell(), cell()));
    addFiller(f, size(margin, cell()));
    addFiller(f, free(right));

    wxBoxSizer* g = row(0);
    addSpacer(g, margin);
    addSpacer(g, headerWidth());
    addSpacer(g, inner);
    addLine(g, freeWidth(BaseSize<int>(-1)), 1);
    addFiller(g, free(table_sizes::gap()));
    addFiller(g, size(cell(), styled(32, 24)));
    addFiller(g, size(margin, styled(32, 24)));
    addFiller(g, free(right));

    wxBoxSizer* h = row(0);
    addFiller(h, free(margin));
    addFiller(h, free(headerWidth()));
    addFiller(h, free(inner));
    h->Add(horizontalBar, 1, wxEXPAND);
    addFiller(h, free(table_sizes::gap()));
    addFiller(h, free(cell()));
    addFiller(h, free(margin));
    addFiller(h, free(right));

    wxBoxSizer* i = row(0);
    addLine(i, freeWidth(styled(8, 0)), 1);

    auto* controls = new wxBoxSizer(wxVERTICAL);
    controls->Add(calculationDropDown, 0, wxEXPAND);
    addSpacer(controls, BaseSize<int>(9));
    controls->Add(aggregationDropDown, 0, wxEXPAND);
    addSpacer(controls, BaseSize<int>(9));
    controls->Add(resetPanel, 0, wxEXPAND);
    auto* resetSizer = new wxBoxSizer(wxHORIZONTAL);
    resetSizer->AddStretchSpacer(1);
    resetSizer->Add(resetButton, 0, wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    resetButton->setMinHeight(cell());
    resetPanel->SetSizer(resetSizer);
    addSpacer(controls, inner);
    controls->AddStretchSpacer(1);
    controlsPanel->SetSizer(controls);

    codesHintSizer->Add(codesHintLabel, 0, wxALIGN_CENTRE_HORIZONTAL);
    codesHintLabel->setMinHeight(cell());
    addSpacer(codesHintSizer, BaseSize<int>(9));
    codesHintSizer->Add(allCodesButton, 0, wxALIGN_CENTRE_HORIZONTAL);
    allCodesButton->setMinHeight(cell());

    auto* rowsHint = new wxBoxSizer(wxVERTICAL);
    rowsHint->Add(rowsHintLabel, 0, wxALIGN_CENTRE_HORIZONTAL);
    rowsHintLabel->setMinHeight(cell());
    addSpacer(rowsHint, BaseSize<int>(9));
    rowsHint->Add(allTextsButton, 0, wxALIGN_CENTRE_HORIZONTAL);
    allTextsButton->setMinHeight(cell());
    rowsHintPanel->SetSizer(rowsHint);

    auto* columnCaptionSizer = new wxBoxSizer(wxHORIZONTAL);
    columnCaptionSizer->Add(columnTotalCaption, 0, wxEXPAND);
    columnTotalCaption->setFontKind(ENTITY_FONT);
    columnTotalCaptionPanel->SetSizer(columnCaptionSizer);
    auto* rowCaptionSizer = new wxBoxSizer(wxVERTICAL);
    rowCaptionSizer->Add(rowTotalCaption, 0, wxEXPAND);
    rowTotalCaption->setMinHeight(cell());
    rowTotalCaption->setFontKind(ENTITY_FONT);
    rowTotalCaptionPanel->SetSizer(rowCaptionSizer);

    SetSizer(sizer);

    codesSwitcher = std::make_unique<VisibilitySwitcher>();
    codesSwitcher->addWindow(codesGroup, columnHeaders);
    codesSwitcher->addSizerItem(codesGroup, captionGap);
    codesSwitcher->addWindow(codesGroup, columnTotalCaptionPanel);
    codesSwitcher->addSizer(codesHintGroup, codesHintSizer);
    rowsSwitcher = std::make_unique<VisibilitySwitcher>();
    rowsSwitcher->addWindow(rowsGroup, rowHeaders);
    rowsSwitcher->addWindow(rowsHintGroup, rowsHintPanel);
}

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
    if (!codesSwitcher)
        return;
    const FilterData selection = getFilterData();
    const bool codes = !selection.isCodeListEmpty();
    const bool rows = !selection.isTextListEmpty() || !selection.isGroupListEmpty();
    codesSwitcher->showGroup(codes ? codesGroup : codesHintGroup);
    resetButton->Show(!selection.isEmpty());
    if (kind == TEXTS_BY_CODES) {
        rowsSwitcher->showGroup(rows ? rowsGroup : rowsHintGroup);
        rowTotalCaption->Show(codes && rows);
        columnTotalCaption->Show(codes && rows);
    } else {
        rowsSwitcher->showGroup(rowsGroup);
        rowTotalCaption->Show(codes);
        columnTotalCaption->Show(codes);
    }
    controlsPanel->Layout();
    Layout();
}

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

void Table::rebuildCells()
{
    using namespace table_sizes;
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
    elements.clear();

    const TableData* table = getCurrentTableData();
    if (!table)
        return;
    const double s = getScale();
    const int e = getElementStyle();
    const wxRect start(0, 0, 1, 1);
    const auto add = [&](std::unique_ptr<Painted> element, std::vector<PaintedScope>& scopes) {
        scopes.emplace_back(element.get(), start, -1);
        elements.push_back(std::move(element));
    };
    const auto cellOf = [&](int group, int column, int row, const int& cellKind, bool providers) {
        return std::make_unique<PaintedCell>(s, e, group, column, row, providers ? &labelProvider : nullptr,
                                             providers ? &toolTipProvider : nullptr, cellKind);
    };
    const bool hasColumns = table->hasColumns();
    const bool hasRows = table->hasRows();
    for (const auto& [rowKey, rowId] : table->getRowIds()) {
        add(makeRowHeader(rowId), rowHeaderScopes);
        for (const auto& [columnKey, columnId] : table->getColumnIds())
            add(cellOf(0, columnKey, rowKey, valueKind, true), bodyScopes);
        if (hasColumns) {
            add(cellOf(0, -1, rowKey, totalKind, true), rowTotalScopes);
            add(cellOf(stripGroup, -1, -1, totalGapKind, false), rowTotalScopes);
        }
        add(cellOf(rowStripeGroup, -1, rowKey, rowEndKind, false), bodyScopes);
    }
    for (const auto& [columnKey, columnId] : table->getColumnIds()) {
        if (auto header = makeColumnHeader(columnId))
            add(std::move(header), columnHeaderScopes);
        if (hasRows) {
            add(cellOf(0, columnKey, -1, totalKind, true), columnTotalScopes);
            add(cellOf(stripGroup, -1, -1, totalGapKind, false), columnTotalScopes);
        }
        add(cellOf(columnStripeGroup, columnKey, -1, columnEndKind, false), bodyScopes);
    }
    if (hasRows && hasColumns)
        add(cellOf(0, -1, -1, totalKind, true), grandTotalScopes);
}

void Table::layoutCells()
{
    if (!body)
        return;
    const double s = getScale();
    const int e = getElementStyle();
    const int g = gap ? *gap : 0;
    const auto sizeOf = [&](const PaintedScope& scope) {
        Painted* element = scope.getPainted();
        if (dynamic_cast<PaintedCell*>(element))
            element->setSize(wxSize(-1, -1));
        element->setScaling(s, e);
        return wxSize(element->getWidth(), element->getHeight());
    };
    // A stripe spans its whole row or column: the element draws its own size.
    const auto stretch = [&](PaintedScope& scope, const wxRect& rect) {
        scope.setRect(rect);
        scope.getPainted()->setSize(rect.GetSize());
        scope.getPainted()->setScaling(s, e);
    };
    // The first visible header keeps its place on the screen.
    const auto anchorOf = [](QvCanvas* canvas, const std::vector<PaintedScope>& scopes) -> PaintedScope {
        if (scopes.empty() || scopes.front().getRect() == wxRect(0, 0, 1, 1))
            return {};
        return canvas->getScopeAt(canvas->getScrollOffset());
    };
    const PaintedScope rowAnchor = anchorOf(rowHeaders, rowHeaderScopes);
    const PaintedScope columnAnchor = anchorOf(columnHeaders, columnHeaderScopes);
    int newRowPosition = -1;
    int newColumnPosition = -1;

    int y = 0;
    for (PaintedScope& scope : rowHeaderScopes) {
        const wxSize size = sizeOf(scope);
        scope.setRect(wxRect(wxPoint(0, y), size));
        if (newRowPosition < 0 && !rowAnchor.isEmpty() && rowAnchor.getPainted() == scope.getPainted()) {
            const wxRect old = rowAnchor.getRect();
            const int top = old.y - rowHeaders->getScrollOffset().y;
            newRowPosition = y - static_cast<int>(size.y * (static_cast<double>(top) / std::max(1, old.height)));
        }
        y += size.y + g;
    }
    int x = 0;
    for (PaintedScope& scope : columnHeaderScopes) {
        const wxSize size = sizeOf(scope);
        scope.setRect(wxRect(wxPoint(x, 0), size));
        if (newColumnPosition < 0 && !columnAnchor.isEmpty() && columnAnchor.getPainted() == scope.getPainted()) {
            const wxRect old = columnAnchor.getRect();
            const int left = old.x - columnHeaders->getScrollOffset().x;
            newColumnPosition = x - static_cast<int>(size.x * (static_cast<double>(left) / std::max(1, old.width)));
        }
        x += size.x + g;
    }
    columnHeaders->setScopes(columnHeaderScopes);
    rowHeaders->setScopes(rowHeaderScopes);
    const wxSize columnContent = columnHeaders->getContentRect().GetSize();
    const wxSize rowContent = rowHeaders->getContentRect().GetSize();

    int x0 = 0, y0 = 0, x1 = 0, y2 = 0;
    int previousRow = 0;
    for (PaintedScope& scope : bodyScopes) {
        auto* cell = static_cast<PaintedCell*>(scope.getPainted());
        const wxSize size = sizeOf(scope);
        switch (cell->getKind()) {
        case PaintedCell::COLUMN_END:
            stretch(scope, wxRect(x1, 0, size.x, rowContent.y));
            x1 += g + size.x;
            break;
        case PaintedCell::ROW_END:
            stretch(scope, wxRect(0, y2, columnContent.x, size.y));
            y2 += g + size.y;
            break;
        default:
            if (cell->getRowKey() != previousRow) {
                y0 += g + size.y;
                x0 = 0;
            } else if (cell->getRowKey() != 0 || cell->getColumnKey() != 0) {
                x0 += g + size.x;
            }
            previousRow = cell->getRowKey();
            scope.setRect(wxRect(wxPoint(x0, y0), size));
            break;
        }
    }
    int x3 = 0, x4 = 0;
    for (PaintedScope& scope : columnTotalScopes) {
        const wxSize size = sizeOf(scope);
        if (static_cast<PaintedCell*>(scope.getPainted())->getKind() == PaintedCell::AGGREGATION) {
            scope.setRect(wxRect(wxPoint(x3, 0), size));
            x3 += g + size.x;
        } else {
            stretch(scope, wxRect(x4, 0, size.x, size.y));
            x4 += g + size.x;
        }
    }
    int y3 = 0, y4 = 0;
    for (PaintedScope& scope : rowTotalScopes) {
        const wxSize size = sizeOf(scope);
        if (static_cast<PaintedCell*>(scope.getPainted())->getKind() == PaintedCell::AGGREGATION) {
            scope.setRect(wxRect(wxPoint(0, y3), size));
            y3 += g + size.y;
        } else {
            stretch(scope, wxRect(0, y4, size.x, size.y));
            y4 += g + size.y;
        }
    }
    for (PaintedScope& scope : grandTotalScopes)
        scope.setRect(wxRect(wxPoint(0, 0), sizeOf(scope)));

    body->setScopes(bodyScopes);
    columnTotals->setScopes(columnTotalScopes);
    rowTotals->setScopes(rowTotalScopes);
    grandTotal->setScopes(grandTotalScopes);
    syncedHover.clear();

    if (newRowPosition >= 0)
        verticalBar->scrollTo(newRowPosition, ScrollBar::SCROLL_PLAIN);
    if (newColumnPosition >= 0)
        horizontalBar->scrollTo(newColumnPosition, ScrollBar::SCROLL_PLAIN);
    verticalBar->onContentResized();
    horizontalBar->onContentResized();
    verticalBar->Refresh();
    horizontalBar->Refresh();
}

void Table::updateCaptionLayout()
{
    if (columnTotalCaption)
        columnTotalCaption->SetMaxSize(wxSize(-1, scale(table_sizes::headerHeight())));
    layoutCells();
}

void Table::afterRescale() { updateCaptionLayout(); }

wxSize Table::getViewSize()
{
    return {columnHeaders ? columnHeaders->GetClientSize().x : 0, rowHeaders ? rowHeaders->GetClientSize().y : 0};
}

wxSize Table::getContentSize()
{
    return {columnHeaders ? columnHeaders->getContentRect().GetRight() + 1 : 0,
            rowHeaders ? rowHeaders->getContentRect().GetBottom() + 1 : 0};
}

void Table::setScrollPosition(int position) { verticalBar->scrollTo(position, ScrollBar::SCROLL_PLAIN); }

void Table::onVerticalScroll(wxCommandEvent& event)
{
    const int p = event.GetInt();
    for (QvCanvas* canvas : {rowHeaders, body, rowTotals})
        canvas->setScrollOffsetY(p);
    syncHoverUnderMouse();
    refreshCanvases();
    rowHeaders->Refresh(true);
}

void Table::onHorizontalScroll(wxCommandEvent& event)
{
    const int p = event.GetInt();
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
        if (!element || element->getLayer() != group)
            continue;
        element->updateHover(point - scope.getRect().GetPosition());
        syncedHover[canvas].push_back(element);
    }
}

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
        clearSyncedHover(columns ? rowTotals : columnTotals);
        clearSyncedHover(body);
        for (const PaintedScope& scope : source->getHoveredScopes()) {
            const auto* cell = dynamic_cast<const PaintedCell*>(scope.getPainted());
            if (!cell || cell->getKind() != PaintedCell::AGGREGATION_GAP)
                continue;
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
    for (QvCanvas* canvas : {body, rowTotals, columnTotals})
        if (wxRect(canvas->GetScreenPosition(), canvas->GetSize()).Contains(pointer)) {
            canvas->updateHover(canvas->ScreenToClient(pointer));
            syncHover(canvas);
            return;
        }
}

void Table::refreshCanvases()
{
    for (QvCanvas* canvas : {body, columnTotals, rowTotals})
        if (canvas)
            canvas->Refresh(true);
}

SlotResult Table::onCanvasMouseMoved(QvCanvasActionSlotData data)
{
    if (auto* canvas = data.as<QvCanvas>())
        syncHover(canvas);
    return SlotResult::NEXT_SLOT;
}

SlotResult Table::onCanvasMouseLeft(QvCanvasActionSlotData)
{
    for (QvCanvas* canvas : {body, rowTotals, columnTotals})
        clearSyncedHover(canvas);
    refreshCanvases();
    return SlotResult::NEXT_SLOT;
}
