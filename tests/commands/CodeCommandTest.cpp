/*
 * Checks the commands that create, colour, delete, move and merge codes, each through the undo
 * stack of the project. A test builds a small tree with newCode(), takes a snapshot with state(),
 * runs a command and compares the snapshots after undo and redo. Where later commands depend on
 * it, the tests also compare pointers, because redo has to bring back the same objects and not
 * equal ones. Commands that would put a code into its own subtree must not be made at all, or must
 * do nothing when run.
 */
#include "commands/CodeCommand.h"

#include <wx/gdicmn.h>

#include "../data/ModelFixture.h"
#include "ProjectSnapshot.h"
#include "commands/CommandEvent.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

namespace {

// Counts only the events that report a change of the history, so a command that was not recorded
// leaves the count at 0.
struct HistoryCounter : CommandStackObserver {
    int history = 0;
    void commandStackChanged(CommandStackEvent* event) override
    {
        if (event->getKind() == CommandStackEvent::HISTORY)
            ++history;
    }
};

using Names = std::vector<std::wstring>;

} // namespace

class CodeCommandTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the stack is looked up by its project. TearDown()
        // goes the other way round and drops the stack while the project still exists.
        ModelTest::SetUp();
        stack = CommandStack::getStack(project);
    }
    void TearDown() override
    {
        CommandStack::remove(project);
        ModelTest::TearDown();
    }

    Code::Ptr newCode(const std::wstring& name, const Code::Ptr& parent = nullptr, int position = -1)
    {
        // The command does not hand out the code it makes, so the code is fetched from the
        // registry straight afterwards; nothing may create another one in between. Without a
        // parent it goes under the root.
        CommandStack::execute(Command::createNewCodeCommand(name, parent ? parent : project->getRootCode(), position));
        return CodeRegistry::getLastCode();
    }
    Memo::Ptr newMemo(const Code::Ptr& owner, const std::wstring& content)
    {
        CommandStack::execute(Command::createNewDocumentCommand(owner, content, {0}));
        return owner->getMemo();
    }
    static Names childNames(const Code::Ptr& code)
    {
        Names names;
        for (const auto& child : code->getChildren())
            names.push_back(child->getName());
        return names;
    }
    // Describes the whole project as lines of text, so one comparison covers the tree and all else
    // the snapshot lists, and a failure shows the lines that differ.
    std::vector<std::wstring> state() const { return snapshot::describeProject(project); }

    CommandStack::Ptr stack;
};

TEST_F(CodeCommandTest, NewCodeRedoBringsBackTheSameCodeInItsPlace)
{
    Code::Ptr a = newCode(L"A");
    Code::Ptr b = newCode(L"B");
    CommandStack::execute(Command::createNewTopCodeCommand(L"Top", project->getRootCode()));
    Code::Ptr top = CodeRegistry::getLastCode();
    EXPECT_EQ((Names{L"Top", L"A", L"B"}), childNames(project->getRootCode()));

    // The first undo takes out Top and the second B, which leaves A alone.
    stack->undo();
    stack->undo();
    EXPECT_EQ((Names{L"A"}), childNames(project->getRootCode()));
    stack->redo();
    stack->redo();
    // Compares pointers, not names: commands recorded later hold on to these objects, so redo must
    // not create new codes in their place.
    EXPECT_EQ((std::vector<Code::Ptr>{top, a, b}), project->getRootCode()->getChildren());
    EXPECT_EQ(top, CodeRegistry::getSharedCode(top.get())) << "registered again";
}

TEST_F(CodeCommandTest, ColourOfASubtreeIsUndoneCodeByCode)
{
    Code::Ptr a = newCode(L"A");
    Code::Ptr b = newCode(L"B", a);
    Code::Ptr c = newCode(L"C", b);
    // Three different colours, so an undo that gave the whole subtree the colour of its top code
    // would show up.
    a->setColour(RgbColour(255, 0, 0));
    b->setColour(RgbColour(0, 255, 0));
    c->setColour(RgbColour(0, 0, 255));
    const auto before = state();

    CommandStack::execute(Command::createSetCodeColourCommand(a, RgbColour(0, 0, 0), true));
    for (const auto& code : {a, b, c})
        EXPECT_EQ(RgbColour(0, 0, 0), code->getColour());
    stack->undo();
    EXPECT_EQ(before, state());
    stack->redo();
    EXPECT_EQ(RgbColour(0, 0, 0), c->getColour());

    // The null colour changes nothing, and leaves nothing to undo but itself.
    CommandStack::execute(Command::createSetCodeColourCommand(a, RgbColour(), true));
    EXPECT_EQ(RgbColour(0, 0, 0), a->getColour());
}

