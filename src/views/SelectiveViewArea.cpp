/*
 * Builds a view of two parallel selections: tabs, filters and editors go in the upper panel,
 * comment areas and the search bar in the lower one, with a splitter between the panels and
 * another between filters and editors. Building runs in stages: initConnections dereferences both
 * the controllers from initControllers and the windows from initElements, and postInit then shows
 * side A and sizes the panes. Afterwards a tab choice reaches visibilityController, which shows
 * what was filed under that tab, while each filter works through its own controller and content on
 * its own editor. The two export methods read both sides straight from the filters, editors and
 * comment selectors.
 */
#include "views/SelectiveViewArea.h"

#include "base/PreferenceManager.h"
#include "controllers/PreferenceEditorController.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "controllers/PlaybackEditorController.h"
#include "editor/Editor.h"
#include "export/RtfViews.h"
#include "filters/SelectiveFilter.h"
#include "filters/SelectiveFilterEditorController.h"
#include "filters/data/FilterData.h"
#include "gui/DrawingUtils.h"
#include "gui/QvInvisibleSplitter.h"
#include "gui/ScrollBar.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/FilterCommentSelectorController.h"
#include "panels/SearchBar.h"
#include "views/SelectiveEditorContent.h"
#include "views/SelectorVisibilityController.h"
#include "views/ViewParts.h"
#include "views/TabSelectorControllers.h"

#include <wx/sizer.h>

namespace {

const wxColour filterRowBackground(236, 236, 236);
const wxColour gapBackground(216, 216, 216);

// The preferences every side editor follows, in the order they are applied.

int operatorNumber(const FilterData& data)
{
    // Both export records carry the operator as a plain number, so the enum's values are part of
    // what the exporters read.
    return static_cast<int>(data.codeOperator);
}

// The items the comment selector holds at this moment, as weak references: an entry may have
// expired by the time it is read, so callers lock and test it.
std::vector<std::weak_ptr<Memoable>> offeredItems(const CommentArea* area)
{
    return area->getCommentSelector()->getData().entities;
}

// Turns weak references into owning ones, keeping length and order. An expired entry becomes a
// null pointer in its place: of three entries with the second gone, the result is still three long
// and its second is null.
template <class T>
std::vector<std::shared_ptr<T>> locked(const std::vector<std::weak_ptr<T>>& list)
{
    std::vector<std::shared_ptr<T>> result;
    for (const auto& entry : list)
        result.push_back(entry.lock());
    return result;
}

// Takes the filter data once, so codes, operator, texts and groups in the record belong to the
// same selection.
SelectionExportSide sideRecord(const SelectiveFilter* filter, Editor* editor, const CommentArea* comments)
{
    const FilterData data = filter->getFilterData();
    SelectionExportSide side;
    side.codes = locked(data.getCodes());
    side.codeOperator = operatorNumber(data);
    side.texts = locked(data.getTexts());
    side.groups = locked(data.getGroups());
    side.firstBlock = editor->getFirstBlock();
    // Unlike the lists above, expired items are left out here, since the memo has to be fetched
    // from the living item. The memos may thus be fewer than the items offered.
    for (const auto& entry : offeredItems(comments))
        if (const auto item = entry.lock())
            side.memos.push_back(item->getMemo());
    return side;
}

} // namespace

// Construction and building are separate steps because the init methods are virtual: while a base
// constructor runs, the overrides of this class cannot be reached yet.
ViewArea* SelectiveViewArea::create(wxWindow* parent)
{
    auto* view = new SelectiveViewArea(parent);
    view->init();
    return view;
}

SelectiveViewArea::SelectiveViewArea(wxWindow* parent)
    : ViewArea(parent, view_id::SELECTIVE), PPISupport(this)
{
}

// The editors are still alive here, as child windows are destroyed by the window base class after
// this body. They are null if the view goes before initElements has run, hence the test.
SelectiveViewArea::~SelectiveViewArea()
{
    // The shared preference controller outlives the editors.
    for (Editor* editor : {sideA.editor, sideB.editor})
        if (editor)
            view_parts::leaveEditorPreferences(editor);
    // The controllers hold windows by pointer: they go first.
    selectorController.reset();
    visibilityController.reset();
    // These controllers were given plain pointers to contentA and contentB. The contents are
    // released as members after this body, so they outlast the controllers that use them.
    filterControllerA.reset();
    filterControllerB.reset();
}

