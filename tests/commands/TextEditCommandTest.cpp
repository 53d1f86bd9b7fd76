// Inserting and removing text with everything that follows it, the time mark
// commands, and turning written time stamps into marks after the user's
// answer.
#include <algorithm>
#include <memory>
#include <random>
#include <sstream>

#include "CommandFixture.h"
#include "commands/DocumentCommand.h"
#include "commands/PromptContext.h"
#include "commands/TimestampPrompt.h"
#include "data/TextHelpers.h"
#include "data/Timestamp.h"
#include "data/TimestampPattern.h"

namespace {

// A private use character that stands in the content for a time mark. Each mark takes up one
// position, so setting one moves all that follows by one.
constexpr wchar_t MARK = L'\uF475';

// Answers the question with a set answer and writes down what it was asked.
class FakePrompt : public TimestampPatternPrompt {
public:
    // The answer is returned unchanged on each call, while both lists grow, so their size tells
    // how often the user would have been asked.
    bool confirm(const std::wstring& pattern, const std::wstring& question) override
    {
        patterns.push_back(pattern);
        questions.push_back(question);
        return answer;
    }

    bool answer = true;
    std::vector<std::wstring> patterns;
    std::vector<std::wstring> questions;
};

// Position and milliseconds only; the display text is left to the snapshot or to a check of its
// own.
std::vector<std::pair<int, int>> marksOf(const Text& text)
{
    std::vector<std::pair<int, int>> marks;
    for (const auto& mark : text.getTimestamps())
        marks.emplace_back(mark.position, mark.timestamp.getMilliseconds());
    return marks;
}

} // namespace

class TextEditTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        PreferenceManager::ValueMap values;
        // The recognized pattern takes the place of %s. The test of the whole question depends on
        // this exact wording, so it is set here rather than taken from the installed texts.
        values["TIMESTAMP_FORMAT_RECOGNIZED"] = "The timestamp format %s was recognized. Should this be used?";
        PreferenceManager::texts().overlayValues(values);
        // The context and the fixture share the same fake, so a test can change its answer or read
        // its records at any time.
        prompts.timestampPattern = prompt;
    }
    void TearDown() override
    {
        CommandTest::TearDown();
    }

    // The paragraph starts handed over have to fit the separators in the content; 0 is there even
    // for a text without any. Adding the text is an undo step of its own, below those of the test.
    Text::Ptr newText(const std::wstring& content)
    {
        std::vector<int> starts{0};
        for (int p : findParagraphSeparators(content))
            starts.push_back(p);
        auto made = DocumentRegistry::createText(L"Transcript", content, starts, DocumentRegistry::getNullMemo(),
                                                 project);
        CommandStack::execute(Command::createAddDocumentCommand(made, project));
        return made;
    }
    // The new coding is fetched as the last one registered, so nothing may create another between
    // the two lines.
    Coding::Ptr codeIn(const Document::Ptr& document, const Range& range, const Code::Ptr& code)
    {
        CommandStack::execute(Command::createNewPassageCommand(document, range, code));
        return PassageRegistry::getLastCoding();
    }
    // The position counts the marks already there, and the new mark pushes everything from that
    // position on by one.
    void mark(const Text::Ptr& on, int position, int milliseconds)
    {
        CommandStack::execute(Command::createNewTimestampCommand(on, position, Timestamp(milliseconds)));
    }
    // Undo and redo of the last step lead back to exactly before and after.
    void expectOneUndoStep(const std::vector<std::wstring>& before)
    {
        // To be called right after the command under test, with the state from before it. It ends
        // with the step redone, so a caller that wants the earlier project back has to undo once
        // more.
        const auto after = state();
        stack->undo();
        EXPECT_EQ(state(), before);
        stack->redo();
        EXPECT_EQ(state(), after);
    }
    // Each passage of the text in passage order: its code's name (K for a
    // comment), start and end.
    std::wstring layout() const
    {
        // Ends are exclusive: Range(3, 5) in code A is written "A3-8 ". Ids are left out, so
        // expected strings can be written by hand.
        std::wostringstream out;
        for (const auto& passage : PassageRegistry::getPassages(text)) {
            const auto coding = std::dynamic_pointer_cast<Coding>(passage);
            out << (coding ? coding->getCode()->getName() : L"K") << passage->getStart() << L'-'
                << passage->getEnd() << L' ';
        }
        return out.str();
    }
    // With the default arguments the whole text is searched; the range tests pass a start and a
    // length.
    Command::Ptr convert(const Text::Ptr& of, int start = 0, int length = -1)
    {
        return Command::createConvertTimestampsCommand(of, start, length);
    }

    std::shared_ptr<FakePrompt> prompt = std::make_shared<FakePrompt>();
    PromptContext prompts;
};

