/*
 * Runs the commands of a project and keeps what undo and redo need: history holds the outermost
 * commands, undoEntries the inverses their runs returned, and undoneCount how many commands at the
 * end of history are undone. execute() records a command and run() carries it out; a command may
 * call execute() again from inside, which depth tracks. undo() takes inverses off the back, while
 * redo() runs the history command itself again and so collects new inverses. The static functions
 * find the stack through a registry keyed by project.
 */
#include "commands/CommandStack.h"

#include <exception>
#include <iostream>
#include <map>
#include <optional>

#include "commands/CommandEvent.h"
#include "data/ObserverMap.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"

namespace {

using Registry = std::map<std::shared_ptr<Project>, CommandStack::Ptr>;

// The project registry knows no stacks: this ends a closed project's stack
// with its history, and empties an emptied project's, when it is told.
class ProjectLifeFollower : public ProjectRegistryObserver {
public:
    explicit ProjectLifeFollower(Registry& stacks) : stacks(stacks) { ProjectRegistry::addObserver(this, true); }

    void projectClosed(Project* project) override
    {
        // Only a raw pointer arrives, so the keys are searched by address instead of looked up.
        // Each key shares ownership of its project, which the registry gives up here.
        std::erase_if(stacks, [project](const auto& entry) { return entry.first.get() == project; });
    }
    using ProjectRegistryObserver::projectRemoved;
    // The old history refers to items that are gone; undoing into the
    // emptied project would bring them back into it.
    void projectRemoved(const Project::Ptr& project) override { CommandStack::clearProject(project); }

private:
    Registry& stacks;
};

// Never destroyed: stacks own commands that hold model objects, and those must
// not be torn down after the model's own registries at exit.
Registry& registry()
{
    static Registry& stacks = *new Registry;
    // Made after the map, because the follower keeps a reference to it.
    static ProjectLifeFollower& follower = *new ProjectLifeFollower(stacks);
    (void)follower;
    return stacks;
}

ObserverMap<CommandObserver>& commandObservers()
{
    static ObserverMap<CommandObserver>& observers = *new ObserverMap<CommandObserver>;
    return observers;
}

ObserverMap<CommandStackObserver>& stackObservers()
{
    static ObserverMap<CommandStackObserver>& observers = *new ObserverMap<CommandStackObserver>;
    return observers;
}

CommandStack::Ptr find(const std::shared_ptr<Project>& project)
{
    auto found = registry().find(project);
    return found == registry().end() ? nullptr : found->second;
}

auto admitsProject(const Project* project)
{
    // The current project is asked for at each notice, so an observer registered without
    // allProjects follows whichever project is current then. A notice without a project reaches
    // only the allProjects observers.
    return [project](bool allProjects) {
        return allProjects || (project != nullptr && project == ProjectRegistry::getCurrentProject().get());
    };
}

} // namespace

// Counts one level of execution for as long as a command runs, and gives the
// nested commands back when the outermost one has ended, also by an exception.
class CommandStack::DepthScope {
public:
    explicit DepthScope(CommandStack& stack)
        : stack(stack)
    {
        ++stack.depth;
    }
    ~DepthScope() { leave(); }
    // run() calls this early and the destructor calls it again; without the flag the level would
    // be counted down twice.
    void leave()
    {
        if (left)
            return;
        left = true;
        // depth is below zero when idle and 0 in an outermost command, so nested commands are
        // freed only once the outermost run is over.
        if (--stack.depth < 0)
            stack.deletePending();
    }

private:
    CommandStack& stack;
    bool left = false;
};

// One undo or redo step: the stack is back in normal mode afterwards, also
// when a command throws.
class CommandStack::StepScope {
public:
    StepScope(CommandStack& stack, Mode mode)
        : stack(stack)
    {
        stack.mode = mode;
    }
    ~StepScope()
    {
        stack.mode = Mode::Normal;
        stack.deletePending();
        stack.updateDirty();
    }

private:
    CommandStack& stack;
};

CommandStack::CommandStack(std::shared_ptr<Project> project)
    : project(std::move(project))
{
}

CommandStack::~CommandStack() = default;

void CommandStack::create(std::shared_ptr<Project> project)
{
    auto stack = std::make_shared<CommandStack>(project);
    // notifyStack() locks this to name the stack in its notices, and sends nothing when it cannot.
    stack->self = stack;
    registry()[std::move(project)] = std::move(stack);
}

