/*
 * Each link is the adapter between one manager and its filter controller. The constructor
 * subscribes to the manager's selection signal and registers the link as the controller's holder.
 * A selection made by the user then runs from the signal to managerSelectionChanged, while the
 * controller reads and writes the manager through getSelection and setSelection.
 */
#include "controllers/FilterManagerLinks.h"

#include "managers/CodeManager.h"
#include "managers/GroupManager.h"

CodeManagerFilterLink::CodeManagerFilterLink(CodeManager* manager, FilterManagerController<Code>& controller)
    : manager(manager), controller(controller)
{
    manager->CodeManagerActionObserveable::connect(CodeManagerAction::SELECT_CODE,
                                                   &CodeManagerFilterLink::onSelectCode, this);
    controller.setManager(this);
}

CodeManagerFilterLink::~CodeManagerFilterLink()
{
    // Another link may have registered with the controller meanwhile; that one must stay, so only
    // the link's own registration is withdrawn.
    if (controller.getManager() == this)
        controller.setManager(nullptr);
}

CodeManagerFilterLink::List CodeManagerFilterLink::getSelection() const
{
    // A local copy, so that begin and end belong to one container that lives until the list is
    // built.
    const auto marked = manager->getData().markedCodes;
    return List(marked.begin(), marked.end());
}

void CodeManagerFilterLink::setSelection(const List& selection)
{
    // Built from the marked codes alone; nothing of the manager's present data is carried over.
    manager->setData(CodeManagerData{{selection.begin(), selection.end()}});
}

SlotResult CodeManagerFilterLink::onSelectCode(CodeManagerActionSlotData)
{
    controller.managerSelectionChanged();
    return SlotResult::NEXT_SLOT;
}

GroupManagerFilterLink::GroupManagerFilterLink(GroupManager* manager, FilterManagerController<Group>& controller)
    : manager(manager), controller(controller)
{
    manager->GroupManagerActionObserveable::connect(GroupManagerAction::SELECT_GROUP,
                                                    &GroupManagerFilterLink::onSelectGroup, this);
    controller.setManager(this);
}

GroupManagerFilterLink::~GroupManagerFilterLink()
{
    if (controller.getManager() == this)
        controller.setManager(nullptr);
}

GroupManagerFilterLink::List GroupManagerFilterLink::getSelection() const
{
    const auto selected = manager->getSelectedGroups();
    return List(selected.begin(), selected.end());
}

void GroupManagerFilterLink::setSelection(const List& selection)
{
    // Starts from the manager's present data, so replacing the selected groups leaves its other
    // fields as they are.
    GroupManagerData next = manager->getData();
    next.selectedGroups.assign(selection.begin(), selection.end());
    manager->setData(next);
}

SlotResult GroupManagerFilterLink::onSelectGroup(GroupManagerActionSlotData)
{
    controller.managerSelectionChanged();
    return SlotResult::NEXT_SLOT;
}
