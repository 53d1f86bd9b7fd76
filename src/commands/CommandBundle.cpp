/*
 * Stamps one group id on a series of commands and passes them to CommandStack, whose undo and redo
 * carry on while neighbouring history commands share that id. join() creates the id at the first
 * command and keeps it for the bundle's life, so queued and directly run commands land in the same
 * group. The stamp comes before the stack runs a command.
 */
#include "commands/CommandBundle.h"

#include "commands/CommandStack.h"

#include <stdexcept>

CommandBundle::CommandBundle(std::shared_ptr<Project> project)
    : CommandBundle(CommandContext::NONE, std::move(project))
{
}

CommandBundle::CommandBundle(int context, std::shared_ptr<Project> project)
    : context(context)
    , project(std::move(project))
{
}

CommandBundle::~CommandBundle() = default;

bool CommandBundle::join(Command& command)
{
    // A group of its own: one that a command brings may have members
    // elsewhere in the history.
    if (group == -1)
        group = Command::createGroupId();
    // Compared before the overwrite: with group 7, a command at -1 or 7 gives true, while one at 9
    // becomes 7 and gives false.
    const bool clash = command.getGroupId() != -1 && command.getGroupId() != group;
    command.setGroupId(group);
    return !clash;
}

bool CommandBundle::add(Command::Ptr command)
{
    if (!command)
        return true;
    const bool joined = join(*command);
    commands.push_back(std::move(command));
    return joined;
}

Command* CommandBundle::run(Command::Ptr command)
{
    if (!command)
        return last;
    // Checked first, because join() would overwrite the other group's id and report it only
    // afterwards.
    if (command->getGroupId() != -1 && command->getGroupId() != group)
        throw std::logic_error("a command of another undo step joins no bundle");
    join(*command);
    Command* running = command.get();
    CommandStack::execute(std::move(command));
    // Reached only when the run did not throw, so getLast() keeps the previous command after a
    // failure.
    last = running;
    return running;
}

Command* CommandBundle::execute()
{
    if (!project)
        throw std::logic_error("a bundle without a project has no head to run");
    auto headOwner = std::make_unique<EmptyCommand>(project);
    Command* head = headOwner.get();
    join(*head);
    CommandStack::execute(std::move(headOwner));
    auto runGrouped = [this](Command::Ptr command) {
        join(*command);
        CommandStack::execute(std::move(command));
    };
    if (context != CommandContext::NONE)
        runGrouped(Command::createSetContextCommand(context, project));
    try {
        for (auto& command : commands)
            CommandStack::execute(std::move(command));
    } catch (...) {
        // The context is cleared on every way out: observers that hold back
        // their updates until it ends (a frozen tree) must not wait for ever.
        commands.clear();
        if (context != CommandContext::NONE) {
            try {
                runGrouped(Command::createClearContextCommand(context, project));
            } catch (...) {
            }
        }
        // The inner handler has ended by now, so this rethrows the failure of the bundled command,
        // not one from clearing the context.
        throw;
    }
    commands.clear();
    if (context != CommandContext::NONE)
        runGrouped(Command::createClearContextCommand(context, project));
    return head;
}
