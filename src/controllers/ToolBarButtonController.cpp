#include "controllers/ToolBarButtonController.h"

#include "controllers/ControlledToolBar.h"
#include "gui/BaseSize.h"
#include "gui/QvButton.h"

#include <algorithm>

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
    std::vector<wxWindow*> parents;
    for (const wxWeakRef<QvButton>& button : buttons) {
        if (!button)
            continue;
        button->setIconSize(size);
        button->rescale();
        if (wxWindow* parent = button->GetParent(); parent && std::find(parents.begin(), parents.end(), parent) == parents.end())
            parents.push_back(parent);
    }
    // The rows holding them make room for the new size.
    for (wxWindow* parent : parents)
        parent->Layout();
}

void ToolBarButtonController::setToolBar(ControlledToolBar* toolBar)
{
    toolBar->getToolBarActions().connect(ToolBarAction::ICON_WIDTH_CHANGED, &ToolBarButtonController::onToolBarAction,
                                         this);
}

SlotResult ToolBarButtonController::onToolBarAction(ToolBarActionSlotData data)
{
    if (const auto* toolBar = data.as<ControlledToolBar>())
        applyIconWidth(toolBar->getIconWidth());
    return SlotResult::NEXT_SLOT;
}

// Defined beside the controller rather than with the button, so the toolkit
// library needs nothing of the controllers; only callers of this member
// (which link the controllers) pull it in.
void QvButton::followToolBarIconSize()
{
    ToolBarButtonController::getInstance()->addButton(this);
}
