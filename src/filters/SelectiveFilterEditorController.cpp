/*
 * Two paths lead to a rebuild of the view. A filter change outside a command context refreshes the
 * content at once, while changes of passages, memo text or the filter inside a context only leave
 * marks through markStale. Those marks are worked off by refreshStale, called from commandEvent
 * when a command or context ends and the panel is active, otherwise from onActivate. Removals and
 * range changes arrive as pairs of calls, so the first call stores what the second needs. The
 * handlers check for a missing panel or content, so notifications may arrive before both are set.
 */
#include "filters/SelectiveFilterEditorController.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "filters/SelectiveFilter.h"
#include "gui/ModalScope.h"

#include <algorithm>

SelectiveFilterEditorController::SelectiveFilterEditorController()
{
    DocumentRegistry::addObserver(this, true);
    PassageRegistry::addObserver(this, true);
    CommandStack::addCommandObserver(this, true);
}

// The connect calls name their base class because the panel inherits several observable bases.
void SelectiveFilterEditorController::setSelectiveFilter(SelectiveFilter* panel)
{
    filter = panel;
    panel->FilterActionObserveable::connect(FilterAction::FILTER_CHANGED,
                                            &SelectiveFilterEditorController::onFilterChanged, this);
    panel->FilterActionObserveable::connect(FilterAction::ACTIVATE, &SelectiveFilterEditorController::onActivate,
                                            this);
    panel->SelectiveFilterActionObserveable::connect(SelectiveFilterAction::PASSAGES_AS_CODING,
                                                     &SelectiveFilterEditorController::onPassagesAsCodings, this);
}

int SelectiveFilterEditorController::currentContext() const
{
    return CommandStack::getContextOf(ProjectRegistry::getCurrentProject());
}

void SelectiveFilterEditorController::refresh(bool incremental)
{
    if (content)
        content->refresh(incremental);
}

// A null document stands for a change that can't be pinned to single documents and forces the
// whole content to be rebuilt. A document is listed once, however many of its passages change:
// three new codings in one text leave one entry.
void SelectiveFilterEditorController::markStale(const std::shared_ptr<Document>& document)
{
    refreshPending = true;
    if (!document)
        wholeStale = true;
    else if (std::find(staleDocuments.begin(), staleDocuments.end(), document) == staleDocuments.end())
        staleDocuments.push_back(document);
}

void SelectiveFilterEditorController::refreshStale()
{
    // The marks are taken over and reset before the content is called, so a mark set during the
    // rebuild stays for the next one instead of being wiped afterwards.
    refreshPending = false;
    const auto documents = std::move(staleDocuments);
    const bool whole = wholeStale || documents.empty();
    staleDocuments.clear();
    wholeStale = false;
    if (!content)
        return;
    if (whole)
        content->refresh(true);
    else
        content->refreshDocuments(documents);
}

// Relevance depends on the current selection, and for comments also on the ranges the content
// shows now, so it has to be asked while the passage still has its code, document and range.
bool SelectiveFilterEditorController::isRelevant(const Passage* passage) const
{
    if (!passage || !filter)
        return false;
    const FilterData selection = filter->getFilterData();
    if (const auto* coding = dynamic_cast<const Coding*>(passage)) {
        const Code* code = coding->getCode().get();
        if (selection.isCodeListEmpty()) {
            // No code chosen: the view shows every coding of its texts (of all
            // texts when none are chosen either).
            if (selection.isTextListEmpty() && selection.isGroupListEmpty())
                return true;
            const auto texts = selection.getAllTexts();
            return std::any_of(texts.begin(), texts.end(), [passage](const std::shared_ptr<Text>& text) {
                return static_cast<const Document*>(text.get()) == passage->getDocument().get();
            });
        }
        // With codes chosen, the code alone decides; the chosen texts and groups are not
        // consulted. If code A is chosen and the coding belongs to its child B, the coding counts
        // only while withSubcodes is on. Entries whose code no longer exists are skipped.
        for (const auto& entry : selection.codesRef()) {
            auto selected = entry.lock();
            if (!selected)
                continue;
            if (selected.get() == code || (selection.withSubcodes && code && code->isDescendantOf(selected.get())))
                return true;
        }
        return false;
    }
    // A comment matters where it overlaps a shown range of its own document. Without content, and
    // for other kinds of passages, the answer is false.
    if (dynamic_cast<const Comment*>(passage) && content) {
        for (const ShownRange& shown : content->getShownRanges())
            if (shown.document == passage->getDocument() && passage->overlaps(shown.range))
                return true;
    }
    return false;
}

SlotResult SelectiveFilterEditorController::onFilterChanged(FilterActionSlotData)
{
    if (!filter)
        return SlotResult::NEXT_SLOT;
    if (currentContext() != CommandContext::NONE) {
        markStale(nullptr);
        return SlotResult::NEXT_SLOT;
    }
    const FilterData selection = filter->getFilterData();
    // One chosen entry or none leads to a full rebuild, two or more to an incremental one: a
    // single code gives 1 and rebuilds fully, a text plus a code gives 2 and keeps unchanged
    // blocks.
    const std::size_t chosen = selection.itemsRef().size() + selection.codesRef().size();
    refresh(chosen > 1);
    return SlotResult::NEXT_SLOT;
}

SlotResult SelectiveFilterEditorController::onActivate(FilterActionSlotData)
{
    // commandEvent leaves the marks alone while the panel is inactive, so they are worked off
    // here.
    if (refreshPending)
        refreshStale();
    return SlotResult::NEXT_SLOT;
}