TEST_F(TextEditTest, InsertionMovesStylesPassagesAndMarksInOneStep)
{
    // The mark goes in first, so the ranges below are given on the text that already holds it.
    mark(text, 5, 1000);
    const auto coding = code(Range(3, 5), newCode(L"A"));
    const auto remark = comment(Range(10, 2), L"note");
    CommandStack::execute(Command::createAddStyleCommand(text, Range(6, 3), STYLE_BOLD));
    const auto before = state();

    CommandStack::execute(Command::createInsertTextCommand(text, 5, L"ab", {}));
    // The mark stood at 5, the very place of the insertion, and moves to 7 behind the new
    // characters. The coding 3..8 reaches over the point and grows to 3..10; the comment and the
    // bold run lie behind it and move by two.
    EXPECT_EQ(text->getText(0, 9), std::wstring(L"abcdeab") + MARK + L"f");
    EXPECT_EQ(coding->getRange(), Range(3, 7));
    EXPECT_EQ(remark->getRange(), Range(12, 2));
    EXPECT_EQ(text->getStyleMap().getRanges(STYLE_BOLD), std::list<Range>{Range(8, 3)});
    EXPECT_EQ(marksOf(*text), (std::vector<std::pair<int, int>>{{7, 1000}}));
    expectOneUndoStep(before);

    // An empty insertion changes nothing, and one outside the text is refused.
    const auto unchanged = state();
    CommandStack::execute(Command::createInsertTextCommand(text, 4, L"", {}));
    EXPECT_EQ(state(), unchanged);
    // A position equal to the length is still valid, as the insertion at the end below shows; one
    // more, or a negative one, gives no command.
    EXPECT_EQ(Command::createInsertTextCommand(text, text->getLength() + 1, L"x", {}), nullptr);
    EXPECT_EQ(Command::createInsertTextCommand(text, -1, L"x", {}), nullptr);

    // At the very end, with a paragraph of its own.
    CommandStack::execute(Command::createInsertTextCommand(text, text->getLength(), L"\u2029z", {1}));
    // The 1 passed in counts from the start of the inserted text, just behind its separator. The
    // new paragraph therefore begins at the z, the last character.
    EXPECT_EQ(text->getParagraphStarts().back(), text->getLength() - 1);
    expectOneUndoStep(unchanged);
}

TEST_F(TextEditTest, RemovalTakesBreaksPassagesAndMarksAndComesBackWhole)
{
    mark(text, 21, 2000); // inside the removal
    // This position already counts the mark at 21. Setting the two the other way round would shift
    // this one to 35.
    mark(text, 34, 3000); // behind it
    const auto cut = code(Range(18, 7), newCode(L"A"));
    const auto behind = code(Range(35, 2), newCode(L"B"));
    comment(Range(24, 4), L"gone with the text");
    CommandStack::execute(Command::createAddStyleCommand(text, Range(25, 10), STYLE_ITALIC));
    const auto before = state();

    // 20..32 holds the paragraph break at 27.
    CommandStack::execute(Command::createRemoveTextCommand(text, Range(20, 12)));
    // Twelve characters go, so the mark behind them moves from 34 to 22. The digits 0 to 3 go
    // along with the break, which leaves one paragraph.
    EXPECT_EQ(text->getContent(), std::wstring(L"abcdefghijklmnopqrst45") + MARK + L"6789");
    EXPECT_EQ(text->getParagraphStarts(), std::vector<int>{0});
    // The coding 18..25 keeps its two characters before the removal, while the one at 35 moves by
    // twelve to 23.
    EXPECT_EQ(cut->getRange(), Range(18, 2));
    EXPECT_EQ(behind->getRange(), Range(23, 2));
    EXPECT_TRUE(PassageRegistry::getComments(text).empty());
    // Italic covered 25..35; only 32..35 outlives the removal and then starts where the removal
    // did.
    EXPECT_EQ(text->getStyleMap().getRanges(STYLE_ITALIC), std::list<Range>{Range(20, 3)});
    EXPECT_EQ(marksOf(*text), (std::vector<std::pair<int, int>>{{22, 3000}}));
    expectOneUndoStep(before);
}

