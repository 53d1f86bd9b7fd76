/*
 * Each command built by the factories at the end makes one change to a project's groups or their
 * members and returns the command that takes it back. Most steps prepare that inverse before
 * touching the group, since the old name, place or follower can no longer be read afterwards.
 * Merging, and the removal of a group's memo, run further commands on the command stack instead,
 * and those bring their own inverses. A step that finds nothing to do answers an EmptyCommand.
 */
#include "commands/GroupCommand.h"

#include <algorithm>
#include <vector>

#include "commands/CommandStack.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"

namespace {

void run(Command::Ptr command)
{
    CommandStack::execute(std::move(command));
}

bool isListed(const Group::Ptr& group)
{
    // A group that was removed lives on in the commands holding it, so only the registry can tell
    // whether it is still in the project.
    return group && GroupRegistry::getSharedGroup(group.get()) != nullptr;
}

// The first living member after the member's entry: where the member goes
// back to, also when expired entries stand between them.
Groupable::Ptr livingFollower(const Group& group, const Groupable::Ptr& member)
{
    // Both callers have checked hasMember, so the member has an entry. With the entries A,
    // expired, C and A as the member, the search starts at index 1, passes the expired entry and
    // answers C.
    const auto& members = group.getMembers();
    for (auto i = static_cast<std::size_t>(group.indexOfMember(member)) + 1; i < members.size(); ++i)
        if (auto follower = members[i].lock())
            return follower;
    // Null tells that no living member follows; the undo of a removal then adds the member without
    // moving it.
    return nullptr;
}

} // namespace

// Most factories pass no project, and the group's own is taken. CREATE has no group yet and must
// bring the project along.
GroupCommand::GroupCommand(int kind, std::shared_ptr<Group> group, std::shared_ptr<Project> project)
    : Command(project ? project : (group ? group->getProject() : nullptr))
    , kind(kind)
    , group(std::move(group))
{
}

Command::Ptr GroupCommand::empty() const
{
    return std::make_unique<EmptyCommand>(getProject());
}

Command::Ptr GroupCommand::execute()
{
    // Tested before the null check, because a CREATE command holds no group until its first run.
    if (kind == CommandKind::CREATE)
        return create();
    if (!group)
        return empty();
    switch (kind) {
    case CommandKind::REINSERT:
        return reinsert();
    case CommandKind::ADD:
        return addMember();
    case CommandKind::REMOVE:
        // One kind serves two removals: with a member set only that member leaves, without one the
        // whole group goes.
        return member ? removeMember() : removeGroup();
    case CommandKind::MOVE_MEMBER:
        return moveMember();
    case CommandKind::RENAME:
        return rename();
    case CommandKind::MOVE:
        return moveGroup();
    case CommandKind::MERGE:
        return merge();
    default:
        return empty();
    }
}

Command::Ptr GroupCommand::create()
{
    // The first run makes the group; a redo gets the same object back and only lists it again, so
    // later commands that hold this group still mean the right one.
    bool madeNow = false;
    group = makeOnce<Group>([this] { return GroupRegistry::createGroup(name, getProject(), position, true); },
                            &madeNow);
    if (!madeNow)
        GroupRegistry::addGroup(group, position, true);
    return createRemoveGroupCommand(group);
}

Command::Ptr GroupCommand::reinsert()
{
    if (isListed(group))
        return empty();
    GroupRegistry::addGroup(group, position, true);
    return createRemoveGroupCommand(group);
}

Command::Ptr GroupCommand::addMember()
{
    // When the group does not take the member nothing has changed, so there is nothing to undo and
    // nobody to notify.
    if (!member || !group->addMember(member))
        return empty();
    // The member gets its place before the notices go out, so observers find the final order.
    if (beforeMember)
        group->moveMemberBefore(member, beforeMember);
    GroupRegistry::notifyGroupChanged(group, GroupRegistryObserver::MEMBERS);
    GroupRegistry::notifyMemberAdded(group, member);
    // Built only after the member is in: the factory answers null for a group that lacks it.
    return createRemoveGroupMemberCommand(group, member);
}

Command::Ptr GroupCommand::removeMember()
{
    if (!group->hasMember(member))
        return empty();
    // Built by hand, since createAddGroupMemberCommand answers null while the group still has the
    // member, as it does here. That factory also sets no place to go back to.
    auto inverse = std::make_unique<GroupCommand>(CommandKind::ADD, group, getProject());
    inverse->member = member;
    inverse->beforeMember = livingFollower(*group, member);
    group->removeMember(member);
    GroupRegistry::notifyGroupChanged(group, GroupRegistryObserver::MEMBERS);
    GroupRegistry::notifyMemberRemoved(group, member);
    return inverse;
}

Command::Ptr GroupCommand::removeGroup()
{
    if (!isListed(group))
        return empty();
    // The index has to be read while the group is still listed.
    Ptr inverse = createReinsertGroupCommand(group, GroupRegistry::indexOf(group));
    if (group->hasMemo())
        run(createRemoveDocumentCommand(group->getMemo()));
    GroupRegistry::removeGroup(group);
    return inverse;
}

