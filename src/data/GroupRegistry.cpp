/*
 * Keeps one process-wide table of group lists by project and passes group events to the registered
 * observers. The lists share ownership of their groups, and a group's own project decides which
 * list it is looked up in, so the project must be set before the group is added. Changes to the
 * lists end in a notice when a group is added with notify, moved or removed, while forgetProject
 * stays silent. Observers run synchronously inside these calls and may call back into the
 * registry, so no iterator into a list is kept across a notice.
 */
#include "data/GroupRegistry.h"

#include <algorithm>

#include <wx/log.h>

#include "data/ObserverMap.h"
#include "data/Project.h"
#include "data/ProjectMap.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "utils/StringConversion.h"

namespace {

struct State {
    ProjectMap<GroupRegistry::Groups> groups;
    // Weak, so being the last added group does not keep a group alive; getLastGroup then answers
    // null.
    ProjectMap<Group::WeakPtr> lastGroups;
    ObserverMap<GroupRegistryObserver> observers;
};

State& state()
{
    // Built on first use, so the registry works however early it is called during start-up.
    static State instance;
    return instance;
}

// The project's list, or null when it has none.
GroupRegistry::Groups* listOf(const Project::Ptr& project)
{
    auto found = state().groups.find(project);
    return found == state().groups.end() ? nullptr : &found->second;
}

// Compares addresses, not names, so two groups with the same name stay distinct.
GroupRegistry::Groups::iterator findIn(GroupRegistry::Groups& list, const Group* group)
{
    return std::find_if(list.begin(), list.end(), [&](const Group::Ptr& listed) { return listed.get() == group; });
}

template <typename Notice>
void notify(const Group& group, Notice notice)
{
    // Both projects are read once before the first observer is called, so the whole round is
    // filtered against the same current project even if an observer switches it.
    const Project::Ptr project = group.getProject();
    const Project::Ptr current = ProjectRegistry::getCurrentProject();
    state().observers.notify(
        [&](bool currentProjectOnly) { return !currentProjectOnly || project == current; }, notice);
}

template <typename Notice>
void notifyLiving(const Group::WeakPtr& group, Notice notice)
{
    // The locked handle lives until the last observer has returned, so the group survives the
    // round even if one of them drops the other handles.
    if (auto locked = group.lock())
        notify(*locked, [&](GroupRegistryObserver* o) { notice(o, locked); });
}

} // namespace

void GroupRegistry::addObserver(GroupRegistryObserver* observer, bool currentProjectOnly)
{
    state().observers.add(observer, currentProjectOnly);
}

void GroupRegistry::removeObserver(GroupRegistryObserver* observer)
{
    state().observers.remove(observer);
}

void GroupRegistry::notifyGroupAdded(const Group::WeakPtr& group)
{
    notifyLiving(group, [](GroupRegistryObserver* o, const Group::Ptr& g) { o->groupAdded(g); });
}

void GroupRegistry::notifyGroupChanged(const Group::WeakPtr& group, int kind)
{
    notifyLiving(group, [&](GroupRegistryObserver* o, const Group::Ptr& g) { o->groupChanged(g, kind); });
}

void GroupRegistry::notifyGroupRemoving(const Group::WeakPtr& group)
{
    notifyLiving(group, [](GroupRegistryObserver* o, const Group::Ptr& g) { o->groupRemoving(g); });
}

void GroupRegistry::notifyGroupRemoved(Group* group)
{
    if (group)
        notify(*group, [&](GroupRegistryObserver* o) { o->groupRemoved(group); });
}

void GroupRegistry::notifyGroupMoved(const Group::WeakPtr& group)
{
    notifyLiving(group, [](GroupRegistryObserver* o, const Group::Ptr& g) { o->groupMoved(g); });
}

void GroupRegistry::notifyMemberAdded(const Group::WeakPtr& group, const Groupable::WeakPtr& member)
{
    notifyLiving(group, [&](GroupRegistryObserver* o, const Group::Ptr& g) { o->memberAdded(g, member); });
}

void GroupRegistry::notifyMemberRemoved(const Group::WeakPtr& group, const Groupable::WeakPtr& member)
{
    notifyLiving(group, [&](GroupRegistryObserver* o, const Group::Ptr& g) { o->memberRemoved(g, member); });
}

Group::Ptr GroupRegistry::createGroup(const std::wstring& name, const ProjectPtr& project, int position,
                                      bool notify)
{
    auto group = std::make_shared<Group>(name);
    // Must come before addGroup, which picks the list by the group's project.
    group->setProject(project);
    addGroup(group, position, notify);
    return group;
}

Group::Ptr GroupRegistry::createGroup(const std::string& utf8Name, const ProjectPtr& project, int position,
                                      bool notify)
{
    return createGroup(wstringFromUtf8(utf8Name), project, position, notify);
}

// The group must not be null. One that is already listed keeps its place, and neither the last
// group nor the observers hear of it.
void GroupRegistry::addGroup(const Group::Ptr& group, int position, bool notify)
{
    const auto project = group->getProject();
    auto& list = state().groups[project];
    if (findIn(list, group.get()) != list.end())
        return;
    // With three groups, positions -1, 3 and 7 all append, while 1 inserts between the first and
    // the second.
    const bool append = position < 0 || position >= static_cast<int>(list.size());
    list.insert(append ? list.end() : list.begin() + position, group);
    state().lastGroups[project] = group;
    // Sent last, so observers already find the group listed and recorded as the last one.
    if (notify)
        notifyGroupAdded(group);
}

