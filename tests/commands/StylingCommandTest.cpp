/*
 * Checks the style commands by running them on the command stack and comparing the text's runs
 * with expected ones after each execute, undo and redo. Starting runs are put straight into the
 * style map, so undo takes back the command under test and leaves them alone. The runs are
 * compared as the string from describeStyles, where "2:1 6:0 " means flag 1 from 2 up to 6. Table
 * rows share one text and one stack, so each row has to undo its own step before the next begins.
 */
#include "commands/StylingCommand.h"

#include "../data/ModelFixture.h"
#include "ProjectSnapshot.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/Passage.h"
#include "data/Text.h"

namespace {

using Runs = std::list<Range>;

// Counts style changes alone, so other document changes cannot blur the number.
struct StyleChanges : DocumentRegistryObserver {
    int count = 0;
    void documentChanged(DocumentChange change) override
    {
        if (change.getWhat() == DocumentChange::STYLE)
            ++count;
    }
};

} // namespace

class StylingCommandTest : public ModelTest {
protected:
    // The base set-up comes first, as the stack belongs to its project. Adding the text is itself
    // a step on the stack, so one undo too many in a test would take the text away.
    void SetUp() override
    {
        ModelTest::SetUp();
        stack = CommandStack::getStack(project);
        text = DocumentRegistry::createText(L"T", std::vector<std::wstring>{L"abcdefghijklmnopqrst"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
    }
    // The stack goes while the base class still holds the project it is looked up by.
    void TearDown() override
    {
        CommandStack::remove(project);
        ModelTest::TearDown();
    }
    // Writes past the command stack. Going through the add command would also toggle a style off
    // where the whole range already has it.
    void setRuns(int flag, const Runs& runs)
    {
        for (const Range& run : runs)
            text->getStyleMap().insertSorted(run, flag);
    }
    std::wstring styles() const { return snapshot::describeStyles(*text); }

    CommandStack::Ptr stack;
    Text::Ptr text;
};

TEST_F(StylingCommandTest, AddAndRemoveAreUndoneToTheSameRunsAndRedone)
{
    enum Op { ADD, REMOVE };
    const struct {
        const char* what;
        Runs bold;
        Runs italic;
        Op op;
        Range range;
        int flag;
        // Expected flags after the command. Adding bold to 2..6 inside 0..10 takes it off there:
        // "0:1 2:0 6:1 10:0 ". Over 0..3 and 5..8 the same range is only partly bold, so it fills
        // the gap to "0:1 8:0 ".
        std::wstring after;
    } cases[] = {
        {"bold on plain text", {}, {}, ADD, Range(2, 4), STYLE_BOLD, L"2:1 6:0 "},
        {"bold inside bold toggles it off", {Range(0, 10)}, {}, ADD, Range(2, 4), STYLE_BOLD, L"0:1 2:0 6:1 10:0 "},
        {"bold over two runs joins them", {Range(0, 3), Range(5, 3)}, {}, ADD, Range(2, 4), STYLE_BOLD, L"0:1 8:0 "},
        {"bold over touching runs", {Range(0, 3), Range(3, 3)}, {}, ADD, Range(3, 3), STYLE_BOLD, L"0:1 3:0 "},
        {"italic off a part", {}, {Range(0, 8)}, REMOVE, Range(3, 2), STYLE_ITALIC, L"0:2 3:0 5:2 8:0 "},
        {"removing what is not there", {Range(0, 4)}, {}, REMOVE, Range(6, 2), STYLE_ITALIC, L"0:1 4:0 "},
        {"removing across touching runs", {Range(0, 3), Range(3, 3)}, {Range(2, 6)}, REMOVE, Range(2, 2),
         STYLE_BOLD, L"0:1 2:2 4:3 6:2 8:0 "},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Clears what the row before put in directly, which no undo removes.
        text->getStyleMap() = StyleMap();
        setRuns(STYLE_BOLD, row.bold);
        setRuns(STYLE_ITALIC, row.italic);
        const std::wstring before = styles();

        CommandStack::execute(row.op == ADD ? Command::createAddStyleCommand(text, row.range, row.flag)
                                            : Command::createRemoveStyleCommand(text, row.range, row.flag));
        EXPECT_EQ(row.after, styles());
        stack->undo();
        EXPECT_EQ(before, styles());
        EXPECT_TRUE(text->getStyleMap().getRanges(0).empty()) << "no run stored under flag 0";
        stack->redo();
        EXPECT_EQ(row.after, styles());
        stack->undo();
    }
}

TEST_F(StylingCommandTest, UndoneRemovalStillTellsTheEditorOfTheStyleChange)
{
    setRuns(STYLE_UNDERLINE, {Range(0, 8)});
    StyleChanges changes;
    DocumentRegistry::addObserver(&changes, false);
    CommandStack::execute(Command::createRemoveStyleCommand(text, Range(2, 2), STYLE_UNDERLINE));
    stack->undo();
    // The registry was given a pointer to a local object, so it has to be taken out before the
    // test ends.
    DocumentRegistry::removeObserver(&changes);
    // One change for the removal and one for its undo.
    EXPECT_EQ(2, changes.count);
}

TEST_F(StylingCommandTest, EmptyRangesAndZeroLengthRunsNeverSplitOrLeakAStyle)
{
    setRuns(STYLE_BOLD, {Range(0, 10)});
    const std::wstring bold = styles();
    CommandStack::execute(Command::createAddStyleCommand(text, Range(5, 0), STYLE_BOLD));
    CommandStack::execute(Command::createRemoveStyleCommand(text, Range(5, 0), STYLE_BOLD));
    EXPECT_EQ(Runs{Range(0, 10)}, text->getStyleMap().getRanges(STYLE_BOLD)) << "not split at 5";

    // A stray empty italic run from outside inside a restored range goes, and
    // no italic shows anywhere.
    text->getStyleMap().insertSorted(Range(12, 0), STYLE_ITALIC);
    // The stray run at 12 lies inside 11..15, the range that the undo restores.
    CommandStack::execute(Command::createAddStyleCommand(text, Range(11, 4), STYLE_UNDERLINE));
    stack->undo();
    EXPECT_EQ(bold, styles());
    // Passes with no italic run at all as well; only a run of length zero fails.
    for (const Range& run : text->getStyleMap().getRanges(STYLE_ITALIC))
        EXPECT_GT(run.getLength(), 0);
}

TEST_F(StylingCommandTest, RunsFollowTextEditsAndComeBackOnUndo)
{
    setRuns(STYLE_BOLD, {Range(2, 4)});
    setRuns(STYLE_UNDERLINE, {Range(8, 3)});
    const std::wstring before = styles();
    // Bold starts at 2..6 and underline, flag 4, at 8..11. Inserting two at 4 gives 2..8 and
    // 10..13. Removing 1..4 takes two bold characters and moves the rest to 1..3, while underline
    // moves to 5..8.
    const struct {
        const char* what;
        bool insert;
        Range range;
        std::wstring after;
    } cases[] = {
        {"inside a run it grows", true, Range(4, 2), L"2:1 8:0 10:4 13:0 "},
        {"at a run's end it grows", true, Range(6, 1), L"2:1 7:0 9:4 12:0 "},
        {"at a run's start it moves", true, Range(2, 1), L"3:1 7:0 9:4 12:0 "},
        {"a removed run goes", false, Range(7, 5), L"2:1 6:0 "},
        {"a run cut at its start", false, Range(1, 3), L"1:1 3:0 5:4 8:0 "},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        CommandStack::execute(row.insert ? Command::createShiftStylesOnInsertCommand(text, row.range)
                                         : Command::createShiftStylesOnRemoveCommand(text, row.range));
        EXPECT_EQ(row.after, styles());
        stack->undo();
        EXPECT_EQ(before, styles());
        stack->redo();
        EXPECT_EQ(row.after, styles());
        // The helper strings for the next row assume the runs as they were before this one.
        stack->undo();
    }
}
