// The label of one text in the text list: its title, the title as tooltip.
// Dragged onto a group's label it can be added to that group. Drag type 3.
#pragma once

#include "data/Text.h"
#include "managers/ItemLabel.h"

class TextLabel : public ItemLabel<Text> {
public:
    static constexpr int windowId = 114;

    TextLabel(std::weak_ptr<Text> text, wxWindow* parent, int maxLines, int flags);

    const std::weak_ptr<Text>& getText() const { return getItem(); }
    void setText(std::weak_ptr<Text> text) { setItem(std::move(text)); }
    bool showsText(const std::shared_ptr<Text>& text) const { return showsItem(text); }

    int getDragType() override { return textDragType; }
};
