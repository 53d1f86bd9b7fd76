/*
 * Gathers the passages that the summary filter's choice calls for and hands them to a
 * SummaryContent, either as a new build or as a refresh of the blocks already there. A changed
 * filter builds directly, while passage notices only set refreshPending, which commandEvent or
 * onFilterActivated later turns into a single rebuild(true). Changes and removals of passages
 * arrive as two notices: the first remembers the passage while it can still be tested against the
 * filter, the second acts on that memory. builtThisTurn holds the choice last built, so a repeated
 * signal costs no second build.
 */
#include "views/SummaryFilterEditorController.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "controllers/StatusController.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "filters/SummaryFilter.h"
#include "gui/CursorManager.h"
#include "gui/ModalScope.h"
#include "filters/data/SummaryRanges.h"

#include <wx/weakref.h>

namespace {

constexpr int loadingStatusMs = 1000;

std::wstring loadingText()
{
    return PreferenceManager::texts().getString("LOADING_SELECTIVE_VIEW").ToStdWstring();
}

// The cast compares the FilterData part with its own operator, and the three switches are compared
// on top. A field added to SummaryFilterData has to be added here too, or a change of it alone
// within one turn passes for a repeat and is not built.
bool sameSummary(const SummaryFilterData& a, const SummaryFilterData& b)
{
    return static_cast<const FilterData&>(a) == static_cast<const FilterData&>(b) && a.showCodings == b.showCodings
           && a.showMemos == b.showMemos && a.showComments == b.showComments;
}

int currentContext()
{
    return CommandStack::getContextOf(ProjectRegistry::getCurrentProject());
}

// The summary in a real editor: a refresh hands the ranges over as a pending
// chain, so blocks that stay keep their layout and blocks of removed passages go.
class EditorSummaryContent : public SummaryContent {
public:
    explicit EditorSummaryContent(Editor* editor) : editor(editor) {}

    void showRanges(const std::vector<ShownRange>& ranges, const std::vector<std::weak_ptr<Code>>& codes,
                    bool refresh) override
    {
        // The weak reference turns null when the editor window is destroyed, so a later call ends
        // here.
        if (!editor)
            return;
        if (!refresh)
            editor->clear();
        editor->setFilterCodes(codes);
        for (const ShownRange& shown : ranges)
            editor->addDocumentRange(shown.document, shown.range.getStart(), shown.range.getLength(), refresh);
        // The ranges above were added with the same flag, so it also has to pick the closing call:
        // the pending chain is committed on a refresh, a cleared editor is laid out from the
        // start.
        if (refresh) {
            editor->commitPendingChain(loadingText());
            editor->Refresh();
        } else {
            editor->requestRelayout(true, loadingText());
        }
    }
    void applyMemosShown() override
    {
        if (editor)
            editor->applyMemosShown();
    }

private:
    wxWeakRef<Editor> editor;
};

} // namespace

SummaryFilterEditorController::SummaryFilterEditorController()
{
    PassageRegistry::addObserver(this, true);
    CommandStack::addCommandObserver(this, true);
}

// The editor must not be null, since it is dereferenced for the connection. Its adapter replaces
// content handed in earlier through setContent.
void SummaryFilterEditorController::setEditor(Editor* editor)
{
    editorContent = std::make_unique<EditorSummaryContent>(editor);
    content = editorContent.get();
    editor->EditorActionObserveable::connect(EditorAction::ALL_MEMOS_HIDDEN,
                                             &SummaryFilterEditorController::onAllMemosHidden, this);
}

void SummaryFilterEditorController::setFilter(SummaryFilter* filter)
{
    summaryFilter = filter;
    filter->FilterActionObserveable::connect(FilterAction::FILTER_CHANGED,
                                             &SummaryFilterEditorController::onFilterChanged, this);
    filter->FilterActionObserveable::connect(FilterAction::ACTIVATE, &SummaryFilterEditorController::onFilterActivated,
                                             this);
}

void SummaryFilterEditorController::rebuild(bool refresh)
{
    if (!summaryFilter || !content)
        return;
    CursorManager::getInstance().setBusy(this);
    // One copy serves the whole build, so the ranges and the codes passed with them belong to the
    // same choice.
    const SummaryFilterData data = summaryFilter->getData();
    {
        // Input to the main window waits until the summary stands.
        ModalScope scope(nullptr);
        StatusController::getInstance().setStatus(loadingText(), loadingStatusMs, 0, wxNullColour);
        const auto ranges = gatherSummaryRanges(data, ProjectRegistry::getCurrentProject());
        content->showRanges(ranges, data.getCodes(), refresh);
    }
    CursorManager::getInstance().resetCursor(this);
}

