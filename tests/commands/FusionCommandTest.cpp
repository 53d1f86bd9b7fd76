/*
 * Fuses a second project into the open one and checks the result at several levels: the whole
 * fuseProject run with its questions, the single fusion commands, and the paragraph search beneath
 * them. FusionTest holds the two projects and the scripted answers, while the tests fill the
 * projects through the fixture's helpers. Undo and redo are judged by comparing textual snapshots
 * of the whole open project taken before and after a step. Many expected strings depend on the
 * interface texts installed by useTexts, which are shared state and are therefore set anew for
 * each FusionTest.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "../data/ModelFixture.h"
#include "FusionFixture.h"
#include "base/PreferenceManager.h"
#include "commands/CommandEvent.h"
#include "data/ProjectRegistry.h"

using namespace fusiontest;

namespace {

// Replaces the interface texts for everything that runs afterwards. Without withHeading the key
// ORIGINATES_FROM is absent altogether, which is how a test gets a fusion that knows no heading.
// The %s takes the origin label, so P gives "--- added from project [P]" and a newline.
void useTexts(bool withHeading)
{
    auto texts = std::make_unique<PreferenceManager>(wxString());
    PreferenceManager::ValueMap values;
    values["QUOTE_OPENSIGN"] = "\"";
    values["QUOTE_CLOSESIGN"] = "\"";
    values["COMMENT_OF_TEXT"] = "Comment to Text";
    if (withHeading)
        values["ORIGINATES_FROM"] = "--- added from project [%s]\n";
    texts->overlayValues(values);
    PreferenceManager::setTexts(std::move(texts));
}

// Start and exclusive end of each coding, unlike Range, which takes start and length: Range(6, 5)
// appears here as {6, 11}.
std::vector<std::pair<int, int>> spans(const Document::Ptr& document)
{
    std::vector<std::pair<int, int>> result;
    for (const auto& coding : PassageRegistry::getCodings(document))
        result.emplace_back(coding->getStart(), coding->getEnd());
    return result;
}

// Looks at direct children only and compares case exactly, so Alpha and alpha are found as
// different codes. Gives null when no child has the name.
Code::Ptr child(const Code::Ptr& parent, const std::wstring& name)
{
    for (const auto& c : parent->getChildren())
        if (c->getName() == name)
            return c;
    return nullptr;
}

} // namespace

class FusionTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Also restores the heading after a test that ran useTexts(false).
        useTexts(true);
        source = ProjectRegistry::createProject();
        // Set explicitly once both projects exist, so that the tests do not depend on which one
        // createProject leaves current.
        ProjectRegistry::setCurrentProject(project);
    }
    void TearDown() override
    {
        // Reached in several conditions: source may still be open, may already have been closed by
        // a successful fuseProject, or may be null because a test let go of it.
        ProjectRegistry::closeProject(source);
        ModelTest::TearDown();
    }
    // Covers the open project only; what happens to source has to be checked separately.
    std::vector<std::wstring> state() const { return snapshot::describeProject(project); }
    // Undo and redo, twice over, give back the states before and after the
    // last step.
    void expectUndoAndRedoRepeat(const std::vector<std::wstring>& before, const std::vector<std::wstring>& after)
    {
        auto stack = CommandStack::getStack(project);
        // The second round undoes what a redo rebuilt, not what the first execution made, and so
        // catches a redo that leaves the command in a different condition.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            stack->undo();
            EXPECT_EQ(state(), before);
            stack->redo();
            EXPECT_EQ(state(), after);
        }
    }

    Project::Ptr source;
    FakeQuestions questions;
};

TEST_F(FusionTest, MergesTheIdenticalTextCopiesTheOthersAndKeepsCodesOfOtherCase)
{
    buildTarget(project);
    buildSource(source);
    // Fetched before the fusion, so the checks below prove that this very object was extended and
    // not replaced by a copy.
    Text::Ptr same = DocumentRegistry::findByTitle(project, L"Same");
    const std::wstring sameContent = same->getContent();

    ASSERT_TRUE(fuseProject(project, source, L"other.qvl3", questions));

    EXPECT_EQ(questions.shownLabel, L"other.qvl3");
    // The paragraph number counts from one: "p three here" against "p three THERE" is the third.
    EXPECT_EQ(questions.shownDifferences, (std::vector<std::pair<std::wstring, int>>{{L"Differs", 3}}));
    // Same appears once because it was merged. The copies follow the project's own texts in source
    // order, and only the clashing one carries the label.
    EXPECT_EQ(titles(project), (std::vector<std::wstring>{L"Same", L"Differs", L"Differs [Other]", L"New"}));
    EXPECT_EQ(codeTree(project->getRootCode()), L"Alpha(Beta;Gamma;);alpha;");
    Code::Ptr alpha = child(project->getRootCode(), L"Alpha");
    // A matched code keeps the open project's colour, although the source has its Alpha in blue.
    // The lower-case alpha is new here and brings its own green.
    EXPECT_EQ(alpha->getColour(), RgbColour(255, 0, 0));
    EXPECT_EQ(child(project->getRootCode(), L"alpha")->getColour(), RgbColour(0, 255, 0));
    EXPECT_NE(alpha->getMemo()->getContent().find(L"alpha memo"), std::wstring::npos);

    // The identical text keeps its content and receives codings, comment and memo.
    EXPECT_EQ(same->getContent(), sameContent);
    const auto codings = PassageRegistry::getCodings(same);
    ASSERT_EQ(codings.size(), 2u);
    EXPECT_EQ(codings[0]->getCode(), alpha);
    EXPECT_EQ(codings[1]->getCode(), child(alpha, L"Gamma"));
    // The first span was there before; the second is the source's coding with Gamma, at the same
    // offsets because the contents are identical.
    EXPECT_EQ(spans(same), (std::vector<std::pair<int, int>>{{0, 5}, {6, 11}}));
    const auto comments = PassageRegistry::getComments(same);
    ASSERT_EQ(comments.size(), 1u);
    const std::wstring remark = comments[0]->getMemo()->getContent();
    EXPECT_NE(remark.find(L"--- added from project [Other]"), std::wstring::npos);
    EXPECT_NE(remark.find(L"Hello"), std::wstring::npos);
    EXPECT_NE(remark.find(L"greeting"), std::wstring::npos);
    // The open project's text had no memo, yet the heading is still added, since the text itself
    // was merged. A copied text gets none, as its memo shows further down.
    EXPECT_EQ(same->getMemo()->getContent(), L"--- added from project [Other]\nsource notes");

    // The new text comes whole, without any heading.
    Text::Ptr fresh = DocumentRegistry::findByTitle(project, L"New");
    EXPECT_EQ(fresh->getContent(), std::wstring(L"brand \uF475new\u2029text"));
    // Offsets must survive the copy unchanged. The character at 6 counts as one position, so "new"
    // starts at 7 and the paragraph separator sits at 10; the italic range from 8 to 14 runs
    // across it.
    EXPECT_EQ(fresh->getStyleMap().getRanges(STYLE_BOLD), (std::list<Range>{Range(0, 5)}));
    EXPECT_EQ(fresh->getStyleMap().getRanges(STYLE_ITALIC), (std::list<Range>{Range(8, 6)}));
    const auto freshComments = PassageRegistry::getComments(fresh);
    ASSERT_EQ(freshComments.size(), 1u);
    EXPECT_EQ(freshComments[0]->getRange(), Range(7, 3));
    EXPECT_EQ(freshComments[0]->getMemo()->getContent(), L"on new");
    ASSERT_EQ(PassageRegistry::getCodings(fresh).size(), 1u);
    EXPECT_EQ(PassageRegistry::getCodings(fresh)[0]->getCode(), child(project->getRootCode(), L"alpha"));
    EXPECT_EQ(fresh->getMediaPath(), L"talk.mp3");
    ASSERT_EQ(fresh->getTimestamps().size(), 1u);
    EXPECT_EQ(fresh->getTimestamps()[0].timestamp.getMilliseconds(), 1500);
    EXPECT_EQ(fresh->getMemo()->getContent(), L"new memo");
    EXPECT_FALSE(DocumentRegistry::findByTitle(project, L"Differs [Other]")->hasMemo());

    // Groups: the namesake receives the new text, the other is copied.
    const auto groups = GroupRegistry::getGroups(project);
    ASSERT_EQ(groups.size(), 2u);
    // The source's G1 held its own Same and New. Same stands for the member already present, so
    // the group grows from one to two and not to three.
    EXPECT_EQ(groups[0]->getMembers().size(), 2u);
    EXPECT_NE(groups[0]->getMemo()->getContent().find(L"group memo"), std::wstring::npos);
    EXPECT_EQ(groups[1]->getName(), L"G2");
    EXPECT_TRUE(groups[1]->findTextByTitle(L"Differs [Other]"));
    EXPECT_FALSE(groups[1]->hasMemo());
    EXPECT_NE(project->getAllMemoCode()->getMemo()->getContent().find(L"project notes"), std::wstring::npos);
}

TEST_F(FusionTest, IsOneStepThatUndoAndRedoRepeatExactly)
{
    buildTarget(project);
    buildSource(source);
    auto stack = CommandStack::getStack(project);
    // Drops the steps that built the project, so that canUndo turning false later proves the
    // fusion was a single step.
    stack->clear();
    const auto before = state();
    ASSERT_TRUE(fuseProject(project, source, L"x", questions));
    const auto fused = state();
    // A later command on an object the fusion made.
    Text::Ptr fresh = DocumentRegistry::findByTitle(project, L"New");
    // Range(11, 4) is the word "text" in the copied document. The command holds on to the document
    // and code it was given, so its redo gives the right state only if redoing the fusion brings
    // back those same objects instead of making new ones.
    run(Command::createNewPassageCommand(fresh, Range(11, 4), child(project->getRootCode(), L"Alpha")));
    const auto later = state();

    stack->undo();
    EXPECT_EQ(state(), fused);
    stack->undo();
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(stack->canUndo());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stack->redo();
        EXPECT_EQ(state(), fused);
        stack->redo();
        EXPECT_EQ(state(), later);
        stack->undo();
        stack->undo();
        EXPECT_EQ(state(), before);
    }
}

TEST_F(FusionTest, CancellingEitherQuestionRecordsNothing)
{
    for (const bool cancelLabel : {true, false}) {
        SCOPED_TRACE(cancelLabel);
        // Each round builds its own pair of projects, so the second question is tested on a state
        // the first round has not touched.
        ProjectRegistry::closeProject(project);
        project = ProjectRegistry::createProject();
        source = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        buildTarget(project);
        buildSource(source);
        CommandStack::getStack(project)->clear();
        const auto before = state();
        // Exactly one answer is a refusal per round: first the label with the differences
        // accepted, then the differences with the label accepted.
        questions.answerLabel = !cancelLabel;
        questions.answerDifferences = cancelLabel;

        EXPECT_FALSE(fuseProject(project, source, L"x", questions));
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(CommandStack::getStack(project)->canUndo());
        // Clearing the stack above also left it unmodified, so a true here could only come from
        // the refused fusion.
        EXPECT_FALSE(CommandStack::getStack(project)->isModified());
    }
}

TEST_F(FusionTest, RenamesTheClashingCopyInsideItsOwnStepOnTheOpenProject)
{
    // Every command the stacks announce, by the project it ran on.
    struct Announced : CommandObserver {
        void commandEvent(CommandEvent* event) override { projects.push_back(event->getCommand()->getProject()); }
        std::vector<Project::Ptr> projects;
    } announced;
    buildTarget(project);
    buildSource(source);
    Text::Ptr clashing = DocumentRegistry::findByTitle(source, L"Differs");
    auto stack = CommandStack::getStack(project);
    // The source needs a stack of its own to look at, because a rename carried out on the source
    // would be recorded there.
    auto sourceStack = CommandStack::getStack(source);
    stack->clear();
    sourceStack->clear();
    FusionProjectCommand::Texts toCopy, toMerge, toRename;
    FusionProjectCommand::classifyTexts(project, source, toCopy, toMerge, toRename);
    CommandStack::addCommandObserver(&announced, true);

    // Run directly and not through fuseProject, which would take the source out of the open
    // projects before its title and stack could be examined.
    run(Command::createFusionProjectCommand(project, source, toCopy, toMerge, toRename, L"Other"));
    Text::Ptr copy = DocumentRegistry::findByTitle(project, L"Differs [Other]");
    ASSERT_TRUE(copy);
    EXPECT_EQ(clashing->getTitle(), L"Differs");
    EXPECT_FALSE(sourceStack->canUndo());
    EXPECT_FALSE(sourceStack->isModified());

    stack->undo();
    EXPECT_FALSE(DocumentRegistry::findByTitle(project, L"Differs [Other]"));
    // A rename recorded as a step of its own would still be waiting here after one undo.
    EXPECT_FALSE(stack->canUndo());
    stack->redo();
    // Compares pointers: redo has to bring back the same document, since later steps may refer to
    // it.
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Differs [Other]"), copy);
    EXPECT_EQ(clashing->getTitle(), L"Differs");
    EXPECT_FALSE(sourceStack->canUndo());
    CommandStack::removeCommandObserver(&announced);
    // Keeps the loop below from passing merely because nothing was announced.
    EXPECT_FALSE(announced.projects.empty());
    for (const auto& ranOn : announced.projects)
        EXPECT_EQ(ranOn, project);
}

TEST_F(FusionTest, WithAnEmptyLabelAddsNoHeadingAndNothingBold)
{
    buildTarget(project);
    buildSource(source);
    // The label question is still answered with yes, only with nothing in it. The rename takes
    // place all the same and leaves a pair of bare brackets in the title.
    questions.newLabel.clear();

    ASSERT_TRUE(fuseProject(project, source, L"other", questions));
    EXPECT_EQ(titles(project), (std::vector<std::wstring>{L"Same", L"Differs", L"Differs []", L"New"}));
    Text::Ptr same = DocumentRegistry::findByTitle(project, L"Same");
    EXPECT_EQ(same->getMemo()->getContent(), L"source notes");
    EXPECT_EQ(project->getAllMemoCode()->getMemo()->getContent(), L"project notes");
    Text::Ptr fresh = DocumentRegistry::findByTitle(project, L"New");
    for (const auto& document : DocumentRegistry::getAllDocuments(project)) {
        // This text has bold of its own from the source, over its first five characters, so it
        // would fail the check for the wrong reason.
        if (document == fresh)
            continue;
        SCOPED_TRACE(document->getContent());
        EXPECT_EQ(document->getContent().find(L"---"), std::wstring::npos);
        EXPECT_TRUE(document->getStyleMap().getRanges(STYLE_BOLD).empty());
    }
}

TEST_F(FusionTest, MatchesGroupsByExactNameAndAsksNothingWithoutTexts)
{
    group(project, L"G", {});
    group(project, L"G", {});
    // The order H, G, H is deliberate: the first H has already been copied when the second one
    // comes up, and the two must stay separate groups.
    group(source, L"H", {});
    memo(group(source, L"G", {}), L"about G");
    group(source, L"H", {});
    code(source->getRootCode(), L"c", RgbColour(0, 0, 255));
    auto stack = CommandStack::getStack(project);
    stack->clear();
    const auto before = state();

    ASSERT_TRUE(fuseProject(project, source, L"P", questions));
    // With no texts there are no differences, so this question is left out, while the label is
    // still asked for.
    EXPECT_FALSE(questions.differencesAsked);
    EXPECT_EQ(codeTree(project->getRootCode()), L"c;");
    // No project-wide memo in the other project: none is made here.
    EXPECT_FALSE(project->getAllMemoCode()->hasMemo());
    const auto groups = GroupRegistry::getGroups(project);
    ASSERT_EQ(groups.size(), 4u);
    std::vector<std::wstring> names;
    for (const auto& g : groups)
        names.push_back(g->getName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"G", L"G", L"H", L"H"}));
    // Of two groups with the same name the first one receives the memo; the second stays as it
    // was.
    ASSERT_TRUE(groups[0]->hasMemo());
    // The heading shows Other and not P: the name passed in is only the suggestion, which the
    // answer replaces.
    EXPECT_EQ(groups[0]->getMemo()->getContent(), L"--- added from project [Other]\nabout G");
    EXPECT_FALSE(groups[1]->hasMemo());
    const auto fused = state();
    expectUndoAndRedoRepeat(before, fused);
}

TEST_F(FusionTest, LeavesNothingOfTheOtherProjectBehind)
{
    buildTarget(project);
    buildSource(source);
    // Watches the project without keeping it alive, so that the end of its life can be seen below.
    std::weak_ptr<Project> gone = source;
    const auto sourceTexts = DocumentRegistry::getDocuments(source);
    ASSERT_TRUE(fuseProject(project, source, L"x", questions));

    const auto& open = ProjectRegistry::getOpenProjects();
    // A successful fusion closes the source itself.
    EXPECT_EQ(std::find(open.begin(), open.end(), source), open.end());
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(source).empty());
    EXPECT_TRUE(GroupRegistry::getGroups(source).empty());
    EXPECT_TRUE(CodeRegistry::getCodes(source).empty());
    for (const auto& t : sourceTexts)
        EXPECT_TRUE(PassageRegistry::getPassages(t).empty());
    // The source's title is untouched: the label went onto the copy only.
    EXPECT_EQ(sourceTexts[1]->getTitle(), L"Differs");
    source.reset();
    // The texts in sourceTexts are still held here and the fusion is still on the undo stack, so
    // neither a text nor a recorded command may own the source project.
    EXPECT_TRUE(gone.expired());
    // Redo after the source is gone still brings everything back.
    const auto fused = state();
    CommandStack::getStack(project)->undo();
    CommandStack::getStack(project)->redo();
    EXPECT_EQ(state(), fused);
}

TEST_F(FusionTest, JoinsAnIncomingCommentWithTheCommentsItMeets)
{
    struct Case {
        std::wstring ourRemark;
        bool marked;
    };
    // The first remark lacks the incoming one and is extended. The second already has it as a
    // whole paragraph, differing only in case, and must stay exactly as it is.
    for (const auto& c : {Case{L"mine", true}, Case{L"mine\u2029THEIRS", false}}) {
        SCOPED_TRACE(c.ourRemark);
        Text::Ptr ours = text(project, L"T", {L"Hello world"});
        comment(ours, Range(0, 5), c.ourRemark);
        Text::Ptr theirs = text(source, L"T", {L"Hello world"});
        comment(theirs, Range(3, 5), L"theirs");
        auto stack = CommandStack::getStack(project);
        const auto before = state();

        // The code map can be empty because neither text has codings.
        run(Command::createFusionTextCommand(ours, theirs, {}, L"P"));
        const auto fused = state();
        const auto comments = PassageRegistry::getComments(ours);
        ASSERT_EQ(comments.size(), 1u);
        // Ours covers 0 to 5 and theirs 3 to 8. They overlap, so one comment remains over the
        // union, 0 to 8.
        EXPECT_EQ(comments[0]->getRange(), Range(0, 8));
        const std::wstring memo = comments[0]->getMemo()->getContent();
        if (c.marked) {
            // When remarks are joined, each is preceded by a quotation of the words its own
            // comment covered: Range(3, 5) of "Hello world" is "lo wo".
            const std::vector<std::wstring> order = {L"- \"Hello\" -\u2029", L"mine", L"--- added from project [P]",
                                                     L"- \"lo wo\" -\u2029", L"theirs"};
            std::size_t at = 0;
            for (const auto& part : order) {
                SCOPED_TRACE(part);
                // Each search starts at the previous hit, so the parts must occur in this order,
                // whatever stands between them.
                at = memo.find(part, at);
                ASSERT_NE(at, std::wstring::npos) << memo;
            }
        } else {
            EXPECT_EQ(memo, c.ourRemark);
        }
        stack->undo();
        EXPECT_EQ(state(), before);
        stack->redo();
        EXPECT_EQ(state(), fused);
    }
}

TEST_F(FusionTest, SortsTextsByTheirNamesakeInTheOpenProject)
{
    text(project, L"A", {L"one", L"", L"two", L"three"});
    struct Case {
        std::wstring title;
        std::vector<std::wstring> paragraphs;
        char list; // c: copy, m: merge, r: rename and copy
        // Only compared for the entries marked r; the 0 of the others is a filler.
        int paragraph;
    };
    // The expected numbers skip empty paragraphs: "thr33" is fourth in the list but reported as 3.
    // Where one text merely goes on longer, the number is that of the shorter text's last
    // paragraph, so an added "four" gives 3 and a text with only "one" gives 1. The title "a" does
    // not match "A" and is simply copied.
    const std::vector<Case> cases = {
        {L"A", {L"one", L"", L"two", L"three"}, 'm', 0},
        {L"A", {L"one", L"", L"two", L"thr33"}, 'r', 3},
        {L"A", {L"one", L"", L"two", L"three", L"four"}, 'r', 3},
        {L"A", {L"one"}, 'r', 1},
        {L"a", {L"one", L"", L"two", L"three"}, 'c', 0},
    };
    for (const auto& c : cases)
        text(source, c.title, c.paragraphs);
    FusionProjectCommand::Texts toCopy, toMerge, toRename;
    const auto differences = FusionProjectCommand::classifyTexts(project, source, toCopy, toMerge, toRename);

    const auto sourceTexts = DocumentRegistry::getDocuments(source);
    std::size_t difference = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& t = sourceTexts[i];
        auto in = [&](const FusionProjectCommand::Texts& list) {
            return std::find(list.begin(), list.end(), t) != list.end();
        };
        EXPECT_EQ(in(toMerge), cases[i].list == 'm');
        // toRename is a subset of toCopy: a clashing text is in both lists, a merged one in
        // neither.
        EXPECT_EQ(in(toCopy), cases[i].list != 'm');
        EXPECT_EQ(in(toRename), cases[i].list == 'r');
        if (cases[i].list == 'r') {
            ASSERT_LT(difference, differences.size());
            EXPECT_EQ(differences[difference].text, t);
            // Differences are reported in the order of the source texts, so one running index is
            // enough to pair them with the r entries.
            EXPECT_EQ(differences[difference++].paragraph, cases[i].paragraph);
        }
    }
    // Every reported difference has been matched, so none was reported for a merged or plainly
    // copied text.
    EXPECT_EQ(difference, differences.size());
}

TEST_F(FusionTest, CopiesTheCodeTreeOntoCodesOfEqualName)
{
    Code::Ptr x = code(project->getRootCode(), L"X", RgbColour(255, 0, 0));
    code(x, L"W", RgbColour(255, 0, 0));
    Code::Ptr first = code(source->getRootCode(), L"X", RgbColour(0, 0, 255));
    code(first, L"Y", RgbColour(0, 0, 255));
    // The source has two codes named X on one level. Both must end up on the single X of the open
    // project, each contributing its child.
    Code::Ptr second = code(source->getRootCode(), L"X", RgbColour(0, 0, 255));
    code(second, L"Z", RgbColour(0, 255, 0));
    memo(second, L"about X");
    code(source->getRootCode(), L"x", RgbColour(0, 0, 255));
    auto stack = CommandStack::getStack(project);
    stack->clear();
    const auto before = state();

    auto command = Command::createCopyCodeCommand(project->getRootCode(), source->getRootCode(), L"");
    // Taken before the command is moved to the stack, which keeps it alive for undo; that is why
    // the pointer can still be read after the run.
    auto* copy = static_cast<CopyCodeCommand*>(command.get());
    run(std::move(command));
    const CodeMap map = copy->getCodeMap();
    EXPECT_EQ(map.at(first), x);
    EXPECT_EQ(map.at(second), x);
    // One entry for each source code below the root: two X, Y, Z and x. Codes that were matched
    // count as well as those newly made.
    EXPECT_EQ(map.size(), 5u);
    const auto copied = state();
    EXPECT_EQ(codeTree(project->getRootCode()), L"X(W;Y;Z;);x;");
    EXPECT_EQ(x->getColour(), RgbColour(255, 0, 0));
    EXPECT_EQ(child(x, L"Z")->getColour(), RgbColour(0, 255, 0));
    // It comes from the second X, without a heading because the command was given an empty label.
    EXPECT_EQ(x->getMemo()->getContent(), L"about X");

    expectUndoAndRedoRepeat(before, copied);
}

class FusionContentTest : public FusionTest {
protected:
    // A text of the open project with the content, through the commands.
    Text::Ptr textOf(const std::wstring& title, const std::vector<std::wstring>& paragraphs)
    {
        return text(project, title, paragraphs);
    }
    // Fuses one document straight into another. The tests keep both in the open project, so no
    // second project or question is involved. The map leads from the codes used in from to those
    // the target shall use; an empty map leaves the codes as they are.
    void fuse(const Document::Ptr& target, const Document::Ptr& from, const CodeMap& map, const std::wstring& origin)
    {
        run(Command::createFusionDocumentContentCommand(target, from, map, origin));
    }
};

TEST_F(FusionContentTest, HeadsTheAddedContentOnlyWithAHeadingText)
{
    const std::wstring heading = L"--- added from project [P]\n";
    struct Case {
        bool headingKnown;
        std::wstring origin;
        std::vector<std::wstring> target;
        std::wstring content;
        std::list<Range> bold;
    };
    // In the first case "abc" and its separator take four positions, so the heading starts at 4.
    // It has 26 visible characters, and the newline after them is not bold. An empty target gets
    // no separator, so the heading starts at 0. Without a label or without a heading text, only
    // the separator comes between old and new content.
    const std::vector<Case> cases = {
        {true, L"P", {L"abc"}, L"abc\u2029" + heading + L"xyz", {Range(4, 26)}},
        {true, L"P", {}, heading + L"xyz", {Range(0, 26)}},
        {true, L"", {L"abc"}, L"abc\u2029xyz", {}},
        {false, L"P", {L"abc"}, L"abc\u2029xyz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin + L" " + std::to_wstring(c.headingKnown) + L" " + std::to_wstring(c.target.size()));
        useTexts(c.headingKnown);
        Text::Ptr target = textOf(L"T", c.target);
        Text::Ptr from = textOf(L"S", {L"xyz"});
        fuse(target, from, {}, c.origin);
        EXPECT_EQ(target->getContent(), c.content);
        EXPECT_EQ(target->getStyleMap().getRanges(STYLE_BOLD), c.bold);
    }
}

TEST_F(FusionContentTest, CountsTextAsContainedOnlyAsWholeParagraphs)
{
    Code::Ptr mark = code(project->getRootCode(), L"mark", RgbColour(255, 0, 0));
    Text::Ptr owner = textOf(L"S", {L"x"});
    memo(owner, L"ok");
    // The coding lies on the memo's "ok" and shows where the fusion thinks that text is in the
    // target, whether added or found there.
    run(Command::createNewPassageCommand(owner->getMemo(), Range(0, 2), mark));
    struct Case {
        std::wstring target;
        std::wstring content;
        std::pair<int, int> coding;
    };
    // An "ok" inside a longer paragraph does not count, so it is added: "Looks ok to me" is 14
    // long, the separator follows, and the coding lands on 15 to 17. A whole paragraph "OK" counts
    // despite its case; nothing is added, the spelling stays, and the coding moves onto it, at 6
    // to 8 after "First".
    const std::vector<Case> cases = {
        {L"Looks ok to me", L"Looks ok to me\u2029ok", {15, 17}},
        {L"First\u2029OK", L"First\u2029OK", {6, 8}},
        {L"OK\u2029later", L"OK\u2029later", {0, 2}},
        {L"ok?", L"ok?\u2029ok", {4, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Text::Ptr holder = textOf(L"H", {L"h"});
        memo(holder, c.target);
        fuse(holder->getMemo(), owner->getMemo(), {}, L"");
        EXPECT_EQ(holder->getMemo()->getContent(), c.content);
        EXPECT_EQ(spans(holder->getMemo()), (std::vector<std::pair<int, int>>{c.coding}));
    }
}

TEST_F(FusionContentTest, SkipsCodingsOfCodesTheMapLacks)
{
    Code::Ptr known = code(project->getRootCode(), L"known", RgbColour(255, 0, 0));
    Code::Ptr unknown = code(project->getRootCode(), L"unknown", RgbColour(255, 0, 0));
    Code::Ptr standIn = code(project->getRootCode(), L"stand-in", RgbColour(255, 0, 0));
    Text::Ptr from = textOf(L"S", {L"some words here"});
    run(Command::createNewPassageCommand(from, Range(0, 4), known));
    // Range(5, 5) is "words". Its code is missing from the map used below, so this coding has to
    // be dropped with a warning.
    run(Command::createNewPassageCommand(from, Range(5, 5), unknown));
    Text::Ptr target = textOf(L"T", {});
    const auto before = state();
    struct Warnings : wxLog {
        void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
        {
            count += level == wxLOG_Warning;
        }
        int count = 0;
    } warnings;
    // The counter is a local object, so the previous log target is put back right after the
    // fusion, before an assertion can leave the test early.
    wxLog* previous = wxLog::SetActiveTarget(&warnings);

    fuse(target, from, {{known, standIn}}, L"");
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(warnings.count, 1);
    const auto fused = state();
    ASSERT_EQ(PassageRegistry::getCodings(target).size(), 1u);
    EXPECT_EQ(PassageRegistry::getCodings(target)[0]->getCode(), standIn);
    EXPECT_TRUE(PassageRegistry::getComments(target).empty());
    expectUndoAndRedoRepeat(before, fused);
}

TEST(FindParagraphsIgnoringCase, MatchesWholeParagraphsOnly)
{
    // The paragraphs start at 0, 11, 17 and 23. A match has to begin and end at paragraph borders,
    // so "beta" is not found, and "delta" is found at 17 and not inside the last paragraph. A
    // sought text may span several paragraphs, but "ta" before a separator fails because it starts
    // in the middle of one.
    const std::wstring text = L"Alpha beta\u2029GAMMA\u2029delta\u2029gamma delta";
    struct Case {
        std::wstring sought;
        int position;
    };
    const std::vector<Case> cases = {
        {L"gamma", 11},          {L"gamma\u2029Delta", 11}, {L"alpha beta", 0}, {L"beta", -1},
        {L"delta", 17},          {L"gamma delta", 23},      {L"", 0},           {L"ta\u2029gamma", -1},
        {L"alpha beta\u2029gamma\u2029delta\u2029gamma delta", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sought);
        EXPECT_EQ(findParagraphsIgnoringCase(text, c.sought), c.position);
    }
}
