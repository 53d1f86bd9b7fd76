#include "commands/CommandBundle.h"

#include "commands/CommandStack.h"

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

void CommandBundle::add(Command::Ptr command)
{
    if (command)
        commands.push_back(std::move(command));
}

Command* CommandBundle::execute()
{
    auto headOwner = std::make_unique<EmptyCommand>(project);
    Command* head = headOwner.get();
    CommandStack::execute(std::move(headOwner));
    // Grouped after each run: a command's group id may be set while it runs
    // (a bundle inside), and the head's id must win.
    auto runGrouped = [head](Command::Ptr command) {
        Command* running = command.get();
        CommandStack::execute(std::move(command));
        head->groupWith(running);
    };
    if (context != CommandContext::NONE)
        runGrouped(Command::createSetContextCommand(context, project));
    try {
        for (auto& command : commands)
            runGrouped(std::move(command));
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
        throw;
    }
    commands.clear();
    if (context != CommandContext::NONE)
        runGrouped(Command::createClearContextCommand(context, project));
    return head;
}
