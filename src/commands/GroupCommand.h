// The command through which a project's groups change: creating, renaming,
// removing, re-inserting and moving a group, adding, removing and moving its
// members, and merging two groups into a new one.
#pragma once

#include <memory>
#include <string>

#include "commands/Command.h"

class GroupCommand : public Command {
public:
    GroupCommand(int kind, std::shared_ptr<Group> group, std::shared_ptr<Project> project);

    Ptr execute() override;

private:
    friend class Command;

    Ptr create();
    Ptr reinsert();
    Ptr addMember();
    Ptr removeMember();
    Ptr removeGroup();
    Ptr moveMember();
    Ptr rename();
    Ptr moveGroup();
    Ptr merge();
    Ptr empty() const;

    int kind;
    // CREATE and REINSERT: the place in the project's list (negative: the end).
    int position = -1;
    std::wstring name;
    // CREATE: the group made; MERGE: the first group.
    std::shared_ptr<Group> group;
    // MOVE: the group to go before; MERGE: the second group.
    std::shared_ptr<Group> otherGroup;
    std::shared_ptr<Groupable> member;
    // MOVE_MEMBER, and ADD in the undo of a removal: the member to go before.
    std::shared_ptr<Groupable> beforeMember;
};