// Creates the controllers without their windows, which do not exist yet; initConnections hands
// those over. Only visibilityController gets a window now, this view, which it lays out after a
// change.
void SelectiveViewArea::initControllers()
{
    searchBarEditorController = std::make_unique<SearchBarEditorController>();
    filterControllerA = std::make_unique<SelectiveFilterEditorController>();
    filterControllerB = std::make_unique<SelectiveFilterEditorController>();
    selectorController = std::make_unique<SelectiveViewSelectorController>();
    commentControllerA = std::make_unique<FilterCommentSelectorController>();
    commentControllerB = std::make_unique<FilterCommentSelectorController>();
    visibilityController = std::make_unique<SelectorVisibilityController>(this);
}

void SelectiveViewArea::initElements()
{
    data.label = PreferenceManager::texts().getString("EDITOR_MODE_LABEL_02").ToStdWstring();
    SetBackgroundColour(view_parts::background);
    buildUpperPart();
    buildLowerPart();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The upper panel takes the free height (proportion 1), while the lower one keeps its own
    // (proportion 0), which is the height commentSplitter adjusts.
    sizer->Add(upperPanel, 1, wxEXPAND);
    addSpacer(sizer, 10);
    sizer->Add(lowerPanel, 0, wxEXPAND);
    SetSizer(sizer);
    buildSplitters(sizer);
}

// Creates the tabs, the filter row and the editor row, and stacks them in upperSizer. That sizer
// is kept as a member because filterSplitter lays it out again when the row heights change.
void SelectiveViewArea::buildUpperPart()
{
    const auto& texts = PreferenceManager::texts();
    upperPanel = view_parts::plainPanel(this, UPPER_PANEL_ID, *wxWHITE);
    const std::wstring selection = texts.getString("SELECTION").ToStdWstring();
    const std::wstring nameA = selection + L" A";
    const std::wstring nameB = selection + L" B";
    selector = new Selector(upperPanel, wxID_ANY);
    selector->SetBackgroundColour(*wxWHITE);
    sideA.element.id = selective_tab::SIDE_A;
    sideA.element.label = nameA;
    sideB.element.id = selective_tab::SIDE_B;
    sideB.element.label = nameB;
    comparisonElement.id = selective_tab::COMPARISON;
    comparisonElement.label = texts.getString("COMPARISON").ToStdWstring() + L" A/B";
    // The selector receives the addresses of elements that live inside this view, so their ids and
    // labels are filled in first and the Side members must stay where they are.
    selector->setData({{&sideA.element, &sideB.element, &comparisonElement}});

    const BaseSize<int> rowMargin = BaseSize<int>(32).setStyle0(24);
    const BaseSize<int> sideMargin = BaseSize<int>(24);
    // Comes to 8, or 12 in style 0, against the 24 that stand before the filter in either style.
    const BaseSize<int> sideEnd = BaseSize<int>(24 - 16).setStyle0(24 - 12);
    filterRow = view_parts::plainPanel(upperPanel, wxID_ANY, filterRowBackground);
    sideA.filter = SelectiveFilter::create(filterRow, nameA + L" ...");
    sideB.filter = SelectiveFilter::create(filterRow, nameB + L" ...");
    filterGap = view_parts::plainPanel(filterRow, wxID_ANY, gapBackground);
    auto* filterRowSizer = new wxBoxSizer(wxVERTICAL);
    addSpacer(filterRowSizer, rowMargin);
    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    // Spacers are sizer items, not windows: hiding a filter would leave its margins behind. They
    // are therefore collected per side, so that showSideWith can file them under the same tabs as
    // the filter.
    sideA.spacers.push_back(addSpacer(filters, sideMargin));
    filters->Add(sideA.filter, 1, wxEXPAND);
    sideA.spacers.push_back(addSpacer(filters, sideEnd));
    filters->Add(filterGap, 0, wxEXPAND);
    sideB.spacers.push_back(addSpacer(filters, sideMargin));
    filters->Add(sideB.filter, 1, wxEXPAND);
    sideB.spacers.push_back(addSpacer(filters, sideEnd));
    filterRowSizer->Add(filters, 1, wxEXPAND);
    addSpacer(filterRowSizer, rowMargin);
    filterRow->SetSizer(filterRowSizer);

    editorRow = view_parts::plainPanel(upperPanel, wxID_ANY, *wxWHITE);
    editorGap = view_parts::plainPanel(editorRow, wxID_ANY, gapBackground);
    sideA.editor = new Editor(editorRow, EDITOR_A_ID);
    sideB.editor = new Editor(editorRow, EDITOR_B_ID);
    for (Editor* editor : {sideA.editor, sideB.editor})
        editor->getScrollBar()->setInsetTopBottom(0);
    auto* editors = new wxBoxSizer(wxHORIZONTAL);
    // The scroll bar takes part of the margin: bar and border together make 30, or 24 in style 0,
    // the same as the margin of the selector row. A bar 12 thick would leave a border of 18.
    const BaseSize<int> editorBorder = BaseSize<int>(30).setStyle0(24) - sideA.editor->getScrollBar()->getThickness();
    setBorder(editors->Add(sideA.editor, 1, wxEXPAND | wxFIXED_MINSIZE | wxRIGHT), editorBorder);
    editors->Add(editorGap, 0, wxEXPAND);
    setBorder(editors->Add(sideB.editor, 1, wxEXPAND | wxFIXED_MINSIZE | wxRIGHT), editorBorder);
    editorRow->SetSizer(editors);

    const BaseSize<int> margin = BaseSize<int>(30).setStyle0(24);
    upperSizer = new wxBoxSizer(wxVERTICAL);
    addSpacer(upperSizer, rowMargin);
    auto* selectorRow = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(selectorRow, margin);
    selectorRow->Add(selector, 0, wxEXPAND);
    addSpacer(selectorRow, margin);
    upperSizer->Add(selectorRow, 0, wxEXPAND);
    addSpacer(upperSizer, 16);
    auto* filterLine = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(filterLine, margin);
    // The proportion of 1 only stretches the filter row across the width. Its height stays its own
    // because filterLine is added to upperSizer with proportion 0, leaving the remaining height to
    // the editors.
    filterLine->Add(filterRow, 1, wxEXPAND);
    addSpacer(filterLine, margin);
    upperSizer->Add(filterLine, 0, wxEXPAND);
    addSpacer(upperSizer, BaseSize<int>(16).setStyle0(12));
    upperSizer->Add(editorRow, 1, wxEXPAND);
    upperPanel->SetSizer(upperSizer);
}

