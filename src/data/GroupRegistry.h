// Keeps the groups of every project in display order, with each project's last
// added group, and tells the group observers. Everything is static and used
// from the GUI thread. The registry announces groups entering, moving and
// leaving; the group commands change names and members themselves and then
// call the notifiers: rename, groupChanged(NAME); add a member,
// groupChanged(MEMBERS) then memberAdded; remove one, groupChanged(MEMBERS)
// then memberRemoved; move one, groupChanged(MEMBERS).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Subscription.h"
#include "data/Group.h"

class Project;
class Text;

// Its registrations end when it is destroyed (Subscriber).
class GroupRegistryObserver : public Subscriber {
public:
    // What changed in groupChanged.
    static constexpr int NAME = 1;
    static constexpr int MEMBERS = 2;

    virtual ~GroupRegistryObserver() = default;
    virtual void groupAdded(const Group::WeakPtr&) {}
    virtual void groupChanged(const Group::WeakPtr&, int) {}
    virtual void groupRemoving(const Group::WeakPtr&) {}
    // The registry no longer holds the group.
    virtual void groupRemoved(Group*) {}
    virtual void groupMoved(const Group::WeakPtr&) {}
    virtual void memberAdded(const Group::WeakPtr&, const Groupable::WeakPtr&) {}
    virtual void memberRemoved(const Group::WeakPtr&, const Groupable::WeakPtr&) {}
};

class GroupRegistry {
public:
    using ProjectPtr = std::shared_ptr<Project>;
    using Groups = std::vector<Group::Ptr>;

    GroupRegistry() = delete;

    // currentProjectOnly: hear only of groups of the current project. An
    // observer already present keeps its place and takes the new flag.
    static void addObserver(GroupRegistryObserver* observer, bool currentProjectOnly);
    static void removeObserver(GroupRegistryObserver* observer);

    // Nothing is sent for a group that is gone.
    static void notifyGroupAdded(const Group::WeakPtr& group);
    static void notifyGroupChanged(const Group::WeakPtr& group, int kind);
    static void notifyGroupRemoving(const Group::WeakPtr& group);
    // The group must still exist during the call.
    static void notifyGroupRemoved(Group* group);
    static void notifyGroupMoved(const Group::WeakPtr& group);
    static void notifyMemberAdded(const Group::WeakPtr& group, const Groupable::WeakPtr& member);
    static void notifyMemberRemoved(const Group::WeakPtr& group, const Groupable::WeakPtr& member);

    // A new group of the project, inserted with addGroup. The UTF-8 form
    // throws on bytes that are not UTF-8.
    static Group::Ptr createGroup(const std::wstring& name, const ProjectPtr& project, int position, bool notify);
    static Group::Ptr createGroup(const std::string& utf8Name, const ProjectPtr& project, int position,
                                  bool notify);
    // Inserts a group that is not listed yet into its project's list, before
    // the group at position (negative: at the end); it becomes the project's
    // last group; with notify, groupAdded.
    static void addGroup(const Group::Ptr& group, int position, bool notify);
    static Group::Ptr getLastGroup(const ProjectPtr& project);
    // name, name_1, name_2, ...: the first no group of the project has.
    static std::wstring getUniqueName(const std::wstring& name, const ProjectPtr& project);

    // groupRemoving, unlisted, groupRemoved; a group that is not listed is
    // left alone without notices. Members and memo stay as they are.
    static void removeGroup(const Group::Ptr& group);
    // Removes each group with notices, then the project's list.
    static void removeAllGroups(const ProjectPtr& project);
    // Drops the project's list and last group without notices.
    static void forgetProject(const ProjectPtr& project);
    // Puts the group before `before` (at the end when that is empty or not
    // listed), then groupMoved. A group that is not listed is logged as a
    // warning and nothing changes.
    static void moveBefore(const Group::Ptr& group, const Group::Ptr& before);

    static Groups getGroups(const ProjectPtr& project);
    static Group::Ptr getSharedGroup(const Group* group);
    // Position in its project's list; 0 for an empty handle, the group count
    // when not listed.
    static int indexOf(const Group::Ptr& group);
    static Group::Ptr getGroupAfter(const Group::Ptr& group);
    static Group::Ptr findGroupByTitle(const std::wstring& title, const ProjectPtr& project);
    // The groups of every project holding the item.
    static Groups getGroupsContaining(const Groupable::WeakPtr& item);
    // The living text members, in member order.
    static std::vector<std::shared_ptr<Text>> getTextsOfGroup(const Group::Ptr& group);

};
