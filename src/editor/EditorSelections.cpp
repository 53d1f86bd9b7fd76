// The editor's selections: adding, merging, selecting over several blocks,
// activating, and copying them to the clipboard.
#include "editor/Editor.h"

#include "data/Document.h"
#include "editor/text/Selection.h"
#include "gui/QvButton.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>

#include <algorithm>

namespace {

// Returned by reference so that setClipboard can replace the shared object; it is created on first
// use.
std::shared_ptr<EditorClipboard>& clipboardInUse()
{
    static std::shared_ptr<EditorClipboard> clipboard = std::make_shared<EditorClipboard>();
    return clipboard;
}

int kindOf(const Block* block)
{
    return block->getDocument()->getType();
}

bool joinable(const Block* a, const Block* b)
{
    // Accepts null, because nearestOfKind finds no block at the edge of the document list.
    return a && b && a->touchesAcrossBreaks(*b);
}

// The nearest block of the kind before (or after) the block.
Block* nearestOfKind(Block* block, int kind, bool before)
{
    for (Block* x = before ? block->getPrev() : block->getNext(); x; x = before ? x->getPrev() : x->getNext())
        if (kindOf(x) == kind)
            return x;
    return nullptr;
}

} // namespace

// ---- The system clipboard

bool EditorClipboard::open()
{
    return wxTheClipboard->Open();
}

void EditorClipboard::clear()
{
    wxTheClipboard->Clear();
}

bool EditorClipboard::setText(const std::wstring& text)
{
    // wxClipboard takes ownership of the data object, so it is not deleted here.
    return wxTheClipboard->SetData(new wxTextDataObject(text));
}

void EditorClipboard::close()
{
    // GTK has no flush: the text stays while this program runs, and a
    // clipboard manager keeps it afterwards.
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
}

void Editor::setClipboard(std::shared_ptr<EditorClipboard> clipboard)
{
    // Passing null goes back to the system clipboard.
    clipboardInUse() = clipboard ? std::move(clipboard) : std::make_shared<EditorClipboard>();
}

// ---- The list

void Editor::addSelection(std::shared_ptr<Document> document, int from, int to)
{
    if (from == to || !document)
        return;
    // The selection starts empty at from and is then stretched. from may be the larger offset:
    // selectFromTo passes the pair reversed when it selects forwards inside one block.
    auto selection = std::make_shared<Selection>(std::move(document), Range(from, 0));
    selection->extendTo(to);
    selections.push_back(std::move(selection));
    Refresh();
}

// Merges the newest selection, at the back, with the older ones it touches. Others are not
// compared with each other, so this runs after each step that adds or grows one. With 0 to 5 and
// 20 to 30 in the list, a new 5 to 12 leaves 20 to 30 and then 0 to 12.
void Editor::normaliseSelections()
{
    if (selections.empty())
        return;
    // The cast is unchecked, so the last entry must really be a Selection.
    const auto newest = std::static_pointer_cast<Selection>(selections.back());
    selections.pop_back();
    std::erase_if(selections, [&](const std::shared_ptr<Passage>& other) {
        if (!newest->touchesAcrossBreaks(*other))
            return false;
        newest->unite(other);
        return true;
    });
    if (newest->getLength() > 0)
        selections.push_back(newest);
}

// Pass false for includeLast when the passage is itself the last entry of the list. The passage is
// also spared by address wherever it stands.
void Editor::removeOverlappingSelections(SelectionList& list, const Passage& passage, bool includeLast)
{
    // The empty test comes first because the size is unsigned and 0 - 1 would wrap to a huge
    // count.
    const size_t end = includeLast || list.empty() ? list.size() : list.size() - 1;
    const auto last = list.begin() + static_cast<std::ptrdiff_t>(end);
    const auto kept = std::remove_if(list.begin(), last, [&](const std::shared_ptr<Passage>& selection) {
        return selection.get() != &passage && selection->getDocument() == passage.getDocument() &&
               selection->overlaps(passage.getRange());
    });
    // Erasing stops at last rather than at the list's end, so a spared final entry survives.
    list.erase(kept, last);
}

// Both ends count as inside, and where two selections share a position the one earlier in the list
// is returned.
std::shared_ptr<Passage> Editor::findSelectionAt(const Document* document, int position) const
{
    for (const auto& selection : selections)
        if (selection->getDocument().get() == document && selection->getStart() <= position &&
            position <= selection->getEnd())
            return selection;
    return nullptr;
}

void Editor::clearSelections()
{
    // Sent before anything is cleared, and only if there is something to clear.
    if (!selections.empty() || handled.isSet())
        notify(EditorAction::SELECTIONS_CLEARED);
    selections.clear();
    state.activeSelection.reset();
    input.resetSelectionStep();
    if (handled.isSet())
        handled.reset();
    commentButton->Hide();
}

void Editor::setSelections(const SelectionList& value)
{
    clearSelections();
    selections = value;
    if (!selections.empty())
        notify(EditorAction::SELECTIONS_CREATED);
    Refresh();
}

// The back of the list counts as the newest selection. It becomes the handled passage each time,
// but the switch is announced only when the active selection really changes.
void Editor::activateNewestSelection()
{
    if (selections.empty())
        return;
    const auto newest = selections.back();
    handled.setPassage(newest);
    if (state.activeSelection != newest) {
        state.activeSelection = newest;
        notify(EditorAction::ACTIVE_SELECTION_SWITCHED);
    }
    if (input.takeSelectionsCreated())
        notify(EditorAction::SELECTIONS_CREATED);
}