// Codings of three codes every two characters, overlapping one another, and
// a style on every other character: removing the first half cuts, drops and
// moves them through many passage commands, which one undo takes back to the
// very same project, and the redo brings back the same result.
TEST_F(TextEditTest, RemovingHalfOfADenselyCodedTextComesBackWhole)
{
    const Code::Ptr codes[] = {newCode(L"A"), newCode(L"B"), newCode(L"C")};
    // Neighbours overlap by one character, but codings of one code start six apart, such as 0..3
    // and 6..9, so none merge while this is set up. The 37 characters give 18 codings, the last at
    // 34.
    for (int at = 0, i = 0; at + 3 <= text->getLength(); at += 2, ++i)
        code(Range(at, 3), codes[i % 3]);
    // Single characters with a gap between them, so no run joins another and no add meets a style
    // that is already there and toggles it off.
    for (int at = 0; at < text->getLength(); at += 2)
        CommandStack::execute(Command::createAddStyleCommand(text, Range(at, 1), STYLE_BOLD));
    const auto before = state();
    const int codingsBefore = static_cast<int>(PassageRegistry::getCodings(text).size());

    // Half of 37 is 18. The first eight codings end at 17 or before and go, the one at 16..19
    // keeps a single character, and those from 18 on move to the front.
    CommandStack::execute(Command::createRemoveTextCommand(text, Range(0, text->getLength() / 2)));
    const auto codings = PassageRegistry::getCodings(text);
    EXPECT_LT(static_cast<int>(codings.size()), codingsBefore);
    for (std::size_t i = 1; i < codings.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // Codings of different codes may overlap freely; two of one code that touch should
            // have been merged into one.
            if (codings[i]->getCode() == codings[j]->getCode()) {
                EXPECT_FALSE(codings[i]->getRange().touches(codings[j]->getRange())) << i << " meets " << j;
            }
        }
    }
    expectOneUndoStep(before);
    // The helper left the removal redone. This second undo checks that the redo can be taken back
    // as cleanly as the first run.
    stack->undo();
    EXPECT_EQ(state(), before);
}