void SelectiveViewArea::buildLowerPart()
{
    lowerPanel = view_parts::plainPanel(this, wxID_ANY, view_parts::background);
    // A starting height only, with the width left open; commentSplitter gives the panel its
    // initial size in postInit.
    setWindowSize(lowerPanel, BaseSize<wxSize>(wxSize(-1, 200)));
    searchBar = new SearchBar(lowerPanel);
    sideA.commentArea = new CommentArea(lowerPanel, wxID_ANY);
    sideB.commentArea = new CommentArea(lowerPanel, wxID_ANY);
    commentRowSizer = new wxBoxSizer(wxHORIZONTAL);
    commentRowSizer->Add(sideA.commentArea, 1, wxEXPAND | wxFIXED_MINSIZE);
    // Kept so that the gap can be filed under the comparison tab; a comment area shown alone needs
    // no gap beside it.
    commentGapItem = addSpacer(commentRowSizer, 10);
    commentRowSizer->Add(sideB.commentArea, 1, wxEXPAND | wxFIXED_MINSIZE);
    auto* lowerSizer = new wxBoxSizer(wxVERTICAL);
    lowerSizer->Add(commentRowSizer, 1, wxEXPAND);
    lowerSizer->Add(searchBar, 0, wxEXPAND);
    lowerPanel->SetSizer(lowerSizer);
}

