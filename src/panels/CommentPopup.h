// The overflow list of the comment selector: the entities whose tabs do not
// fit into the strip, one painted entry each, in a scrolled popup that opens
// above the selector's menu button. It only shows the list; the selector adds
// and removes entities and reacts to clicks on the canvas.
#pragma once

#include "data/Memoable.h"
#include "gui/QvDialog.h"

#include <map>
#include <memory>

class Painted;
class QvCanvas;
class ScrollBar;
class wxScrollEvent;
class wxCommandEvent;

class CommentPopup : public QvDialog {
public:
    CommentPopup(wxWindow* parent, wxWindow* anchorButton);
    ~CommentPopup() override;

    void addEntity(const std::weak_ptr<Memoable>& entity);
    void removeEntity(const std::weak_ptr<Memoable>& entity);
    // Several removed with one layout.
    void removeEntities(const std::vector<std::weak_ptr<Memoable>>& list);
    void clearEntities();
    // Exactly these entries, in one layout: those still listed keep their
    // elements. While the popup is hidden the list is only kept, and its
    // elements are made when they are first needed.
    void setEntities(const std::vector<std::weak_ptr<Memoable>>& list);
    bool isEmpty() const;
    bool contains(const std::weak_ptr<Memoable>& entity) const;
    bool Show(bool show = true) override;
    QvCanvas* getCanvas() const { return canvas; }
    ScrollBar* getScrollBar() const { return scrollBar; }

    // Sizes, fills and places the popup; the entry at the top of the view
    // keeps its place relative to the view.
    virtual void relayout();
    virtual int contentHeight();
    // The entries in their order, for the selector and tests.
    std::vector<Painted*> getEntries();

protected:
    void afterRescale() override { relayout(); }

private:
    void onScroll(wxCommandEvent& event);
    void placeEntities(const std::vector<std::weak_ptr<Memoable>>& list);
    // Makes the elements of a list kept while hidden.
    void takePending();
    // A new element for a living entity not listed yet; whether one was made.
    bool addElement(const std::weak_ptr<Memoable>& entity);

    // Ordered by the model's running id: the same order in every run.
    struct ById {
        bool operator()(int a, int b) const { return a < b; }
    };
    struct Entry {
        std::weak_ptr<Memoable> entity;
        std::unique_ptr<Painted> element;
    };

    int* maxHeight;
    wxWindow* anchorButton;
    int* narrowEntryWidth;
    int* entryWidth;
    int* popupWidth;
    std::map<int, Entry, ById> entries;
    // The list handed in while hidden; its elements are not made yet.
    std::vector<std::weak_ptr<Memoable>> pending;
    bool hasPending = false;
    int* gap;
    int* margin;
    QvCanvas* canvas = nullptr;
    ScrollBar* scrollBar = nullptr;
};
