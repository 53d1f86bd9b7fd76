// One row of a filter list: a text, code or group on a dark bar, its kind and
// title as the window label, a colour strip for a code, and optionally a
// remove button at its right end. The row follows renames and recolourings of
// its entity and never changes the model: it reports to its parent with a
// queued wxEVT_BUTTON of the row's window id, whose integer says what happened
// (removeRequest, releaseRequest) and whose event object is the row. The extra
// long carries the entity's id, so that a receiver can tell a row rebuilt in
// between from the one that sent the request. Once its entity is gone the row
// draws nothing and asks for the default size until its list replaces it.
#pragma once

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "gui/DrawingSupport.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

#include <memory>

class Memoable;
class QvButton;

class FilterItem : public wxPanel,
                   public DocumentRegistryObserver,
                   public CodeRegistryObserver,
                   public GroupRegistryObserver,
                   public DrawingSupport,
                   public PPISupport {
public:
    static constexpr int windowId = 142;
    static constexpr int removeButtonId = 5001;

    // Flags.
    static constexpr int withRemoveButton = 0x01;
    static constexpr int reportRelease = 0x02;

    // The integers of the posted event.
    static constexpr int removeRequest = 1;
    static constexpr int releaseRequest = 2;

    // Rows of texts and codes, rows of groups.
    static const wxColour rowBackground;
    static const wxColour groupRowBackground;

    FilterItem(wxWindow* parent, int flags, std::weak_ptr<Memoable> item);

    // What a row shows of its entity (a text's title, a code's path, a group's
    // name) and its label: the kind, then that.
    static wxString shownText(const Memoable& entity);
    static wxString labelOf(const Memoable& entity);
    // The text a row fitted last, and to what: fitting a long code path
    // measures it piece by piece, so a repaint at the same width reuses it.
    struct FittedText {
        wxString full;
        int width = -1;
        wxString shown;
        wxSize extent;
    };
    // Paints a row of the size into the target's current DC at its drawing
    // offset: the background, a code's strip, the text fitted to the width
    // left of the reserved one (through the cache when given).
    static void drawRow(DrawingSupport& target, wxDC& dc, const wxPoint& offset, const Memoable& entity,
                        const wxSize& size, const wxColour& background, int stripWidth, int textIndent,
                        int reservedWidth, FittedText* fitted = nullptr);

    std::weak_ptr<Memoable> getItem() const { return item; }
    // Shows another entity; the same entity again changes nothing.
    void setItem(std::weak_ptr<Memoable> newItem);
    // The entity's title, a code's full path; empty once it is gone.
    wxString getTitle() const;
    int getFlags() const { return flags; }
    // Null without the remove button.
    QvButton* getRemoveButton() const { return removeButton; }

    // The background of text and code rows; group rows keep theirs.
    void setColour(const wxColour& colour);
    const wxColour& getColour() const { return background; }
    const wxColour& getCurrentBackground() const { return currentBackground; }

    // The width of everything but the label: indent, button area or right
    // margin, and a code's strip.
    int getReservedWidth() const;

    void draw() override;

    void documentChanged(DocumentChange change) override;
    void codeChanged(Code* code, int kind) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;

protected:
    wxSize DoGetBestSize() const override;
    void afterRescale() override;

private:
    void onRemoveButton(wxCommandEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onSize(wxSizeEvent& event);
    void postRequest(int request);
    bool showsEntity(const void* entity) const;
    void updateLabel();
    // Forgets the measured best size, for the toolkit too.
    void remeasure();
    void updateBackground();
    void observe(const std::shared_ptr<Memoable>& entity, bool on);

    const int flags;
    std::weak_ptr<Memoable> item;
    wxColour background;
    wxColour currentBackground;
    QvButton* removeButton = nullptr;
    int* stripWidth;
    int* buttonWidth;
    int* textIndent;
    int* rowHeight;
    // The best size, measured once per title and scale: a layout of a list of
    // thousands asks every row (the row's sizer keeps the toolkit from caching).
    mutable wxSize measured = wxDefaultSize;
};