void CommandStack::remove(const std::shared_ptr<Project>& project)
{
    registry().erase(project);
}

// Creates the stack on first use. find() only looks, so the queries that go through it make no
// stack just by asking.
CommandStack::Ptr CommandStack::getStack(const std::shared_ptr<Project>& project)
{
    if (Ptr stack = find(project))
        return stack;
    create(project);
    return find(project);
}

void CommandStack::execute(Command::Ptr command)
{
    if (!command)
        return;
    // Held here so the stack outlives the run even if its project is closed
    // meanwhile.
    Ptr stack = getStack(command->getProject());
    Command& running = *command;
    // Taken before record() stores the command; run() uses it to decide whether a failed command
    // has to leave the history again.
    const bool appended = stack->depth < 0 && stack->mode == Mode::Normal;
    stack->record(std::move(command));
    stack->run(running, appended);
}

void CommandStack::record(Command::Ptr command)
{
    if (depth < 0 && mode == Mode::Normal) {
        while (undoneCount > 0) {
            // Held in a local so that the command is destroyed only after the count is right again
            // and the notice has gone out.
            Command::Ptr dropped = std::move(history.back());
            history.pop_back();
            --undoneCount;
            notifyStack(CommandStackEvent::HISTORY);
        }
        // The saved state lay among the dropped commands: no undo or redo
        // leads back to it any more.
        if (cleanIndex > doneCount())
            cleanIndex = -1;
        history.push_back(std::move(command));
        notifyStack(CommandStackEvent::HISTORY);
    } else {
        // Commands executed inside another one, or during undo or redo, get no place in the
        // history: redoing the outermost command executes it afresh, with whatever it runs itself.
        // They are only kept alive until the run ends.
        pending.push_back(std::move(command));
    }
    updateDirty();
}

void CommandStack::run(Command& command, bool appended)
{
    DepthScope scope(*this);
    const bool outermost = depth == 0;
    // Undo runs inverses, which make nothing; nested runs share the scope of
    // their outermost command.
    std::optional<Command::ReplayScope> replay;
    if (outermost)
        replay.emplace(mode == Mode::Undoing ? nullptr : &command);
    // Inverses of nested commands land above this mark. With 4 entries before and two nested
    // commands done, a failure brings the size from 6 back to 4.
    const std::size_t firstEntry = undoEntries.size();
    Command::Ptr inverse;
    try {
        if (outermost) {
            CommandEvent event(&command, CommandEvent::EXECUTING, context);
            notifyCommandObservers(&event);
        }
        inverse = command.execute();
    } catch (...) {
        // A failing nested command leaves the entries alone; if its exception reaches the
        // outermost command, that one rolls back everything above its own mark.
        if (outermost) {
            rollBack(firstEntry);
            // Only a command appended by this very call is taken out. One that fails during redo
            // stays in the history, still counted as undone.
            if (appended && !history.empty() && history.back().get() == &command) {
                history.pop_back();
                notifyStack(CommandStackEvent::HISTORY);
                updateDirty();
            }
        }
        throw;
    }
    // undo() counts history commands by their entries at depth 0, so a command with nothing to
    // invert still needs an entry.
    if (!inverse)
        inverse = std::make_unique<EmptyCommand>(command.getProject());
    pushInverse(std::move(inverse));
    // After pushInverse(), which stores the current depth, and before the EXECUTED notice, so that
    // in normal mode a command executed by an observer counts as a new outermost one.
    scope.leave();
    if (outermost) {
        CommandEvent event(&command, CommandEvent::EXECUTED, context);
        notifyCommandObservers(&event);
    }
}

// Runs the inverses newest first, directly and not through run(), so they raise no command
// notices. One that throws is reported and the remaining ones still run.
void CommandStack::rollBack(std::size_t firstEntry)
{
    if (undoEntries.size() <= firstEntry)
        return;
    const Mode before = mode;
    // In this mode a command that an inverse executes adds no undo entry, so the loop below only
    // shrinks the list.
    mode = Mode::Undoing;
    while (undoEntries.size() > firstEntry) {
        Command::Ptr inverse = std::move(undoEntries.back().inverse);
        undoEntries.pop_back();
        try {
            inverse->execute();
        } catch (const std::exception& error) {
            std::cerr << "Undoing part of a failed command failed: " << error.what() << std::endl;
        } catch (...) {
            std::cerr << "Undoing part of a failed command failed." << std::endl;
        }
    }
    mode = before;
    notifyStack(CommandStackEvent::UNDO_ENTRIES);
}

