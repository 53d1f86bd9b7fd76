/*
 * Drives a project's command stack with small commands that add strings to a shared log or take
 * them out, and checks undo, redo, nesting, grouping, the dirty flag, thrown errors, contexts,
 * bundles and observers. Running an adding command returns the removing one as its inverse, and
 * the other way round; the stack keeps these inverses for undo and runs the original command again
 * for redo. The fixture makes a fresh project current and registers a recorder before the test
 * body. The tests then compare the log's items with the expected model, and the recorded event
 * kinds with the expected notices.
 */
#include "commands/CommandStack.h"

#include <cctype>
#include <stdexcept>

#include <gtest/gtest.h>

#include "commands/Command.h"
#include "commands/CommandBundle.h"
#include "commands/CommandEvent.h"
#include "data/ProjectRegistry.h"

namespace {

// What the test commands change, in place of a model.
struct Log {
    // The present state: an undo takes its item out again, so an empty list means that everything
    // is undone.
    std::vector<std::string> items;
    // The running record of additions and removals with their sign. It shows the order of an undo,
    // which an emptied item list can't.
    std::vector<std::string> trace;
};

// Adds an item after running nested additions; with `failing` set it throws
// after the nested ones ran, before changing anything itself.
class AddItem : public Command {
public:
    AddItem(Project::Ptr project, Log& log, std::string item, std::vector<std::string> nested = {},
            const bool* failing = nullptr)
        : Command(std::move(project))
        , log(log)
        , item(std::move(item))
        , nested(std::move(nested))
        , failing(failing)
    {
    }
    // Defined below RemoveItem, because it creates one as its inverse while RemoveItem in turn
    // creates an AddItem.
    Ptr execute() override;

private:
    Log& log;
    std::string item;
    std::vector<std::string> nested;
    // A pointer and not a value, so that a test can let the first run pass and make the same
    // command throw when it is redone.
    const bool* failing;
};

// The inverse of AddItem. It takes out the first equal item, which must be in the list, so a test
// keeps the items it has in the log at one time distinct.
class RemoveItem : public Command {
public:
    RemoveItem(Project::Ptr project, Log& log, std::string item)
        : Command(std::move(project))
        , log(log)
        , item(std::move(item))
    {
    }
    Ptr execute() override
    {
        log.items.erase(std::find(log.items.begin(), log.items.end(), item));
        log.trace.push_back("-" + item);
        // Without the nested items: their additions have inverses of their own on the stack, so
        // naming them here would add them twice.
        return std::make_unique<AddItem>(getProject(), log, item);
    }

private:
    Log& log;
    std::string item;
};

Command::Ptr AddItem::execute()
{
    // These run while the outer command is still executing, so the stack treats them as nested and
    // pushes their inverses before the outer one.
    for (const auto& inner : nested)
        CommandStack::execute(std::make_unique<AddItem>(getProject(), log, inner));
    if (failing && *failing)
        throw std::runtime_error("refused");
    log.items.push_back(item);
    log.trace.push_back("+" + item);
    return std::make_unique<RemoveItem>(getProject(), log, item);
}

// Collects the events of both observer kinds. An entry in commandKinds and the one at the same
// index in contexts come from the same event.
struct Recorder : CommandObserver, CommandStackObserver {
    std::vector<int> commandKinds;
    std::vector<int> contexts;
    std::vector<int> stackKinds;
    void commandEvent(CommandEvent* event) override
    {
        commandKinds.push_back(event->getKind());
        contexts.push_back(event->getContext());
    }
    void commandStackChanged(CommandStackEvent* event) override { stackKinds.push_back(event->getKind()); }
    // Assigns empty lists to the same object, so its address and with it the registration stay as
    // they are.
    void reset() { *this = Recorder(); }
};

using Items = std::vector<std::string>;

} // namespace

