// Several commands of one user action run as one undo step, optionally framed
// by a context (see CommandContext).
#pragma once

#include <memory>
#include <vector>

#include "commands/Command.h"

class CommandBundle {
public:
    explicit CommandBundle(std::shared_ptr<Project> project);
    CommandBundle(int context, std::shared_ptr<Project> project);
    CommandBundle(const CommandBundle&) = delete;
    CommandBundle& operator=(const CommandBundle&) = delete;
    virtual ~CommandBundle();

    // A null command (a refused request) is skipped.
    void add(Command::Ptr command);
    void setContext(int value) { context = value; }
    bool isEmpty() const { return commands.empty(); }

    // Runs an empty head command, the set-context command, the commands in
    // order and the clear-context command, each as an outermost command of
    // the project's stack, all in the head's group; so one undo and one redo
    // take them all. The bundle is empty afterwards. Answers the head, which
    // the stack owns.
    virtual Command* execute();

private:
    std::vector<Command::Ptr> commands;
    int context;
    std::shared_ptr<Project> project;
};