void CommandStack::pushInverse(Command::Ptr inverse)
{
    // Undo keeps no inverses of inverses: redo runs the history again.
    if (mode != Mode::Undoing) {
        // A nested command ends before its caller, so its entry lies below it: A executing B and
        // then C leaves B at depth 1, C at 1, A at 0.
        undoEntries.push_back({depth, std::move(inverse)});
        notifyStack(CommandStackEvent::UNDO_ENTRIES);
    }
    updateDirty();
}

void CommandStack::deletePending()
{
    while (!pending.empty())
        pending.pop_back();
}

// A step takes the entry at depth 0 from the back, then the deeper ones beneath it. From B 1, C 1,
// A 0 it runs the inverses of A, C and B, and stops at the next 0 unless that command shares the
// same positive group id.
void CommandStack::undo()
{
    if (undoEntries.empty())
        return;
    StepScope step(*this, Mode::Undoing);
    // Stays valid for the whole step, because record() puts commands into pending while the mode
    // is not normal.
    const int n = static_cast<int>(history.size());
    int group = -1;
    int entryDepth = undoEntries.back().depth;
    while (true) {
        const bool undoesHistoryCommand = entryDepth == 0 && undoneCount < n;
        if (undoesHistoryCommand) {
            ++undoneCount;
            notifyStack(CommandStackEvent::POSITION);
            // With 5 commands and none undone before, undoneCount is now 1 and this reads
            // history[4]; the group check at the end of the loop then looks at history[3].
            group = history[n - undoneCount]->getGroupId();
        }
        Command& inverse = *undoEntries.back().inverse;
        try {
            run(inverse, false);
        } catch (...) {
            // The entry stays, so the step can be tried again.
            if (undoesHistoryCommand) {
                // The position was moved before the run, so it is moved back. Commands of the
                // group that this step has already undone stay undone.
                --undoneCount;
                notifyStack(CommandStackEvent::POSITION);
            }
            throw;
        }
        CommandEvent event(&inverse, CommandEvent::UNDONE, context);
        notifyCommandObservers(&event);
        // Running an inverse in undo mode pushes nothing, so the entry just run is still the last
        // one.
        Command::Ptr done = std::move(undoEntries.back().inverse);
        undoEntries.pop_back();
        notifyStack(CommandStackEvent::UNDO_ENTRIES);
        done.reset();
        if (undoEntries.empty())
            break;
        entryDepth = undoEntries.back().depth;
        if (entryDepth > 0)
            continue;
        const bool nextInGroup = group > 0 && undoneCount < n && history[n - undoneCount - 1]->getGroupId() == group;
        if (!nextInGroup)
            break;
    }
}

void CommandStack::redo()
{
    if (undoneCount == 0)
        return;
    StepScope step(*this, Mode::Redoing);
    const int n = static_cast<int>(history.size());
    const int group = history[n - undoneCount]->getGroupId();
    do {
        // With 5 commands and 2 undone this is history[3], the oldest undone one.
        Command& command = *history[n - undoneCount];
        run(command, false);
        // Counted after the run, so that a command that throws is still the next one to redo.
        --undoneCount;
        notifyStack(CommandStackEvent::POSITION);
        CommandEvent event(&command, CommandEvent::REDONE, context);
        notifyCommandObservers(&event);
    } while (group > 0 && undoneCount > 0 && history[n - undoneCount]->getGroupId() == group);
}

void CommandStack::clear()
{
    while (!undoEntries.empty())
        undoEntries.pop_back();
    while (!history.empty())
        history.pop_back();
    undoneCount = 0;
    notifyStack(CommandStackEvent::UNDO_ENTRIES);
    notifyStack(CommandStackEvent::HISTORY);
    deletePending();
    forcedModified = false;
    // Matches the empty history, so the cleared project counts as unmodified.
    cleanIndex = 0;
    if (project)
        project->setDirty(false);
}

