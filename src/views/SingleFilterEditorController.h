// Shows the first text selected in the text view's filter in the view's
// editor, and keeps each text's reading position: where the caret stood and
// which part was in view when the editor left it, restored when it comes back.
//
// Positions are keyed by the text's model id (never reused), hold their
// document weakly and are dropped when the text leaves the project. A cleared
// editor (no text selected) is no text's reading position: it overwrites
// nothing.
#pragma once

#include "components/FilterSignals.h"
#include "data/DocumentRegistry.h"

#include <map>
#include <memory>

class Document;
class Editor;
class SingleFilter;
class Text;

struct ViewAnchor;

// The first position in the editor's view: the character at the top line's
// middle, so the left margin never reads as the text's start.
ViewAnchor readingAnchor(Editor& editor);

class SingleFilterEditorController : public ActionListener, public DocumentRegistryObserver {
public:
    // Where the editor left a text. The caret and the view's top each stand
    // in a document of their own: the text, or a comment's memo open in it.
    struct ReadingPosition {
        std::weak_ptr<Document> document;
        std::weak_ptr<Document> caretDocument;
        int caret = 0;
        int anchorPosition = 0;
        int anchorOffset = 0;
    };

    SingleFilterEditorController();
    ~SingleFilterEditorController() override;

    void setEditor(Editor* value) { editor = value; }
    // Loads the editor on every FILTER_CHANGED of the filter from now on.
    void setFilter(SingleFilter* value);
    SlotResult onFilterChanged(FilterActionSlotData data);
    // Forgets the shown text and every position (the view's reset).
    void forgetPositions();

    // The model id of the text shown, 0 for none.
    int getCurrentItem() const { return currentItem; }
    bool hasPosition(int itemId) const { return positions.count(itemId) != 0; }

    void documentRemoved(Document* document) override;

private:
    void savePosition();
    void restorePosition(const std::shared_ptr<Text>& text);

    Editor* editor = nullptr;
    SingleFilter* filter = nullptr;
    int currentItem = 0;
    std::map<int, ReadingPosition> positions;
};
