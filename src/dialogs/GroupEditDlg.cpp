/*
 * Binds the shared edit frame to one group: the frame reaches it through getItem, dropItem and
 * createRenameCommand, which all work on data.group. Notices from the group registry reload the
 * name field or close the dialog when they concern that group.
 */
#include "dialogs/GroupEditDlg.h"

#include "data/Group.h"

GroupEditDlg* GroupEditDlg::create(wxWindow* parent)
{
    auto* dialog = new GroupEditDlg(parent);
    dialog->init();
    GroupRegistry::addObserver(dialog, true);
    return dialog;
}

GroupEditDlg::GroupEditDlg(wxWindow* parent) : ItemEditDlg(parent, dialogId, nameFieldId)
{
}

void GroupEditDlg::initElements()
{
    // Elements, layout, events and the registrations of the shared frame.
    build();
}

void GroupEditDlg::initConnections()
{
}

void GroupEditDlg::postInit()
{
    rescale();
}

std::shared_ptr<Memoable> GroupEditDlg::getItem() const
{
    return data.group;
}

void GroupEditDlg::dropItem()
{
    data.group.reset();
}

Command::Ptr GroupEditDlg::createRenameCommand(const std::wstring& name)
{
    return Command::createRenameGroupCommand(data.group, name);
}

void GroupEditDlg::setGroup(const GroupEditDlgData& value)
{
    // reset calls dropItem, so it has to run before the new group is stored; afterwards it would
    // drop the group just set.
    reset();
    data.group = value.group;
    showItem();
}

void GroupEditDlg::setData(const GroupEditDlgData& value)
{
    setGroup(value);
}

void GroupEditDlg::confirm()
{
    ItemEditDlg::confirm();
    // Reached after the base has run a needed rename, and also when the name was unchanged or
    // blank.
    if (state.newGroup)
        GroupEditDlgActionObserveable::notify(NEW_GROUP_CONFIRMED);
}

void GroupEditDlg::groupChanged(const Group::WeakPtr& group, int kind)
{
    // An expired pointer locks to null; without the null test it would match a dialog that holds
    // no group.
    const Group::Ptr changed = group.lock();
    if (changed && changed == data.group && kind == GroupRegistryObserver::NAME)
        reloadName();
}

void GroupEditDlg::groupRemoving(const Group::WeakPtr& group)
{
    // Only the edited group takes the dialog along.
    const Group::Ptr removed = group.lock();
    if (removed && removed == data.group)
        cancel();
}
