/*
 * Builds the view's two halves, tables above and comment areas below, and ties them to one row of
 * tabs. create() constructs the view and then calls init(). initConnections() dereferences both
 * the controllers from initControllers() and the windows from initElements(), so it has to follow
 * them, and postInit() picks the first tab once each tab's windows are registered. After that the
 * tab selector is the shared state: the two selector controllers follow it, and getCurrentTable()
 * reads it.
 */
#include "views/TableViewArea.h"

#include "base/PreferenceManager.h"
#include "editor/Editor.h"
#include "filters/data/FilterData.h"
#include "gui/QvInvisibleSplitter.h"
#include "managers/CodeManager.h"
#include "panels/CommentArea.h"
#include "panels/FilterCommentSelectorController.h"
#include "panels/SearchBar.h"
#include "pinboard/PinBoard.h"
#include "tableview/Table.h"
#include "views/SelectorVisibilityController.h"
#include "views/ViewParts.h"
#include "views/TabSelectorControllers.h"

#include <wx/sizer.h>

void TableViewArea::BoardSink::addPinable(const Pinable& pinable)
{
    // A window without a board yet gets one, as the main window's would be.
    if (PinBoard* board = PinBoard::getInstance(wxGetTopLevelParent(owner)))
        board->addPinable(pinable);
}

// init() runs after construction because virtual calls made from a base constructor would not
// reach this class's overrides. The parent window owns the view, as wxWidgets deletes child
// windows with their parent.
ViewArea* TableViewArea::create(wxWindow* parent)
{
    auto* view = new TableViewArea(parent);
    view->init();
    return view;
}

TableViewArea::TableViewArea(wxWindow* parent)
    : ViewArea(parent, view_id::TABLE), PPISupport(this)
{
}

// The child windows are still alive here: wxWidgets destroys them in the base class destructor,
// after this body and after the members. The remaining controllers and the splitter therefore also
// go before the windows.
TableViewArea::~TableViewArea()
{
    // The controllers hold the windows only by pointer: stop them before the
    // windows go.
    tableViewSelectorController.reset();
    visibilityController.reset();
}

void TableViewArea::initControllers()
{
    searchBarEditorController = std::make_unique<SearchBarEditorController>();
    textsCommentSelectorController = std::make_unique<FilterCommentSelectorController>();
    codesCommentSelectorController = std::make_unique<FilterCommentSelectorController>();
    visibilityController = std::make_unique<SelectorVisibilityController>(this);
    tableViewSelectorController = std::make_unique<TableViewSelectorController>();
}