TEST_F(CodeCommandTest, DeletedSubtreeComesBackWholeAndInOrder)
{
    // A is placed between two siblings, so an undo that merely appended it would give a different
    // order.
    newCode(L"First");
    Code::Ptr a = newCode(L"A");
    newCode(L"Last");
    Code::Ptr x = newCode(L"x", a);
    newCode(L"y", a);
    newCode(L"x1", x);
    Memo::Ptr memo = newMemo(a, L"about A");
    const auto before = state();

    CommandStack::execute(Command::createDeleteCodeCommand(a));
    EXPECT_EQ((Names{L"First", L"Last"}), childNames(project->getRootCode()));
    // The registry no longer knows a code below the deleted one either, though x itself is still
    // held by the test.
    EXPECT_EQ(nullptr, CodeRegistry::getSharedCode(x.get()));
    EXPECT_EQ(-1, DocumentRegistry::indexOf(memo));
    const auto deleted = state();

    stack->undo();
    EXPECT_EQ(before, state());
    stack->redo();
    EXPECT_EQ(deleted, state());
    // The second undo works on what redo left behind and shows that the command can be run back
    // and forth more than once.
    stack->undo();
    EXPECT_EQ(before, state());
}

// The codings of a deleted subtree are found by code: those of every code in
// it go, those of the codes beside it stay, and undo and redo give back the
// very same project.
TEST_F(CodeCommandTest, DeletedCodedSubtreeTakesOnlyItsCodingsAndComesBack)
{
    auto first = DocumentRegistry::createText(L"One", {std::wstring(60, L'x')}, project);
    auto second = DocumentRegistry::createText(L"Two", {std::wstring(60, L'y')}, project);
    DocumentRegistry::addDocument(first, -1, project, false);
    DocumentRegistry::addDocument(second, -1, project, false);
    Code::Ptr a = newCode(L"A");
    Code::Ptr kept = newCode(L"B");
    Code::Ptr x = newCode(L"x", a);
    Code::Ptr x1 = newCode(L"x1", x);
    const Code::Ptr codes[] = {a, kept, x, x1};
    // Texts alternate and codes repeat every four steps, so each code gets six codings: a and x in
    // the first text, kept and x1 in the second. The starts run from 0 to 46, inside the 60
    // characters.
    for (int i = 0; i < 24; ++i)
        CommandStack::execute(
            Command::createNewPassageCommand(i % 2 ? second : first, Range(i * 2, 3), codes[i % 4]));
    // Codings on one range with different codes stay apart.
    CommandStack::execute(Command::createNewPassageCommand(first, Range(50, 4), a));
    CommandStack::execute(Command::createNewPassageCommand(first, Range(50, 4), kept));
    const int keptCodings = PassageRegistry::countCodingsWithCode(kept);
    // Without codings below a, the checks after the deletion would pass without showing anything.
    ASSERT_GT(PassageRegistry::countCodingsOfDescendants(a), 0);
    const auto before = state();

    CommandStack::execute(Command::createDeleteCodeCommand(a));
    for (const auto& code : {a, x, x1})
        EXPECT_EQ(PassageRegistry::countCodingsWithCode(code), 0);
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(kept), keptCodings);
    for (const auto& text : {first, second})
        for (const auto& coding : PassageRegistry::getCodings(text))
            EXPECT_EQ(coding->getCode(), kept);
    const auto deleted = state();

    stack->undo();
    EXPECT_EQ(before, state());
    // x1 is codes[3] and got the steps 3, 7, 11, 15, 19 and 23, so six codings are back.
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(x1), 6);
    stack->redo();
    EXPECT_EQ(deleted, state());
    stack->undo();
    EXPECT_EQ(before, state());
}

TEST_F(CodeCommandTest, MoveCountsThePositionAfterLeavingAndUndoesToTheOldPlace)
{
    Code::Ptr a = newCode(L"A");
    newCode(L"B");
    newCode(L"C");
    Code::Ptr root = project->getRootCode();

    // The position counts in the list without A. With A gone, B and C have the places 0 and 1, so
    // 2 is the end.
    CommandStack::execute(Command::createMoveCodeCommand(a, root, 2));
    EXPECT_EQ((Names{L"B", L"C", L"A"}), childNames(root));
    stack->undo();
    EXPECT_EQ((Names{L"A", L"B", L"C"}), childNames(root));

    // The undo has restored A, B, C, so child 1 is B.
    Code::Ptr b = root->getChild(1);
    CommandStack::execute(Command::createMoveCodeCommand(a, b, -1));
    EXPECT_EQ(b, a->getParent().lock());
    stack->undo();
    EXPECT_EQ(root, a->getParent().lock());
    EXPECT_EQ((Names{L"A", L"B", L"C"}), childNames(root));
}