SlotResult SelectiveFilterEditorController::onAllMemosHidden(EditorActionSlotData)
{
    refresh(true);
    return SlotResult::NEXT_SLOT;
}

void SelectiveFilterEditorController::documentChanged(DocumentChange change)
{
    if (!filter || change.getAction() != DocumentChange::ADDED)
        return;
    const auto project = ProjectRegistry::getCurrentProject();
    const auto allMemo = project ? project->getAllMemoCode() : nullptr;
    const FilterData selection = filter->getFilterData();
    // The test for allMemo comes first because an expired entry locks to null and would otherwise
    // equal a missing all-memo code.
    const bool allMemoChosen = allMemo && std::any_of(selection.codesRef().begin(), selection.codesRef().end(),
                                                      [&allMemo](const auto& entry) { return entry.lock() == allMemo; });
    const auto* memo = dynamic_cast<const Memo*>(change.getDocument());
    if (!allMemoChosen || !memo || !dynamic_cast<const Comment*>(memo->getOwner().lock().get()))
        return;
    // Of the additions to a comment's memo, those that reach the end of its text make the content
    // stale.
    if (change.getRange().getEnd() == memo->getLength())
        markStale(nullptr);
}

void SelectiveFilterEditorController::passageAdded(Passage* passage)
{
    if (isRelevant(passage))
        markStale(passage->getDocument());
}

void SelectiveFilterEditorController::passageChanging(PassageChange change)
{
    Passage* passage = change.getPassage();
    // A changing comment needs no rebuild, just a repaint, and is not remembered for
    // passageChanged.
    if (dynamic_cast<const Comment*>(passage)) {
        if (content)
            content->repaint();
        return;
    }
    if ((change.getWhat() & PassageChange::RANGE) && isRelevant(passage)) {
        changingPassage = passage;
        // The range is copied because the passage itself will hold the new one by the time
        // passageChanged compares them.
        changingRange = passage->getRange();
    }
}

void SelectiveFilterEditorController::passageChanged(PassageChange change)
{
    const Passage* passage = change.getPassage();
    if (!passage || passage != changingPassage)
        return;
    // Widened or narrowed from the view's own editor: the blocks no longer
    // match the coding, whichever way it moved.
    if (currentContext() == CommandContext::EDITOR_HANDLE_DRAG && !(passage->getRange() == changingRange))
        markStale(passage->getDocument());
    // Forgotten whether or not the content was marked, so a later change is never compared with an
    // outdated range.
    changingPassage = nullptr;
    changingRange = Range(0, -1);
}

void SelectiveFilterEditorController::passageRemoving(Passage* passage)
{
    // Relevance is judged and the document kept now, since passageRemoved ignores the pointer it
    // gets and relies on these two members alone.
    if (isRelevant(passage)) {
        removingPassage = passage;
        removingDocument = passage->getDocument();
    }
}

void SelectiveFilterEditorController::passageRemoved(Passage*)
{
    if (!removingPassage)
        return;
    removingPassage = nullptr;
    markStale(std::move(removingDocument));
    // markStale takes its argument by const reference, so the std::move above empties nothing;
    // this assignment is what releases the document.
    removingDocument = nullptr;
}

void SelectiveFilterEditorController::commandEvent(CommandEvent* event)
{
    // A command executed inside an open context does not count as finished. A series of commands
    // in one context thus leads to one rebuild at CONTEXT_CLEARED, not one per command.
    const bool finished = (event->getKind() == CommandEvent::EXECUTED && currentContext() == CommandContext::NONE)
                          || event->getKind() == CommandEvent::CONTEXT_CLEARED;
    if (!finished || !refreshPending || !filter || !filter->isActive())
        return;
    refreshStale();
}

SlotResult SelectiveFilterEditorController::onPassagesAsCodings(SelectiveFilterActionSlotData)
{
    const auto project = ProjectRegistry::getCurrentProject();
    if (!project || !content)
        return SlotResult::NEXT_SLOT;
    const Code::Ptr root = project->getRootCode();
    const std::wstring name =
        CodeRegistry::getUniqueName(PreferenceManager::texts().getString("UNNAMED_CODE").ToStdWstring(), root);
    // The ranges are copied before the first command runs, so the loop below works on a fixed list
    // even if the new codings change what is shown.
    const std::vector<ShownRange> ranges = content->getShownRanges();
    {
        ModalScope scope(nullptr);
        CommandBundle group(project);
        group.run(Command::createSetContextCommand(CommandContext::SELECTIVE_FILTER_CODING, project));
        // The child count serves as the insert position: with three top codes the new one gets
        // position 3, behind them.
        if (PreferenceManager::preferences().getInt(CODEMANAGER_INSERT_BOTTOM) != 0)
            group.run(Command::createNewCodeCommand(name, root, root->getChildCount()));
        else
            group.run(Command::createNewTopCodeCommand(name, root));
        // Has to be read right after the code is created, as it relies on the new code being the
        // registry's last.
        const Code::Ptr code = CodeRegistry::getLastCode();
        // The memo is made with its owner inside the group, so undo and redo
        // keep it on its code.
        group.run(Command::createNewDocumentCommand(code, L"", {0}));
        for (const ShownRange& shown : ranges)
            group.run(Command::createNewPassageCommand(shown.document, shown.range, code));
        group.run(Command::createClearContextCommand(CommandContext::SELECTIVE_FILTER_CODING, project));
    }
    // Runs after the block has ended, so the bundle and the modal scope are already closed when
    // the dialog opens.
    content->openCodeDialog(CodeRegistry::getLastCode());
    return SlotResult::NEXT_SLOT;
}