class CommandStackTest : public testing::Test {
protected:
    void SetUp() override
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        stack = CommandStack::getStack(project);
        // With true the recorder hears the commands of other projects too, not just those of the
        // current one.
        CommandStack::addCommandObserver(&recorder, true);
        CommandStack::addCommandStackObserver(&recorder, true);
    }
    void TearDown() override
    {
        // The recorder dies with the fixture, so it must be taken off the observer lists before
        // that.
        CommandStack::removeCommandObserver(&recorder);
        CommandStack::removeCommandStackObserver(&recorder);
        CommandStack::remove(project);
    }

    // Only builds the command, so that a test can still group it or give it a group id before the
    // stack takes it over.
    Command::Ptr make(const std::string& item, Items nested = {})
    {
        return std::make_unique<AddItem>(project, log, item, std::move(nested));
    }
    void add(const std::string& item, Items nested = {}) { CommandStack::execute(make(item, std::move(nested))); }

    Project::Ptr project;
    CommandStack::Ptr stack;
    Log log;
    Recorder recorder;
};

TEST_F(CommandStackTest, UndoAndRedoWalkTheHistory)
{
    add("a");
    add("b");
    add("c");
    EXPECT_FALSE(stack->canRedo());
    stack->undo();
    stack->undo();
    EXPECT_EQ(Items{"a"}, log.items);
    EXPECT_TRUE(stack->canRedo());
    stack->redo();
    EXPECT_EQ((Items{"a", "b"}), log.items);
    stack->redo();
    EXPECT_EQ((Items{"a", "b", "c"}), log.items);
    EXPECT_FALSE(stack->canRedo());

    // Goes through the current project, which SetUp made this one, so it moves the same history as
    // stack does.
    for (int i = 0; i < 3; ++i)
        CommandStack::undoCurrent();
    EXPECT_TRUE(log.items.empty());
    EXPECT_FALSE(CommandStack::canUndoCurrent());
    recorder.reset();
    // Nothing is left to undo here, and the last of the four redos finds nothing either; both must
    // do nothing rather than fail.
    stack->undo();
    stack->redo();
    stack->redo();
    stack->redo();
    stack->redo();
    EXPECT_EQ((Items{"a", "b", "c"}), log.items);
    // Every redo runs the command (2, 3) and reports it (1); the extra undo
    // and redo send nothing.
    EXPECT_EQ((std::vector<int>{2, 3, 1, 2, 3, 1, 2, 3, 1}), recorder.commandKinds);
}

TEST_F(CommandStackTest, NewCommandAfterUndoDropsTheUndoneOnes)
{
    add("a");
    add("b");
    add("c");
    stack->undo();
    stack->undo();
    recorder.reset();
    add("d");
    // Two dropped, one appended, then the inverse pushed.
    EXPECT_EQ((std::vector<int>{1, 1, 1, 0}), recorder.stackKinds);
    EXPECT_FALSE(stack->canRedo());
    // Two undos reach the start: the first takes back d, the second a. The steps of b and c are
    // gone for good.
    stack->undo();
    stack->undo();
    EXPECT_TRUE(log.items.empty());
    EXPECT_FALSE(stack->canUndo());
}

TEST_F(CommandStackTest, NestedCommandsAreUndoneAndRedoneWithTheirOuterCommand)
{
    add("outer", {"n1", "n2"});
    EXPECT_EQ((Items{"n1", "n2", "outer"}), log.items);
    // Nested commands send no command events of their own.
    EXPECT_EQ((std::vector<int>{2, 3}), recorder.commandKinds);
    // One notice for the outer command appended for redo, then three for the inverses of n1, n2
    // and outer pushed for undo. A nested command is thus not a step to redo by itself.
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), recorder.stackKinds);

    log.trace.clear();
    stack->undo();
    EXPECT_EQ((Items{"-outer", "-n2", "-n1"}), log.trace);
    EXPECT_TRUE(log.items.empty());
    EXPECT_FALSE(stack->canUndo());

    // Redo runs the outer command again, and that runs n1 and n2 anew. The undo after it shows
    // that fresh inverses were recorded in the same order.
    stack->redo();
    EXPECT_EQ((Items{"n1", "n2", "outer"}), log.items);
    log.trace.clear();
    stack->undo();
    EXPECT_EQ((Items{"-outer", "-n2", "-n1"}), log.trace);
}

