// One row of a filter list: the title of a text, code or group on a bar in
// the row colour, optionally with a remove button at its right end. The row
// follows renames of its entity and never changes the model: it reports to
// its parent with a queued wxEVT_BUTTON of the row's window id, whose integer
// says what happened (removeRequest, releaseRequest) and whose event object
// is the row. The extra long carries the entity's id, so that a receiver can
// tell a row rebuilt in between from the one that sent the request.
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
                   public PPISupport,
                   public DrawingSupport,
                   public DocumentRegistryObserver,
                   public CodeRegistryObserver,
                   public GroupRegistryObserver {
public:
    static constexpr int windowId = 142;
    static constexpr int removeButtonId = 5001;

    // Flags.
    static constexpr int withRemoveButton = 0x01;
    static constexpr int reportRelease = 0x02;

    // The integers of the posted event.
    static constexpr int removeRequest = 1;
    static constexpr int releaseRequest = 2;

    FilterItem(wxWindow* parent, int flags, std::weak_ptr<Memoable> item);
    ~FilterItem() override;

    std::weak_ptr<Memoable> getItem() const { return item; }
    // The entity's title; empty once it is gone.
    wxString getTitle() const;
    int getFlags() const { return flags; }
    // Null without the remove button.
    QvButton* getRemoveButton() const { return removeButton; }

    // The row colour. Texts and codes show it as their background; a group
    // keeps the group colour.
    void setColour(const wxColour& colour);
    const wxColour& getColour() const { return colour; }

    void draw() override;

    void documentChanged(DocumentChange change) override;
    void codeChanged(Code* code, int kind) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    void onRemoveButton(wxCommandEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void postRequest(int request);
    bool showsEntity(const void* entity) const;
    void applyColours();

    const int flags;
    std::weak_ptr<Memoable> item;
    wxColour colour;
    QvButton* removeButton = nullptr;
    int* padding;
};
