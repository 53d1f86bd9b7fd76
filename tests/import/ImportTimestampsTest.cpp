// Written time stamps of imported transcripts become time marks when the user
// accepts their form, asked once per form and batch.
#include "ImporterFixture.h"

#include <gtest/gtest.h>

#include "commands/TimestampPrompt.h"

namespace {

// Answers with a fixed value or throws, and keeps each pattern it was asked about. The pattern is
// stored before the throw, so a failed question is recorded as well.
class CountingPrompt : public TimestampPatternPrompt {
public:
    explicit CountingPrompt(bool answer, bool fails = false)
        : answer(answer)
        , fails(fails)
    {
    }
    bool confirm(const std::wstring& pattern, const std::wstring&) override
    {
        asked.push_back(pattern);
        if (fails)
            throw std::runtime_error("no answer");
        return answer;
    }
    bool answer;
    bool fails;
    std::vector<std::wstring> asked;
};

// Both stamps have the same form, so one question covers them. The digit after the dash counts
// tenths of a second.
const std::string kTranscript = "I: Hello #00:00:05-0#\nB: Fine #00:01:10-5#";

std::vector<std::pair<int, int>> marksOf(const Text& text)
{
    std::vector<std::pair<int, int>> marks;
    for (const auto& mark : text.getTimestamps())
        marks.emplace_back(mark.position, mark.timestamp.getMilliseconds());
    return marks;
}

class ImportTimestampsTest : public ImporterTest {
protected:
    // Must run before the import. The prompt is shared with the test, which reads `asked`
    // afterwards.
    std::shared_ptr<CountingPrompt> install(bool answer, bool fails = false)
    {
        auto prompt = std::make_shared<CountingPrompt>(answer, fails);
        prompts.timestampPattern = prompt;
        return prompt;
    }
};

} // namespace

TEST_F(ImportTimestampsTest, AcceptedStampsBecomeMarksAskedOncePerBatch)
{
    auto prompt = install(true);
    // One importer is one batch: the answer given for one.txt has to serve two.txt as well.
    TextImporter importer(project, nullptr);
    ASSERT_TRUE(importer.importFile(file("one.txt", kTranscript)));
    // Taken between the two files, so that undoing the second import can be compared with exactly
    // this state.
    const auto once = state();
    ASSERT_TRUE(importer.importFile(file("two.txt", kTranscript)));
    EXPECT_EQ(prompt->asked, std::vector<std::wstring>{L"#HH:MM:SS-m#"});

    for (const Text::Ptr& text : texts()) {
        // "I: Hello " fills positions 0 to 8, which puts the first mark at 9; the separator is at
        // 10 and "B: Fine " fills 11 to 18, so the second is at 19. 00:01:10-5 is 70 seconds and 5
        // tenths, 70500 ms.
        EXPECT_EQ(text->getContent(), L"I: Hello \uF475\u2029B: Fine \uF475");
        EXPECT_EQ(marksOf(*text), (std::vector<std::pair<int, int>>{{9, 5000}, {19, 70500}}));
    }
    // Undo gives back the written stamps with the text gone; redo asks nothing.
    CommandStack::undoProject(project);
    EXPECT_EQ(state(), once);
    CommandStack::redoProject(project);
    EXPECT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(marksOf(*texts()[1]), marksOf(*texts()[0]));
}

TEST_F(ImportTimestampsTest, DeclinedOrDisabledConversionKeepsTheWrittenStamps)
{
    auto prompt = install(false);
    TextImporter declined(project, nullptr);
    ASSERT_TRUE(declined.importFile(file("one.txt", kTranscript)));
    ASSERT_TRUE(declined.importFile(file("two.txt", kTranscript)));
    // A refusal is remembered for the batch just as an acceptance is.
    EXPECT_EQ(prompt->asked.size(), 1u);

    // A new importer has no remembered answer, so the count staying at 1 shows that the disabled
    // conversion itself keeps it from asking.
    TextImporter disabled(project, nullptr);
    disabled.disableTimestampConversion();
    ASSERT_TRUE(disabled.importFile(file("three.txt", kTranscript)));
    EXPECT_EQ(prompt->asked.size(), 1u);

    for (const Text::Ptr& text : texts()) {
        EXPECT_EQ(shown(*text), "I: Hello #00:00:05-0#¶B: Fine #00:01:10-5#");
        EXPECT_TRUE(text->getTimestamps().empty());
    }
}

// An exception from the prompt must not leave importFile(): it becomes a false result and one
// message. The half-imported file leaves neither an undo nor a redo step behind.
TEST_F(ImportTimestampsTest, AFailedQuestionUndoesTheFile)
{
    install(true, true);
    const auto before = state();
    TextImporter importer(project, nullptr);
    EXPECT_FALSE(importer.importFile(file("t.txt", kTranscript)));
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(CommandStack::canUndoProject(project));
    EXPECT_FALSE(CommandStack::canRedoProject(project));
    EXPECT_EQ(messages.shown.size(), 1u);
}
