// Commands run one after the other, each grouped with the first, so one undo
// step takes them all. Grouped after each run: a command may get a group id
// while it runs, and the first one's must win.
#pragma once

#include "commands/Command.h"
#include "commands/CommandStack.h"

class GroupedRun {
public:
    Command* run(Command::Ptr command)
    {
        if (!command)
            return last;
        Command* running = command.get();
        CommandStack::execute(std::move(command));
        if (first)
            first->groupWith(running);
        else
            first = running;
        last = running;
        return running;
    }
    Command* getLast() const { return last; }

private:
    Command* first = nullptr;
    Command* last = nullptr;
};