Group::Ptr GroupRegistry::getLastGroup(const ProjectPtr& project)
{
    auto found = state().lastGroups.find(project);
    return found == state().lastGroups.end() ? nullptr : found->second.lock();
}

std::wstring GroupRegistry::getUniqueName(const std::wstring& name, const ProjectPtr& project)
{
    const Groups groups = getGroups(project);
    std::wstring candidate = name;
    int counter = 0;
    auto taken = [&] {
        return std::any_of(groups.begin(), groups.end(),
                           [&](const Group::Ptr& group) { return group->getTitle() == candidate; });
    };
    while (taken())
        candidate = name + L"_" + std::to_wstring(++counter);
    return candidate;
}

void GroupRegistry::removeGroup(const Group::Ptr& group)
{
    if (!group)
        return;
    // The caller's handle may be the list's own.
    const Group::Ptr keep = group;
    Groups* list = listOf(keep->getProject());
    if (!list || findIn(*list, keep.get()) == list->end())
        return;
    notifyGroupRemoving(keep);
    // Observers of groupRemoving may have changed the lists, so both the list and the position are
    // looked up afresh instead of being reused.
    if ((list = listOf(keep->getProject()))) {
        auto found = findIn(*list, keep.get());
        if (found != list->end())
            list->erase(found);
    }
    // The local handle keeps the group alive here, although the list may have held the only other
    // one.
    notifyGroupRemoved(keep.get());
}

void GroupRegistry::removeAllGroups(const ProjectPtr& project)
{
    // Walks a copy, because removeGroup erases from the real list during the loop.
    for (const auto& group : getGroups(project))
        removeGroup(group);
    state().groups.erase(project);
}

void GroupRegistry::forgetProject(const ProjectPtr& project)
{
    state().groups.erase(project);
    state().lastGroups.erase(project);
}

void GroupRegistry::moveBefore(const Group::Ptr& group, const Group::Ptr& before)
{
    Groups* list = group ? listOf(group->getProject()) : nullptr;
    auto found = list ? findIn(*list, group.get()) : Groups::iterator();
    // The list test comes first, because without a list the iterator is only a placeholder that
    // must not be compared.
    if (!list || found == list->end()) {
        wxLogWarning("GroupRegistry::moveBefore: Group not in registry");
        return;
    }
    // Taken before the erase, which could otherwise destroy the group or alter the handle the
    // caller passed.
    const Group::Ptr keep = group;
    list->erase(found);
    // Searched after the erase, which invalidates earlier positions. Moving C before A in [A, B,
    // C] leaves [A, B] and gives [C, A, B].
    auto at = before ? findIn(*list, before.get()) : list->end();
    list->insert(at, keep);
    notifyGroupMoved(keep);
}

// Returns a copy that shares ownership, so callers can add or remove groups while walking it.
GroupRegistry::Groups GroupRegistry::getGroups(const ProjectPtr& project)
{
    Groups* list = listOf(project);
    return list ? *list : Groups{};
}

Group::Ptr GroupRegistry::getSharedGroup(const Group* group)
{
    // Reads the project through the raw pointer, so the group must still exist even though it need
    // not be listed.
    Groups* list = group ? listOf(group->getProject()) : nullptr;
    if (!list)
        return nullptr;
    auto found = findIn(*list, group);
    return found == list->end() ? nullptr : *found;
}

// A project without a list also gives 0, which is the first group's position too, so 0 does not
// prove that the group is listed.
int GroupRegistry::indexOf(const Group::Ptr& group)
{
    if (!group)
        return 0;
    Groups* list = listOf(group->getProject());
    if (!list)
        return 0;
    return static_cast<int>(findIn(*list, group.get()) - list->begin());
}

Group::Ptr GroupRegistry::getGroupAfter(const Group::Ptr& group)
{
    Groups* list = group ? listOf(group->getProject()) : nullptr;
    if (!list)
        return nullptr;
    auto found = findIn(*list, group.get());
    if (found == list->end() || std::next(found) == list->end())
        return nullptr;
    return *std::next(found);
}

// When several groups share the title, the first in display order wins.
Group::Ptr GroupRegistry::findGroupByTitle(const std::wstring& title, const ProjectPtr& project)
{
    for (const auto& group : getGroups(project))
        if (group->getTitle() == title)
            return group;
    return nullptr;
}

GroupRegistry::Groups GroupRegistry::getGroupsContaining(const Groupable::WeakPtr& item)
{
    Groups result;
    // Groups come out project by project, in display order within each; an item that is gone is in
    // none.
    for (const auto& [project, list] : state().groups)
        for (const auto& group : list)
            if (group->hasMember(item))
                result.push_back(group);
    return result;
}

// The group must not be null; it need not be listed.
std::vector<std::shared_ptr<Text>> GroupRegistry::getTextsOfGroup(const Group::Ptr& group)
{
    std::vector<std::shared_ptr<Text>> texts;
    for (const auto& entry : group->getMembers())
        if (auto text = std::dynamic_pointer_cast<Text>(entry.lock()))
            texts.push_back(text);
    return texts;
}