Command::Ptr GroupCommand::moveMember()
{
    if (!member || !group->hasMember(member))
        return empty();
    // With the members A, B, C and A moved before C, the follower noted here is B. Undo moves A
    // before B and gives A, B, C again.
    Ptr inverse = createMoveGroupMemberCommand(group, member, livingFollower(*group, member));
    group->moveMemberBefore(member, beforeMember);
    GroupRegistry::notifyGroupChanged(group, GroupRegistryObserver::MEMBERS);
    return inverse;
}

Command::Ptr GroupCommand::rename()
{
    Ptr inverse = createRenameGroupCommand(group, group->getName());
    group->setName(name);
    GroupRegistry::notifyGroupChanged(group, GroupRegistryObserver::NAME);
    return inverse;
}

Command::Ptr GroupCommand::moveGroup()
{
    if (!isListed(group))
        return empty();
    Ptr inverse = createMoveGroupCommand(group, GroupRegistry::getGroupAfter(group));
    GroupRegistry::moveBefore(group, otherGroup);
    return inverse;
}

Command::Ptr GroupCommand::merge()
{
    // Merged with itself, a group would be removed as its own source.
    if (!otherGroup || otherGroup == group)
        return empty();
    // The new group takes the first one's place in the list. The nested command hands out no
    // pointer, so the group is fetched as the project's last one, before anything else can make
    // another.
    run(createNewGroupCommand(name, getProject(), GroupRegistry::indexOf(group)));
    const Group::Ptr mergedGroup = GroupRegistry::getLastGroup(getProject());

    // The first group's members come first, then those only the second has: A, B and B, C give A,
    // B, C. Expired entries are dropped.
    std::vector<Groupable::Ptr> members;
    for (const auto& source : {group, otherGroup})
        for (const auto& entry : source->getMembers())
            if (auto living = entry.lock(); living && std::find(members.begin(), members.end(), living) == members.end())
                members.push_back(living);
    for (const auto& living : members)
        run(createAddGroupMemberCommand(mergedGroup, living));

    // The memos are joined before the groups go, because removing a group removes its memo too.
    run(createMergeMemosCommand(mergedGroup, group->getMemo(), otherGroup->getMemo()));

    run(createRemoveGroupCommand(group));
    run(createRemoveGroupCommand(otherGroup));
    // The steps above ran as commands of their own and are undone by their own inverses.
    return empty();
}

// Factories.

Command::Ptr Command::createNewGroupCommand(const std::wstring& name, std::shared_ptr<Project> project, int position)
{
    auto command = std::make_unique<GroupCommand>(CommandKind::CREATE, nullptr, std::move(project));
    command->name = name;
    command->position = position;
    return command;
}

Command::Ptr Command::createRenameGroupCommand(std::shared_ptr<Group> group, const std::wstring& name)
{
    auto command = std::make_unique<GroupCommand>(CommandKind::RENAME, std::move(group), nullptr);
    command->name = name;
    return command;
}

Command::Ptr Command::createRemoveGroupCommand(std::shared_ptr<Group> group)
{
    // No member is set, which makes execute remove the group itself.
    return std::make_unique<GroupCommand>(CommandKind::REMOVE, std::move(group), nullptr);
}

Command::Ptr Command::createReinsertGroupCommand(std::shared_ptr<Group> group, int position)
{
    auto command = std::make_unique<GroupCommand>(CommandKind::REINSERT, std::move(group), nullptr);
    command->position = position;
    return command;
}

Command::Ptr Command::createMoveGroupCommand(std::shared_ptr<Group> group, std::shared_ptr<Group> before)
{
    auto command = std::make_unique<GroupCommand>(CommandKind::MOVE, std::move(group), nullptr);
    command->otherGroup = std::move(before);
    return command;
}

Command::Ptr Command::createAddGroupMemberCommand(std::shared_ptr<Group> group, std::shared_ptr<Groupable> member)
{
    // Null, not an EmptyCommand, answers a request that would change nothing.
    if (!group || !member || group->hasMember(member))
        return nullptr;
    auto command = std::make_unique<GroupCommand>(CommandKind::ADD, std::move(group), nullptr);
    command->member = std::move(member);
    return command;
}

Command::Ptr Command::createRemoveGroupMemberCommand(std::shared_ptr<Group> group, std::shared_ptr<Groupable> member)
{
    if (!group || !member || !group->hasMember(member))
        return nullptr;
    auto command = std::make_unique<GroupCommand>(CommandKind::REMOVE, std::move(group), nullptr);
    command->member = std::move(member);
    return command;
}

Command::Ptr Command::createMoveGroupMemberCommand(std::shared_ptr<Group> group, std::shared_ptr<Groupable> member,
                                                  std::shared_ptr<Groupable> before)
{
    if (!group || !member || !group->hasMember(member))
        return nullptr;
    auto command = std::make_unique<GroupCommand>(CommandKind::MOVE_MEMBER, std::move(group), nullptr);
    command->member = std::move(member);
    command->beforeMember = std::move(before);
    return command;
}

Command::Ptr Command::createMergeGroupsCommand(const std::wstring& name, std::shared_ptr<Group> first,
                                              std::shared_ptr<Group> second)
{
    if (!first || !second || first == second)
        return nullptr;
    auto command = std::make_unique<GroupCommand>(CommandKind::MERGE, std::move(first), nullptr);
    command->otherGroup = std::move(second);
    command->name = name;
    return command;
}
