#include "controllers/ToolBarButtonController.h"

#include "gui/BaseSize.h"
#include "gui/QvButton.h"

ToolBarButtonController* ToolBarButtonController::getInstance()
{
    static ToolBarButtonController instance;
    return &instance;
}

void ToolBarButtonController::addButton(QvButton* button)
{
    buttons.emplace_back(button);
}

void ToolBarButtonController::applyIconWidth(double iconWidth)
{
    const int width = static_cast<int>(iconWidth);
    const BaseSize<wxSize> size(width, width);
    for (const wxWeakRef<QvButton>& button : buttons) {
        if (button)
            button->setIconSize(size);
    }
}

// Defined beside the controller rather than with the button, so the toolkit
// library needs nothing of the controllers; only callers of this member
// (which link the controllers) pull it in.
void QvButton::followToolBarIconSize()
{
    ToolBarButtonController::getInstance()->addButton(this);
}
