// The notices of the command stack. Each record is valid only while its notice
// runs; observers do not keep it.
#pragma once

#include <memory>
#include <utility>

#include "base/Subscription.h"

class Command;
class CommandStack;

class CommandEvent {
public:
    enum Kind {
        UNDONE = 0,          // an inverse ran for undo
        REDONE = 1,          // a history command ran again
        EXECUTING = 2,       // an outermost command is about to run
        EXECUTED = 3,        // an outermost command ran
        CONTEXT_SET = 4,     // a set-context command ran; the context is the value set
        CONTEXT_CLEARED = 5, // a clear-context command ran; the context is the value cleared
    };

    CommandEvent(Command* command, int kind, int context)
        : command(command)
        , kind(kind)
        , context(context)
    {
    }
    virtual ~CommandEvent() = default;

    Command* getCommand() const { return command; }
    int getKind() const { return kind; }
    int getContext() const { return context; }

private:
    Command* command;
    int kind;
    int context;
};

class CommandStackEvent {
public:
    enum Kind {
        UNDO_ENTRIES = 0, // the undo entries changed
        HISTORY = 1,      // the history changed
        POSITION = 2,     // the undo position changed
    };

    CommandStackEvent(std::shared_ptr<CommandStack> stack, int kind)
        : stack(std::move(stack))
        , kind(kind)
    {
    }

    const std::shared_ptr<CommandStack>& getStack() const { return stack; }
    int getKind() const { return kind; }

private:
    std::shared_ptr<CommandStack> stack;
    int kind;
};

// Its registrations end when it is destroyed (Subscriber).
class CommandObserver : public Subscriber {
public:
    virtual ~CommandObserver() = default;
    virtual void commandEvent(CommandEvent* event) = 0;
};

// Its registrations end when it is destroyed (Subscriber).
class CommandStackObserver : public Subscriber {
public:
    virtual ~CommandStackObserver() = default;
    virtual void commandStackChanged(CommandStackEvent* event) = 0;
};
