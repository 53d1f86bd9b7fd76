// Edits one group: its name and its memo. The group manager keeps one and
// opens it for a group the user opens or for one just created; confirming a
// just-created group announces NEW_GROUP_CONFIRMED, so that its creator can
// select and open it.
#pragma once

#include "components/DialogSignals.h"
#include "components/Component.h"
#include "data/GroupRegistry.h"
#include "dialogs/ItemEditDlg.h"

#include <memory>

class Group;

struct GroupEditDlgData {
    std::shared_ptr<Group> group;
};

struct GroupEditDlgState {
    bool newGroup = false;
};

class GroupEditDlg : public ItemEditDlg,
                     public GroupRegistryObserver,
                     public DataTransceiver<GroupEditDlgData, GroupEditDlgState>,
                     public GroupEditDlgActionObserveable {
public:
    static constexpr int dialogId = 109;
    static constexpr int nameFieldId = 112;
    // Fired after a confirmed edit of a group that was just created.
    static constexpr GroupEditDlgAction NEW_GROUP_CONFIRMED = GroupEditDlgAction::JUMP_TO_GROUP;

    // A new dialog, built, hidden and registered.
    static GroupEditDlg* create(wxWindow* parent);

    void setGroup(const GroupEditDlgData& value);
    void setData(const GroupEditDlgData& value) override;
    void setNewGroup(bool value) { state.newGroup = value; }
    bool isNewGroup() const { return state.newGroup; }

    // Applies the name, hides with the OK result and, for a just-created
    // group, fires NEW_GROUP_CONFIRMED.
    void confirm() override;
    void confirmEdit() { confirm(); }

    void groupChanged(const Group::WeakPtr& group, int kind) override;
    void groupRemoving(const Group::WeakPtr& group) override;

protected:
    explicit GroupEditDlg(wxWindow* parent);

    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    void postInit() override;

    std::shared_ptr<Memoable> getItem() const override;
    void dropItem() override;
    Command::Ptr createRenameCommand(const std::wstring& name) override;
};
