// The list of pinned items that do not fit on the pin board: a borderless
// popup under a pin's more button, one painted entry per item. A click on an
// entry chooses it (ON_ITEM_SELECT; the board swaps it with the pin); a click
// on its remove icon drops it (LAST_REMOVED when the list became empty). The
// popup drops the entries whose items leave the project: texts, codes and
// groups, and the passages and cells that lie in a deleted document or name a
// deleted row item or column code.
#pragma once

#include "components/ControlSignals.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "gui/QvDialog.h"
#include "pinboard/core/Pinable.h"

#include <functional>
#include <list>
#include <memory>
#include <optional>

class Highlightable;
class Painted;
class QvCanvas;
class ScrollBar;
class wxCommandEvent;

class PinPopup : public QvDialog,
                 public PinPopupActionObserveable,
                 public DocumentRegistryObserver,
                 public CodeRegistryObserver,
                 public GroupRegistryObserver,
                 public ActionListener {
public:
    explicit PinPopup(wxWindow* board);
    ~PinPopup() override;

    void addPinable(const Pinable& item);
    bool contains(const Pinable& item) const;
    bool containsHighlightable(const Highlightable* element) const;
    bool isEmpty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    // The item chosen by the last click on an entry; none after any removal.
    std::optional<Pinable> getChosen() const { return chosen; }
    Pinable takeLast();
    void replace(const Pinable& oldItem, const Pinable& newItem);
    void clear();
    Highlightable* highlight(const Pinable& item, bool on);
    std::vector<Pinable> getItems() const;

    QvCanvas* getCanvas() const { return canvas; }
    ScrollBar* getScrollBar() const { return scrollBar; }

    void codeChanged(Code*, int) override { relayout(); }
    void codeRemoving(Code* code) override;
    void documentChanged(DocumentChange) override { relayout(); }
    void documentRemoving(Document* document) override;
    void groupChanged(const Group::WeakPtr&, int) override { relayout(); }
    void groupRemoving(const Group::WeakPtr& group) override;

    SlotResult onCanvasClick(QvCanvasActionSlotData data);
    void relayout();

protected:
    void afterRescale() override { relayout(); }

private:
    struct Entry {
        Pinable pinable;
        std::unique_ptr<Painted> element;
    };

    std::unique_ptr<Painted> createElement(const Pinable& item);
    void removeIf(const std::function<bool(const Pinable&)>& predicate);
    void erase(std::list<Entry>::iterator entry);
    void onScroll(wxCommandEvent& event);

    int* maxHeight = nullptr;
    int* entryGap = nullptr;
    std::list<Entry> entries;
    std::optional<Pinable> chosen;
    QvCanvas* canvas = nullptr;
    ScrollBar* scrollBar = nullptr;
};