TEST_F(CommandStackTest, GroupedCommandsAreOneStepWhileAdjacent)
{
    add("z");
    auto head = make("a");
    std::vector<Command::Ptr> rest;
    for (const char* item : {"b", "c", "d"}) {
        rest.push_back(make(item));
        // The first call gives both commands a new common group; the later ones bring c and d into
        // the group that head already has.
        EXPECT_TRUE(head->groupWith(rest.back().get()));
    }
    CommandStack::execute(std::move(head));
    for (auto& command : rest)
        CommandStack::execute(std::move(command));

    // One undo takes back d, c, b and a, and stops at z, which belongs to no group.
    stack->undo();
    EXPECT_EQ(Items{"z"}, log.items);
    stack->redo();
    EXPECT_EQ((Items{"z", "a", "b", "c", "d"}), log.items);
    EXPECT_FALSE(stack->canRedo());

    // Groups g, h, g: the two g commands are not adjacent, so three steps.
    const int g = Command::createGroupId();
    const int h = Command::createGroupId();
    for (auto [item, id] : {std::pair{"g1", g}, {"h", h}, {"g2", g}}) {
        auto command = make(item);
        command->setGroupId(id);
        CommandStack::execute(std::move(command));
    }
    // Takes back g2 alone. It shares its id with g1, but h lies between them, and a step ends
    // where the neighbour's id differs.
    stack->undo();
    EXPECT_EQ("h", log.items.back());
    stack->undo();
    EXPECT_EQ("g1", log.items.back());
    stack->undo();
    EXPECT_EQ("d", log.items.back());
}

TEST_F(CommandStackTest, DirtyFlagFollowsTheSavedState)
{
    // Marks the empty history as the saved state. Adding a leaves that point, undo returns to it
    // and redo leaves it again, and the flag follows each time.
    stack->setModified(false);
    EXPECT_FALSE(project->isDirty());
    add("a");
    EXPECT_TRUE(project->isDirty());
    stack->undo();
    EXPECT_FALSE(project->isDirty());
    stack->redo();
    EXPECT_TRUE(project->isDirty());

    // Saved with everything undone, then redone.
    stack->undo();
    // The saved point is now before a, with a still waiting to be redone, so it is the redo that
    // makes the project dirty.
    stack->setModified(false);
    stack->redo();
    EXPECT_TRUE(project->isDirty());
    stack->undo();
    EXPECT_FALSE(project->isDirty());

    // Forced dirty survives undo and redo until saved or cleared.
    CommandStack::setModifiedCurrent(true);
    // The pair ends where it began, at the saved point. By position alone the project would be
    // clean, so the forced flag must outweigh the position.
    stack->redo();
    stack->undo();
    EXPECT_TRUE(project->isDirty());
    stack->setModified(false);
    EXPECT_FALSE(project->isDirty());
    stack->setModified(true);
    stack->clear();
    EXPECT_FALSE(project->isDirty());
}

TEST_F(CommandStackTest, ChangedProjectNeverLooksSavedOnceItsSavedStateIsGone)
{
    // Repeated so that a freed command's address is likely to be reused by
    // the next one: the saved state must not be recognised by address.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        add("saved");
        stack->setModified(false);
        stack->undo();
        // Drops the undone "saved" step and puts another in its place. The history is again one
        // command long, so its length can't tell the two states apart either.
        add("other");
        EXPECT_TRUE(project->isDirty());
        // The index is -1 once no undo or redo can lead back to the saved state.
        EXPECT_EQ(-1, stack->getCleanIndex());
        stack->undo();
        EXPECT_TRUE(project->isDirty()) << "the saved command is no longer in the project";
        // Clearing counts as saved, so the next round starts clean and with an empty history.
        stack->clear();
        log.items.clear();
    }
}

