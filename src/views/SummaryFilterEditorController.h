// Fills the summary view's editor with the material of the summary filter's
// chosen text, group or code. A change of the filter builds the content anew;
// a change of the model that touches what is shown only marks it stale, and
// the refresh follows once the causing command (or its undo or redo) is over,
// or when the filter is activated again.
//
// The editor is reached through SummaryContent; the view hands in its editor,
// tests a recorder.
#pragma once

#include "commands/CommandEvent.h"
#include "components/EditorSignals.h"
#include "components/FilterSignals.h"
#include "data/PassageRegistry.h"
#include "data/Range.h"
#include "filters/SelectiveFilterEditorController.h"
#include "filters/data/FilterData.h"

#include <memory>
#include <optional>
#include <vector>

class Code;
class Editor;
class SummaryFilter;

class SummaryContent {
public:
    virtual ~SummaryContent() = default;
    // Shows the ranges in their order. Anew empties the content first; a
    // refresh keeps the display state of the blocks that stay.
    virtual void showRanges(const std::vector<ShownRange>& ranges, const std::vector<std::weak_ptr<Code>>& codes,
                            bool refresh) = 0;
    // Brings the memos in line with the editor's memo switch; when they are
    // hidden the editor announces ALL_MEMOS_HIDDEN.
    virtual void applyMemosShown() = 0;
};

class SummaryFilterEditorController : public PassageRegistryObserver, public CommandObserver, public ActionListener {
public:
    SummaryFilterEditorController();
    SummaryFilterEditorController(const SummaryFilterEditorController&) = delete;
    SummaryFilterEditorController& operator=(const SummaryFilterEditorController&) = delete;

    // Shows the summary in the editor and follows its ALL_MEMOS_HIDDEN.
    void setEditor(Editor* editor);
    void setContent(SummaryContent* content) { this->content = content; }
    void setFilter(SummaryFilter* filter);

    void rebuild(bool refresh);
    bool isShownCoding(const Passage* passage) const;
    bool isShownComment(const Passage* passage) const;
    bool isRefreshPending() const { return refreshPending; }

    SlotResult onFilterChanged(FilterActionSlotData data);
    SlotResult onFilterActivated(FilterActionSlotData data);
    SlotResult onAllMemosHidden(EditorActionSlotData data);

    void passageAdded(Passage* passage) override;
    void passageChanging(PassageChange change) override;
    void passageChanged(PassageChange change) override;
    void passageRemoving(Passage* passage) override;
    void passageRemoved(Passage* passage) override;
    void commandEvent(CommandEvent* event) override;

private:
    bool isShown(const Passage* passage) const { return isShownComment(passage) || isShownCoding(passage); }
    // Every passage notice may change what a new build would show.
    void modelChanged() { builtThisTurn.reset(); }

    bool refreshPending = false;
    SummaryFilter* summaryFilter = nullptr;
    SummaryContent* content = nullptr;
    std::unique_ptr<SummaryContent> editorContent;
    const Passage* removedPassage = nullptr;
    Range changingRange{0, -1};
    const Passage* changingPassage = nullptr;
    // The choice last built anew, until the event loop turns: the filter
    // announces one choice more than once, and one build is enough.
    std::optional<SummaryFilterData> builtThisTurn;
    std::shared_ptr<char> lifetime = std::make_shared<char>(0);
};
