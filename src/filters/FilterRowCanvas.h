// The rows of a filter's selection painted on one canvas beside its own
// scroll bar: first the texts and groups, then (after a gap) the codes. Each
// row looks and acts as a FilterItem does (a dark bar, a code's colour strip
// and fitted path, the remove button at its right end, the title as its tool
// tip), but has no window of its own, so a selection of thousands costs one
// window and draws only the rows in view.
//
// A row reports to the canvas's parent as a FilterItem does: a queued
// wxEVT_BUTTON of id FilterItem::windowId whose integer is removeRequest or
// releaseRequest and whose extra long is the entity's id. The event is a
// FilterRowEvent, which carries the row's entity; filterRowEntity reads it
// from either kind of row.
#pragma once

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "gui/BaseSize.h"
#include "gui/PPISupport.h"

#include <wx/event.h>
#include <wx/panel.h>

#include <map>
#include <memory>
#include <vector>

class Memoable;
class Painted;
class PaintedFilterRow;
class QvCanvas;
class RegistryObservation;
class ScrollBar;
class SvgIcon;

class FilterRowEvent : public wxCommandEvent {
public:
    FilterRowEvent(int request, std::weak_ptr<Memoable> item);
    const std::weak_ptr<Memoable>& getItem() const { return item; }
    wxEvent* Clone() const override { return new FilterRowEvent(*this); }

private:
    std::weak_ptr<Memoable> item;
};

// The entity of the row that sent a FilterItem::windowId event: a
// FilterRowEvent's, or the FilterItem's that is its event object.
std::weak_ptr<Memoable> filterRowEntity(const wxCommandEvent& event);

class FilterRowCanvas : public wxPanel,
                        public PPISupport,
                        public CodeRegistryObserver,
                        public DocumentRegistryObserver,
                        public GroupRegistryObserver {
public:
    // The two lists.
    static constexpr int itemList = 0;
    static constexpr int codeList = 1;

    // flags as FilterItem's (withRemoveButton, reportRelease).
    FilterRowCanvas(wxWindow* parent, int flags, const wxColour& background);
    ~FilterRowCanvas() override;

    // Brings one list in line with the entries: rows of entries that stay are
    // kept, expired entries get none, an entry listed twice one.
    template <class Entry>
    void sync(int list, const std::vector<std::weak_ptr<Entry>>& entries)
    {
        std::vector<std::shared_ptr<Memoable>> live;
        live.reserve(entries.size());
        for (const auto& entry : entries)
            if (auto entity = entry.lock())
                live.push_back(std::move(entity));
        syncLive(list, live);
    }
    void clear();
    bool empty() const;
    // A window (a child of getCanvas(), owned by the caller; null for none)
    // placed at the canvas's width after the first row of the list while the
    // list has two rows or more, and moved with the rows as they scroll.
    void setWindowAfterFirst(int list, wxWindow* window);

    void setScrollBarThickness(const BaseSize<int>& bar, const BaseSize<int>& thumb);
    void setScrollBarColour(const wxColour& colour);

    // The row scaling shared by every row.
    int getFlags() const { return flags; }
    int getStripWidth() const { return *stripWidth; }
    int getButtonWidth() const { return *buttonWidth; }
    int getTextIndent() const { return *textIndent; }
    const SvgIcon& getCloseIcon() const { return *closeIcon; }

    // ---- For tests and the gallery.
    QvCanvas* getCanvas() const;
    ScrollBar* getScrollBar() const { return scrollBar; }
    std::size_t getRowCount(int list) const { return order[list].size(); }
    // What a row shows: its entity, its window-label text (kind and title),
    // its rectangle and its remove button's, in the canvas's window
    // coordinates; the latter at the current scroll position.
    std::weak_ptr<Memoable> getRowItem(int list, std::size_t index) const;
    const Painted* getRowElement(int list, std::size_t index) const;
    wxString getRowLabel(int list, std::size_t index) const;
    wxRect getRowRect(int list, std::size_t index) const;
    wxRect getRemoveButtonRect(int list, std::size_t index) const;
    int getRowsMade() const { return rowsMade; }

    void documentChanged(DocumentChange change) override;
    void codeChanged(Code* code, int kind) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;

    // A row's click or release, from the canvas.
    void rowClicked(PaintedFilterRow& row, int scopeId);
    void rowReleased(PaintedFilterRow& row);

protected:
    void afterRescale() override;

private:
    class RowCanvas;
    using Key = std::weak_ptr<Memoable>;
    using Rows = std::map<Key, std::unique_ptr<PaintedFilterRow>, std::owner_less<Key>>;

    void syncLive(int list, const std::vector<std::shared_ptr<Memoable>>& live);
    // Places every row at the canvas's width and hands the canvas the scopes.
    void placeRows();
    void placeAtWidth();
    void onCanvasSize(wxSizeEvent& event);
    void onScrollBar(wxCommandEvent& event);
    void placeWindows();
    void postRequest(PaintedFilterRow& row, int request);

    const int flags;
    RowCanvas* canvas = nullptr;
    ScrollBar* scrollBar = nullptr;
    Rows rows[2];
    std::vector<PaintedFilterRow*> order[2];
    wxWindow* afterFirst[2] = {nullptr, nullptr};
    // Where each window after the first row stands in the content; empty
    // while it is hidden.
    wxRect afterFirstRect[2];
    std::unique_ptr<SvgIcon> closeIcon;
    std::unique_ptr<RegistryObservation> observation;
    int* stripWidth;
    int* buttonWidth;
    int* textIndent;
    int* rowHeight;
    int* gap;
    int placedWidth = -1;
    bool placing = false;
    int rowsMade = 0;
};
