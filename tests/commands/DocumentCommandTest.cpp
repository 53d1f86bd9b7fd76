/*
 * Checks the commands that create, remove, move, rename and merge texts and memos, each of them
 * run, undone and redone through the command stack. The fixture gives every test an empty current
 * project and reads the results back from the document registry, which holds texts and memos in
 * one ordered list. Comparing shared pointers shows whether redo brings back the same object, on
 * which later commands in the history rely. The last test runs random sequences and compares a
 * full description of the project after every undo and redo.
 */
#include "commands/DocumentCommand.h"

#include <random>

#include <gtest/gtest.h>

#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

namespace {

// Keeps copies of the changes, so a test can look at them after the command has finished.
struct ChangeRecorder : DocumentRegistryObserver {
    std::vector<DocumentChange> changes;
    void documentChanged(DocumentChange change) override { changes.push_back(change); }
};

// The paragraph separator that stands between the paragraphs in a document's content.
const std::wstring SEP(1, L'\u2029');

} // namespace

class DocumentCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        stack = CommandStack::getStack(project);
        DocumentRegistry::addObserver(&recorder, false);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture, so the registry must let go of it before the
        // fixture is destroyed.
        DocumentRegistry::removeObserver(&recorder);
        CommandStack::remove(project);
    }

    // The title can come out different from the one asked for, as the command makes it unique
    // within the project.
    Text::Ptr newText(const std::wstring& title)
    {
        CommandStack::execute(Command::createNewTextCommand(title, project));
        return DocumentRegistry::getLastCreatedText();
    }
    // The content is a single paragraph that starts at 0. The new memo takes the place of any memo
    // the owner had, so what the owner returns is the new one.
    Memo::Ptr newMemo(const Memoable::Ptr& owner, const std::wstring& content)
    {
        CommandStack::execute(Command::createNewDocumentCommand(owner, content, {0}));
        return owner->getMemo();
    }
    // Texts and memos together in list order, whereas titles() below sees the texts only.
    std::vector<Document::Ptr> listed() const { return DocumentRegistry::getAllDocuments(project); }
    std::vector<std::wstring> titles() const
    {
        std::vector<std::wstring> result;
        for (const auto& text : DocumentRegistry::getDocuments(project))
            result.push_back(text->getTitle());
        return result;
    }

    Project::Ptr project;
    CommandStack::Ptr stack;
    ChangeRecorder recorder;
};

using Titles = std::vector<std::wstring>;

TEST_F(DocumentCommandTest, NewTextIsUniqueAndRedoBringsBackTheSameText)
{
    newText(L"Interview");
    Text::Ptr second = newText(L"Interview");
    EXPECT_EQ(L"Interview_1", second->getTitle());
    EXPECT_EQ(project, second->getProject());
    EXPECT_FALSE(second->hasMemo());

    stack->undo();
    EXPECT_EQ(Titles{L"Interview"}, titles());
    // Redo has to list the text object it made before. A later command may hold a pointer to it
    // and would otherwise change a text that is not in the project.
    stack->redo();
    EXPECT_EQ((Titles{L"Interview", L"Interview_1"}), titles());
    EXPECT_EQ(second, listed().back()) << "redo must not create a second text";
    EXPECT_EQ(second, DocumentRegistry::getLastCreatedText());
}

TEST_F(DocumentCommandTest, UndoingANewMemoGivesTheOwnerBackItsPreviousMemo)
{
    Text::Ptr text = newText(L"T");
    Memo::Ptr first = newMemo(text, L"first");
    EXPECT_EQ(L"first", first->getContent());
    // Only the link of the text changes hands. The first memo stays in the document list, which is
    // why all three documents are listed at the end.
    Memo::Ptr second = newMemo(text, L"second");
    ASSERT_NE(first, second);

    stack->undo();
    EXPECT_EQ(first, text->getMemo());
    // An index of -1 means that the document is not in the list.
    EXPECT_EQ(-1, DocumentRegistry::indexOf(second));
    stack->undo();
    EXPECT_FALSE(text->hasMemo());
    EXPECT_EQ(-1, DocumentRegistry::indexOf(first));

    stack->redo();
    stack->redo();
    EXPECT_EQ(second, text->getMemo());
    EXPECT_EQ((std::vector<Document::Ptr>{text, first, second}), listed());
}

