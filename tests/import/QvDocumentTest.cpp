/*
 * Drives QvDocument objects call by call and checks the runs of equally formatted text that come
 * out. A format call changes the current run while that has no text, and opens a new run once it
 * has. Groups save and restore the formats, while a mark lets the whole document, groups included,
 * go back to an earlier point. Most checks compare runsOf(), which skips runs without text; where
 * the number of runs matters, elements() is read directly. The tests share no state and can run in
 * any order.
 */
#include "import/QvDocument.h"
#include "import/ImportLimits.h"

#include "ImportTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

using namespace qv::rtf;
using qvtest::runsOf;

TEST(QvDocumentTest, NewDocumentDumpsOneEmptyRun)
{
    QvDocument document;
    // A new document already holds one run, so the first text or format has a place to go.
    EXPECT_EQ(document.toString(), "<te text=\"\" commands=\"\" />\n");
    std::ostringstream out;
    out << document;
    EXPECT_EQ(out.str(), document.toString());

    QvDocument plain("whole text");
    ASSERT_EQ(document.elements().size(), 1u);
    EXPECT_EQ(runsOf(plain), "whole text");
}

TEST(QvDocumentTest, RunsStartWhereFormatsChangeAfterText)
{
    struct Case {
        const char* what;
        std::function<void(QvDocument&)> build;
        const char* runs;
    };
    // In the first case both formats land on the still empty run, which then takes "ab"; the unset
    // comes after text, so it opens a second run with what is left, giving "ab{BI}|c{I}". A group
    // closed after a format change leaves "a|b" as two runs even though their formats are equal,
    // whereas an unmatched popGroup does not even split the run.
    const Case cases[] = {
        {"formats before text accumulate on one run",
         [](QvDocument& d) { d.setFormat(1); d.setFormat(2); d.addText("ab"); d.unsetFormat(1); d.addText("c"); },
         "ab{BI}|c{I}"},
        {"a group restores the formats",
         [](QvDocument& d) { d.addText("a"); d.pushGroup(); d.setFormat(1); d.addText("b"); d.popGroup(); d.addText("c"); },
         "a|b{B}|c"},
        {"a format set and restored without text leaves no trace",
         [](QvDocument& d) { d.addText("a"); d.pushGroup(); d.setFormat(1); d.popGroup(); d.addText("b"); },
         "a|b"},
        {"an unmatched popGroup changes nothing",
         [](QvDocument& d) { d.setFormat(1); d.addText("a"); d.popGroup(); d.addText("b"); },
         "ab{B}"},
        {"unset removes every command of the kind",
         [](QvDocument& d) { d.setFormat(1); d.setFormat(1); d.unsetFormat(1); d.addText("a"); },
         "a"},
        {"reset clears and leaves only itself",
         [](QvDocument& d) { d.setFormat(1); d.setFormat(3); d.setFormat(8); d.addText("a"); },
         "a{R}"},
        {"underline off, a zero toggle and kind 0 through the rtf rule",
         [](QvDocument& d) {
             // The second argument is the parameter of the rtf word: for Underline and Bold, 0
             // switches off and 1 or 2 switches on. NoUnderline ends underlining even with 7, and
             // Reset works with 0. Unknown adds no command.
             d.applyCommand(Underline, 2); d.addText("a"); d.applyCommand(NoUnderline, 7); d.addText("b");
             d.applyCommand(Underline, 1); d.applyCommand(Bold, 1); d.addText("c"); d.applyCommand(Underline, 0);
             d.applyCommand(Unknown, 1); d.addText("d"); d.applyCommand(Reset, 0); d.addText("e");
         },
         "a{U}|b|c{UB}|d{B}|e{R}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvDocument document;
        c.build(document);
        // Runs are compared without joining equal neighbours, so a superfluous run boundary fails
        // the case.
        EXPECT_EQ(runsOf(document), c.runs);
    }
}

// The unset has nothing to remove, yet it still ends the run, so both runs carry the same italic.
// formatsOf() would show them joined as "ab{I}".
TEST(QvDocumentTest, UnsetOfAnAbsentFormatAfterTextStartsARun)
{
    QvDocument document;
    document.setFormat(2);
    document.addText("a");
    document.unsetFormat(1);
    document.addText("b");
    ASSERT_EQ(document.elements().size(), 2u);
    EXPECT_EQ(runsOf(document), "a{I}|b{I}");
}

// "ab" covers offsets 0 to 2 and "cd" 2 to 4, so offset 2 belongs to both and the first run wins.
// The end of the text, 4, is still a valid offset; 5 and -1 throw. `start` is the offset at which
// the found run begins.
TEST(QvDocumentTest, ElementAtCountsBytesAndGivesTheEarlierRunOnABoundary)
{
    QvDocument document;
    document.addText("ab");
    document.setFormat(1);
    document.addText("cd");
    const auto& runs = document.elements();
    EXPECT_EQ(document.elementAt(0).element, runs[0]);
    EXPECT_EQ(document.elementAt(2).element, runs[0]);
    EXPECT_EQ(document.elementAt(2).start, 0);
    EXPECT_EQ(document.elementAt(3).element, runs[1]);
    EXPECT_EQ(document.elementAt(3).start, 2);
    EXPECT_EQ(document.elementAt(4).element, runs[1]);
    EXPECT_THROW(document.elementAt(5), std::out_of_range);
    EXPECT_THROW(document.elementAt(-1), std::out_of_range);
}

TEST(QvDocumentTest, DumpsAndNames)
{
    QvDocument document;
    document.setFormat(1);
    document.setFormat(2);
    document.addText("Hello");
    // Each command name is followed by a space, the last one included.
    EXPECT_EQ(document.toString(), "<te text=\"Hello\" commands=\"bold italic \" />\n");
    EXPECT_EQ(ControlCommand(8).toString(), "<cc name=\"reset\"/>");
    EXPECT_EQ(commandEnumName(0), "UNKNOWN");
    EXPECT_EQ(commandEnumName(4), "UNDEFINED");
    std::ostringstream out;
    // 9 has no name and writes nothing, so the output is just the two names run together.
    out << Strikethrough << NoUnderline << static_cast<CommandEnum>(9);
    EXPECT_EQ(out.str(), "strikethroughno_underline");
    // Kind 4 counts as a toggle although its name is "UNDEFINED".
    EXPECT_TRUE(isToggleCommand(4));
    EXPECT_FALSE(isToggleCommand(5));
}

TEST(QvDocumentTest, RollBackForgetsTextFormatsAndGroupsAfterTheMark)
{
    QvDocument document;
    document.setFormat(1);
    document.addText("a");
    document.pushGroup();
    // The mark lies inside the first group, so that group outlives the roll-back and the depth
    // returns to 1, not 0. "d" then continues the run of "a", and popGroup() opens a new run for
    // "e" with the same bold.
    const QvDocument::Mark mark = document.mark();
    document.addText("b");
    document.setFormat(2);
    document.pushGroup();
    document.addText("c");
    document.rollBack(mark);
    EXPECT_EQ(document.groupDepth(), 1u);
    document.addText("d");
    document.popGroup();
    document.addText("e");
    EXPECT_EQ(runsOf(document), "ad{B}|e{B}");
    // "b" and "c" must leave the count as well, or forgotten text would use up the character
    // limit.
    EXPECT_EQ(document.characterCount(), 3u);
}

// The step that would pass a bound throws before it takes the memory and
// leaves the document as it was.
TEST(QvDocumentTest, TextAndRunsAreHeldToTheBounds)
{
    // Four characters and three runs, small enough to be reached by hand.
    const qv::import::TextLimits limits{4, 3};
    QvDocument text;
    text.setLimits(limits);
    text.addText("abc");
    text.addText("\xC3\xA9"); // two bytes, one character
    EXPECT_EQ(text.characterCount(), 4u);
    try {
        // This would be the fifth character; the text before it fills the limit exactly and is
        // accepted.
        text.addText("b");
        ADD_FAILURE() << "no error";
    } catch (const qv::import::LimitError& e) {
        EXPECT_STREQ(e.what(), "The text is longer than 4 characters.");
    }
    EXPECT_EQ(text.characterCount(), 4u);
    EXPECT_EQ(text.text(), "abc\xC3\xA9");

    QvDocument runs;
    runs.setLimits(limits);
    runs.addText("a");
    runs.setFormat(Bold);
    runs.addText("b");
    runs.setFormat(Italic);
    runs.addText("c");
    try {
        // "a", "b" and "c" already fill three runs, so the format call itself is refused, before
        // any text follows. The last run must keep {BI} without the underline.
        runs.setFormat(Underline);
        ADD_FAILURE() << "no error";
    } catch (const qv::import::LimitError& e) {
        EXPECT_STREQ(e.what(), "The text changes its format more than 3 times.");
    }
    EXPECT_EQ(runsOf(runs), "a|b{B}|c{BI}");
    // The bounds of an import unless others are set.
    EXPECT_EQ(QvDocument().limits().maxCharacters, qv::import::kMaxTextCharacters);
    EXPECT_EQ(QvDocument().limits().maxRuns, qv::import::kMaxTextRuns);
}
