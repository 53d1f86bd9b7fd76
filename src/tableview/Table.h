// One cross table of the analysis as a panel: codes as columns, texts and
// groups (kind 0) or codes (kind 1) as rows, with a row and a column of
// totals, a grand total, a calculation drop-down and a sub-code aggregation
// drop-down. The table is its own filter: its selection changes through the
// managers (while it is active), the remove buttons of its headers and the
// "All codes", "All texts" and "Clear" buttons. It keeps one TableData per
// calculation and computes only the current one, and only while active; it
// holds still while a command context of the current project runs.
//
// The cells are the table data's; what shows them are painted elements on six
// canvases: column headers, row headers, the body, the two strips of totals
// and the grand total. Only the rows and columns in view, and a margin about
// them, have elements; they take other keys as the table scrolls, so a table
// of thousands by thousands costs what a screenful does. A click on a data
// cell hands the cell, as a Pinable, to the pin sink.
#pragma once

#include "components/ControlSignals.h"
#include "components/TableSignals.h"
#include "commands/CommandEvent.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/ProjectRegistry.h"
#include "filters/data/TableFilter.h"
#include "gui/BaseSize.h"
#include "gui/PPISupport.h"
#include "gui/Painted.h"
#include "gui/Scrollable.h"
#include "tables/TableData.h"
#include "utils/ItemWindow.h"

#include <wx/panel.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class DropDownCtrl;
class PaintedCell;
class PinableSink;
class QvButton;
class QvCanvas;
class QvExtendedLabel;
class QvVerticalLabel;
class ScrollBar;
class ShapedTextCache;
class VisibilitySwitcher;
class wxCommandEvent;

// The element that heads one column: the code's name set vertically. The
// default is the vertical code with its remove button; a holder may hand
// another.
using ColumnHeaderFactory =
    std::function<std::unique_ptr<Painted>(const std::shared_ptr<Code>& code, double scale, int elementStyle)>;
using TableDataFactory = std::function<std::unique_ptr<TableData>(int calculation)>;

// The selection with every text of the current project, in display order, as
// its texts, its groups emptied or, withGroups, every group; the codes stay.
FilterData allTextsFilter(FilterData data, bool withGroups);