void CommandStack::setModified(bool modified)
{
    // True forces the modified state at every position until a false or clear() lifts it; false
    // also makes the present position the clean one.
    forcedModified = modified;
    if (!modified)
        cleanIndex = doneCount();
    if (project)
        project->setDirty(modified);
}

bool CommandStack::isModified() const
{
    // Marked clean after 3 commands, an undo gives 2 and so modified, and a redo gives 3 and clean
    // again. A cleanIndex of -1 matches no position.
    return forcedModified || cleanIndex != doneCount();
}

void CommandStack::updateDirty()
{
    if (project)
        project->setDirty(isModified());
}

void CommandStack::notifyStack(int kind)
{
    // The event shares ownership of the stack, which therefore lives until its observers have been
    // told.
    CommandStackEvent event(self.lock(), kind);
    if (event.getStack())
        notifyStackObservers(&event);
}

void CommandStack::addCommandObserver(CommandObserver* observer, bool allProjects)
{
    commandObservers().add(observer, allProjects);
}

void CommandStack::removeCommandObserver(CommandObserver* observer)
{
    commandObservers().remove(observer);
}

void CommandStack::addCommandStackObserver(CommandStackObserver* observer, bool allProjects)
{
    stackObservers().add(observer, allProjects);
}

void CommandStack::removeCommandStackObserver(CommandStackObserver* observer)
{
    stackObservers().remove(observer);
}

void CommandStack::notifyCommandObservers(CommandEvent* event)
{
    const Project* project = event->getCommand() ? event->getCommand()->getProject().get() : nullptr;
    commandObservers().notify(admitsProject(project),
                              [event](CommandObserver* observer) { observer->commandEvent(event); });
}

void CommandStack::notifyStackObservers(CommandStackEvent* event)
{
    const Project* project = event->getStack() ? event->getStack()->getProject().get() : nullptr;
    stackObservers().notify(admitsProject(project),
                            [event](CommandStackObserver* observer) { observer->commandStackChanged(event); });
}

void CommandStack::undoProject(const std::shared_ptr<Project>& project)
{
    getStack(project)->undo();
}

void CommandStack::redoProject(const std::shared_ptr<Project>& project)
{
    getStack(project)->redo();
}

void CommandStack::clearProject(const std::shared_ptr<Project>& project)
{
    getStack(project)->clear();
}

bool CommandStack::canUndoProject(const std::shared_ptr<Project>& project)
{
    Ptr stack = find(project);
    return stack && stack->canUndo();
}

bool CommandStack::canRedoProject(const std::shared_ptr<Project>& project)
{
    Ptr stack = find(project);
    return stack && stack->canRedo();
}

void CommandStack::setModifiedOf(const std::shared_ptr<Project>& project, bool modified)
{
    getStack(project)->setModified(modified);
}

int CommandStack::getContextOf(const std::shared_ptr<Project>& project)
{
    Ptr stack = find(project);
    return stack ? stack->getContext() : CommandContext::NONE;
}

bool CommandStack::isBusy(const std::shared_ptr<Project>& project)
{
    Ptr stack = find(project);
    // A context can outlast the command that set it, so the stack is also busy between the
    // commands that a context frames.
    return stack && (stack->depth >= 0 || stack->context != CommandContext::NONE);
}

void CommandStack::setContextOf(const std::shared_ptr<Project>& project, int context)
{
    getStack(project)->setContext(context);
}

void CommandStack::undoCurrent()
{
    // The project is looked up at each call, so the step goes to whichever one is current then.
    undoProject(ProjectRegistry::getCurrentProject());
}

void CommandStack::redoCurrent()
{
    redoProject(ProjectRegistry::getCurrentProject());
}

void CommandStack::clearCurrent()
{
    clearProject(ProjectRegistry::getCurrentProject());
}

bool CommandStack::canUndoCurrent()
{
    // False when the current project has no stack yet; undoCurrent() would create one.
    return canUndoProject(ProjectRegistry::getCurrentProject());
}

bool CommandStack::canRedoCurrent()
{
    return canRedoProject(ProjectRegistry::getCurrentProject());
}

void CommandStack::setModifiedCurrent(bool modified)
{
    setModifiedOf(ProjectRegistry::getCurrentProject(), modified);
}
