// Paths whose cost must grow in proportion to their items, held so by
// counting the work that would make them grow faster (items shifted in a
// list, lists sorted or inserted into, marks edited one at a time) at one
// size and at four times that size. Each path is also undone to the very
// project it started from, and redone.
#include <functional>

#include "CommandFixture.h"
#include "base/Constants.h"
#include "commands/CommandBundle.h"
#include "data/SlotList.h"
#include "data/Text.h"

namespace {

using Counter = std::function<std::uint64_t()>;

// A running total that is not reset between tests, so callers compare two readings of it.
std::uint64_t shifted()
{
    return slotListMoves().load();
}

// A count at four times the size may be at most a little over four times
// the count at the size.
void expectLinear(std::uint64_t small, std::uint64_t large, const char* path)
{
    // With 120 at the size, linear work gives about 480 and the limit is 616, while quadratic work
    // would give 1920. The 16 leaves room for a fixed cost when the small count is near zero.
    EXPECT_LE(large, 5 * small + 16) << path << ": " << small << " at the size, " << large << " at four times it";
}

// Adds shifts in lists and reorderings of passages, so that growth in either one breaks the limit.
std::uint64_t work()
{
    return shifted() + PassageRegistry::getReorderings();
}

class GrowthTest : public CommandTest {
protected:
    // Runs the steps, then undoes them all back to the state before and
    // redoes them all; answers the counter's growth over all of that.
    std::uint64_t doUndoRedo(const Counter& counter, const std::function<void()>& steps, bool oneStep)
    {
        // Without this the loop below would also undo the test's own setup and go back past the
        // state taken here.
        stack->clear();
        const auto before = state();
        const std::uint64_t start = counter();
        steps();
        const auto after = state();
        EXPECT_TRUE(stack->canUndo());
        stack->undo();
        // Checked right after the first undo, because the loop that follows empties the history in
        // any case.
        if (oneStep) {
            EXPECT_FALSE(stack->canUndo()) << "more than one undo step";
        }
        while (stack->canUndo())
            stack->undo();
        EXPECT_EQ(state(), before);
        while (stack->canRedo())
            stack->redo();
        EXPECT_EQ(state(), after);
        // One figure covers doing, undoing and redoing, so a slow undo shows up even if the step
        // itself is cheap.
        return counter() - start;
    }

    // Leaves the project with its one text, uncoded, and an empty history.
    void reset()
    {
        // The calls below change the project without commands, so recorded steps would no longer
        // fit it and have to go first. Characters inserted into the text stay, as no call here
        // takes them out.
        stack->clear();
        // Covers the fixture's text alone. A test that codes another document has to remove those
        // passages itself before calling this.
        PassageRegistry::removePassages(PassageRegistry::getPassages(text));
        CodeRegistry::removeAllCodes(project);
        for (const auto& document : DocumentRegistry::getAllDocuments(project))
            if (document != text)
                DocumentRegistry::removeDocument(document);
    }

    // Creates the codes directly in the registry, so they leave no undo steps and belong to the
    // starting state of a measurement. The result is in order of creation, which the callers use
    // as list order.
    std::vector<Code::Ptr> flatCodes(int count)
    {
        std::vector<Code::Ptr> codes;
        for (int i = 0; i < count; ++i) {
            CodeRegistry::createCode(project->getRootCode(), L"C" + std::to_wstring(i), -1, false);
            codes.push_back(CodeRegistry::getLastCode());
        }
        return codes;
    }

    // Also goes round the command stack. The titles run from "Text 0", and the texts stand behind
    // the fixture's own text in the project's list.
    std::vector<Text::Ptr> texts(int count)
    {
        std::vector<Text::Ptr> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(DocumentRegistry::createText(L"Text " + std::to_wstring(i),
                                                        std::vector<std::wstring>{L"some words"}, project));
            DocumentRegistry::addDocument(made.back(), -1, project, false);
        }
        return made;
    }
};

// The smaller of the two sizes; the tests run at 120 and 480. They store the results at scale / 4,
// which is 0 for scale 1 and 1 for scale 4.
constexpr int SIZE = 120;

TEST_F(GrowthTest, CodesDeletedOneByOneFromEitherEndAndNewCodesUndone)
{
    struct Case {
        const char* path;
        std::function<void(const std::vector<Code::Ptr>&)> steps;
    };
    // Both ends are needed because a plain array is cheap at one of them. Removing its first item
    // each time would shift 119 + 118 + ... = 7140 items at 120 codes and 114960 at 480, about
    // sixteen times as many. Undo then works at the same end in reverse: codes deleted first to
    // last come back last to first, each in front of the others.
    const Case cases[] = {
        {"first code first",
         [](const std::vector<Code::Ptr>& codes) {
             for (const auto& code : codes)
                 CommandStack::execute(Command::createDeleteCodeCommand(code));
         }},
        {"last code first",
         [](const std::vector<Code::Ptr>& codes) {
             for (auto code = codes.rbegin(); code != codes.rend(); ++code)
                 CommandStack::execute(Command::createDeleteCodeCommand(*code));
         }},
        {"new codes",
         [this](const std::vector<Code::Ptr>& codes) {
             // The given codes serve here as a list that is already full, and their number sets
             // how many new ones are made.
             for (size_t i = 0; i < codes.size(); ++i)
                 CommandStack::execute(
                     Command::createNewCodeCommand(L"N" + std::to_wstring(i), project->getRootCode(), -1));
         }},
    };
    for (const Case& c : cases) {
        std::uint64_t counts[2];
        for (int scale : {1, 4}) {
            const std::vector<Code::Ptr> codes = flatCodes(SIZE * scale);
            counts[scale / 4] = doUndoRedo(work, [&] { c.steps(codes); }, false);
            reset();
        }
        expectLinear(counts[0], counts[1], c.path);
    }
}

