// The five kinds of pin: a passage with its "Show more" button, the passages
// behind one cross-table cell, and the memos of a text, a code or a group.
#pragma once

#include "commands/CommandEvent.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "gui/GlobalEventCatcher.h"
#include "pinboard/Pin.h"
#include "tables/TableData.h"

class QvButton;

class DocRangePin : public Pin, public DocumentRegistryObserver {
public:
    static constexpr int SHOW_MORE_ID = 124;
    // Words added on each side by one "Show more".
    static constexpr int WIDENING_WORDS = 20;

    static Pin* create(wxWindow* parent, const DocRange& range);
    ~DocRangePin() override;

    // The passage the editor shows now.
    const DocRange& getShownRange() const { return range; }
    QvButton* getShowMoreButton() const { return showMore; }

    void updateContent() override;
    void showRange(const DocRange& shown);
    // Widens what the editor shows now by one step, within the document.
    void widen();
    void setHighlighted(bool on) override;

    void documentChanged(DocumentChange change) override;
    void documentRemoving(Document* document) override;

protected:
    DocRangePin(wxWindow* parent, const DocRange& range);
    void initElements(std::unique_ptr<Painted> headerElement) override;
    void initConnections() override;

private:
    void updateShowMoreButton();
    void onShowMoreButton(wxCommandEvent& event);

    QvButton* showMore = nullptr;
    wxWindow* footer = nullptr;
    DocRange range;
};

class TableSelectionPin : public Pin,
                          public DocumentRegistryObserver,
                          public CodeRegistryObserver,
                          public GroupRegistryObserver,
                          public CommandObserver {
public:
    static Pin* create(wxWindow* parent, const TableCell& cell);
    ~TableSelectionPin() override;

    TableData* getTableData() const { return tableData.get(); }
    bool isPaused() const { return paused; }
    // The passages the editor shows, in display order.
    const std::vector<std::shared_ptr<Passage>>& getShownPassages() const { return shown; }

    void updateContent() override;
    void requestClose() override;
    SlotResult onTableDataAction(RelationalDataActionSlotData data);

    void codeChanged(Code* code, int kind) override;
    void codeRemoving(Code* code) override;
    void documentChanged(DocumentChange change) override;
    void documentRemoving(Document* document) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;
    void groupRemoving(const Group::WeakPtr& group) override;
    void commandEvent(CommandEvent* event) override;

protected:
    TableSelectionPin(wxWindow* parent, const TableCell& cell);

private:
    std::unique_ptr<TableData> tableData;
    std::vector<std::shared_ptr<Passage>> shown;
    bool paused = false;
    bool closing = false;
};

// The memo of a text, a code or a group. Until the item has a memo of its
// own the pin shows nothing and edits nothing: the shared empty memo of
// items without one is never written to.
// The pin of an item without a memo shows nothing; the first key that types
// into it creates the memo, one undoable step, and goes on into it.
class CommentPin : public Pin, public GlobalEventCatcher {
public:
    static const wxColour memoColour;

    ~CommentPin() override;
    void updateContent() override;
    bool catchGlobalEvent(wxEvent& event) override;

protected:
    CommentPin(wxWindow* parent, const Pinable& item, std::shared_ptr<Memoable> memoable);
    void initElements(std::unique_ptr<Painted> headerElement) override;
    // Shows the item's memo once it has one of its own.
    void followMemo();
    // A shown memo that leaves the project (its creation undone) is shown
    // again when it comes back.
    void forgetMemo(const Document* document);

    std::shared_ptr<Memoable> memoable;
    std::shared_ptr<Document> shownMemo;
};

class TextCommentPin : public CommentPin, public DocumentRegistryObserver {
public:
    static Pin* create(wxWindow* parent, const std::shared_ptr<Text>& text);
    ~TextCommentPin() override;
    void documentChanged(DocumentChange change) override;
    void documentRemoving(Document* document) override;
    void documentAdded(Document* document) override;

private:
    TextCommentPin(wxWindow* parent, const std::shared_ptr<Text>& text);
    std::shared_ptr<Text> item;
};

class CodeCommentPin : public CommentPin, public CodeRegistryObserver, public DocumentRegistryObserver {
public:
    static Pin* create(wxWindow* parent, const std::shared_ptr<Code>& code);
    ~CodeCommentPin() override;
    void codeChanged(Code* code, int kind) override;
    void codeRemoving(Code* code) override;
    void documentAdded(Document* document) override;
    void documentRemoving(Document* document) override;

private:
    CodeCommentPin(wxWindow* parent, const std::shared_ptr<Code>& code);
    std::shared_ptr<Code> item;
};

class GroupCommentPin : public CommentPin, public GroupRegistryObserver, public DocumentRegistryObserver {
public:
    static Pin* create(wxWindow* parent, const std::shared_ptr<Group>& group);
    ~GroupCommentPin() override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;
    void groupRemoving(const Group::WeakPtr& group) override;
    void documentAdded(Document* document) override;
    void documentRemoving(Document* document) override;

private:
    GroupCommentPin(wxWindow* parent, const std::shared_ptr<Group>& group);
    std::shared_ptr<Group> item;
};

// The pin of the item's kind, tested as table cell, passage, text, code,
// group; null for a record of none of them.
Pin* createPin(wxWindow* parent, const Pinable& item);
