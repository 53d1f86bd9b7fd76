/*
 * Builds the search panel and the hit list below it, and links them through a results adapter. The
 * panel's controller hands each hit to Results, which adds it to the editor, and closes a run with
 * the searched term, which triggers the layout. That stored term also names the export.
 * initConnections uses the controller, the panel, the editor and the adapter, so it must run after
 * initControllers and initElements.
 */
#include "views/SearchViewArea.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/PreferenceEditorController.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "editor/text/BlockTexts.h"
#include "export/RtfViews.h"
#include "filters/SearchFilter.h"
#include "filters/SearchFilterEditorController.h"
#include "gui/QvInvisibleSplitter.h"
#include "gui/QvTextCtrl.h"
#include "gui/ScrollBar.h"
#include "views/ViewParts.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

// The hits in the view's editor, and the term they were found for.
class SearchViewArea::Results : public SearchResultView {
public:
    explicit Results(Editor* editor) : editor(editor) {}

    // The term goes together with the passages, so an export after a clear carries no term of an
    // earlier run.
    void clear() override
    {
        term.clear();
        if (editor)
            editor->clear();
    }
    // Only adds the passage; the layout is requested once for the whole run, in showSearchText.
    void addRange(const std::shared_ptr<Document>& document, const Range& range) override
    {
        if (editor)
            editor->addDocumentRange(document, range.getStart(), range.getLength(), false);
    }
    // Comes when a run has ended, with the hits of that run listed.
    void showSearchText(const std::wstring& searched, int options) override
    {
        // Stored before the editor is tested, so the term is kept even if the editor is gone.
        term = searched;
        if (!editor)
            return;
        editor->setSearch(searched, options);
        editor->requestRelayout(true, L"");
    }
    // The passages as the view shows them, not its layout blocks: a passage
    // over several paragraphs counts, and is coded, once.
    std::vector<ShownRange> getShownRanges() const override
    {
        std::vector<ShownRange> shown;
        if (!editor)
            return shown;
        for (const DocRange& range : BlockUtils::collectBlockRanges(editor->getFirstBlock()))
            shown.push_back({range.getDocument(), range.getRange()});
        return shown;
    }

    std::wstring term;

private:
    // Turns null by itself when the editor window is destroyed, which is why the methods above
    // test it before use.
    wxWeakRef<Editor> editor;
};

// Building takes two steps: the constructor alone leaves the panel, editor and splitter null, and
// virtual calls from a base constructor would not reach this class's overrides.
ViewArea* SearchViewArea::create(wxWindow* parent)
{
    auto* view = new SearchViewArea(parent);
    view->init();
    return view;
}

SearchViewArea::SearchViewArea(wxWindow* parent)
    : ViewArea(parent, view_id::SEARCH)
    , PPISupport(this)
{
}

// Defaulted here and not in the header, because the unique_ptr members need the complete types,
// Results among them, to delete what they hold.
SearchViewArea::~SearchViewArea() = default;

void SearchViewArea::initControllers()
{
    filterController = std::make_unique<SearchFilterEditorController>();
}

void SearchViewArea::initElements()
{
    SetBackgroundColour(wxColour(255, 255, 255));
    data.label = PreferenceManager::texts().getString("EDITOR_MODE_LABEL_03").ToStdWstring();
    searchFilter = new SearchFilter(this);
    editor = new Editor(this, editorId);
    // Assembled content, as in the other views of gathered passages.
    editor->setFlags(Editor::HIDE_PARAGRAPH_NUMBERS | Editor::SHOW_LOCATION_LABELS | Editor::NO_PARAGRAPH_SPACING);
    results = std::make_unique<Results>(editor);

    // Shared by both sides of the panel row and by the editor's right border, where the scroll
    // bar's thickness is taken off: a bar 10 wide would leave 20 of the 30.
    const BaseSize<int> margin = BaseSize<int>(30).setStyle0(24);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    addSpacer(sizer, BaseSize<int>(32).setStyle0(24));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(row, margin);
    row->Add(searchFilter, 1, wxEXPAND, 0);
    addSpacer(row, margin);
    sizer->Add(row, 0, wxEXPAND, 0);
    searchFilter->SetSize(wxSize(-1, searchFilter->GetBestSize().y));
    addSpacer(sizer, BaseSize<int>(16).setStyle0(12));
    // The scroll bar lines up with the panel's right edge.
    setBorder(sizer->Add(editor, 1, wxEXPAND | wxFIXED_MINSIZE | wxRIGHT, 0),
              margin - editor->getScrollBar()->getThickness());
    SetSizer(sizer);

    // Inactive until setActive passes on the view's state. It needs both windows and their sizer,
    // so it is made last. The panel's initial size adds up to 128 + 27 + 48 + 64 + 24 = 291, or
    // 251 in style 0.
    splitter = std::make_unique<QvInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->setActive(false);
    splitter->addFirstWindow(searchFilter);
    splitter->addSecondWindow(editor);
    splitter->addLayoutSizer(sizer);
    splitter->setFirstGrip(8);
    splitter->setSecondGrip(0);
    splitter->setFreezeWindowId(view_id::VIEW_PANEL_AREA);
    // The field, the options and the rows of texts and codes.
    splitter->setFirstInitialSize(
        BaseSize<int>(4 * 32 + 3 * 9 + 2 * 24 + 2 * 32 + 24).setStyle0(4 * 32 + 3 * 9 + 2 * 16 + 2 * 24 + 16));
}

void SearchViewArea::initConnections()
{
    view_parts::followEditorPreferences(editor);
    PlaybackEditorController::getInstance()->addEditor(editor);
    filterController->setSearchFilter(searchFilter);
    filterController->setResultView(results.get());
}

void SearchViewArea::postInit()
{
    forcedFocusWindow = searchFilter->getSearchField();
    rescale();
    splitter->rescale();
}

// The search row's height is the panel's minimum, so the splitter cannot squeeze the row away; it
// is read anew here since scaling may change it. The tests allow a call before initElements has
// made the two.
void SearchViewArea::afterRescale()
{
    if (splitter && searchFilter)
        splitter->setFirstMinimum(searchFilter->getSearchRowHeight(), false);
}

void SearchViewArea::setSearchProgress(SearchProgress* progress)
{
    filterController->setProgress(progress);
}

std::wstring SearchViewArea::getShownTerm() const
{
    return results->term;
}

// Uses the elements untested, so it may be called only once init has built them.
void SearchViewArea::setActive(bool active)
{
    searchFilter->setActive(active);
    editor->setActive(active);
    splitter->setActive(active);
}

void SearchViewArea::reset()
{
    results->clear();
    searchFilter->clear();
}

std::unique_ptr<RTFExportData> SearchViewArea::getRTFExportData()
{
    auto record = std::make_unique<RTFExportData>();
    record->viewType = view_id::SEARCH;
    record->editor.firstBlock = editor->getFirstBlock();
    record->editor.withSource = true;
    // The term of the listed run: after a search for "a", typing "b" without searching still
    // exports "a". The codes and texts below are read from the panel as it stands at the export.
    record->searchTerm = results->term;
    const SearchFilterData request = searchFilter->getData();
    record->codes = request.getCodes(false);
    record->texts = request.getTexts();
    return record;
}