bool SummaryFilterEditorController::isShownCoding(const Passage* passage) const
{
    return passage && summaryFilter && summaryShowsCoding(summaryFilter->getData(), passage);
}

bool SummaryFilterEditorController::isShownComment(const Passage* passage) const
{
    return passage && summaryFilter
           && summaryShowsComment(summaryFilter->getData(), passage, ProjectRegistry::getCurrentProject());
}

SlotResult SummaryFilterEditorController::onFilterChanged(FilterActionSlotData)
{
    if (!summaryFilter)
        return SlotResult::NEXT_SLOT;
    const SummaryFilterData chosen = summaryFilter->getData();
    // If the same choice is signalled twice in a turn, the first signal builds and stores it and
    // the second ends here. A passage notice in between empties builtThisTurn through
    // modelChanged, and the second signal builds again.
    if (builtThisTurn && sameSummary(*builtThisTurn, chosen))
        return SlotResult::NEXT_SLOT;
    rebuild(false);
    if (content)
        content->applyMemosShown();
    // Read before the assignment below, because only an empty builtThisTurn queues a reset. With
    // choices A and then B in one turn, B finds A's value and relies on the reset already queued.
    const bool pending = builtThisTurn.has_value();
    builtThisTurn = chosen;
    // The call is queued on the filter and may run after this controller is gone. The weak pointer
    // expires together with lifetime, so the lambda tests it before touching a member.
    if (!pending)
        summaryFilter->CallAfter([this, alive = std::weak_ptr<char>(lifetime)] {
            if (!alive.expired())
                builtThisTurn.reset();
        });
    return SlotResult::NEXT_SLOT;
}

SlotResult SummaryFilterEditorController::onFilterActivated(FilterActionSlotData)
{
    if (refreshPending) {
        // Cleared before the build, so that a mark set while it runs is kept for the next refresh
        // instead of being wiped afterwards.
        refreshPending = false;
        rebuild(true);
    }
    return SlotResult::NEXT_SLOT;
}

SlotResult SummaryFilterEditorController::onAllMemosHidden(EditorActionSlotData)
{
    rebuild(true);
    return SlotResult::NEXT_SLOT;
}

void SummaryFilterEditorController::passageAdded(Passage* passage)
{
    modelChanged();
    if (isShown(passage))
        refreshPending = true;
}

void SummaryFilterEditorController::passageChanging(PassageChange change)
{
    modelChanged();
    Passage* passage = change.getPassage();
    // The passage is tested with its old range, and that range is kept because passageChanged can
    // then read only the new one.
    if ((change.getWhat() & PassageChange::RANGE) && isShown(passage)) {
        changingPassage = passage;
        changingRange = passage->getRange();
    }
}

// Only the passage remembered by passageChanging gets past the first test. If its length goes from
// 10 to 14 during EDITOR_HANDLE_DRAG, the content is marked stale; in another context it is not.
// The memory is emptied in both cases.
void SummaryFilterEditorController::passageChanged(PassageChange change)
{
    const Passage* passage = change.getPassage();
    if (!passage || passage != changingPassage)
        return;
    // Typing inside a shown passage grows it; the blocks then lag behind.
    if (currentContext() == CommandContext::EDITOR_HANDLE_DRAG && changingRange.getLength() < passage->getLength())
        refreshPending = true;
    changingPassage = nullptr;
    changingRange = Range(0, -1);
}

void SummaryFilterEditorController::passageRemoving(Passage* passage)
{
    // Whether the passage is shown has to be asked before it goes. passageRemoved only tests this
    // pointer for null and does not dereference it.
    if (isShown(passage))
        removedPassage = passage;
}

void SummaryFilterEditorController::passageRemoved(Passage*)
{
    modelChanged();
    if (!removedPassage)
        return;
    removedPassage = nullptr;
    refreshPending = true;
}

void SummaryFilterEditorController::commandEvent(CommandEvent* event)
{
    // Undo and redo change the model as a command does, so they refresh too.
    const int kind = event->getKind();
    const bool commandOver = kind == CommandEvent::EXECUTED || kind == CommandEvent::UNDONE
                             || kind == CommandEvent::REDONE;
    // A command that ends inside a wider context does not refresh yet. Three commands in one
    // context thus lead to one rebuild when CONTEXT_CLEARED arrives, not to three.
    const bool finished = (commandOver && currentContext() == CommandContext::NONE)
                          || kind == CommandEvent::CONTEXT_CLEARED;
    // With an inactive filter refreshPending stays set, and onFilterActivated catches up on the
    // refresh.
    if (!finished || !refreshPending || !summaryFilter || !summaryFilter->isActive())
        return;
    refreshPending = false;
    rebuild(true);
}