// Each code's codings lie between those of the others, so every removal and
// every restoration falls inside the text's list: none may walk the list
// once per coding.
TEST_F(GrowthTest, CodesWithCodingsAcrossATextDeletedOneCommandEachWalkItFewTimes)
{
    std::uint64_t counts[2];
    for (int scale : {1, 4}) {
        const int count = SIZE * scale;
        constexpr int PER_CODE = 4;
        std::wstring content;
        for (int i = 0; i < count * PER_CODE; ++i)
            content += L"word word ";
        // Inserted at 0, so the positions used below fall in these new words even in the second
        // round, when the text still holds those of the first.
        CommandStack::execute(Command::createInsertTextCommand(text, 0, content, {}));
        const std::vector<Code::Ptr> codes = flatCodes(count);
        PassageRegistry::Codings codings;
        // "word word " is 10 characters long, so coding i covers the first word of its repeat, and
        // the gaps keep codings from touching. At 120 codes, code 0 has codings 0, 120, 240 and
        // 360, at positions 0, 1200, 2400 and 3600.
        for (int i = 0; i < count * PER_CODE; ++i)
            codings.push_back(PassageRegistry::createCoding(text, 10 * i, 4, codes[static_cast<size_t>(i % count)]));
        PassageRegistry::addCodings(codings);
        counts[scale / 4] = doUndoRedo(
            PassageRegistry::getReorderings,
            [&] {
                for (const auto& code : codes)
                    CommandStack::execute(Command::createDeleteCodeCommand(code));
            },
            false);
        // doUndoRedo ends with everything redone, so the codes are deleted at this point and their
        // codings with them.
        EXPECT_EQ(PassageRegistry::getCodings(text).size(), 0u);
        reset();
    }
    // Stricter than proportional: there are four times as many codes and commands, yet the count
    // may rise by 4 at most.
    EXPECT_LE(counts[1], counts[0] + 4) << counts[0] << " at the size";
}

TEST_F(GrowthTest, TextsRemovedInOneBundleOrOneCommandEachAndUndone)
{
    for (bool bundled : {true, false}) {
        std::uint64_t counts[2];
        for (int scale : {1, 4}) {
            const auto made = texts(SIZE * scale);
            counts[scale / 4] = doUndoRedo(
                work,
                [&] {
                    if (!bundled) {
                        for (const auto& one : made)
                            CommandStack::execute(Command::createRemoveDocumentCommand(one));
                        // Leaves the lambda, not the test; the bundled way below is skipped.
                        return;
                    }
                    CommandBundle bundle(project);
                    for (const auto& one : made)
                        bundle.add(Command::createRemoveDocumentCommand(one));
                    bundle.execute();
                },
                bundled);
            reset();
        }
        expectLinear(counts[0], counts[1], bundled ? "bundle" : "one command each");
    }
}

TEST_F(GrowthTest, ClosingAProjectOfManyTextsAndCodes)
{
    std::uint64_t counts[2];
    for (int scale : {1, 4}) {
        auto other = ProjectRegistry::createProject();
        // The helpers fill whatever project points to, so the new project takes the place of the
        // fixture's until the second swap.
        std::swap(project, other);
        texts(SIZE * scale);
        flatCodes(SIZE * scale);
        // Codes under codes too: a subtree goes child by child.
        for (int i = 0; i < SIZE * scale; ++i)
            CodeRegistry::createCode(project->getRootCode()->getChild(0), L"Sub" + std::to_wstring(i), -1, false);
        // Read after the setup, so that filling the project isn't counted, just closing it.
        const std::uint64_t start = shifted();
        ProjectRegistry::closeProject(project);
        counts[scale / 4] = shifted() - start;
        EXPECT_TRUE(CodeRegistry::getCodes(project).empty());
        EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
        // Gives the fixture its own project back, still open, for the next round and for its
        // teardown.
        std::swap(project, other);
    }
    expectLinear(counts[0], counts[1], "closing");
}

