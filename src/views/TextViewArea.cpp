/*
 * Connects one editor, a single filter and the shared comment panel into the text view. The filter
 * is the hub: the editor controller and the comment selector are both attached to it, and the RTF
 * export reads its selection. Controllers and windows must exist before initConnections() joins
 * them, and postInit() then sets the first sizes.
 */
#include "views/TextViewArea.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/PreferenceEditorController.h"
#include "editor/Editor.h"
#include "export/RtfViews.h"
#include "filters/data/SingleFilter.h"
#include "gui/QvInvisibleSplitter.h"
#include "gui/ScrollBar.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "views/SingleFilterEditorController.h"
#include "views/ViewParts.h"

#include <wx/sizer.h>

TextViewArea::TextViewArea(wxWindow* parent) : ViewArea(parent, view_id::TEXT), PPISupport(this) {}

// The preference controller is a singleton that outlives the view, so the editor is taken off its
// lists while it still exists. The check covers a view whose elements were never built. Members
// are then destroyed in reverse order of declaration, so the controllers go before the filter they
// are attached to.
TextViewArea::~TextViewArea()
{
    if (editor)
        view_parts::leaveEditorPreferences(editor);
}

ViewArea* TextViewArea::create(wxWindow* parent)
{
    auto* view = new TextViewArea(parent);
    view->init();
    return view;
}

void TextViewArea::initControllers()
{
    comments.makeControllers();
    singleFilterEditorController = std::make_unique<SingleFilterEditorController>();
}

void TextViewArea::initElements()
{
    data.label = PreferenceManager::texts().getString(EDITOR_MODE_LABEL_01).ToStdWstring();
    auto* contentPanel = view_parts::plainPanel(this, wxID_ANY, *wxWHITE);
    singleFilter = std::make_unique<SingleFilter>();
    editor = new Editor(contentPanel, editorId);
    editor->getScrollBar()->setInsetTop(BaseSize<int>(11).setStyle0(6));

    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    addSpacer(contentSizer, BaseSize<int>(23).setStyle0(10));
    wxSizerItem* editorItem = contentSizer->Add(editor, 1, wxEXPAND | wxRIGHT, 0);
    // The text ends the same distance from the edge whatever the scroll bar's
    // thickness.
    const BaseSize<int> bar = editor->getScrollBar()->getThickness();
    // The border is whatever the scroll bar leaves of 30 units, or of 24 in style 0. A bar 8 units
    // thick would get a border of 22, and together they make 30 again.
    BaseSize<int> border(30 - bar.getBase());
    border.setStyle0(24 - bar.get(0)).setStyle1(30 - bar.get(1)).setStyle2(30 - bar.get(2));
    setBorder(editorItem, border);
    contentPanel->SetSizer(contentSizer);

    // The content panel must exist by now, since build() stacks it over the comment panel in this
    // view's sizer and makes the splitter that the next call uses.
    comments.build(this, *this, contentPanel, BaseSize<int>(commentPanelHeight).setStyle0(commentPanelHeightStyle0));
    // The text view is the first view shown.
    getSplitter()->setActive(true);
}

void TextViewArea::initConnections()
{
    comments.connectSearch(editor);
    view_parts::followEditorPreferences(editor);
    PlaybackEditorController::getInstance()->addEditor(editor);
    comments.connectComments(singleFilter.get());
    singleFilterEditorController->setEditor(editor);
    singleFilterEditorController->setFilter(singleFilter.get());
}

void TextViewArea::postInit()
{
    getSearchBar()->Hide();
    defaultFocusWindow = editor;
    rescale();
    // The comment panel takes its first height now, and after every change of
    // element style until the user drags the border.
    getSplitter()->rescale();
}

// The focus is set last, when the editor is already active. A view being switched off leaves the
// focus alone.
void TextViewArea::setActive(bool active)
{
    getSplitter()->setActive(active);
    singleFilter->setActive(active);
    editor->setActive(active);
    // Only the shown view's search bar answers the search key.
    getSearchBar()->setActive(active);
    if (active)
        editor->SetFocus();
}

// The positions are forgotten after the filter and the editor have been emptied, so any that were
// noted during those steps are dropped too.
void TextViewArea::reset()
{
    singleFilter->reset();
    getCommentArea()->reset();
    editor->clear();
    singleFilterEditorController->forgetPositions();
}

std::unique_ptr<RTFExportData> TextViewArea::getRTFExportData()
{
    auto record = std::make_unique<RTFExportData>();
    record->viewType = view_id::TEXT;
    record->editor.firstBlock = editor->getFirstBlock();
    // Only the bit with value 8 counts: flags of 12 (8 + 4) give true, flags of 4 give false.
    record->editor.withSource = (editor->getFlags() & 8) != 0;
    record->commentItems = getCommentArea()->getCommentSelector()->getData().entities;
    const FilterData selection = singleFilter->getFilterData();
    for (const auto& code : selection.getCodes(false))
        record->codes.push_back(code);
    for (const auto& text : selection.getTexts())
        record->texts.push_back(text);
    return record;
}