TEST_F(CommandStackTest, ThrowingCommandLeavesNoTraceAndTheStackUsable)
{
    add("a");
    bool failing = true;
    recorder.reset();
    // By the time "bad" throws, its nested n has already been added and its inverse recorded, so
    // there is a real change to roll back.
    EXPECT_THROW(CommandStack::execute(std::make_unique<AddItem>(project, log, "bad", Items{"n"}, &failing)),
                 std::runtime_error);
    // The nested change it made is rolled back; nothing can be redone.
    EXPECT_EQ(Items{"a"}, log.items);
    EXPECT_FALSE(stack->canRedo());

    recorder.reset();
    add("b");
    // Outermost again: the depth was restored.
    EXPECT_EQ((std::vector<int>{2, 3}), recorder.commandKinds);
    // The two undos take back b and then a. Had an inverse of n stayed behind, one of them would
    // have met it instead.
    stack->undo();
    EXPECT_EQ(Items{"a"}, log.items);
    stack->undo();
    EXPECT_TRUE(log.items.empty());
    EXPECT_FALSE(stack->canUndo());
}

TEST_F(CommandStackTest, ThrowingRedoLeavesTheStepToRedo)
{
    // Read at each run through the pointer in the command: false now, true for the first redo,
    // false again for the second.
    bool failing = false;
    CommandStack::execute(std::make_unique<AddItem>(project, log, "x", Items{"n"}, &failing));
    stack->undo();
    failing = true;
    // The redo adds n before it throws, so n has to be taken out again and the step has to go back
    // among those to redo.
    EXPECT_THROW(stack->redo(), std::runtime_error);
    EXPECT_TRUE(log.items.empty());
    EXPECT_TRUE(stack->canRedo());
    EXPECT_FALSE(stack->canUndo());

    failing = false;
    stack->redo();
    EXPECT_EQ((Items{"n", "x"}), log.items);
    add("y");
    // The first undo takes back y, the second x together with its nested n, so the retried redo
    // was recorded as one ordinary step.
    stack->undo();
    stack->undo();
    EXPECT_TRUE(log.items.empty());
}

TEST_F(CommandStackTest, ContextFramesTheCommandsAlsoWhenUndone)
{
    auto set = Command::createSetContextCommand(CommandContext::REMOVE_CODINGS_OF_CODE, project);
    auto inner = make("a");
    auto clear = Command::createClearContextCommand(CommandContext::REMOVE_CODINGS_OF_CODE, project);
    // One group makes the set, the work and the clear a single step; otherwise an undo could stop
    // halfway with the context still set.
    EXPECT_TRUE(set->groupWith(inner.get()));
    EXPECT_TRUE(set->groupWith(clear.get()));
    CommandStack::execute(std::move(set));
    EXPECT_EQ(6, CommandStack::getContextOf(project));
    CommandStack::execute(std::move(inner));
    CommandStack::execute(std::move(clear));
    // -1 stands for no context.
    EXPECT_EQ(-1, stack->getContext());

    recorder.reset();
    stack->undo();
    EXPECT_TRUE(log.items.empty());
    EXPECT_EQ(-1, stack->getContext());
    std::vector<int> undoneContexts;
    for (std::size_t i = 0; i < recorder.commandKinds.size(); ++i)
        if (recorder.commandKinds[i] == CommandEvent::UNDONE)
            undoneContexts.push_back(recorder.contexts[i]);
    // The inverses run backwards: undoing the clear sets 6 again, the removal of a runs under 6,
    // and undoing the set leaves -1.
    EXPECT_EQ((std::vector<int>{6, 6, -1}), undoneContexts);

    // A clear with nothing set still reports the value it clears.
    recorder.reset();
    CommandStack::execute(Command::createClearContextCommand(3, project));
    EXPECT_EQ((std::vector<int>{2, 5, 3}), recorder.commandKinds);
    EXPECT_EQ(3, recorder.contexts[1]);
}

TEST_F(CommandStackTest, EmptyCommandChangesNothingButIsAStep)
{
    CommandStack::execute(std::make_unique<EmptyCommand>(project));
    EXPECT_TRUE(stack->canUndo());
    stack->undo();
    stack->redo();
    // Execution sends 2, 3; undo sends 2, 3 and then 0; redo sends 2, 3 and then 1. The undo or
    // redo is reported after its command has run.
    EXPECT_EQ((std::vector<int>{2, 3, 2, 3, 0, 2, 3, 1}), recorder.commandKinds);
}