TEST_F(DocumentCommandTest, RemovingATextTakesItsMemoAndUndoPutsBothBack)
{
    Text::Ptr a = newText(L"A");
    newText(L"B");
    newMemo(a, L"note");
    newText(L"C");
    // A is not the last text, so an undo that merely appended it and its memo would not give this
    // list again.
    const auto before = listed();

    CommandStack::execute(Command::createRemoveDocumentCommand(a));
    EXPECT_EQ((Titles{L"B", L"C"}), titles());
    EXPECT_TRUE(DocumentRegistry::getMemos(project).empty()) << "the memo leaves with its text";

    stack->undo();
    EXPECT_EQ(before, listed());
    stack->redo();
    EXPECT_EQ((Titles{L"B", L"C"}), titles());
    // The second undo shows that the redo noted the old places anew.
    stack->undo();
    EXPECT_EQ(before, listed());
}

TEST_F(DocumentCommandTest, MovingATextIsUndoneToItsOldPlace)
{
    newText(L"A");
    Text::Ptr b = newText(L"B");
    Text::Ptr c = newText(L"C");
    Text::Ptr a = DocumentRegistry::findByTitle(project, L"A");

    // Places the first document directly before the second, so C moves from the end to the front.
    CommandStack::execute(Command::createMoveDocumentCommand(c, a));
    EXPECT_EQ((Titles{L"C", L"A", L"B"}), titles());
    stack->undo();
    EXPECT_EQ((Titles{L"A", L"B", L"C"}), titles());

    // Before the text that already follows it: nothing changes either way.
    CommandStack::execute(Command::createMoveDocumentCommand(a, b));
    EXPECT_EQ((Titles{L"A", L"B", L"C"}), titles());
    stack->undo();
    EXPECT_EQ((Titles{L"A", L"B", L"C"}), titles());
}

