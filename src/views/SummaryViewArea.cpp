/*
 * Builds the summary view as a filter stacked above an editor, ties both to a
 * SummaryFilterEditorController and collects what is shown for the RTF export. The wiring step
 * uses the controller and the windows made by the two steps before it, so both must have run
 * first. After that the filter's signals drive the editor's content, and the view itself only
 * passes on activation and reset.
 */
#include "views/SummaryViewArea.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/PreferenceEditorController.h"
#include "editor/Editor.h"
#include "export/RtfViews.h"
#include "filters/SummaryFilter.h"
#include "gui/QvInvisibleSplitter.h"
#include "gui/ScrollBar.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "views/SummaryFilterEditorController.h"
#include "views/ViewParts.h"

#include <wx/panel.h>
#include <wx/sizer.h>

ViewArea* SummaryViewArea::create(wxWindow* parent)
{
    // init runs on the finished object, because virtual calls made from the base constructor would
    // not reach the overrides below.
    auto* view = new SummaryViewArea(parent);
    view->init();
    return view;
}

SummaryViewArea::SummaryViewArea(wxWindow* parent)
    : ViewArea(parent, view_id::SUMMARY)
    , PPISupport(this)
{
}

// Defined here, where SummaryFilterEditorController is a complete type; the header only declares
// it, and the unique_ptr needs the full type to delete it.
SummaryViewArea::~SummaryViewArea() = default;

void SummaryViewArea::initControllers()
{
    comments.makeControllers();
    summaryFilterEditorController = std::make_unique<SummaryFilterEditorController>();
}

// The extent handed to the comment panel at the end adds up to 8 + 132 + 64 + 8 = 212, or 4 + 96 +
// 48 + 8 = 156 in style 0.
void SummaryViewArea::initElements()
{
    data.label = PreferenceManager::texts().getString("EDITOR_MODE_LABEL_05").ToStdWstring();
    auto* contentPanel = view_parts::plainPanel(this, wxID_ANY, *wxWHITE);

    summaryFilter = SummaryFilter::create(contentPanel);
    editor = new Editor(contentPanel, editorId);
    // Assembled content: no paragraph numbers or spacing, the place of each block shown.
    editor->setFlags(Editor::HIDE_PARAGRAPH_NUMBERS | Editor::SHOW_LOCATION_LABELS | Editor::NO_PARAGRAPH_SPACING);

    // The filter has this margin on both sides, the editor only on the right and less the scroll
    // bar's thickness: a bar 10 wide leaves a border of 20, and together they make 30 again.
    const BaseSize<int> margin = BaseSize<int>(30).setStyle0(24);
    auto* content = new wxBoxSizer(wxVERTICAL);
    addSpacer(content, BaseSize<int>(32).setStyle0(24));
    setBorder(content->Add(summaryFilter, 0, wxEXPAND | wxLEFT | wxRIGHT, 0), margin);
    addSpacer(content, BaseSize<int>(16).setStyle0(12));
    // The scroll bar lines up with the filter's right edge.
    setBorder(content->Add(editor, 1, wxEXPAND | wxRIGHT, 0), margin - editor->getScrollBar()->getThickness());
    contentPanel->SetSizer(content);

    // Room for the comment area's rows and its selector.
    comments.build(this, *this, contentPanel,
                   BaseSize<int>(4 * 2 + 3 * 44 + 2 * 32 + 8).setStyle0(4 * 1 + 3 * 32 + 2 * 24 + 8));
}

void SummaryViewArea::initConnections()
{
    comments.connectSearch(editor);
    // The editor goes in before the filter, since rebuild returns early without content and a
    // filter signal would then build nothing.
    summaryFilterEditorController->setEditor(editor);
    summaryFilterEditorController->setFilter(summaryFilter);
    comments.connectComments(summaryFilter);
    view_parts::followEditorPreferences(editor);
    PlaybackEditorController::getInstance()->addEditor(editor);
}

void SummaryViewArea::postInit()
{
    getSearchBar()->Hide();
    defaultFocusWindow = editor;
    rescale();
    comments.getSplitter()->rescale();
}

void SummaryViewArea::setActive(bool active)
{
    comments.getSplitter()->setActive(active);
    // The filter's active state also tells the editor controller whether to refresh after a
    // command or to wait for the next activation.
    summaryFilter->setActive(active);
    editor->setActive(active);
}

void SummaryViewArea::reset()
{
    summaryFilter->reset();
    getCommentArea()->reset();
    // Cleared last, so the editor ends up empty even if resetting the filter made the controller
    // build something.
    editor->clear();
}

std::unique_ptr<RTFExportData> SummaryViewArea::getRTFExportData()
{
    auto record = std::make_unique<SummaryRTFExportData>();
    record->viewType = view_id::SUMMARY;
    record->editor.firstBlock = editor->getFirstBlock();
    record->editor.withSource = true;
    record->commentItems = getCommentArea()->getCommentSelector()->getData().entities;
    // Codes, texts and switches are read from one copy, so the record describes a single choice.
    const SummaryFilterData shown = summaryFilter->getData();
    record->codes = shown.getCodes(false);
    record->texts = shown.getTexts();
    // The filter keeps its switches in another order: each goes by its meaning.
    record->codingsShown = shown.showCodings;
    record->commentsShown = shown.showComments;
    record->memosShown = shown.showMemos;
    return record;
}