TEST_F(CommandStackTest, ClearDropsEverythingAndCountsAsSaved)
{
    add("a");
    add("b");
    stack->undo();
    recorder.reset();
    CommandStack::clearProject(project);
    EXPECT_FALSE(stack->canUndo());
    EXPECT_FALSE(stack->canRedo());
    // One notice for each side of the history: the undo side held a, the redo side b.
    EXPECT_EQ((std::vector<int>{0, 1}), recorder.stackKinds);
    EXPECT_FALSE(project->isDirty());
    // Only the history goes. The change made by a stays, though it can no longer be undone.
    EXPECT_EQ(Items{"a"}, log.items);

    // Emptying a project in place drops its history too.
    add("c");
    ProjectRegistry::removeProject(project);
    EXPECT_FALSE(CommandStack::canUndoProject(project));
}

TEST_F(CommandStackTest, ObserversHearInTheOrderTheyRegistered)
{
    // Registered from the highest address down: the order must not follow memory.
    struct Named : CommandObserver, CommandStackObserver {
        std::string* heard = nullptr;
        char name = '?';
        void commandEvent(CommandEvent*) override { *heard += name; }
        void commandStackChanged(CommandStackEvent*) override { *heard += char(std::tolower(name)); }
    };
    std::string heard;
    Named observers[3];
    for (int i = 2; i >= 0; --i) {
        observers[i].heard = &heard;
        // The names follow the registration and not the array: index 2 comes first and is A, index
        // 1 is B, index 0 is C.
        observers[i].name = char('A' + 2 - i);
        CommandStack::addCommandObserver(&observers[i], true);
        CommandStack::addCommandStackObserver(&observers[i], true);
    }
    // A second registration keeps the first place.
    CommandStack::addCommandObserver(&observers[2], true);
    add("x");
    // The observers are local, so they are removed before the assertion below, which can leave the
    // test early.
    for (Named& observer : observers) {
        CommandStack::removeCommandObserver(&observer);
        CommandStack::removeCommandStackObserver(&observer);
    }
    // Each notice reaches A, B, C in turn.
    ASSERT_FALSE(heard.empty());
    for (std::size_t i = 0; i + 3 <= heard.size(); i += 3) {
        const std::string round = heard.substr(i, 3);
        // Capitals are command events, small letters stack changes. A mixed round would mean that
        // one notice began before the last had reached all three.
        EXPECT_TRUE(round == "ABC" || round == "abc") << heard;
    }
}

TEST_F(CommandStackTest, ObserversOfTheCurrentProjectOnlyIgnoreOtherProjects)
{
    Recorder currentOnly;
    // With false the observer hears only the current project, and the project made below is never
    // made current.
    CommandStack::addCommandObserver(&currentOnly, false);
    CommandStack::addCommandStackObserver(&currentOnly, false);
    Project::Ptr other = ProjectRegistry::createProject();
    CommandStack::execute(std::make_unique<AddItem>(other, log, "elsewhere"));
    EXPECT_TRUE(currentOnly.commandKinds.empty());
    EXPECT_TRUE(currentOnly.stackKinds.empty());
    EXPECT_EQ((std::vector<int>{2, 3}), recorder.commandKinds);
    // Recorded on the other project's stack, not the current one.
    EXPECT_FALSE(stack->canUndo());
    EXPECT_TRUE(CommandStack::canUndoProject(other));

    add("here");
    EXPECT_EQ((std::vector<int>{2, 3}), currentOnly.commandKinds);
    CommandStack::removeCommandObserver(&currentOnly);
    CommandStack::removeCommandStackObserver(&currentOnly);
    // TearDown removes only the fixture's own stack, so this one must go here.
    CommandStack::remove(other);
}

