// Keeps one half of the selective view in step with its filter panel: the
// view's content is rebuilt when the selection changes, and marked stale while
// passages that matter to it change inside a command, to be rebuilt once the
// command is over (or when the half is activated again). It also turns the
// shown passages into codings of a new code, with its memo, as one undo step.
//
// The view's content is reached through SelectiveViewContent, which the view
// composition implements; tests put a recorder there.
#pragma once

#include "commands/CommandEvent.h"
#include "components/EditorSignals.h"
#include "components/FilterSignals.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Range.h"
#include "filters/data/ShownRange.h"

#include <memory>
#include <vector>

class Code;
class Document;
class Passage;
class SelectiveFilter;

class SelectiveViewContent {
public:
    virtual ~SelectiveViewContent() = default;
    // Builds the content anew from the filter's selection; incrementally keeps
    // the unchanged blocks.
    virtual void refresh(bool incremental) = 0;
    // The same after changes of the passages of these documents alone: a
    // content that can rebuilds only what it shows of them.
    virtual void refreshDocuments(const std::vector<std::shared_ptr<Document>>& documents)
    {
        (void)documents;
        refresh(true);
    }
    virtual std::vector<ShownRange> getShownRanges() const = 0;
    virtual void repaint() = 0;
    // Shows the new code of the passages, for the user to name and colour it.
    virtual void openCodeDialog(const std::shared_ptr<Code>& code) = 0;
};

class SelectiveFilterEditorController : public DocumentRegistryObserver,
                                        public PassageRegistryObserver,
                                        public CommandObserver,
                                        public ActionListener {
public:
    SelectiveFilterEditorController();
    SelectiveFilterEditorController(const SelectiveFilterEditorController&) = delete;
    SelectiveFilterEditorController& operator=(const SelectiveFilterEditorController&) = delete;

    void setContent(SelectiveViewContent* content) { this->content = content; }
    void setSelectiveFilter(SelectiveFilter* filter);

    // Whether a change of the passage can change what the view shows.
    bool isRelevant(const Passage* passage) const;
    bool isRefreshPending() const { return refreshPending; }

    SlotResult onFilterChanged(FilterActionSlotData data);
    SlotResult onActivate(FilterActionSlotData data);
    SlotResult onPassagesAsCodings(SelectiveFilterActionSlotData data);
    SlotResult onAllMemosHidden(EditorActionSlotData data);

    void documentChanged(DocumentChange change) override;
    void passageAdded(Passage* passage) override;
    void passageChanging(PassageChange change) override;
    void passageChanged(PassageChange change) override;
    void passageRemoving(Passage* passage) override;
    void passageRemoved(Passage* passage) override;
    void commandEvent(CommandEvent* event) override;

private:
    void refresh(bool incremental);
    // The rebuild of a stale content: only the documents whose passages
    // changed, unless something else made it stale.
    void refreshStale();
    void markStale(const std::shared_ptr<Document>& document);
    int currentContext() const;

    SelectiveFilter* filter = nullptr;
    SelectiveViewContent* content = nullptr;
    bool refreshPending = false;
    // What made the content stale: passages of these documents, or (when
    // wholeStale) anything else.
    std::vector<std::shared_ptr<Document>> staleDocuments;
    bool wholeStale = false;
    const Passage* removingPassage = nullptr;
    std::shared_ptr<Document> removingDocument;
    const Passage* changingPassage = nullptr;
    Range changingRange{0, -1};
};