// Typing and deleting before, inside and at the borders of passages: those
// behind move, those reaching over the point grow or shrink, codings of one
// code that come to meet merge, and one undo and redo give back the very
// same project each time.
TEST_F(TextEditTest, EditsAroundPassagesMoveThemAndComeBackWhole)
{
    // Set before the passages, so that it shifts none of them; the text is then 38 characters
    // long.
    mark(text, 16, 1000);
    const auto a = newCode(L"A");
    const auto e = newCode(L"E");
    code(Range(3, 5), a);
    code(Range(5, 1), newCode(L"B"));
    code(Range(8, 4), newCode(L"C"));
    comment(Range(10, 4), L"note");
    code(Range(20, 5), a);
    // One free character lies between each of these, so deleting position 30 lets the first two
    // meet and become 28..32, while the third only moves to 33..35.
    for (int at : {28, 31, 34})
        code(Range(at, 2), e);
    // All expected strings below build on this layout, so the test stops here if it is off.
    ASSERT_EQ(layout(), L"A3-8 B5-6 C8-12 K10-14 A20-25 E28-30 E31-33 E34-36 ");
    const auto before = state();

    // Text typed at the border of a passage belongs to neither side: at 8, A keeps 3..8 and C
    // moves to 10..14. This differs from style runs, which grow when text goes in at their end. A
    // passage that lies wholly in a deleted range disappears, as B does when 4..6 goes.
    const struct {
        const char* what;
        Range range; // the insertion's place (start), or what goes
        const wchar_t* inserted; // empty: a removal
        const wchar_t* after;
    } cases[] = {
        {"typing before every passage", Range(0, 0), L"xy",
         L"A5-10 B7-8 C10-14 K12-16 A22-27 E30-32 E33-35 E36-38 "},
        {"typing at a start", Range(3, 0), L"xy", L"A5-10 B7-8 C10-14 K12-16 A22-27 E30-32 E33-35 E36-38 "},
        {"typing inside", Range(4, 0), L"xy", L"A3-10 B7-8 C10-14 K12-16 A22-27 E30-32 E33-35 E36-38 "},
        {"typing where one ends and the next starts", Range(8, 0), L"xy",
         L"A3-8 B5-6 C10-14 K12-16 A22-27 E30-32 E33-35 E36-38 "},
        {"typing inside a coding and a comment", Range(11, 0), L"xy",
         L"A3-8 B5-6 C8-14 K10-16 A22-27 E30-32 E33-35 E36-38 "},
        {"typing at a comment's end", Range(14, 0), L"xy", L"A3-8 B5-6 C8-12 K10-14 A22-27 E30-32 E33-35 E36-38 "},
        {"typing at the text's end", Range(38, 0), L"xy", L"A3-8 B5-6 C8-12 K10-14 A20-25 E28-30 E31-33 E34-36 "},
        {"deleting before every passage", Range(0, 2), L"",
         L"A1-6 B3-4 C6-10 K8-12 A18-23 E26-28 E29-31 E32-34 "},
        {"deleting inside, one passage whole", Range(4, 2), L"", L"A3-6 C6-10 K8-12 A18-23 E26-28 E29-31 E32-34 "},
        {"deleting over an end and a start", Range(7, 2), L"",
         L"A3-7 B5-6 C7-10 K8-12 A18-23 E26-28 E29-31 E32-34 "},
        {"deleting a comment's tail", Range(12, 2), L"", L"A3-8 B5-6 C8-12 K10-12 A18-23 E26-28 E29-31 E32-34 "},
        {"deleting the mark", Range(16, 1), L"", L"A3-8 B5-6 C8-12 K10-14 A19-24 E27-29 E30-32 E33-35 "},
        {"deleting a whole coding", Range(20, 5), L"", L"A3-8 B5-6 C8-12 K10-14 E23-25 E26-28 E29-31 "},
        {"deleting the gap between codings of one code", Range(30, 1), L"",
         L"A3-8 B5-6 C8-12 K10-14 A20-25 E28-32 E33-35 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied into a string so that an empty literal can be told from text; the pointer itself
        // is never null.
        const std::wstring inserted = c.inserted;
        CommandStack::execute(inserted.empty() ? Command::createRemoveTextCommand(text, c.range)
                                               : Command::createInsertTextCommand(text, c.range.getStart(),
                                                                                  inserted, {}));
        EXPECT_EQ(layout(), c.after);
        expectOneUndoStep(before);
        stack->undo();
        // Stops the test here, because every later row starts from this same project.
        ASSERT_EQ(state(), before);
    }
}

// Comments that each carry a remark may overlap, as a loaded project keeps
// them. A removal across both gives each the range it has on the shortened
// text; where they then touch, they join over those ranges alone, never
// reaching past them or past the text's end. Undo and redo give back the
// very same project.
TEST_F(TextEditTest, RemovalAcrossOverlappingRemarksGivesTheShortenedRanges)
{
    // The remarks overlap from the start, 4..8 in this pair and 30..33 in the later one. The plain
    // comment helper is not used for them.
    remarkAsLoaded(Range(2, 6), L"left");
    remarkAsLoaded(Range(4, 8), L"right");
    const auto a = newCode(L"A");
    code(Range(14, 2), a);
    code(Range(18, 2), a);
    remarkAsLoaded(Range(24, 9), L"far");
    remarkAsLoaded(Range(30, 7), L"end");
    ASSERT_EQ(layout(), L"K2-8 K4-12 A14-16 A18-20 K24-33 K30-37 ");
    // The comments' remarks in passage order, paragraphs joined by '/'.
    auto remarks = [&] {
        std::vector<std::wstring> all;
        // Each comment in this test carries a memo, so its content can be read without asking
        // first.
        for (const auto& comment : PassageRegistry::getComments(text)) {
            std::wstring content = comment->getMemo()->getContent();
            // Joined remarks are separated by a paragraph separator, which is hard to read in a
            // failure message; "left/right" therefore shows both the join and its order.
            std::replace(content.begin(), content.end(), L'\u2029', L'/');
            all.push_back(content);
        }
        return all;
    };
    const auto before = state();

    using Remarks = std::vector<std::wstring>;
    // Removing 6..10 cuts the first two to 2..6 and 4..8, which join to 2..8. The later pair
    // merely moves and stays two comments, although it overlaps as well. Removing 32..37 cuts that
    // pair to 24..32 and 30..32, which join to 24..32.
    const struct {
        const char* what;
        Range removed;
        const wchar_t* after;
        Remarks remarks;
    } cases[] = {
        {"removing inside both", Range(6, 4), L"K2-8 A10-12 A14-16 K20-29 K26-33 ",
         {L"left/right", L"far", L"end"}},
        {"removing up to where the second starts", Range(2, 2), L"K2-10 A12-14 A16-18 K22-31 K28-35 ",
         {L"left/right", L"far", L"end"}},
        {"removing before the second, which only moves", Range(1, 2), L"K1-10 A12-14 A16-18 K22-31 K28-35 ",
         {L"left/right", L"far", L"end"}},
        {"removing the second whole", Range(3, 10), L"K2-3 A4-6 A8-10 K14-23 K20-27 ", {L"left", L"far", L"end"}},
        {"removing the gap between codings of one code", Range(15, 4), L"K2-8 K4-12 A14-16 K20-29 K26-33 ",
         {L"left", L"right", L"far", L"end"}},
        {"removing to the text's end", Range(32, 5), L"K2-8 K4-12 A14-16 A18-20 K24-32 ",
         {L"left", L"right", L"far/end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommandStack::execute(Command::createRemoveTextCommand(text, c.removed));
        EXPECT_EQ(layout(), c.after);
        EXPECT_EQ(remarks(), c.remarks);
        // Holds for every row: no passage is left empty and none reaches past the shortened text.
        for (const auto& passage : PassageRegistry::getPassages(text)) {
            EXPECT_GT(passage->getLength(), 0);
            EXPECT_LE(passage->getEnd(), text->getLength());
        }
        expectOneUndoStep(before);
        stack->undo();
        // A row that did not come back would make all the following ones fail for the wrong
        // reason.
        ASSERT_EQ(state(), before);
    }
}

TEST_F(TextEditTest, RemovalTakesOnlyThePartInsideTheText)
{
    // Taken once for the table; each row that runs is undone, so it stays right throughout.
    const int length = text->getLength();
    const struct {
        int start;
        int length;
        std::wstring left; // empty: refused
    } cases[] = {
        {-3, 5, L"cdefghijklmnopqrstuvwxyz\u20290123456789"}, // only 0..2 lies inside
        {30, 100, L"abcdefghijklmnopqrstuvwxyz\u2029012"},
        {length, 0, L"abcdefghijklmnopqrstuvwxyz\u20290123456789"},
        {-5, 3, L""},
        {length + 1, 2, L""},
    };
    // A range is cut to the text: -3 with length 5 removes 0..2, and 30 with length 100 removes
    // from the digit 3 to the end. An empty range at the very end is accepted and removes nothing.
    // One that ends before 0 or starts behind the end is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "+" << c.length);
        Range range;
        range.setStart(c.start);
        range.setLength(c.length);
        auto command = Command::createRemoveTextCommand(text, range);
        // Refused rows end here, since there is no command to execute.
        if (c.left.empty()) {
            EXPECT_EQ(command, nullptr);
            continue;
        }
        const auto before = state();
        CommandStack::execute(std::move(command));
        EXPECT_EQ(text->getContent(), c.left);
        stack->undo();
        EXPECT_EQ(state(), before);
    }
}

TEST_F(TextEditTest, MarkCommandsKeepCharactersAndMarksTogether)
{
    mark(text, 4, 4000);
    mark(text, 10, 10000);
    const auto before = state();
    // A new mark where one stands: the old one moves on with its character.
    mark(text, 10, 500);
    EXPECT_EQ(marksOf(*text), (std::vector<std::pair<int, int>>{{4, 4000}, {10, 500}, {11, 10000}}));
    // Two marks side by side keep a character each; the new one does not replace the old.
    EXPECT_EQ(text->getContent()[10], MARK);
    EXPECT_EQ(text->getContent()[11], MARK);
    expectOneUndoStep(before);
    // Takes the third mark away again, so the next part starts with marks at 4 and 10.
    stack->undo();

    // Marks inside a removal go by nested commands, those behind move back.
    mark(text, 8, 8000);
    mark(text, 5, 5000);
    ASSERT_EQ(marksOf(*text), (std::vector<std::pair<int, int>>{{4, 4000}, {5, 5000}, {9, 8000}, {12, 10000}}));
    const auto withFour = state();
    // 5..10 holds the marks at 5 and 9, and the one at 12 moves back by five to 7.
    CommandStack::execute(Command::createRemoveTextCommand(text, Range(5, 5)));
    EXPECT_EQ(marksOf(*text), (std::vector<std::pair<int, int>>{{4, 4000}, {7, 10000}}));
    expectOneUndoStep(withFour);

    // A changed time comes back with its display text.
    const auto removed = state();
    // 3723456 milliseconds are 1 hour, 2 minutes and 3.456 seconds. The display text shows tenths,
    // cut off rather than rounded up, so it ends in -4.
    CommandStack::execute(Command::createChangeTimestampCommand(text, 4, Timestamp(3723456)));
    EXPECT_EQ(text->getTimestampAt(4).getText(), L"#01:02:03-4#");
    stack->undo();
    EXPECT_EQ(text->getTimestampAt(4), Timestamp(4000));
    // The snapshot holds the display text too, so this also shows that the old one is back.
    EXPECT_EQ(state(), removed);

    // Where there is no mark, or no text, nothing happens either way.
    CommandStack::execute(Command::createRemoveTimestampCommand(text, 2));
    CommandStack::execute(Command::createChangeTimestampCommand(text, 3, Timestamp(1)));
    CommandStack::execute(Command::createNewTimestampCommand(text, text->getLength() + 1, Timestamp(1)));
    EXPECT_EQ(state(), removed);
    // Each of the three commands took a place on the stack although it did nothing. Were one
    // missing there, the third undo would reach the removal above and the state would differ.
    stack->undo();
    stack->undo();
    stack->undo();
    EXPECT_EQ(state(), removed);
}

TEST_F(TextEditTest, WrittenStampsBecomeMarksAfterYesAndComeBackOnUndo)
{
    const std::wstring written = L"#00:00:05-0# I: so we began.\u2029#00:01:10-5# B: and then?";
    auto transcript = newText(written);
    // Positions count the written stamps, twelve characters each. This one covers "I:" behind the
    // first stamp and the blank.
    const auto speaker = codeIn(transcript, Range(13, 2), newCode(L"Speaker"));
    const auto turn = codeIn(transcript, Range(0, 28), newCode(L"Turn"));
    CommandStack::execute(Command::createAddStyleCommand(transcript, Range(42, 2), STYLE_BOLD));
    const auto before = state();

    CommandStack::execute(convert(transcript));
    // Both stamps have the same pattern, so there is one question for the whole text.
    EXPECT_EQ(prompt->questions,
              std::vector<std::wstring>{L"The timestamp format #HH:MM:SS-m# was recognized. Should this be used?"});
    EXPECT_EQ(transcript->getContent(), std::wstring(1, MARK) + L" I: so we began.\u2029" + MARK + L" B: and then?");
    // The second paragraph began at 29. The first stamp shrank from twelve characters to one,
    // which moves it by eleven to 18.
    EXPECT_EQ(transcript->getParagraphStarts(), (std::vector<int>{0, 18}));
    EXPECT_EQ(marksOf(*transcript), (std::vector<std::pair<int, int>>{{0, 5000}, {18, 70500}}));
    // Moved by eleven, from 13 to 2, with its length unchanged.
    EXPECT_EQ(speaker->getRange(), Range(2, 2));
    // The turn covered its stamp as well. With the stamp gone it holds the 16 characters from 12
    // to 28, and the mark put in at its start pushes it to 1 instead of joining it.
    EXPECT_EQ(turn->getRange(), Range(1, 16));
    // Both stamps lie before this run, so it moves by twice eleven, from 42 to 20.
    EXPECT_EQ(transcript->getStyleMap().getRanges(STYLE_BOLD), std::list<Range>{Range(20, 2)});

    // One undo gives back the written text exactly; redo asks nothing.
    const auto after = state();
    stack->undo();
    EXPECT_EQ(transcript->getContent(), written);
    EXPECT_EQ(state(), before);
    stack->redo();
    EXPECT_EQ(state(), after);
    // The count is still one after the redo, so the answer was kept with the executed command.
    EXPECT_EQ(prompt->questions.size(), 1u);
}

// Converts one copy of a text in a single command and an equal copy by removing each stamp and
// setting its mark. The plain edits serve as the rule for where passages, runs and marks must end
// up.
TEST_F(TextEditTest, ConversionEndsWhereOneEditPerStampWouldEnd)
{
    // Codings and runs start and end before, on, inside and behind stamps,
    // some of which follow one another without a gap; each coding has a code
    // of its own so that none merge on the way. The first layout names the
    // cases; the others are random.
    const std::wstring written = L"ab#00:00:01-0#cd#00:00:02-0##00:00:03-0#ef\u2029#00:00:04-0#gh";
    const int length = static_cast<int>(written.size());
    struct Run {
        Range run;
        int flag;
    };
    // Writes no ids, unlike the project snapshot, because the two copies have different ones.
    // Codings are told apart by their code's name and comments by their range alone.
    auto describe = [](const Text::Ptr& t) {
        std::wostringstream out;
        out << t->getContent() << L' ' << t->paragraphStartsToString() << L" styles " << snapshot::describeStyles(*t)
            << L" marks";
        for (const auto& [p, ms] : marksOf(*t))
            out << L' ' << p << L'=' << ms;
        for (const auto& passage : PassageRegistry::getPassages(t)) {
            out << L" [" << passage->getStart() << L',' << passage->getEnd() << L')';
            if (auto coding = std::dynamic_pointer_cast<Coding>(passage))
                out << coding->getCode()->getName();
        }
        return out.str();
    };
    // The ranges lie on the unedited text: 2..14, 16..28, 28..40 and 43..55. The second and third
    // touch, which is the case without a gap.
    const auto stamps = findWrittenTimestamps(written, Range::NONE, L"#HH:MM:SS-m#");
    ASSERT_EQ(stamps.size(), 4u);

    std::mt19937 random(5);
    auto anyRange = [&] {
        // The start lies inside the text and the length takes at most what is left, so the range
        // is neither empty nor too long.
        const int start = static_cast<int>(random() % static_cast<unsigned>(length));
        return Range(start, 1 + static_cast<int>(random() % static_cast<unsigned>(length - start)));
    };
    for (int layout = 0; layout < 30; ++layout) {
        SCOPED_TRACE(layout);
        std::vector<Range> passages = {Range(0, 3),   Range(2, 12),  Range(3, 5),  Range(14, 2), Range(1, 13),
                                       Range(16, 12), Range(20, 22), Range(28, 2), Range(5, 30), Range(43, 13)};
        std::vector<Run> runs = {{Range(0, 2), STYLE_BOLD},      {Range(14, 2), STYLE_BOLD},
                                 {Range(3, 4), STYLE_ITALIC},    {Range(10, 20), STYLE_ITALIC},
                                 {Range(2, 12), STYLE_UNDERLINE}, {Range(42, 14), STYLE_UNDERLINE},
                                 {Range(28, 15), STYLE_STRIKETHROUGH}};
        Range remark(30, 14);
        if (layout > 0) {
            for (auto& passage : passages)
                passage = anyRange();
            for (auto& run : runs)
                run.run = anyRange();
            remark = anyRange();
        }
        // Called twice per layout with the same ranges, so the copies differ in ids only. Each
        // call makes new codes named c0, c1 and so on, which lets the codings be matched between
        // the copies.
        auto build = [&] {
            auto made = newText(written);
            for (size_t i = 0; i < passages.size(); ++i)
                codeIn(made, passages[i], newCode(L"c" + std::to_wstring(i)));
            CommandStack::execute(Command::createNewCommentCommand(made, remark));
            // Put in directly, as random runs of one flag may overlap and the add command would
            // toggle the style off where it is already set.
            for (const auto& r : runs)
                made->getStyleMap().addRange(r.run, r.flag);
            // Goes in last and at the end, so it shifts no passage or run. It shows that marks
            // already in the text move along with the conversion.
            mark(made, made->getLength(), 99000);
            return made;
        };

        auto bulk = build();
        auto stepwise = build();
        CommandStack::execute(convert(bulk));
        // From the last stamp to the first: an edit at 43 leaves the ranges of the stamps before
        // it valid, while going forwards would need each one shifted.
        for (auto stamp = stamps.rbegin(); stamp != stamps.rend(); ++stamp) {
            CommandStack::execute(Command::createRemoveTextCommand(stepwise, *stamp));
            // Read from the written text, as the stamp has already gone from the document.
            const int milliseconds = parseTimestamp(written.substr(stamp->getStart(), stamp->getLength()));
            mark(stepwise, stamp->getStart(), milliseconds);
        }
        ASSERT_EQ(describe(bulk), describe(stepwise));
    }
}

TEST_F(TextEditTest, SharedAnswersAskOncePerPattern)
{
    // A no has to be remembered just as a yes, or each further text would ask again.
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        prompt->answer = yes;
        prompt->patterns.clear();
        // A new map in each pass, so the answer from the yes pass does not decide the no pass.
        auto answers = std::make_shared<DocumentCommand::PatternAnswers>();
        std::vector<Text::Ptr> texts;
        for (int i = 0; i < 3; ++i)
            texts.push_back(newText(L"[00:0" + std::to_wstring(i) + L":10] Hello"));
        for (const auto& t : texts) {
            auto command = convert(t);
            // Has to be set before the command is executed, because the question is asked while it
            // runs.
            static_cast<DocumentCommand&>(*command).setPatternAnswers(answers);
            CommandStack::execute(std::move(command));
        }
        // The three texts hold different times but one pattern, so the first asks and the others
        // find its answer in the map.
        EXPECT_EQ(prompt->patterns, std::vector<std::wstring>{L"HH:MM:SS"});
        EXPECT_EQ(*answers, (DocumentCommand::PatternAnswers{{L"HH:MM:SS", yes}}));
        for (const auto& t : texts)
            EXPECT_EQ(t->getTimestamps().size(), yes ? 1u : 0u);
    }
}

TEST_F(TextEditTest, ConversionStaysInsideItsRangeAndChangesNothingWithoutYes)
{
    const std::wstring written = L"#00:00:05-0# pasted: #00:00:07-0# here";
    auto transcript = newText(written);
    // The range 20..38 starts behind the first stamp and holds only the second, at 21..33. The
    // first stays as written text, so the new mark stands at 21 without any shift.
    CommandStack::execute(convert(transcript, 20, 18));
    EXPECT_EQ(transcript->getContent(), std::wstring(L"#00:00:05-0# pasted: ") + MARK + L" here");
    EXPECT_EQ(marksOf(*transcript), (std::vector<std::pair<int, int>>{{21, 7000}}));
    stack->undo();

    // No, no prompt at all, a memo, or no stamps: nothing changes.
    const auto before = state();
    prompt->answer = false;
    CommandStack::execute(convert(transcript));
    // Without a prompt nobody can say yes, and the stamps stay as they are.
    prompts.timestampPattern = nullptr;
    CommandStack::execute(convert(transcript));
    auto memo = DocumentRegistry::createMemoFromParagraphs(transcript, {written});
    // The memo has the same stamps as the transcript, so it is the kind of document and not a lack
    // of stamps that leaves it unchanged.
    CommandStack::execute(Command::createConvertTimestampsCommand(memo, 0, -1));
    EXPECT_EQ(memo->getContent(), written);
    CommandStack::execute(convert(text));
    EXPECT_EQ(state(), before);
    // One question from the conversion in the range and one that was answered with no. The three
    // later attempts asked nothing.
    EXPECT_EQ(prompt->patterns.size(), 2u);
}