void Editor::activateSelection(const std::shared_ptr<Passage>& selection)
{
    const auto it = std::find(selections.begin(), selections.end(), selection);
    if (it == selections.end())
        return;
    // Moved to the back, since that is where the other methods look for the newest selection.
    selections.erase(it);
    selections.push_back(selection);
    state.activeSelection = selection;
    notify(EditorAction::ACTIVE_SELECTION_SWITCHED);
}

// ---- Selecting

void Editor::beginSelectionStep()
{
    // A new step fixes its anchor at the caret and hands over the selections that exist so far.
    // Later calls in the same step go back to the saved list first, so extending from 5 to 6 and
    // then to 7 replaces the earlier result instead of piling up selections.
    const auto caret = getCaret();
    if (input.needsNewAnchor() && caret) {
        if (handled.isSet())
            handled.reset();
        input.setAnchor(caret->document.get(), caret->position, selections);
    } else {
        selections = input.savedSelections;
    }
}

void Editor::selectToPosition(Block* block, int position)
{
    // Must come before the anchor is read below, because it may set a new one.
    beginSelectionStep();
    selectFromTo(input.anchorBlock(head()), input.getAnchorPosition(), block, position);
}

// Walks from one block to the other and selects the stretch between them, passing over blocks
// whose document type differs from the first. With touching blocks 0 to 10, 10 to 25 and 25 to 40,
// going from 4 to 30 adds 4 to 10, grows it to 25 and then to 30.
void Editor::selectFromTo(Block* from, int p, Block* to, int q)
{
    if (!from || !to || p < 0 || q < 0 || (from == to && p == q))
        return;
    if (handled.isSet())
        handled.reset();
    commentButton->Hide();
    const int kind = kindOf(from);
    // False within a single block too, whichever way the selection runs; the pair is then handed
    // to add in reversed order.
    const bool forward = from != to && getBlockTop(from) < getBlockTop(to);
    const auto placeCaret = [this](Block* block, int position) {
        // Carets are removed from every block first, so just one block holds a caret afterwards.
        for (Block* x = head(); x; x = x->getNext())
            x->clearCaret();
        block->setCaret(position, true);
    };
    // The newest selection grows to the position when this step has added
    // it already and the block joins the one before it; else a new one.
    const auto grow = [this](int position) {
        const auto newest = std::static_pointer_cast<Selection>(selections.back());
        if (newest->include(position)) {
            // The newest is last in the selections but absent from the saved list in add, hence
            // the different last argument there. Removing from both lists keeps their sizes
            // comparable, which stepped relies on.
            removeOverlappingSelections(selections, *newest, false);
            removeOverlappingSelections(input.savedSelections, *newest, false);
        }
    };
    const auto add = [this](Block* block, int a, int b) {
        addSelection(block->getDocument(), a, b);
        if (selections.empty() || selections.back()->getDocument() != block->getDocument())
            return;
        const auto newest = selections.back();
        removeOverlappingSelections(selections, *newest, false);
        removeOverlappingSelections(input.savedSelections, *newest, true);
    };
    // A size different from the saved list's is taken as the sign that this step has already added
    // a selection.
    const auto stepped = [this] { return !selections.empty() && selections.size() != input.savedSelections.size(); };

    Block* lastBlock = nullptr;
    int lastPosition = -1;
    for (Block* block = from; block && block != to; block = forward ? block->getNext() : block->getPrev()) {
        if (kindOf(block) != kind)
            continue;
        // The first block starts at p, later ones at the edge where the walk enters them.
        const int position = block == from ? p : (forward ? block->getStart() : block->getEnd());
        const int edge = forward ? block->getEnd() : block->getStart();
        // Walking forward, the neighbour to join lies before the block, so the direction doubles
        // as the before argument.
        if (block != from && stepped() && joinable(nearestOfKind(block, kind, forward), block))
            grow(edge);
        else if (position != edge)
            forward ? add(block, position, edge) : add(block, edge, position);
        normaliseSelections();
        lastBlock = block;
        lastPosition = edge;
    }
    // The target is of another kind, so the caret stops at the far edge of the last block that was
    // selected.
    if (kindOf(to) != kind) {
        if (lastBlock)
            placeCaret(lastBlock, lastPosition);
        return;
    }
    if (stepped() && joinable(nearestOfKind(to, kind, forward), to)) {
        grow(q);
        normaliseSelections();
        placeCaret(to, q);
        return;
    }
    const int position = from == to ? p : (forward ? to->getStart() : to->getEnd());
    if (q != position)
        forward ? add(to, position, q) : add(to, q, position);
    normaliseSelections();
    placeCaret(to, q);
}

// ---- Copying

void Editor::copySelectionsToClipboard(bool withReference)
{
    EditorClipboard& clipboard = *clipboardInUse();
    // If opening fails, the old clipboard content is left alone and there is nothing to close.
    if (!clipboard.open()) {
        wxLogMessage("CANT OPEN CLIPBOARD");
        return;
    }
    clipboard.clear();
    // Comment memos are inserted before the ordering, so they are sorted along with the
    // selections.
    SelectionList list = SelectionUtils::insertCommentMemos(selections);
    list = SelectionUtils::orderByBlocks(list, head());
    if (!clipboard.setText(SelectionUtils::toClipboardText(list, withReference)))
        wxLogMessage("CANT SET DATA TO CLIPBOARD");
    // Reached even when setting the text failed, because an open clipboard would stay locked to
    // other programs.
    clipboard.close();
}