TEST_F(DocumentCommandTest, TitleAndMediaPathChangesAreNoticedAndUndone)
{
    Text::Ptr text = newText(L"Old");
    // Set directly and not by a command, so there is an old path to return to and no extra step in
    // the history.
    text->setMediaPath(L"old.mp3");
    // Each case pairs the command that sets a property with the getter that reads it. The lambdas
    // capture nothing, which lets them be plain function pointers.
    const struct {
        Command::Ptr (*make)(Text::Ptr, const std::wstring&);
        std::wstring (*read)(const Text&);
        int what;
    } cases[] = {
        {[](Text::Ptr t, const std::wstring& v) { return Command::createSetTextTitleCommand(t, v); },
         [](const Text& t) { return t.getTitle(); }, DocumentChange::TITLE},
        {[](Text::Ptr t, const std::wstring& v) { return Command::createSetMediaPathCommand(t, v); },
         [](const Text& t) { return t.getMediaPath(); }, DocumentChange::MEDIA_PATH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring old = c.read(*text);
        // Drops the notices of the earlier steps, so that the count below covers this one command.
        recorder.changes.clear();
        CommandStack::execute(c.make(text, L"New"));
        EXPECT_EQ(L"New", c.read(*text));
        ASSERT_EQ(1u, recorder.changes.size());
        EXPECT_EQ(DocumentChange::SET, recorder.changes[0].getAction());
        EXPECT_EQ(c.what, recorder.changes[0].getWhat());
        // A title or path has no place in the content, so the change carries no range.
        EXPECT_EQ(Range::NONE, recorder.changes[0].getRange());
        stack->undo();
        EXPECT_EQ(old, c.read(*text));
        stack->redo();
        EXPECT_EQ(L"New", c.read(*text));
    }
}

TEST_F(DocumentCommandTest, MergedMemoHoldsBothInOrder)
{
    // Marks the null memo in the table. It has to differ from the empty string, which stands for a
    // real memo without content.
    const std::wstring none = L"<null>";
    const struct {
        std::wstring first, second, merged;
    } cases[] = {
        {L"a", L"b", L"a" + SEP + L"====" + SEP + L"b"},
        {L"", L"b", SEP + L"b"},   // one empty: no "====", still the empty paragraph
        {L"a", L"", L"a" + SEP},
        {L"a", none, L"a"},        // second is the null memo: only the first
        {none, L"b", L"b"},        // first is the null memo: only the second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << wxString(c.first) << " + " << wxString(c.second));
        // The texts of earlier rounds stay in the project, so these titles get numbered from the
        // second round on. Only the objects matter here.
        Text::Ptr one = newText(L"one"), two = newText(L"two"), owner = newText(L"owner");
        Memo::Ptr first = c.first == none ? DocumentRegistry::getNullMemo() : newMemo(one, c.first);
        Memo::Ptr second = c.second == none ? DocumentRegistry::getNullMemo() : newMemo(two, c.second);
        CommandStack::execute(Command::createMergeMemosCommand(owner, first, second));
        ASSERT_TRUE(owner->hasMemo());
        EXPECT_EQ(c.merged, owner->getMemo()->getContent());
        EXPECT_NE(-1, DocumentRegistry::indexOf(owner->getMemo()));
        // Takes back the merge alone. The owner had no memo before it, so it must end without one.
        stack->undo();
        EXPECT_FALSE(owner->hasMemo());
    }

    // Two null memos: no memo is made.
    Text::Ptr owner = newText(L"lonely");
    // Counted before the merge, so that a memo made but not linked to the owner would show as
    // well.
    const auto count = listed().size();
    CommandStack::execute(
        Command::createMergeMemosCommand(owner, DocumentRegistry::getNullMemo(), DocumentRegistry::getNullMemo()));
    EXPECT_FALSE(owner->hasMemo());
    EXPECT_EQ(count, listed().size());
}

TEST_F(DocumentCommandTest, RedoneMergeBringsBackTheSameMemoForLaterCommands)
{
    Text::Ptr a = newText(L"A"), b = newText(L"B"), owner = newText(L"owner");
    Memo::Ptr first = newMemo(a, L"x");
    Memo::Ptr second = newMemo(b, L"y");
    CommandStack::execute(Command::createMergeMemosCommand(owner, first, second));
    Memo::Ptr merged = owner->getMemo();
    // A later command that refers to the merged memo.
    CommandStack::execute(Command::createMoveDocumentCommand(merged, a));
    const auto after = listed();

    // The first undo takes back the move, the second the merge.
    stack->undo();
    stack->undo();
    EXPECT_FALSE(owner->hasMemo());
    stack->redo();
    stack->redo();
    EXPECT_EQ(merged, owner->getMemo());
    EXPECT_EQ(L"x" + SEP + L"====" + SEP + L"y", merged->getContent());
    EXPECT_EQ(after, listed());
    // The redone move put the memo before A, which was the first document of the project.
    EXPECT_EQ(0, DocumentRegistry::indexOf(merged));
}

TEST_F(DocumentCommandTest, FactoryCommandsActOnTheirItemsProject)
{
    Project::Ptr other = ProjectRegistry::createProject();
    CommandStack::execute(Command::createNewTextCommand(L"Elsewhere", other));
    Text::Ptr text = DocumentRegistry::getLastCreatedText();
    // Forgets the creation of the text, so that a step found on this stack below can only be the
    // renaming.
    CommandStack::clearProject(other);

    // The command gets no project. It takes the one of the text, although another project is
    // current.
    CommandStack::execute(Command::createSetTextTitleCommand(text, L"Renamed"));
    EXPECT_FALSE(stack->canUndo());
    EXPECT_TRUE(CommandStack::canUndoProject(other));
    CommandStack::undoProject(other);
    EXPECT_EQ(L"Elsewhere", text->getTitle());
    CommandStack::remove(other);
}

namespace {

// Everything the document commands change, as comparable lines: the document
// list in order and each text's memo link, also of texts no longer listed.
std::vector<std::wstring> describe(const Project::Ptr& project, const std::vector<Text::Ptr>& texts,
                                   std::size_t textCount)
{
    std::vector<std::wstring> lines;
    for (const auto& document : DocumentRegistry::getAllDocuments(project)) {
        std::wstring line = std::to_wstring(document->getId()) + L" " + document->getContent();
        // Only texts have a title and a media path, so a memo's line ends after its content.
        if (auto text = std::dynamic_pointer_cast<Text>(document))
            line += L" title=" + text->getTitle() + L" media=" + text->getMediaPath();
        lines.push_back(line);
    }
    // Only the first textCount texts are described. When an early state is checked again, the
    // vector already holds texts made later, which that state knew nothing about.
    for (std::size_t i = 0; i < textCount; ++i) {
        const auto& text = texts[i];
        lines.push_back(L"memo of " + std::to_wstring(text->getId()) + L": " +
                        (text->hasMemo() ? std::to_wstring(text->getMemo()->getId()) : L"none"));
    }
    return lines;
}

} // namespace

TEST_F(DocumentCommandTest, RandomSequencesUndoAndRedoToIdenticalProjects)
{
    // Fixed seeds let a failing sequence be run again, and the trace names the seed.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Returns a copy, so it also works on a temporary vector. The items must not be empty, as
        // the remainder is taken by their size.
        auto pick = [&](const auto& items) { return items[random() % items.size()]; };
        std::vector<Text::Ptr> texts;
        // The state after each step, with the number of texts made so far.
        std::vector<std::pair<std::vector<std::wstring>, std::size_t>> states{{describe(project, texts, 0), 0}};

        for (int step = 0; step < 60; ++step) {
            auto listedTexts = DocumentRegistry::getDocuments(project);
            auto documents = listed();
            // With fewer than three texts a new one is made, so the picks below always find
            // something. Otherwise 0 to 6 are drawn, and 6 falls to the default case, the merge.
            const int op = listedTexts.size() < 3 ? 0 : static_cast<int>(random() % 7);
            Command::Ptr command;
            switch (op) {
            case 0:
                // With just two titles to choose from, names soon collide and the numbering of
                // titles is exercised too.
                command = Command::createNewTextCommand(pick(std::vector<std::wstring>{L"a", L"b"}), project);
                break;
            case 1:
                command = Command::createRemoveDocumentCommand(pick(listedTexts));
                break;
            case 2:
                // About one time in four there is no document to move before. The two picks can
                // also be the same document.
                command = Command::createMoveDocumentCommand(pick(documents),
                                                             random() % 4 ? pick(documents) : nullptr);
                break;
            case 3:
                command = Command::createSetTextTitleCommand(pick(listedTexts), std::to_wstring(step));
                break;
            case 4:
                command = Command::createSetMediaPathCommand(pick(listedTexts), std::to_wstring(step));
                break;
            case 5:
                command = Command::createNewDocumentCommand(pick(listedTexts), L"memo " + std::to_wstring(step), {0});
                break;
            default:
                // The three texts are picked independently, so the owner's own memo can be among
                // those merged, or one memo can be given twice.
                command = Command::createMergeMemosCommand(pick(listedTexts), pick(listedTexts)->getMemo(),
                                                           pick(listedTexts)->getMemo());
            }
            CommandStack::execute(std::move(command));
            // The text exists only once the command has run. It must be added before the state
            // below is described, so that its memo link is included.
            if (op == 0)
                texts.push_back(DocumentRegistry::getLastCreatedText());
            states.push_back({describe(project, texts, texts.size()), texts.size()});
        }

        for (std::size_t i = states.size() - 1; i > 0; --i) {
            stack->undo();
            // Entry i holds the state after i steps, so undoing step i must lead to entry i - 1,
            // with the number of texts known then.
            const auto& [state, count] = states[i - 1];
            ASSERT_EQ(state, describe(project, texts, count)) << "after undoing step " << i;
        }
        // Sixty undos have used up sixty commands, so each was exactly one step, also where it
        // changed nothing.
        EXPECT_FALSE(stack->canUndo());
        for (std::size_t i = 1; i < states.size(); ++i) {
            stack->redo();
            const auto& [state, count] = states[i];
            ASSERT_EQ(state, describe(project, texts, count)) << "after redoing step " << i;
        }
        // Empties the project again, since the next seed takes its first state from it; the clear
        // then drops the steps left to redo.
        for (std::size_t i = 1; i < states.size(); ++i)
            stack->undo();
        stack->clear();
    }
}
