// The common part of the text and group labels: the item shown, held weakly;
// the title as tooltip; clicks only while the item lives; and the hover look
// while the label is dragged, which the drag state takes away again when the
// drag ends, taken or not.
#pragma once

#include "managers/EntityLabel.h"

#include <memory>

template <class Item>
class ItemLabel : public EntityLabel {
public:
    const std::weak_ptr<Item>& getItem() const { return item; }
    // Shows another item, unmarked.
    void setItem(std::weak_ptr<Item> value)
    {
        item = std::move(value);
        setHighlighted(false, true);
        updateToolTip();
    }
    // Both alive and the same object.
    bool showsItem(const std::shared_ptr<Item>& other) const
    {
        const auto own = item.lock();
        return own && other && own == other;
    }
    // The item's name; a label whose item is gone keeps its old tooltip.
    void updateToolTip()
    {
        if (const auto shown = item.lock())
            SetToolTip(wxString(shown->getName()));
    }

    wxString getLabelText() override
    {
        const auto shown = item.lock();
        return shown ? wxString(shown->getName()) : wxString();
    }
    void postClick() override
    {
        if (!isGoingAway() && !item.expired())
            postLabelEvent(LABEL_CLICK);
    }
    // Only repainted: hiding and showing the window here would end GTK's
    // pointer grab and with it the drag.
    void onDragStart(wxMouseEvent&) override
    {
        if (!hasFlag(draggable))
            return;
        setCurrentDrag(this);
        setHovered(true);
    }
    void onDragging(wxMouseEvent&) override { Refresh(); }
    void dragFinished() override { setHovered(false); }
    void clearMark() override { setHovered(false); }

    bool Destroy() override
    {
        if (isActiveDragOfType(getDragType()) && getCurrentDrag() == this)
            clearCurrentDrag();
        return EntityLabel::Destroy();
    }

protected:
    ItemLabel(std::weak_ptr<Item> shown, wxWindow* parent, wxWindowID id, int maxLines, const wxPoint& position,
              const wxSize& size, int flags, const wxColour& disabledBackground)
        : EntityLabel(parent, id, maxLines, position, size, flags), item(std::move(shown))
    {
        setHighlightBackground(wxColour(36, 36, 36));
        setDisabledBackground(disabledBackground);
        setTextColour(wxColour(179, 178, 178));
        setHighlightTextColour(*wxWHITE);
        setDisabledTextColour(wxColour(107, 107, 107));
        setCountColour(wxColour(131, 136, 139));
    }

private:
    std::weak_ptr<Item> item;
};