TEST_F(CodeCommandTest, MovingOrMergingIntoTheOwnSubtreeIsRefused)
{
    Code::Ptr a = newCode(L"A");
    Code::Ptr b = newCode(L"B", a);
    Code::Ptr c = newCode(L"C", b);
    Code::Ptr other = newCode(L"Other");
    HistoryCounter counter;
    CommandStack::addCommandStackObserver(&counter, true);
    const auto before = state();

    // The commands are made while the table is built, before any of them could run. For each of
    // these rows the factory has to return null.
    struct {
        const char* what;
        Command::Ptr command;
    } cases[] = {
        {"move under itself", Command::createMoveCodeCommand(a, a, -1)},
        {"move under its child", Command::createMoveCodeCommand(a, b, 0)},
        {"move under its grandchild", Command::createMoveCodeCommand(a, c, 0)},
        {"merge with itself", Command::createMergeCodesCommand(L"A", a, a)},
        {"merge its ancestor into it", Command::createMergeCodesCommand(L"C", c, a)},
        {"merge its descendant into it", Command::createMergeCodesCommand(L"A", a, c)},
        {"merge the root", Command::createMergeCodesCommand(L"R", project->getRootCode(), other)},
    };
    for (auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(nullptr, row.command);
        // Running a null command is allowed and must leave the history alone, so callers need not
        // check what the factory gave them.
        CommandStack::execute(std::move(row.command));
    }
    EXPECT_EQ(0, counter.history) << "nothing recorded";
    EXPECT_EQ(before, state());
    // The counter lives on this function's stack and has to be taken out before it goes.
    CommandStack::removeCommandStackObserver(&counter);

    // A move that was sound when made but is run once the tree has changed
    // does nothing either.
    Command::Ptr stale = Command::createMoveCodeCommand(other, b, 0);
    // Now b lies below other, through a. The waiting command would put other under its own
    // descendant and close a circle, so the check must be made again when it runs.
    CommandStack::execute(Command::createMoveCodeCommand(a, other, 0));
    const auto moved = state();
    CommandStack::execute(std::move(stale));
    EXPECT_EQ(moved, state());
    EXPECT_EQ(project->getRootCode(), other->getParent().lock());
}

// K has the children x and y, M has x and z. The two x become one new code that holds deep and
// deeper, while y and z are taken over, which gives x, y, z under R.
TEST_F(CodeCommandTest, MergeJoinsChildrenByNameAndUndoRestoresBothCodes)
{
    Code::Ptr before = newCode(L"Before");
    Code::Ptr k = newCode(L"K");
    Code::Ptr m = newCode(L"M");
    k->setColour(RgbColour(255, 0, 0));
    Code::Ptr kx = newCode(L"x", k);
    newCode(L"y", k);
    newCode(L"deep", kx);
    Code::Ptr mx = newCode(L"x", m);
    newCode(L"z", m);
    newCode(L"deeper", mx);
    newMemo(k, L"kept note");
    newMemo(m, L"merged note");
    const auto original = state();

    CommandStack::execute(Command::createMergeCodesCommand(L"R", k, m));
    Code::Ptr root = project->getRootCode();
    EXPECT_EQ((Names{L"Before", L"R"}), childNames(root));
    // R stands where K stood, right after Before.
    Code::Ptr r = root->getChild(1);
    // The colour comes from K, the first code passed to the command.
    EXPECT_EQ(RgbColour(255, 0, 0), r->getColour());
    EXPECT_EQ((Names{L"x", L"y", L"z"}), childNames(r));
    Code::Ptr rx = r->getChild(0);
    EXPECT_NE(kx, rx) << "the equally named children merged into a new code";
    EXPECT_EQ((Names{L"deep", L"deeper"}), childNames(rx));
    // Asserted rather than expected, since the next lines dereference the memo.
    ASSERT_TRUE(r->hasMemo());
    EXPECT_NE(std::wstring::npos, r->getMemo()->getContent().find(L"kept note"));
    EXPECT_NE(std::wstring::npos, r->getMemo()->getContent().find(L"merged note"));
    EXPECT_EQ(nullptr, CodeRegistry::getSharedCode(k.get()));
    EXPECT_EQ(nullptr, CodeRegistry::getSharedCode(m.get()));
    const auto merged = state();

    stack->undo();
    EXPECT_EQ(original, state());

    // Redo brings back the very objects of the first run, so a command
    // recorded after the merge still acts on the project.
    stack->redo();
    EXPECT_EQ(merged, state());
    // Both commands hold codes that the merge created. They can only be redone after it if its
    // redo brings back these same objects.
    CommandStack::execute(Command::createRenameCodeCommand(rx, L"x renamed"));
    CommandStack::execute(Command::createNewDocumentCommand(r, L"later", {0}));
    const auto later = state();
    // Three undos for three commands: the memo, the renaming and the merge.
    stack->undo();
    stack->undo();
    stack->undo();
    EXPECT_EQ(original, state());
    stack->redo();
    stack->redo();
    stack->redo();
    EXPECT_EQ(later, state());
    EXPECT_EQ(L"x renamed", root->getChild(1)->getChild(0)->getName());
}

TEST_F(CodeCommandTest, MergeOfChildlessCodesWithoutMemosLeavesOneCode)
{
    Code::Ptr a = newCode(L"A");
    Code::Ptr b = newCode(L"B");
    const auto before = state();
    CommandStack::execute(Command::createMergeCodesCommand(L"AB", a, b));
    EXPECT_EQ((Names{L"AB"}), childNames(project->getRootCode()));
    // With no memo on either side, the merge must not create an empty one.
    EXPECT_FALSE(project->getRootCode()->getChild(0)->hasMemo());
    stack->undo();
    EXPECT_EQ(before, state());
}