// Each splitter gets two panes and the sizer that holds both, so the panels and upperSizer must
// exist before this runs. Both start inactive and are switched by setActive. The sum for the
// comment pane is 8 + 132 + 64 + 8 = 212, or 4 + 96 + 48 + 8 = 156 in style 0; less the spacer of
// 10, the pane starts at 202 or 146.
void SelectiveViewArea::buildSplitters(wxBoxSizer* viewSizer)
{
    commentSplitter = std::make_unique<QvInvisibleSplitter>(wxHORIZONTAL, true);
    commentSplitter->setActive(false);
    commentSplitter->addFirstWindow(upperPanel);
    commentSplitter->addSecondWindow(lowerPanel);
    commentSplitter->addLayoutSizer(viewSizer);
    commentSplitter->setFirstGrip(0);
    commentSplitter->setSecondGrip(8);
    commentSplitter->setSecondMinimum(10, false);
    commentSplitter->setFreezeWindowId(view_id::VIEW_PANEL_AREA);
    // Borders (4 x 2 (1)), the comment selector's rows (3 x 44 (32)), its
    // margins (2 x 32 (24)) and 8, less the spacer above the panel.
    commentSplitter->setSecondInitialSize(BaseSize<int>(212 - 10).setStyle0(156 - 10));

    filterSplitter = std::make_unique<QvInvisibleSplitter>(wxHORIZONTAL, true);
    filterSplitter->setActive(false);
    filterSplitter->addFirstWindow(filterRow);
    filterSplitter->addSecondWindow(editorRow);
    filterSplitter->addLayoutSizer(upperSizer);
    filterSplitter->setFirstGrip(8);
    filterSplitter->setSecondGrip(0);
    // Both panes lie inside the upper panel, so this splitter names that panel and not the whole
    // panel area as commentSplitter does.
    filterSplitter->setFreezeWindowId(UPPER_PANEL_ID);
    filterSplitter->setFirstInitialSize(BaseSize<int>(288).setStyle0(208));
}

void SelectiveViewArea::initConnections()
{
    searchBarEditorController->setSearchBar(searchBar);
    // Main and comment editors of both sides are registered whether or not their tab is shown, so
    // one search bar serves all four.
    for (Editor* editor : {sideA.editor, sideA.commentArea->getEditor(), sideB.editor, sideB.commentArea->getEditor()})
        searchBarEditorController->addEditor(editor);

    // The view owns the contents; the filter controllers only point to them. Each content is tied
    // to the filter and editor of one side, so mixing up the sides here would lay one selection
    // into the other's editor.
    contentA = std::make_unique<SelectiveEditorContent>(sideA.filter, sideA.editor);
    contentB = std::make_unique<SelectiveEditorContent>(sideB.filter, sideB.editor);
    const std::pair<SelectiveFilterEditorController*, std::pair<SelectiveEditorContent*, Editor*>> sides[] = {
        {filterControllerA.get(), {contentA.get(), sideA.editor}}, {filterControllerB.get(), {contentB.get(), sideB.editor}}};
    for (const auto& [controller, side] : sides) {
        // The content is set before the filters are connected below, so that a change reported by
        // a filter already finds a content to refresh.
        controller->setContent(side.first);
        side.second->EditorActionObserveable::connect(EditorAction::ALL_MEMOS_HIDDEN,
                                                      &SelectiveFilterEditorController::onAllMemosHidden, controller);
    }
    filterControllerA->setSelectiveFilter(sideA.filter);
    filterControllerB->setSelectiveFilter(sideB.filter);

    commentControllerA->setCommentSelector(sideA.commentArea->getCommentSelector());
    commentControllerA->setFilter(sideA.filter);
    commentControllerB->setCommentSelector(sideB.commentArea->getCommentSelector());
    commentControllerB->setFilter(sideB.filter);

    for (Editor* editor : {sideA.editor, sideB.editor}) {
        // Paired with leaveEditorPreferences in the destructor: an editor added here must be taken
        // out there too.
        view_parts::followEditorPreferences(editor);
        PlaybackEditorController::getInstance()->addEditor(editor);
    }

    using namespace selective_tab;
    // Connected before selectorController gets the same selector, so on a tab change the windows
    // are switched before that controller reacts.
    visibilityController->setSelector(selector);
    showSideWith(sideA, SIDE_A);
    showSideWith(sideB, SIDE_B);
    // The windows of both sides are filed a second time, under the comparison tab. Their spacers
    // are not, because showSideWith has already done that. Filing also hides, so nothing filed is
    // visible until postInit shows side A.
    for (const Side* side : {&sideA, &sideB})
        for (wxWindow* window : {static_cast<wxWindow*>(side->filter), static_cast<wxWindow*>(side->editor),
                                 static_cast<wxWindow*>(side->commentArea)})
            visibilityController->addWindow(COMPARISON, window);
    // The three gaps belong to the comparison tab alone, as they separate the two sides.
    visibilityController->addWindow(COMPARISON, editorGap);
    visibilityController->addSizerItem(COMPARISON, commentGapItem);
    visibilityController->addWindow(COMPARISON, filterGap);

    selectorController->setSelector(selector);
    selectorController->setEditorA(sideA.editor);
    selectorController->setEditorB(sideB.editor);
    selectorController->setCommentEditorA(sideA.commentArea->getEditor());
    selectorController->setCommentEditorB(sideB.commentArea->getEditor());
    selectorController->setFilterA(sideA.filter);
    selectorController->setFilterB(sideB.filter);
}

