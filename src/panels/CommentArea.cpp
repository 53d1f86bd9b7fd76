/*
 * Connects the entity picked in the selector with the memo shown in the editor. A selection runs
 * through the controller, which stores the old entity's place in the area's state, loads the new
 * memo and restores its place. An entity without a memo gets the shared null memo as placeholder;
 * catchGlobalEvent replaces it when a key types into it, documentAdded when a memo for the entity
 * is added in another way. state.currentItem tells whose place the editor holds, so a place is
 * stored before the editor is cleared and before currentItem changes.
 */
#include "panels/CommentArea.h"

#include "base/Constants.h"
#include "commands/CommandStack.h"
#include "controllers/PreferenceEditorController.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "gui/ScrollBar.h"
#include "panels/CommentSelector.h"

#include <wx/sizer.h>

// ---- Controller -------------------------------------------------------------------

void CommentSelectorEditorController::setCommentSelector(CommentSelector* value)
{
    selector = value;
    selector->CommentSelectorActionObserveable::connect(CommentSelectorAction::COMMENT_SELECTED,
                                                        &CommentSelectorEditorController::onCommentSelected, this);
    selector->CommentSelectorActionObserveable::connect(CommentSelectorAction::CLICK,
                                                        &CommentSelectorEditorController::onClick, this);
    selector->CommentSelectorActionObserveable::connect(CommentSelectorAction::CLEARED,
                                                        &CommentSelectorEditorController::onCleared, this);
}

SlotResult CommentSelectorEditorController::onCommentSelected(CommentSelectorActionSlotData)
{
    const auto entity = selector->getSelected().lock();
    if (!entity)
        return SlotResult::NEXT_SLOT;
    // Must run while the editor still shows the old memo and currentItem still names its entity.
    keepPlace();
    // Emptying the editor disables it, which takes the keyboard focus away.
    const bool focused = wxWindow::FindFocus() == editor;
    editor->clear();
    std::shared_ptr<Document> memo = entity->getMemo();
    // showsPlaceholder recognises this shared document, which is how a later key press finds that
    // a memo has to be made.
    if (!memo)
        memo = DocumentRegistry::getNullMemo();
    editor->addDocumentRange(memo, 0, 0, false);
    editor->relayout(false, L"");
    // A place is restored only into the memo it was taken in.
    const CommentPlace place = area->getPlace(entity->getId());
    // Without a stored place the lock gives null and the memo opens at its start, as does one made
    // since the place was taken in the null memo.
    if (place.memo.lock() == memo) {
        editor->scrollToPosition(memo.get(), place.anchorPosition, place.anchorOffset, ScrollBar::SCROLL_PLAIN);
        // The memo may have become shorter: a caret kept at 120 goes to 80 if only 80 characters
        // remain.
        editor->setCaret(std::min(place.caret, memo->getLength()), memo.get());
    } else {
        editor->scrollToPosition(memo.get(), 0, 0, ScrollBar::SCROLL_PLAIN);
        editor->setCaret(0, memo.get());
    }
    area->setCurrentItem(entity->getId());
    if (focused)
        editor->SetFocus();
    return SlotResult::NEXT_SLOT;
}

void CommentSelectorEditorController::keepPlace()
{
    const int current = area->getCurrentItem();
    if (!current)
        return;
    CommentPlace place;
    place.memo = editor->getCaretDocument();
    place.caret = editor->getCaretPosition();
    const ViewAnchor anchor = editor->getVisibleAnchor();
    place.anchorPosition = anchor.position;
    place.anchorOffset = anchor.offset;
    // With no document at the caret, the place stored earlier is left as it is.
    if (!place.memo.expired())
        area->storePlace(current, place);
}

SlotResult CommentSelectorEditorController::onClick(CommentSelectorActionSlotData)
{
    editor->SetFocus();
    return SlotResult::NEXT_SLOT;
}

SlotResult CommentSelectorEditorController::onCleared(CommentSelectorActionSlotData)
{
    // The memo shown last comes back where it was left, also after a time
    // with nothing selected (the text view without a text).
    keepPlace();
    editor->clear();
    // Has to follow keepPlace, which needs the old id; 0 then stops the next keepPlace from
    // storing the empty editor's place.
    area->setCurrentItem(0);
    return SlotResult::NEXT_SLOT;
}

// ---- Area ---------------------------------------------------------------------------

