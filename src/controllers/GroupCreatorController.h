// Turns the group manager's request for a new group into a group of the
// current project: empty, or with the texts of the first or the second
// selective filter. Group, memo and members are one undo step; the group
// opens in the manager's edit dialog, and confirming that dialog selects it
// in the manager, unless the view was switched meanwhile.
//
// The selective view reaches it through setTextSource and sourceChanged, the
// view switch through viewSwitched.
#pragma once

#include "components/DialogSignals.h"
#include "components/ManagerSignals.h"

#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <vector>

class Group;
class GroupManager;
class Text;

class GroupCreatorController : public ActionListener {
public:
    // The new-group menu's entries of the two filters.
    static constexpr int fromA = 181;
    static constexpr int fromB = 182;

    // The texts a filter yields: its selected texts, then the members of its
    // selected groups.
    using TextSource = std::function<std::vector<std::weak_ptr<Text>>()>;

    // Listens to the manager's NEW_GROUP and its edit dialog's confirmation.
    void setGroupManager(GroupManager* manager);
    // For fromA or fromB; an empty source yields no texts.
    void setTextSource(int entry, TextSource source);
    // A filter changed: its menu entry is enabled while it yields a text.
    void sourceChanged(int entry, bool hasTexts);
    // A confirmation of the open dialog no longer selects its group.
    void viewSwitched();

    // A group named after "UNNAMED_GROUP" (made unique) with a memo and the
    // texts, opened in the edit dialog. Null without a project or manager.
    std::shared_ptr<Group> createFromTexts(const std::vector<std::weak_ptr<Text>>& texts);

private:
    SlotResult onNewGroup(GroupManagerActionSlotData data);
    SlotResult onGroupConfirmed(GroupEditDlgActionSlotData data);

    wxWeakRef<GroupManager> groupManager;
    TextSource sourceA;
    TextSource sourceB;
};