// Needs no fixture, since joining groups changes only the ids of the two commands and no stack
// takes part.
TEST(CommandGroupTest, GroupWithJoinsOrKeepsGroups)
{
    auto project = NullProject::getShared();
    auto command = [&](int id) {
        auto c = std::make_unique<EmptyCommand>(project);
        c->setGroupId(id);
        return c;
    };

    auto a = command(-1), b = command(-1);
    EXPECT_TRUE(a->groupWith(b.get()));
    EXPECT_GT(a->getGroupId(), 0);
    EXPECT_EQ(a->getGroupId(), b->getGroupId());
    // Ids are handed out in sequence, so the next one being just one higher shows that the join
    // drew a single id.
    EXPECT_EQ(a->getGroupId() + 1, Command::createGroupId());

    const struct {
        // Whichever command has a group passes it to the other: 4 with -1 and -1 with 4 both end
        // as 4.
        int self, other, expected;
    } cases[] = {{4, -1, 4}, {-1, 4, 4}, {4, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.self << " with " << c.other);
        auto self = command(c.self), other = command(c.other);
        EXPECT_TRUE(self->groupWith(other.get()));
        EXPECT_EQ(c.expected, self->getGroupId());
        EXPECT_EQ(c.expected, other->getGroupId());
    }

    auto three = command(3), five = command(5);
    // A clash is told on the error output; the other still moves over.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(three->groupWith(five.get()));
    EXPECT_EQ("Both commands are already members of different groups.\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ(3, three->getGroupId());
    EXPECT_EQ(3, five->getGroupId());

    // No partner means nothing to join, which counts as success and leaves the id alone.
    EXPECT_TRUE(three->groupWith(nullptr));
    EXPECT_EQ(3, three->getGroupId());
}

// Run one by one, each after the last has done its work, the commands of a
// bundle are still one step; one of another step is refused before it runs.
TEST_F(CommandStackTest, BundleRunStepByStepIsOneStep)
{
    add("z");
    {
        CommandBundle step;
        // Given null, run does nothing and returns the last command run, here still none.
        EXPECT_EQ(step.run(nullptr), nullptr);
        step.run(make("a"));
        Command* last = step.run(make("b"));
        EXPECT_EQ(step.getLast(), last);
        EXPECT_EQ(step.run(nullptr), last);
        // The partner is never run. It only gives x a group of its own, which clashes with the
        // group of a and b.
        auto foreign = make("x");
        auto partner = make("y");
        ASSERT_TRUE(foreign->groupWith(partner.get()));
        EXPECT_THROW(step.run(std::move(foreign)), std::logic_error);
        EXPECT_THROW(step.execute(), std::logic_error) << "no project, no head";
    }
    // x is missing, so the refusal came before it could change anything.
    EXPECT_EQ((Items{"z", "a", "b"}), log.items);
    stack->undo();
    EXPECT_EQ(Items{"z"}, log.items);
    stack->redo();
    EXPECT_EQ((Items{"z", "a", "b"}), log.items);
}

// A bundle whose command throws still ends its context, so observers that
// hold back work until then are not left waiting; undo takes back what ran.
TEST_F(CommandStackTest, ThrowingBundleStillClearsItsContext)
{
    const bool failing = true;
    CommandBundle bundle(CommandContext::MERGE_CODES, project);
    bundle.add(make("a"));
    bundle.add(std::make_unique<AddItem>(project, log, "b", Items{}, &failing));
    bundle.add(make("c"));
    recorder.reset();
    EXPECT_THROW(bundle.execute(), std::runtime_error);
    std::vector<std::pair<int, int>> contextEvents;
    for (size_t i = 0; i < recorder.commandKinds.size(); ++i)
        if (recorder.commandKinds[i] == CommandEvent::CONTEXT_SET
            || recorder.commandKinds[i] == CommandEvent::CONTEXT_CLEARED)
            contextEvents.emplace_back(recorder.commandKinds[i], recorder.contexts[i]);
    EXPECT_EQ(contextEvents, (std::vector<std::pair<int, int>>{
                                 {CommandEvent::CONTEXT_SET, CommandContext::MERGE_CODES},
                                 {CommandEvent::CONTEXT_CLEARED, CommandContext::MERGE_CODES}}));
    // b threw before adding its item, and c was never started. What a did stays until the undo
    // below.
    EXPECT_EQ(Items{"a"}, log.items);
    // The commands that did not run are dropped too, so the bundle can't start c later.
    EXPECT_TRUE(bundle.isEmpty());
    stack->undo();
    EXPECT_TRUE(log.items.empty());
}