TEST_F(GrowthTest, MergingTwoCodesThatHoldEveryCodingIsOneStepWithoutASortPerCoding)
{
    std::uint64_t counts[2];
    for (int scale : {1, 4}) {
        const int count = SIZE * scale;
        std::wstring content;
        for (int i = 0; i < count; ++i)
            content += L"word word ";
        CommandStack::execute(Command::createInsertTextCommand(text, 0, content, {}));
        const Code::Ptr kept = newCode(L"Kept");
        const Code::Ptr merged = newCode(L"Merged");
        PassageRegistry::Codings codings;
        // The codings alternate between the two codes, so the merge has to recode items all
        // through the text's list. They are 4 long and 10 apart, so none touch and the merged code
        // must end up with the full count.
        for (int i = 0; i < count; ++i)
            codings.push_back(PassageRegistry::createCoding(text, 10 * i, 4, i % 2 ? kept : merged));
        PassageRegistry::addCodings(codings);
        counts[scale / 4] = doUndoRedo(
            PassageRegistry::getReorderings,
            [&] { CommandStack::execute(Command::createMergeCodesCommand(L"Kept", kept, merged)); }, true);
        // The state after redo: the one code left under the root is the result of the merge.
        ASSERT_EQ(project->getRootCode()->getChildCount(), 1);
        EXPECT_EQ(PassageRegistry::getCodingsWithCode(project->getRootCode()->getChild(0)).size(), size_t(count));
        reset();
    }
    // Each step sorts a list a few times, whatever its number of codings.
    EXPECT_LE(counts[1], counts[0] + 4);
    // A fixed ceiling as well, because the comparison above would accept two counts that are
    // equally high.
    EXPECT_LE(counts[1], 24u);
}

TEST_F(GrowthTest, DeletingHalfATranscriptWithAMarkPerParagraphTakesTheMarksAtOnce)
{
    std::uint64_t counts[2];
    for (int scale : {1, 4}) {
        const int count = SIZE * scale;
        std::vector<std::wstring> paragraphs;
        std::vector<TimestampMark> marks;
        int at = 0;
        for (int i = 0; i < count; ++i) {
            paragraphs.push_back(std::wstring(1, TIMESTAMP_MARK_CHAR) + L"said something");
            // Each paragraph is the mark character and 14 more, plus one for the break after it,
            // so the marks stand at 0, 16, 32 and so on.
            marks.push_back({at, Timestamp(1000 * i)});
            at += static_cast<int>(paragraphs.back().size()) + 1;
        }
        auto transcript = DocumentRegistry::createText(L"Transcript", paragraphs, project);
        DocumentRegistry::addDocument(transcript, -1, project, false);
        transcript->setTimestamps(marks);
        CodeRegistry::createCode(project->getRootCode(), L"C", -1, false);
        const Code::Ptr c = CodeRegistry::getLastCode();
        PassageRegistry::Codings codings;
        // Starts behind the mark character, so the coding covers "said".
        for (int i = 0; i < count; ++i)
            codings.push_back(PassageRegistry::createCoding(transcript, marks[size_t(i)].position + 1, 4, c));
        PassageRegistry::addCodings(codings);
        // Read once the marks are set, so edits made by the setup don't count against the command.
        const std::uint64_t edits = Text::getSingleMarkEdits();
        counts[scale / 4] = doUndoRedo(
            work,
            [&] {
                CommandStack::execute(
                    Command::createRemoveTextCommand(transcript, Range(0, transcript->getLength() / 2)));
            },
            true);
        // Unchanged over doing, undoing and redoing, so the undo too must put the marks back
        // together.
        EXPECT_EQ(Text::getSingleMarkEdits(), edits) << "marks taken one by one";
        // About half of the marks should be left, some 60 of 120. The limit of 90 allows for where
        // exactly the cut falls.
        EXPECT_LT(transcript->getTimestamps().size(), marks.size() * 3 / 4);
        // reset() clears the passages of the fixture's text, not those of this transcript.
        PassageRegistry::removePassages(PassageRegistry::getPassages(transcript));
        reset();
    }
    expectLinear(counts[0], counts[1], "deleting half");
}

TEST_F(GrowthTest, TextsFoundByTitleInListOrderThroughRenamesAndRemovals)
{
    const auto made = texts(4);
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Text 2"), made[2]);
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Text 9"), nullptr);
    // Two texts of one title: the first in the list is found, also after a
    // move puts the later one in front.
    made[3]->setTitle(L"Text 1");
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Text 1"), made[1]);
    DocumentRegistry::moveBefore(made[3], made[0]);
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Text 1"), made[3]);
    // The text that had this title is now called "Text 1", so its old title must not find it any
    // more.
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Text 3"), nullptr);
    DocumentRegistry::removeDocument(made[3]);
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Text 1"), made[1]);
    DocumentRegistry::removeDocument(made[1]);
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Text 1"), nullptr);
    // What remains is the fixture's text, made[0] and made[2], in that order, so positions have
    // closed up after the move and the removals.
    EXPECT_EQ(DocumentRegistry::indexOf(made[2]), 2);
    EXPECT_EQ(DocumentRegistry::getDocumentAfter(made[0]), made[2]);
}

} // namespace
