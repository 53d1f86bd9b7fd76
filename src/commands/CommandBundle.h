// One undo step of several commands, optionally framed by a context (see
// CommandContext). Like the commands between QUndoStack's beginMacro and
// endMacro, every command the bundle takes joins its group before the stack
// runs it, and the stack's commands are never changed afterwards. A step is
// built in one of two ways: add() the commands, then execute() runs them
// behind an empty head; or run() each command at once, while the caller
// still decides the next one from what the last one did.
#pragma once

#include <memory>
#include <vector>

#include "commands/Command.h"

class CommandBundle {
public:
    // A bundle that only runs commands: each brings its project.
    CommandBundle() = default;
    explicit CommandBundle(std::shared_ptr<Project> project);
    CommandBundle(int context, std::shared_ptr<Project> project);
    CommandBundle(const CommandBundle&) = delete;
    CommandBundle& operator=(const CommandBundle&) = delete;
    virtual ~CommandBundle();

    // A null command (a refused request) is skipped. False when the command
    // belonged to another group: it leaves that one for the bundle's.
    bool add(Command::Ptr command);
    void setContext(int value) { context = value; }
    bool isEmpty() const { return commands.empty(); }

    // Runs an empty head command, the set-context command, the commands in
    // order and the clear-context command, each as an outermost command of
    // the project's stack, all in the bundle's group; so one undo and one
    // redo take them all. The bundle is empty afterwards. Answers the head,
    // which the stack owns. Needs the bundle's project (std::logic_error).
    virtual Command* execute();

    // Runs the command now as an outermost command, in the bundle's group;
    // the context plays no part (run its commands as any other). A null
    // command is skipped. Answers the command run, which the stack owns, or
    // null. A command of another group is refused with std::logic_error
    // before it runs: its step would be split.
    Command* run(Command::Ptr command);
    // The command run last; null before the first.
    Command* getLast() const { return last; }

private:
    // Gives the command the bundle's group; false when it had another.
    bool join(Command& command);

    std::vector<Command::Ptr> commands;
    int context = CommandContext::NONE;
    std::shared_ptr<Project> project;
    int group = -1;
    Command* last = nullptr;
};
