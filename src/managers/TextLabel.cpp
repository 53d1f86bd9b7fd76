/*
 * Builds a text's label on the parent's background colour, then scales it and sets its tooltip
 * once.
 */
#include "managers/TextLabel.h"

#include "data/Text.h"

TextLabel::TextLabel(std::weak_ptr<Text> text, wxWindow* parent, int maxLines, int flags)
    : ItemLabel<Text>(std::move(text), parent, windowId, maxLines, wxDefaultPosition, wxDefaultSize, flags,
                      parent->GetBackgroundColour())
{
    rescale();
    updateToolTip();
}