class Table : public wxPanel,
              public DocumentRegistryObserver,
              public TableFilter,
              public PPISupport,
              public Scrollable,
              public TableActionObserveable,
              public CodeRegistryObserver,
              public CommandObserver,
              public GroupRegistryObserver,
              public ProjectRegistryObserver,
              public ActionListener {
public:
    // Table kinds.
    static constexpr int TEXTS_BY_CODES = 0;
    static constexpr int CODES_BY_CODES = 1;

    // Window and command ids.
    static constexpr int AGGREGATION_ID = 102;
    static constexpr int ALL_CODES_ID = 103;
    static constexpr int ALL_TEXTS_ID = 104;
    static constexpr int CALCULATION_ID = 168;
    static constexpr int HORIZONTAL_BAR_ID = 170;
    static constexpr int VERTICAL_BAR_ID = 171;
    static constexpr int RESET_ID = 234;

    // The table's own background and the hover colour of cells and stripes.
    static const wxColour background;

    Table(wxWindow* parent, int kind, TableDataFactory factory = createTableData);
    ~Table() override;

    // Where a clicked cell goes; not owned, null pins nothing.
    void setPinableSink(PinableSink* sink) { pinSink = sink; }
    void setColumnHeaderFactory(ColumnHeaderFactory factory) { columnHeaderFactory = std::move(factory); }

    // ---- Reading.
    int getKind() const { return kind; }
    int getCalculation() const { return calculation; }
    // The table of the current calculation; null when there is none (nothing
    // is inserted for a missing one).
    TableData* getCurrentTableData() const;
    TableData* getTableData(int calc) const;
    bool isSuspended() const { return suspended; }

    QvCanvas* getColumnHeaders() const { return columnHeaders; }
    QvCanvas* getRowHeaders() const { return rowHeaders; }
    QvCanvas* getBody() const { return body; }
    QvCanvas* getColumnTotals() const { return columnTotals; }
    QvCanvas* getRowTotals() const { return rowTotals; }
    QvCanvas* getGrandTotal() const { return grandTotal; }
    ScrollBar* getHorizontalBar() const { return horizontalBar; }
    ScrollBar* getVerticalBar() const { return verticalBar; }
    DropDownCtrl* getCalculationDropDown() const { return calculationDropDown; }
    DropDownCtrl* getAggregationDropDown() const { return aggregationDropDown; }
    QvButton* getAllCodesButton() const { return allCodesButton; }
    QvButton* getAllTextsButton() const { return allTextsButton; }
    QvButton* getResetButton() const { return resetButton; }
    QvExtendedLabel* getCodesHintLabel() const { return codesHintLabel; }
    wxWindow* getRowsHintPanel() const { return rowsHintPanel; }
    QvVerticalLabel* getColumnTotalCaption() const { return columnTotalCaption; }
    QvExtendedLabel* getRowTotalCaption() const { return rowTotalCaption; }

    // ---- Scrollable: widths from the column headers, heights from the rows.
    wxSize getViewSize() override;
    wxSize getContentSize() override;
    void setScrollPosition(int position) override;

    // ---- Filter.
    void setActive(bool on) override;
    void setCalculation(int calc);
    void calculateCurrent();
    void processPendingChanges();
    void updateFilterControls();
    // Takes the rows and columns of the current table; layoutCells sizes and
    // places them (the first header in view keeps its place on the screen).
    void rebuildCells();
    void layoutCells();
    virtual void updateCaptionLayout();

    // ---- Hover.
    void syncHover(QvCanvas* source);
    void syncHoverUnderMouse();
    void refreshCanvases();

    // ---- Model notices.
    void commandEvent(CommandEvent* event) override;
    void codeChanged(Code* code, int kind) override;
    void documentChanged(DocumentChange change) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;
    void codeRemoving(Code* code) override;
    void documentRemoving(Document* document) override;
    void groupRemoving(const Group::WeakPtr& group) override;
    void projectWillBeRemoved(Project* project) override;

    // ---- Setting up (the view area runs them in this order after the
    // constructor; init() does the same).
    void initElements() override;
    void initLayout();
    void initConnections() override;
    void postInit() override;

    void onCommand(wxCommandEvent& event);
    SlotResult onCellClick(QvCanvasActionSlotData data);
    SlotResult onHeaderClick(QvCanvasActionSlotData data);
    SlotResult onCanvasMouseMoved(QvCanvasActionSlotData data);
    SlotResult onCanvasMouseLeft(QvCanvasActionSlotData data);
    SlotResult onTableDataChanged(RelationalDataActionSlotData data);
    void onVerticalScroll(wxCommandEvent& event);
    void onHorizontalScroll(wxCommandEvent& event);

protected:
    void onFilterDataChanged() override;
    void afterRescale() override;
    // The pointer on the screen; tests put it where they need it.
    virtual wxPoint getPointerPosition() const;

private:
    struct Caption {
        BaseSize<wxString> row;
        BaseSize<wxString> column;
    };
    // One direction of the grid: its items in order (key, item id), the size
    // of a cell along it and the pitch from one to the next, the items that
    // have elements and the header slots that show them.
    struct GridAxis {
        std::vector<std::pair<int, int>> items;
        int cellSize = 0;
        int pitch = 0;
        ItemSpan held;
        std::vector<int> headerItems;
        std::vector<std::unique_ptr<Painted>> headers;

        int count() const { return static_cast<int>(items.size()); }
        int at(int item) const { return item * pitch; }
        // The length of the laid-out items; 1 without any.
        int extent(int gap) const { return items.empty() || pitch == 0 ? 1 : count() * pitch - gap; }
    };
    using CellPool = std::vector<std::unique_ptr<PaintedCell>>;

    void initCaptions();
    void showCaptions();
    void onAggregationSelected();
    void onCalculationSelected();
    void selectAllCodes();
    void selectAllTexts();
    void clearSelection();
    void storeSelection(const FilterData& copy);
    void pointProvidersAtCurrent();
    // Lights the entries of the canvas under the content point whose element
    // has the group value; they stay lit until clearSyncedHover.
    void hoverAt(QvCanvas* canvas, const wxPoint& point, int group);
    void clearSyncedHover(QvCanvas* canvas);
    void addFiller(wxSizer* sizer, const BaseSize<wxSize>& size);
    wxPanel* addLine(wxSizer* sizer, const BaseSize<wxSize>& size, int proportion);
    // The steps of initLayout, its rows from top to bottom and what the rows'
    // panels hold.
    wxBoxSizer* addRow(wxBoxSizer* sizer, int proportion);
    wxSizerItem* layoutHeaderRow(wxBoxSizer* row);
    void layoutBodyRow(wxBoxSizer* row);
    void layoutTotalsRow(wxBoxSizer* row);
    void layoutBarRow(wxBoxSizer* row);
    void layoutControls();
    void layoutHints();
    void layoutTotalCaptions();
    void makeSwitchers(wxSizerItem* captionGap);
    // Gives elements to the rows and columns in view at the scroll offset,
    // unless the ones that have them still cover the view and force is false.
    void placeWindow(const wxPoint& offset, bool force);
    void fillWindow();
    void placeHeaders(GridAxis& axis, bool rowHeadersAxis, std::vector<PaintedScope>& scopes,
                      std::vector<std::unique_ptr<Painted>>& retired);
    PaintedCell* pooledCell(CellPool& pool, std::size_t at, int layer, int cellKind, bool providers);
    // The header position where the first header in view of the old layout
    // comes in the new one; -1 when there was none.
    int anchoredPosition(const GridAxis& axis, int oldPitch, int oldSize, int scrolled) const;
    // The header element of a row or column item.
    std::unique_ptr<Painted> makeRowHeader(int itemId);
    std::unique_ptr<Painted> makeColumnHeader(int itemId);
    bool isCurrentProjectEvent(const CommandEvent* event) const;

    int kind;
    bool aggregated = false;
    int calculation = 1;
    TableDataFactory factory;
    std::map<int, std::unique_ptr<TableData>> tables;
    std::map<int, Caption> captions;
    std::set<int> upToDate;
    TableCellLabelProvider* labelProvider = nullptr;
    TableCellToolTipProvider* toolTipProvider = nullptr;
    TableData* connectedTable = nullptr;

    int codesHintGroup;
    int codesGroup;
    int rowsHintGroup;
    int rowsGroup;
    std::unique_ptr<VisibilitySwitcher> codesSwitcher;
    std::unique_ptr<VisibilitySwitcher> rowsSwitcher;

    QvExtendedLabel* codesHintLabel = nullptr;
    wxSizer* codesHintSizer = nullptr;
    QvButton* allCodesButton = nullptr;
    QvExtendedLabel* rowsHintLabel = nullptr;
    wxPanel* rowsHintPanel = nullptr;
    QvButton* allTextsButton = nullptr;
    wxPanel* controlsPanel = nullptr;
    wxPanel* resetPanel = nullptr;
    QvVerticalLabel* columnTotalCaption = nullptr;
    wxPanel* columnTotalCaptionPanel = nullptr;
    QvExtendedLabel* rowTotalCaption = nullptr;
    wxPanel* rowTotalCaptionPanel = nullptr;
    QvCanvas* columnHeaders = nullptr;
    QvCanvas* rowHeaders = nullptr;
    QvCanvas* body = nullptr;
    QvCanvas* columnTotals = nullptr;
    QvCanvas* rowTotals = nullptr;
    QvCanvas* grandTotal = nullptr;
    ScrollBar* horizontalBar = nullptr;
    ScrollBar* verticalBar = nullptr;
    DropDownCtrl* calculationDropDown = nullptr;
    DropDownCtrl* aggregationDropDown = nullptr;
    QvButton* resetButton = nullptr;
    int* gap = nullptr;

    // The options of the two drop-downs, owned here.
    std::vector<std::unique_ptr<class DropDownOption>> options;

    // The rows and columns, the elements of those in view and the entries of
    // the six canvases; the cells' texts are measured once each.
    GridAxis rows;
    GridAxis columns;
    bool laidOut = false;
    CellPool bodyCells;
    CellPool rowEnds;
    CellPool columnEnds;
    CellPool rowTotalCells;
    CellPool rowTotalGaps;
    CellPool columnTotalCells;
    CellPool columnTotalGaps;
    CellPool grandTotalCells;
    std::unique_ptr<TextExtents> cellTexts;
    // The shapes of the texts the canvases draw, kept from paint to paint.
    std::unique_ptr<ShapedTextCache> uprightTexts;
    std::unique_ptr<ShapedTextCache> turnedTexts;
    std::vector<PaintedScope> columnHeaderScopes;
    std::vector<PaintedScope> rowHeaderScopes;
    std::vector<PaintedScope> bodyScopes;
    std::vector<PaintedScope> columnTotalScopes;
    std::vector<PaintedScope> rowTotalScopes;
    std::vector<PaintedScope> grandTotalScopes;
    std::map<QvCanvas*, std::vector<Painted*>> syncedHover;

    std::set<QvCanvas*> dirtyCanvases;
    std::set<std::weak_ptr<Code>, std::owner_less<std::weak_ptr<Code>>> removedCodes;
    std::set<std::weak_ptr<Text>, std::owner_less<std::weak_ptr<Text>>> removedTexts;
    std::set<std::weak_ptr<Group>, std::owner_less<std::weak_ptr<Group>>> removedGroups;
    bool suspended = false;
    // The project whose command context suspended the table.
    std::weak_ptr<Project> suspendedBy;
    bool connected = false;

    PinableSink* pinSink = nullptr;
    ColumnHeaderFactory columnHeaderFactory;
};