CommentArea::CommentArea(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"), PPISupport(this)
{
    SetBackgroundColour(background);
    // The order matters: layout needs the editor and selector made by initElements, and
    // initConnections hands them to the controller. Called from the constructor, these virtual
    // methods run in CommentArea's own version, not in a derived class's.
    initControllers();
    initElements();
    layout();
    initConnections();
    registerCatcher(this, wxEVT_KEY_DOWN, false);
}

CommentArea::~CommentArea()
{
    endSubscriptions(*this);
    unregisterFromAll(this);
}

void CommentArea::initControllers()
{
    controller = std::make_unique<CommentSelectorEditorController>();
}

void CommentArea::initElements()
{
    editor = new Editor(this, editorId);
    editor->setFlags(52);
    editor->SetBackgroundColour(background);
    editor->setScrollBarColour(wxColour(230, 228, 221));
    selector = new CommentSelector(this, selectorId);
}

void CommentArea::layout()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(selector, 0, wxEXPAND);
    addSpacer(sizer, BaseSize<int>(32).setStyle0(24));
    ScrollBar* bar = editor->getScrollBar();
    bar->setThickness(BaseSize<int>(30).setStyle0(24), BaseSize<int>(8).setStyle0(6));
    // A bar thicker than the usual 24 keeps the difference free at the
    // track's end.
    bar->setInsetBottom(BaseSize<int>(30 - 24).setStyle0(24 - 24));
    editor->setPaddingTop(20);
    sizer->Add(editor, 1, wxEXPAND | wxFIXED_MINSIZE);
    SetSizer(sizer, true);
    Layout();
}

void CommentArea::initConnections()
{
    controller->setCommentArea(this);
    controller->setEditor(editor);
    // Last of the three, as it connects the handlers, which use the area and the editor.
    controller->setCommentSelector(selector);
    // The current values now, and every later change.
    PreferenceEditorController::getInstance().addEditor(editor, VISIBLE_CODINGS_IN_COMMENTS);
    PreferenceEditorController::getInstance().addEditor(editor, COMMENT_AS_MONO);
    DocumentRegistry::addObserver(this, true);
    CodeRegistry::addObserver(this, true);
    GroupRegistry::addObserver(this, true);
}

void CommentArea::reset()
{
    editor->clear();
    selector->clear();
    // Reset after selector->clear(), so a place stored by a CLEARED handler on the way is dropped
    // too.
    state.currentItem = 0;
    state.places.clear();
}

CommentPlace CommentArea::getPlace(int key) const
{
    const auto found = state.places.find(key);
    return found == state.places.end() ? CommentPlace{} : found->second;
}

bool CommentArea::showsPlaceholder()
{
    Block* first = editor->getFirstBlock();
    if (!first)
        return false;
    const Document* shown = first->getDocument().get();
    return shown == DocumentRegistry::getNullMemo().get() || shown == DocumentRegistry::getNullDocument().get();
}

bool CommentArea::createsMemo(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool control = event.ControlDown() || event.RawControlDown();
    // Pasting is tested before the Ctrl check below, which would otherwise reject Ctrl+V.
    if ((control && (code == 'V' || code == 'v')) || (event.ShiftDown() && code == WXK_INSERT))
        return true;
    if (control || event.AltDown())
        return false;
    if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_TAB)
        return true;
    // Control characters lie below 32 and 127 is delete, so a space (32) passes and Escape (27)
    // does not. Enter and Tab, 13 and 9, are therefore accepted by key code above.
    const wxChar typed = event.GetUnicodeKey();
    return typed != WXK_NONE && typed >= 32 && typed != 127;
}

void CommentArea::showMemo(const std::shared_ptr<Document>& memo)
{
    // Emptying the editor disables it, which takes the keyboard focus away:
    // the keys after the one that made the memo go into it too.
    const bool focused = wxWindow::FindFocus() == editor;
    editor->clear();
    editor->addDocumentRange(memo, 0, 0, false);
    editor->relayout(false, L"");
    if (focused)
        editor->SetFocus();
}

bool CommentArea::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_KEY_DOWN || event.GetEventObject() != editor)
        return true;
    // The cast is valid because the test above lets only key-down events through.
    if (!showsPlaceholder() || !createsMemo(static_cast<wxKeyEvent&>(event)))
        return true;
    const auto entity = selector->getSelected().lock();
    if (!entity)
        return true;
    CommandStack::execute(Command::createNewEmptyDocumentCommand(entity));
    showMemo(DocumentRegistry::getLastCreatedDocument());
    return true;
}

void CommentArea::documentAdded(Document* document)
{
    auto* memo = dynamic_cast<Memo*>(document);
    const auto entity = selector->getSelected().lock();
    // Leaves the view alone for another entity's memo, and once a real memo is shown, as the
    // placeholder is gone by then.
    if (!memo || !entity || !showsPlaceholder() || memo->getOwner().lock() != entity)
        return;
    showMemo(DocumentRegistry::getSharedDocument(document));
}

void CommentArea::documentRemoved(Document* document)
{
    // Places are keyed by the id of the text, code or group, not of the memo, so only a removed
    // text has an entry to drop here.
    if (auto* text = dynamic_cast<Text*>(document))
        state.places.erase(text->getId());
}

void CommentArea::codeRemoved(Code* code)
{
    state.places.erase(code->getId());
}

void CommentArea::groupRemoved(Group* group)
{
    state.places.erase(group->getId());
}
