// The undo history of one project, and the registry that holds one stack per
// project. Every change to a project runs through CommandStack::execute.
//
// The history keeps the commands executed outermost, oldest first; the last
// undoneCount of them are undone (the redo part). Each command that ran, nested
// or not, leaves its inverse as an undo entry together with the depth it ran
// at (0 outermost), so one undo step runs the inverse of the newest done
// outermost command and then those of the commands nested in it, newest first,
// and goes on while the next command to undo has the same group id (> 0).
// Redo runs the history commands themselves again.
#pragma once

#include <memory>
#include <vector>

#include "commands/Command.h"

class CommandEvent;
class CommandObserver;
class CommandStackEvent;
class CommandStackObserver;
class Project;

class CommandStack {
public:
    using Ptr = std::shared_ptr<CommandStack>;

    explicit CommandStack(std::shared_ptr<Project> project);
    CommandStack(const CommandStack&) = delete;
    CommandStack& operator=(const CommandStack&) = delete;
    ~CommandStack();

    // --- Registry (static) ---------------------------------------------------

    // A new stack for the project; one it had before is replaced and released.
    static void create(std::shared_ptr<Project> project);
    // Drops the project's stack with its whole history.
    static void remove(const std::shared_ptr<Project>& project);
    // The project's stack; a project without one gets a new one, so a command
    // is always recorded.
    static Ptr getStack(const std::shared_ptr<Project>& project);

    // Runs the command on the stack of its project and keeps it: the stack
    // records it, tells the command observers before and after (outermost
    // commands only), runs it and keeps its inverse. A command run from inside
    // another command's execute is recorded under it and undone with it.
    // When execute throws, the changes the command made through nested
    // commands are rolled back, it leaves no trace in the history, the stack's
    // depth and mode are as before, and the exception goes on to the caller.
    static void execute(Command::Ptr command);

    static void addCommandObserver(CommandObserver* observer, bool allProjects);
    static void removeCommandObserver(CommandObserver* observer);
    static void addCommandStackObserver(CommandStackObserver* observer, bool allProjects);
    static void removeCommandStackObserver(CommandStackObserver* observer);
    // Observers registered for all projects hear every notice; the others only
    // those of the current project.
    static void notifyCommandObservers(CommandEvent* event);
    static void notifyStackObservers(CommandStackEvent* event);

    // The operations below for a project's stack.
    static void undoProject(const std::shared_ptr<Project>& project);
    static void redoProject(const std::shared_ptr<Project>& project);
    // Empties the history, e.g. when a project is emptied in place, loaded or
    // imported; the project then counts as saved.
    static void clearProject(const std::shared_ptr<Project>& project);
    static bool canUndoProject(const std::shared_ptr<Project>& project);
    static bool canRedoProject(const std::shared_ptr<Project>& project);
    static void setModifiedOf(const std::shared_ptr<Project>& project, bool modified);
    static int getContextOf(const std::shared_ptr<Project>& project);
    // A command of the project runs (undo and redo included) or a context is
    // set: listeners that gather a change's notices wait for its end.
    static bool isBusy(const std::shared_ptr<Project>& project);
    static void setContextOf(const std::shared_ptr<Project>& project, int context);

    // The same for the current project.
    static void undoCurrent();
    static void redoCurrent();
    static void clearCurrent();
    static bool canUndoCurrent();
    static bool canRedoCurrent();
    static void setModifiedCurrent(bool modified);

    // --- One stack -----------------------------------------------------------

    // One step back; nothing when there is nothing to undo.
    void undo();
    // One step forward; nothing when nothing is undone.
    void redo();
    // Drops every command and inverse; the project counts as saved.
    void clear();
    bool canUndo() const { return !undoEntries.empty(); }
    bool canRedo() const { return undoneCount > 0; }

    // false: the present state is the saved one. true: the project counts as
    // modified whatever undo and redo do, until the next setModified(false)
    // or clear. Either way the project's dirty flag follows.
    void setModified(bool modified);
    // Differs the project from its saved state?
    bool isModified() const;
    // The number of done history commands at the saved state; -1 when that
    // state can no longer be reached by undo and redo.
    int getCleanIndex() const { return cleanIndex; }

    int getContext() const { return context; }
    void setContext(int value) { context = value; }
    const std::shared_ptr<Project>& getProject() const { return project; }

private:
    enum class Mode { Normal, Undoing, Redoing };
    struct UndoEntry {
        int depth;
        Command::Ptr inverse;
    };
    class DepthScope;
    class StepScope;

    int doneCount() const { return static_cast<int>(history.size()) - undoneCount; }
    void record(Command::Ptr command);
    void run(Command& command, bool appended);
    void rollBack(std::size_t firstEntry);
    void pushInverse(Command::Ptr inverse);
    void deletePending();
    void updateDirty();
    void notifyStack(int kind);

    std::shared_ptr<Project> project;
    std::weak_ptr<CommandStack> self;
    std::vector<UndoEntry> undoEntries;
    std::vector<Command::Ptr> history;
    // Nested commands, owned until the outermost execution ends.
    std::vector<Command::Ptr> pending;
    Mode mode = Mode::Normal;
    int cleanIndex = 0;
    int undoneCount = 0;
    int depth = -1;
    int context = -1;
    bool forcedModified = false;
};
