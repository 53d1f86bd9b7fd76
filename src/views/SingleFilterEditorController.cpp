/*
 * Shows the first text of a filter's selection in an editor and brings back the reader's place
 * when a text is chosen again. On a filter change the place in the old text is saved under its id,
 * the editor is emptied and filled, and the place kept for the new text is restored. currentItem
 * ties these steps together: it names the text whose place is to be saved, and 0 means there is
 * none.
 */
#include "views/SingleFilterEditorController.h"

#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/ViewAnchor.h"
#include "editor/text/Block.h"
#include "filters/data/SingleFilter.h"
#include "gui/CursorManager.h"
#include "gui/ScrollBar.h"
#include "views/ViewTexts.h"

#include <algorithm>

ViewAnchor readingAnchor(Editor& editor)
{
    Block* block = nullptr;
    wxRect rect;
    const int offset = editor.hitTest(editor.GetClientSize().x / 2, 0, block, rect);
    // The empty anchor has no document, by which savePosition knows to keep the place it had.
    if (!block || offset < 0)
        return ViewAnchor{};
    // The last part is how far the view's top lies below the top of the line hit: scrolled to 500
    // with the line at 494, it is 6.
    return ViewAnchor{block->getDocument().get(), block->getStart() + offset, editor.getScrollPosition() - rect.y,
                      block};
}

namespace {

// Where a caret left in a comment's memo goes when the memo is closed now:
// behind its comment, as closing a memo puts it; the text's start for any
// other.
int closedMemoCaret(const std::weak_ptr<Document>& caretDocument, const Text& text)
{
    const auto memo = std::dynamic_pointer_cast<Memo>(caretDocument.lock());
    const auto comment = memo ? std::dynamic_pointer_cast<Comment>(memo->getOwner().lock()) : nullptr;
    // An expired document casts to null and ends at 0. The end is capped to the text: a comment
    // ending at 120 in a text of 100 gives 100.
    return comment && comment->getDocument().get() == &text ? std::min(comment->getEnd(), text.getLength()) : 0;
}

} // namespace

SingleFilterEditorController::SingleFilterEditorController()
{
    DocumentRegistry::addObserver(this, false);
}

SingleFilterEditorController::~SingleFilterEditorController()
{
    endSubscriptions(*this);
}

void SingleFilterEditorController::setFilter(SingleFilter* value)
{
    filter = value;
    if (filter)
        filter->FilterActionObserveable::connect(FilterAction::FILTER_CHANGED,
                                                 &SingleFilterEditorController::onFilterChanged, this);
}

// Clearing currentItem as well keeps the next filter change from saving the shown text's place
// again.
void SingleFilterEditorController::forgetPositions()
{
    currentItem = 0;
    positions.clear();
}

void SingleFilterEditorController::documentRemoved(Document* document)
{
    if (auto* text = dynamic_cast<Text*>(document)) {
        positions.erase(text->getId());
        // Otherwise the next savePosition would create the entry anew for a removed text.
        if (currentItem == text->getId())
            currentItem = 0;
    }
}

SlotResult SingleFilterEditorController::onFilterChanged(FilterActionSlotData)
{
    if (!editor || !filter)
        return SlotResult::NEXT_SLOT;
    CursorManager& cursors = CursorManager::getInstance();
    cursors.setBusy(this);
    // Has to come before clear, as caret and anchor are read from the blocks still shown.
    savePosition();
    editor->clear();
    editor->setFlags(0);
    const FilterData selection = filter->getData();
    const auto texts = selection.getTexts();
    std::shared_ptr<Text> text = texts.empty() ? nullptr : texts.front().lock();
    if (text) {
        editor->addDocumentRange(text, 0, 0, false);
        // Memos are put in before the layout, so that restorePosition can find their blocks and
        // scroll to laid-out positions.
        editor->applyMemosShown();
        editor->relayout(false, textWithName(L"LOADING_TEXT", text->getTitle()).ToStdWstring());
        restorePosition(text);
        editor->SetFocus();
    } else {
        // The empty editor is nobody's reading position.
        currentItem = 0;
    }
    cursors.resetCursor(this);
    return SlotResult::NEXT_SLOT;
}

void SingleFilterEditorController::savePosition()
{
    if (!currentItem)
        return;
    // Creates the entry on a first visit. Caret and anchor are updated separately, so if one
    // cannot be read its earlier value stays.
    ReadingPosition& place = positions[currentItem];
    if (const auto caret = editor->getCaret()) {
        place.caretDocument = caret->document;
        place.caret = caret->position;
    }
    const ViewAnchor anchor = readingAnchor(*editor);
    if (anchor.document) {
        place.document = DocumentRegistry::getSharedDocument(anchor.document);
        place.anchorPosition = anchor.position;
        place.anchorOffset = anchor.offset;
    }
}

void SingleFilterEditorController::restorePosition(const std::shared_ptr<Text>& text)
{
    currentItem = text->getId();
    const auto found = positions.find(currentItem);
    // A text without an entry gets an empty place, which leads to the top of the text with the
    // caret at 0.
    const ReadingPosition place = found == positions.end() ? ReadingPosition{} : found->second;
    // Each part is restored only into the document it was taken in, and
    // only while the editor shows it (a memo may have closed or gone).
    const auto shown = [this](const std::weak_ptr<Document>& kept) {
        const auto document = kept.lock();
        return document && Block::firstOfDocument(editor->getFirstBlock(), document.get()) ? document : nullptr;
    };
    if (const auto document = shown(place.document))
        editor->scrollToPosition(document.get(), place.anchorPosition, place.anchorOffset, ScrollBar::SCROLL_PLAIN);
    else
        editor->scrollTo(0, ScrollBar::SCROLL_PLAIN);
    if (const auto document = shown(place.caretDocument))
        editor->setCaret(std::min(place.caret, document->getLength()), document.get());
    else
        editor->setCaret(closedMemoCaret(place.caretDocument, *text), text.get());
}