// Files windows under the side's own tab only, but spacers under the comparison tab as well. A new
// window of a side must therefore also join the comparison loop in initConnections, while a new
// spacer only has to be added to the side's list.
void SelectiveViewArea::showSideWith(const Side& side, int tab)
{
    for (wxWindow* window : {static_cast<wxWindow*>(side.filter), static_cast<wxWindow*>(side.editor),
                             static_cast<wxWindow*>(side.commentArea)})
        visibilityController->addWindow(tab, window);
    for (wxSizerItem* spacer : side.spacers) {
        visibilityController->addSizerItem(tab, spacer);
        visibilityController->addSizerItem(selective_tab::COMPARISON, spacer);
    }
}

void SelectiveViewArea::postInit()
{
    searchBar->Show(false);
    defaultFocusWindow = sideA.editor;
    // The first call finds no current tab, so it hides what is filed under the other tabs before
    // showing side A.
    visibilityController->showElement(selective_tab::SIDE_A);
    rescale();
    // The splitters give their panes the initial sizes at their rescale.
    commentSplitter->rescale();
    filterSplitter->rescale();
    // Comes last, because the splitters have only just set the pane sizes that the layout has to
    // apply.
    Layout();
}

void SelectiveViewArea::afterRescale()
{
    // A rescale can come before initElements has built anything; the gap pointer is still null
    // then and there is nothing to size.
    if (!filterGap)
        return;
    for (wxWindow* gap : {filterGap, editorGap}) {
        const wxSize size(scale(10), -1);
        gap->SetSize(size);
        // In a sizer with proportion 0 the minimum size decides the width, so setting the size
        // alone would not last through the next layout. The 10 matches the spacer between the
        // comment areas.
        gap->SetMinSize(size);
    }
    // Read again at each rescale because the header's height changes with the scale; the filter
    // row can then not be dragged smaller than its header.
    filterSplitter->setFirstMinimum(sideA.filter->getHeaderHeight(), false);
}

void SelectiveViewArea::setActive(bool active)
{
    commentSplitter->setActive(active);
    filterSplitter->setActive(active);
    selectorController->setActive(active);
    if (active)
        relayoutParents(sideA.filter, 1);
}

void SelectiveViewArea::reset()
{
    sideA.commentArea->reset();
    sideB.commentArea->reset();
    sideA.editor->clear();
    sideB.editor->clear();
    sideA.filter->reset();
    sideB.filter->reset();
}

// Goes through the selector, so that its announcement switches the windows. Calling
// visibilityController directly would change the content but leave the old tab marked.
void SelectiveViewArea::selectTab(int id)
{
    selector->selectElementById(id);
}

// Side A fills the plain fields and side B those ending in B; only the operator has a suffix for
// both. Codes, texts and comment items are passed on as the weak lists they come in, so the
// exporter has to lock them.
std::unique_ptr<RTFExportData> SelectiveViewArea::getRTFExportData()
{
    auto record = std::make_unique<SelectiveRTFExportData>();
    const FilterData a = sideA.filter->getFilterData();
    const FilterData b = sideB.filter->getFilterData();
    record->viewType = view_id::SELECTIVE;
    record->editor = {sideA.editor->getFirstBlock(), true};
    record->commentItems = offeredItems(sideA.commentArea);
    record->codes = a.getCodes();
    record->texts = a.getTexts();
    record->editorB = {sideB.editor->getFirstBlock(), true};
    record->commentItemsB = offeredItems(sideB.commentArea);
    record->codesB = b.getCodes();
    record->textsB = b.getTexts();
    record->operatorB = operatorNumber(b);
    record->operatorA = operatorNumber(a);
    return record;
}

// Unlike the RTF record, this one holds locked references, so codes, texts and groups stay alive
// as long as the record does.
SelectionViewData SelectiveViewArea::getSelectionViewData() const
{
    SelectionViewData record;
    record.a = sideRecord(sideA.filter, sideA.editor, sideA.commentArea);
    record.b = sideRecord(sideB.filter, sideB.editor, sideB.commentArea);
    return record;
}
