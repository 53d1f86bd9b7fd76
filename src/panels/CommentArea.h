// The memo panel of a view area: a comment selector on top and, below it, an
// editor that shows and edits the memo of the selected text, code or group.
// The first key that types into an entity without a memo creates the memo
// (one undoable step) and lands in it. The area keeps, per entity, the caret
// and the view position the user left it with.
#pragma once

#include "components/Component.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "editor/Editor.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

#include <map>
#include <memory>

class CommentSelector;
class CommentArea;

struct CommentAreaData {};

// The caret and view position the user left an entity's memo with.
struct CommentPlace {
    std::weak_ptr<Document> memo;
    int caret = 0;
    int anchorPosition = 0;
    int anchorOffset = 0;
};

struct CommentAreaState {
    // The model's running id of the entity shown; 0 for none. Ids are never
    // reused, so a new entity never finds the place of a deleted one.
    int currentItem = 0;
    std::map<int, CommentPlace> places;
};

// Shows the selected entity's memo in the area's editor, storing and
// restoring each entity's place; CLICK focuses the editor, CLEARED empties it.
class CommentSelectorEditorController : public ActionListener {
public:
    void setCommentArea(CommentArea* area) { this->area = area; }
    void setEditor(Editor* editor) { this->editor = editor; }
    void setCommentSelector(CommentSelector* selector);

    SlotResult onCommentSelected(CommentSelectorActionSlotData data);
    SlotResult onClick(CommentSelectorActionSlotData data);
    SlotResult onCleared(CommentSelectorActionSlotData data);

private:
    // Has the area keep the place of the memo shown for its current item.
    void keepPlace();

    CommentArea* area = nullptr;
    Editor* editor = nullptr;
    CommentSelector* selector = nullptr;
};

class CommentArea : public wxPanel,
                    public Component<CommentAreaData, CommentAreaState>,
                    public GlobalEventCatcher,
                    public DocumentRegistryObserver,
                    public CodeRegistryObserver,
                    public GroupRegistryObserver,
                    public PPISupport {
public:
    static constexpr int editorId = 145;
    static constexpr int selectorId = 146;
    inline static const wxColour background{255, 252, 206};

    CommentArea(wxWindow* parent, wxWindowID id);
    ~CommentArea() override;

    Editor* getEditor() const { return editor; }
    CommentSelector* getCommentSelector() const { return selector; }
    virtual void reset();

    // The store the controller uses.
    int getCurrentItem() const { return state.currentItem; }
    void setCurrentItem(int key) { state.currentItem = key; }
    void storePlace(int key, const CommentPlace& place) { state.places[key] = place; }
    // None (a default place) when the key has none.
    CommentPlace getPlace(int key) const;
    size_t countPlaces() const { return state.places.size(); }

    bool showsPlaceholder();
    // Whether the key creates a missing memo: it types text (a printable
    // character without Ctrl or Alt, Enter, Tab) or pastes.
    static bool createsMemo(const wxKeyEvent& event);

    bool catchGlobalEvent(wxEvent& event) override;
    void documentAdded(Document* document) override;
    void documentRemoved(Document* document) override;
    void codeRemoved(Code* code) override;
    void groupRemoved(Group* group) override;

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    virtual void layout();

private:
    void showMemo(const std::shared_ptr<Document>& memo);

    Editor* editor = nullptr;
    CommentSelector* selector = nullptr;
    std::unique_ptr<CommentSelectorEditorController> controller;
};