void TableViewArea::initElements()
{
    const auto& texts = PreferenceManager::texts();
    data.label = texts.getString("EDITOR_MODE_LABEL_07").ToStdWstring();
    SetBackgroundColour(view_parts::background);

    upperPanel = view_parts::plainPanel(this, 264, *wxWHITE);
    subViewSelector = new Selector(upperPanel, wxID_ANY);
    subViewSelector->SetBackgroundColour(*wxWHITE);
    textsElement.id = view_id::TABLE_TEXTS;
    textsElement.label = texts.getString("TABLEVIEW_TEXTS/CODES").ToStdWstring();
    codesElement.id = view_id::TABLE_CODES;
    codesElement.label = texts.getString("TABLEVIEW_CODES/CODES").ToStdWstring();
    // The selector is given pointers to two members, so the elements must live as long as the
    // selector uses them. Their ids and labels are filled in first.
    subViewSelector->setData({{&textsElement, &codesElement}});
    tablesPanel = view_parts::plainPanel(upperPanel, wxID_ANY, *wxWHITE);
    textsTable = new Table(tablesPanel, Table::TEXTS_BY_CODES);
    textsTable->init();
    codesTable = new Table(tablesPanel, Table::CODES_BY_CODES);
    codesTable->init();
    for (Table* table : {textsTable, codesTable})
        table->setPinableSink(&boardSink);

    // Both tables share one row with proportion 1. A box sizer gives a hidden window no room, so
    // whichever table is shown takes the full width.
    auto* tablesRow = new wxBoxSizer(wxHORIZONTAL);
    tablesRow->Add(textsTable, 1, wxEXPAND);
    tablesRow->Add(codesTable, 1, wxEXPAND);
    auto* tablesSizer = new wxBoxSizer(wxVERTICAL);
    tablesSizer->Add(tablesRow, 1, wxEXPAND);
    tablesPanel->SetSizer(tablesSizer);

    const BaseSize<int> margin = BaseSize<int>(30).setStyle0(24);
    upperSizer = new wxBoxSizer(wxVERTICAL);
    addSpacer(upperSizer, BaseSize<int>(32).setStyle0(24));
    auto* selectorRow = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(selectorRow, margin);
    selectorRow->Add(subViewSelector, 0, wxEXPAND);
    addSpacer(selectorRow, margin);
    upperSizer->Add(selectorRow, 0, wxEXPAND);
    addSpacer(upperSizer, 16);
    // Only the left side gets a margin here, unlike the selector row, so the tables run to the
    // right edge of the panel.
    auto* tablesOuterRow = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(tablesOuterRow, margin);
    tablesOuterRow->Add(tablesPanel, 1, wxEXPAND);
    upperSizer->Add(tablesOuterRow, 1, wxEXPAND);
    upperPanel->SetSizer(upperSizer);

    lowerPanel = view_parts::plainPanel(this, wxID_ANY, view_parts::background);
    searchBar = new SearchBar(lowerPanel);
    textsCommentArea = new CommentArea(lowerPanel, wxID_ANY);
    codesCommentArea = new CommentArea(lowerPanel, wxID_ANY);
    // The comment areas share their row in the same way as the tables. wxFIXED_MINSIZE makes the
    // sizer keep the size they were added with instead of asking for their best size again.
    auto* commentRow = new wxBoxSizer(wxHORIZONTAL);
    commentRow->Add(textsCommentArea, 1, wxEXPAND | wxFIXED_MINSIZE);
    commentRow->Add(codesCommentArea, 1, wxEXPAND | wxFIXED_MINSIZE);
    auto* lowerSizer = new wxBoxSizer(wxVERTICAL);
    lowerSizer->Add(commentRow, 1, wxEXPAND);
    lowerSizer->Add(searchBar, 0, wxEXPAND);
    lowerPanel->SetSizer(lowerSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(upperPanel, 1, wxEXPAND);
    addSpacer(sizer, 10);
    sizer->Add(lowerPanel, 0, wxEXPAND);
    SetSizer(sizer);

    // The splitter starts inactive and is switched on by setActive(). The grip lies wholly in the
    // lower panel, 0 units above the border and 8 below it, and the lower panel keeps at least 10
    // units.
    splitter = std::make_unique<QvInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->setActive(false);
    splitter->addFirstWindow(upperPanel);
    splitter->addSecondWindow(lowerPanel);
    splitter->addLayoutSizer(upperSizer);
    splitter->addLayoutSizer(sizer);
    splitter->setFirstGrip(0);
    splitter->setSecondGrip(8);
    splitter->setSecondMinimum(10, false);
    splitter->setFreezeWindowId(view_id::VIEW_PANEL_AREA);

    // Comment selector row (60 (48)), its tabs (32 (24)), the editor's first
    // line (20) and the border (9).
    bottomPanelSize = createScaledSize(BaseSize<wxSize>(wxSize(-1, 121)).setStyle0(wxSize(-1, 101)));
}

void TableViewArea::initConnections()
{
    searchBarEditorController->setSearchBar(searchBar);
    searchBarEditorController->addEditor(textsCommentArea->getEditor());
    searchBarEditorController->addEditor(codesCommentArea->getEditor());
    textsCommentSelectorController->setCommentSelector(textsCommentArea->getCommentSelector());
    textsCommentSelectorController->setFilter(textsTable);
    codesCommentSelectorController->setCommentSelector(codesCommentArea->getCommentSelector());
    codesCommentSelectorController->setFilter(codesTable);

    // A table and its comment area are registered under the same tab id, so they are shown and
    // hidden as a pair. A new window that belongs to a tab has to be added here under that tab's
    // id.
    visibilityController->setSelector(subViewSelector);
    visibilityController->addWindow(view_id::TABLE_TEXTS, textsTable);
    visibilityController->addWindow(view_id::TABLE_TEXTS, textsCommentArea);
    visibilityController->addWindow(view_id::TABLE_CODES, codesTable);
    visibilityController->addWindow(view_id::TABLE_CODES, codesCommentArea);

    tableViewSelectorController->setSelector(subViewSelector);
    tableViewSelectorController->addEditor(view_id::TABLE_TEXTS, textsCommentArea->getEditor());
    tableViewSelectorController->addEditor(view_id::TABLE_CODES, codesCommentArea->getEditor());
    tableViewSelectorController->addTable(view_id::TABLE_TEXTS, textsTable);
    tableViewSelectorController->addTable(view_id::TABLE_CODES, codesTable);
    // The lookup runs when the controller asks for it, so no pointer to the code manager is stored
    // here. The lambda captures this view and must not be called after the view is gone.
    tableViewSelectorController->setCodeManagerLookup([this] { return findCodeManager(); });
}

// The first tab can only be shown after initConnections() has given the visibility controller its
// selector and windows. The search bar starts hidden, and the sizes are brought up to date last.
void TableViewArea::postInit()
{
    searchBar->Show(false);
    defaultFocusWindow = textsTable;
    visibilityController->showElement(view_id::TABLE_TEXTS);
    rescale();
}

// Gives the lower panel its preset height again after a change of scale or style, for example 48 +
// 24 + 20 + 9 = 101 units in style 0. It does nothing before initElements() has made the splitter
// and panel, or once the user has dragged the border, so a chosen height is kept.
void TableViewArea::afterRescale()
{
    if (!splitter || splitter->isResizedByUser() || !lowerPanel)
        return;
    // The panel sits in the sizer with proportion 0, so its minimum size decides the height that
    // Layout() gives it. Setting the size alone would not last beyond the next layout.
    lowerPanel->SetSize(wxSize(lowerPanel->GetSize().x, bottomPanelSize->y));
    lowerPanel->SetMinSize(*bottomPanelSize);
    Layout();
}

// The search covers all descendants of the top-level window. The result is null when no window has
// the id or when the one found is not a CodeManager, so callers must check it. The const_cast is
// needed because wxGetTopLevelParent() takes a non-const window.
CodeManager* TableViewArea::findCodeManager() const
{
    wxWindow* top = wxGetTopLevelParent(const_cast<TableViewArea*>(this));
    return dynamic_cast<CodeManager*>(wxWindow::FindWindowById(CodeManager::windowId, top));
}

void TableViewArea::setActive(bool active)
{
    splitter->setActive(active);
    tableViewSelectorController->setActive(active);
}

// The chosen tab and the height of the lower panel are not touched here.
void TableViewArea::reset()
{
    for (Table* table : {textsTable, codesTable})
        table->setFilterData(FilterData());
    textsCommentArea->reset();
    codesCommentArea->reset();
}

Table* TableViewArea::getCurrentTable() const
{
    const SelectorElement* chosen = subViewSelector->getSelectedElement();
    if (!chosen)
        return nullptr;
    if (chosen->getId() == view_id::TABLE_TEXTS)
        return textsTable;
    if (chosen->getId() == view_id::TABLE_CODES)
        return codesTable;
    // Reached only when the chosen element has neither table's id. The last of the tables the
    // controller reports as shown then counts as current, or none if that list is empty.
    const auto& shown = tableViewSelectorController->getShownTables();
    return shown.empty() ? nullptr : shown.back();
}
