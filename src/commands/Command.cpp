/*
 * Holds what the command families share: group ids, the replay store behind makeOnce, and the
 * empty and context commands. The stack opens a ReplayScope around an outermost run, and makeOnce
 * calls inside it, nested commands included, number their objects in that command's madeObjects. A
 * redo counts from 0 again and so meets the same objects in the same order.
 */
#include "commands/Command.h"


#include "commands/CommandEvent.h"
#include "commands/CommandStack.h"
#include "data/ProjectRegistry.h"

#include <iostream>

namespace {

int lastGroupId = 0;

// The outermost command whose made objects makeOnce keeps, and the number of
// makeOnce calls of its present run.
Command* replaying = nullptr;
std::size_t nextSlot = 0;

} // namespace

Command::Command()
    : project(ProjectRegistry::getCurrentProject())
{
}

Command::Command(std::shared_ptr<Project> project)
    : project(std::move(project))
{
}

Command::~Command() = default;

Command::Ptr Command::executeEmpty()
{
    return execute();
}

Command::Ptr Command::executeAgain()
{
    return execute();
}

void Command::setProject(std::shared_ptr<Project> value)
{
    project = std::move(value);
}

bool Command::groupWith(Command* other)
{
    if (other == nullptr)
        return true;
    const bool clash = groupId != -1 && other->groupId != -1 && groupId != other->groupId;
    if (clash)
        std::cerr << "Both commands are already members of different groups." << std::endl;
    // A set id on this side wins, also in a clash: ids 3 and 7 both end as 3. With -1 and 7 both
    // become 7, and two ungrouped commands share a new id.
    if (groupId != -1)
        other->groupId = groupId;
    else if (other->groupId != -1)
        groupId = other->groupId;
    else
        other->groupId = groupId = createGroupId();
    return !clash;
}

Command::ReplayScope::ReplayScope(Command* outermost)
    : previous(replaying)
    , previousSlot(nextSlot)
{
    replaying = outermost;
    nextSlot = 0;
}

Command::ReplayScope::~ReplayScope()
{
    // Restoring the slot as well as the command lets an enclosing run go on counting where it
    // stopped.
    replaying = previous;
    nextSlot = previousSlot;
}

std::shared_ptr<void> Command::makeOnce(std::type_index type, const std::function<std::shared_ptr<void>()>& make,
                                        bool* madeNow)
{
    if (madeNow)
        *madeNow = true;
    if (!replaying)
        return make();
    auto& made = replaying->madeObjects;
    const std::size_t slot = nextSlot++;
    // If the first run made a code in slot 0 and a memo in slot 1, a redo gets both back by asking
    // in that order. A different type or an empty slot falls through, and the new object replaces
    // the entry.
    if (slot < made.size() && made[slot].first == type && made[slot].second) {
        if (madeNow)
            *madeNow = false;
        return made[slot].second;
    }
    std::shared_ptr<void> object = make();
    // The filler pairs hold a null object, so the test above never takes one for a made object.
    if (slot >= made.size())
        made.resize(slot + 1, {typeid(void), nullptr});
    made[slot] = {type, object};
    return object;
}

int Command::createGroupId()
{
    return ++lastGroupId;
}

Command::Ptr Command::createSetContextCommand(int value, std::shared_ptr<Project> project)
{
    return std::make_unique<ContextCommand>(ContextCommand::Mode::Set, value, std::move(project));
}

Command::Ptr Command::createClearContextCommand(int value, std::shared_ptr<Project> project)
{
    return std::make_unique<ContextCommand>(ContextCommand::Mode::Clear, value, std::move(project));
}

EmptyCommand::EmptyCommand(std::shared_ptr<Project> project)
    : Command(std::move(project))
{
}

Command::Ptr EmptyCommand::execute()
{
    return std::make_unique<EmptyCommand>(getProject());
}

ContextCommand::ContextCommand(Mode mode, int value, std::shared_ptr<Project> project)
    : Command(std::move(project))
    , mode(mode)
    , value(value)
{
}

Command::Ptr ContextCommand::createInverse() const
{
    return mode == Mode::Set ? createClearContextCommand(value, getProject())
                             : createSetContextCommand(value, getProject());
}

Command::Ptr ContextCommand::execute()
{
    Ptr inverse = createInverse();
    // The context is one value per stack, not a stack of values: a clear
    // leaves none whatever was set before.
    CommandStack::setContextOf(getProject(), mode == Mode::Set ? value : CommandContext::NONE);
    // The stack's context is already changed when observers hear of it. A clear still reports the
    // value it ends: clearing 7 leaves NONE on the stack, while the event carries 7.
    CommandEvent event(this, mode == Mode::Set ? CommandEvent::CONTEXT_SET : CommandEvent::CONTEXT_CLEARED, value);
    CommandStack::notifyCommandObservers(&event);
    return inverse;
}
