// The summary view as the view panel area makes it: its panes and their
// sizes, what activation and reset do, what it shows and what it exports.
#include "views/SummaryViewArea.h"

#include "../data/ModelFixture.h"
#include "GuiTest.h"
#include "ProjectBuilder.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "export/RtfViews.h"
#include "filters/SummaryFilter.h"
#include "gui/QvButton.h"
#include "gui/ElementStyleAwareness.h"
#include "EnglishTexts.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"
#include "TempDir.h"
#include "filters/data/SummaryRanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <wx/panel.h>

namespace {

// Tallies the ACTIVATE announcements of the filter it is connected to. It returns NEXT_SLOT, so
// counting does not claim the action for itself.
class ActivationCounter : public ActionListener {
public:
    SlotResult onActivate(FilterActionSlotData)
    {
        ++count;
        return SlotResult::NEXT_SLOT;
    }
    int count = 0;
};

// Walks the editor's chain of blocks from the first to the null after the last, so an empty editor
// gives an empty list and the order is the editor's. The documents are raw pointers, good only
// while the project still holds them.
std::vector<std::pair<Document*, Range>> shownBlocks(Editor* editor)
{
    std::vector<std::pair<Document*, Range>> shown;
    for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
        shown.emplace_back(block->getDocument().get(), block->getRange());
    return shown;
}

} // namespace

class SummaryViewAreaTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        qvtest::useEnglishTexts();
        // The builder has to write into the fixture's project, so this comes before the first text
        // is added.
        build.project = project;
        text = build.addText(L"T1", L"alpha beta gamma delta");
        other = build.addText(L"T2", L"one two three");
        code = build.addCode(L"A");
        // The builder takes a start and an end: 0 to 5 covers "alpha" here, and 4 to 7 covers
        // "two" in the other text. A Range takes a start and a length, so the same "two" appears
        // below as Range(4, 3).
        build.code(text, 0, 5, code);
        build.code(other, 4, 7, code);
        // The remark lies on the same characters as the first coding, so one passage carries both
        // a code and a comment.
        build.addComment(text, 0, 5, L"a remark");
        frame = std::make_unique<qvtest::TestFrame>(wxSize(900, 700));
    }
    void TearDown() override
    {
        // The windows go first, while the project and its command stack still exist, then the
        // stack, and the base class tears down last.
        frame.reset();
        CommandStack::remove(project);
        ModelTest::TearDown();
    }

    SummaryViewArea* makeView()
    {
        auto* view = static_cast<SummaryViewArea*>(SummaryViewArea::create(frame->frame()));
        // The view is sized by hand, since no sizer is set on the frame here, and laid out at once
        // so that pane sizes can be read straight after the call.
        view->SetSize(frame->frame()->GetClientSize());
        view->Layout();
        return view;
    }
    // Brings the filter to a wanted state through the same buttons a user presses: the fixture's
    // code is selected, then each switch is compared with its target. Events are pumped last, so
    // callers can read the editor directly.
    void choose(SummaryViewArea* view, bool codings, bool memos, bool comments)
    {
        SummaryFilter* filter = view->getSummaryFilter();
        SummaryFilterData data;
        data.setCodes(std::vector<std::shared_ptr<Code>>{code});
        filter->setData(data);
        // The switches as the user toggles them.
        for (const auto& [button, on] : {std::pair{filter->getCodingsButton(), codings},
                                         std::pair{filter->getMemosButton(), memos},
                                         std::pair{filter->getCommentsButton(), comments}})
            if (button->isToggled() != on)
                button->click();
        qvtest::pumpEvents();
    }

    qvtest::ProjectBuilder build;
    std::shared_ptr<Text> text, other;
    std::shared_ptr<Code> code;
    std::unique_ptr<qvtest::TestFrame> frame;
};

TEST_F(SummaryViewAreaTest, StartsWithTheFilterAboveAnEmptyEditorAndTheCommentPanelAtItsFirstHeight)
{
    ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
    // The registry is one object for the whole process, so the style found here is put back at the
    // end for the tests that follow.
    const int original = registry.getStyle();
    for (const auto& [style, height] : {std::pair{1, 212}, std::pair{0, 156}}) {
        SCOPED_TRACE(style);
        // The style is set before the view is made, so the height read below is the one the view
        // starts with, not one it was resized to.
        registry.distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
        SummaryViewArea* view = makeView();
        EXPECT_EQ(view->GetId(), view_id::SUMMARY);
        EXPECT_EQ(view->getData().label, L"Summary");
        EXPECT_EQ(view->getEditor()->GetId(), 282);
        EXPECT_EQ(view->getDefaultFocusWindow(), view->getEditor());
        EXPECT_EQ(view->getForcedFocusWindow(), nullptr);
        EXPECT_EQ(view->getCommentPanel()->GetSize().y, height);
        EXPECT_EQ(view->getCommentPanel()->GetBackgroundColour(), wxColour(71, 71, 71));
        EXPECT_FALSE(view->getSearchBar()->IsShown());
        EXPECT_EQ(view->getEditor()->getFirstBlock(), nullptr);
        EXPECT_LT(view->getSummaryFilter()->GetPosition().y, view->getEditor()->GetPosition().y);
        // A child window is deleted at once by Destroy, so the next round's style change meets no
        // view of this round.
        view->Destroy();
    }
    // The checks in the loop are EXPECTs, which carry on after a failure, so this restoring line
    // is still reached.
    registry.distribute(ElementStyleChange(original, ElementStyleChange::WIDTH_BREAKPOINT));
}

TEST_F(SummaryViewAreaTest, ActivatingTwiceAnnouncesOnceAndLeavesTheFocusAlone)
{
    frame->show();
    SummaryViewArea* view = makeView();
    ActivationCounter counter;
    // Connected after the view is made and before its first activation, so the count covers just
    // the calls below.
    view->getSummaryFilter()->FilterActionObserveable::connect(FilterAction::ACTIVATE, &ActivationCounter::onActivate,
                                                               &counter);
    wxWindow* focus = wxWindow::FindFocus();
    view->setActive(true);
    // Asking for the state the view already has must not be announced again, hence a count of 1
    // after two calls.
    view->setActive(true);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(wxWindow::FindFocus(), focus);
    view->setActive(false);
}

TEST_F(SummaryViewAreaTest, ShowsTheGatheredRangesAndResetEmptiesFilterCommentsAndEditor)
{
    SummaryViewArea* view = makeView();
    view->setActive(true);
    choose(view, true, true, false);
    std::vector<std::pair<Document*, Range>> expected;
    for (const ShownRange& range : gatherSummaryRanges(view->getSummaryFilter()->getData(), project))
        expected.emplace_back(range.document.get(), range.range);
    // The count is fixed as well, because two empty lists would also compare equal. ASSERT stops
    // the test before such a comparison.
    ASSERT_EQ(expected.size(), 3u);
    // Where each block goes is the editor's own rule.
    auto shown = shownBlocks(view->getEditor());
    // Compares the document's address and the start of the range, leaving the length out. Two
    // ranges starting at one place in one document would tie, and std::sort promises no order for
    // ties.
    auto byPlace = [](const auto& x, const auto& y) {
        return std::tuple(x.first, x.second.getStart()) < std::tuple(y.first, y.second.getStart());
    };
    std::sort(shown.begin(), shown.end(), byPlace);
    std::sort(expected.begin(), expected.end(), byPlace);
    EXPECT_EQ(shown, expected);
    // Checked before the reset, so that the empty selector afterwards shows something was really
    // cleared.
    EXPECT_FALSE(view->getCommentArea()->getCommentSelector()->getData().entities.empty());

    view->reset();
    EXPECT_TRUE(view->getSummaryFilter()->getData().isEmpty());
    EXPECT_TRUE(view->getCommentArea()->getCommentSelector()->getData().entities.empty());
    EXPECT_EQ(view->getEditor()->getFirstBlock(), nullptr);
}

// A refresh hands every range over again; the block of a coding that is gone
// must not stay behind, nor may a new one be missing.
TEST_F(SummaryViewAreaTest, AfterACommandTheEditorShowsExactlyTheCodesPassages)
{
    SummaryViewArea* view = makeView();
    view->setActive(true);
    choose(view, true, false, false);
    // The blocks of the texts; the editor adds its comments' memos itself.
    auto textBlocks = [&] {
        // Keeps the blocks of the two fixture texts and drops those of other documents, then sorts
        // by document address and range so that the editor's order plays no part. It reads the
        // editor anew at each call.
        auto shown = shownBlocks(view->getEditor());
        std::erase_if(shown, [&](const auto& block) { return block.first != text.get() && block.first != other.get(); });
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    using Blocks = std::vector<std::pair<Document*, Range>>;
    ASSERT_EQ(textBlocks().size(), 2u);
    const auto first = PassageRegistry::getCodingsWithCode(code).front();
    // No events are pumped between a command and the check after it, so the editor must have
    // followed by the time execute returns.
    CommandStack::execute(Command::createRemovePassageCommand(first));
    EXPECT_EQ(textBlocks(), (Blocks{{other.get(), Range(4, 3)}}));
    // Range(11, 5) is "gamma": "alpha " takes positions 0 to 5 and "beta " 6 to 10.
    CommandStack::execute(Command::createNewPassageCommand(text, Range(11, 5), code));
    Blocks expected{{text.get(), Range(11, 5)}, {other.get(), Range(4, 3)}};
    // The order follows document addresses, which can differ from run to run, so the expected list
    // needs the same sort as the shown one.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(textBlocks(), expected);
}

TEST_F(SummaryViewAreaTest, TheExportRecordCarriesEachSwitchByItsMeaning)
{
    SummaryViewArea* view = makeView();
    // Each switch is on alone once, so two flags swapped in the record would be noticed; the last
    // case has all three on. The view is kept between cases: from the first to the second, codings
    // and memos are clicked and comments stay as they are.
    const struct {
        bool codings, memos, comments;
    } cases[] = {{false, true, false}, {true, false, false}, {false, false, true}, {true, true, true}};
    for (const auto& switches : cases) {
        SCOPED_TRACE(testing::Message() << switches.codings << switches.memos << switches.comments);
        choose(view, switches.codings, switches.memos, switches.comments);
        const auto record = view->getRTFExportData();
        // The record comes back through a base pointer, and the three switches belong to the
        // summary's own type. The cast gives null for another kind of record, so the ASSERT guards
        // the reads below.
        const auto* summary = dynamic_cast<const SummaryRTFExportData*>(record.get());
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->viewType, view_id::SUMMARY);
        EXPECT_EQ(summary->codingsShown, switches.codings);
        EXPECT_EQ(summary->memosShown, switches.memos);
        EXPECT_EQ(summary->commentsShown, switches.comments);
        EXPECT_EQ(summary->editor.firstBlock, view->getEditor()->getFirstBlock());
        EXPECT_TRUE(summary->searchTerm.empty());
        ASSERT_EQ(summary->codes.size(), 1u);
        // The record's entry is locked before comparing, so a code that had already gone would
        // give null and fail here.
        EXPECT_EQ(summary->codes.front().lock(), code);
        EXPECT_TRUE(summary->texts.empty());
    }
}

// QualCoder's demo project: its most coded code, and its first text with
// everything switched on, fill the summary with what the code or text holds.
TEST_F(SummaryViewAreaTest, QualCodersDemoFillsTheSummary)
{
    QV_REQUIRE_EXTERNAL();
    // Declared before the loader, so it is destroyed after it.
    const XmlLibraryScope xmlLibrary;
    RefiProjectLoader loader;
    ASSERT_TRUE(loader.load(wxString((qvtest::externalDir() / "refi-qda" / "samples" / "qc-1.3.2_demo.qdpx").string())))
        << loader.getErrorMessage();
    // The loaded project becomes the current one before the fixture's is closed, so the closed
    // project is not left as the current one. The member is then reassigned, and TearDown works on
    // the loaded project.
    ProjectRegistry::setCurrentProject(loader.getProject());
    ProjectRegistry::closeProject(project);
    project = loader.getProject();
    // Searches for the largest number of codings. With a strict comparison from 0, a code without
    // codings is not taken and the first of equals wins; counts of 2, 5 and 5 choose the second
    // code.
    code = nullptr;
    std::size_t most = 0;
    for (const auto& candidate : project->getCodes())
        if (const std::size_t count = PassageRegistry::getCodingsWithCode(candidate).size(); count > most) {
            most = count;
            code = candidate;
        }
    ASSERT_GT(most, 1u);

    SummaryViewArea* view = makeView();
    view->setActive(true);
    choose(view, true, false, false);
    // One block per coding, unless codings of one text touch or overlap.
    std::set<std::wstring> coded;
    for (const auto& coding : PassageRegistry::getCodingsWithCode(code))
        coded.insert(coding->getDocument()->getRangeText(coding->getRange()));
    std::set<std::wstring> shown;
    for (const auto& [document, range] : shownBlocks(view->getEditor()))
        shown.insert(document->getRangeText(range));
    EXPECT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), coded.size());
    for (const std::wstring& passage : coded) {
        // Containment instead of equality: a block merged from touching codings is longer than
        // each passage but still holds it whole.
        const bool inABlock = std::any_of(shown.begin(), shown.end(), [&](const std::wstring& block) {
            return block.find(passage) != std::wstring::npos;
        });
        EXPECT_TRUE(inABlock) << wxString(passage);
    }

    // This local text hides the fixture's member of the same name, which belongs to the project
    // closed above.
    const auto text = DocumentRegistry::getDocuments(project).front();
    SummaryFilterData data;
    data.setTexts(std::vector<std::shared_ptr<Text>>{text});
    view->getSummaryFilter()->setData(data);
    for (QvButton* button : {view->getSummaryFilter()->getCodingsButton(), view->getSummaryFilter()->getMemosButton()})
        if (!button->isToggled())
            button->click();
    qvtest::pumpEvents();
    const auto expected = gatherSummaryRanges(view->getSummaryFilter()->getData(), project);
    EXPECT_GT(expected.size(), 1u);
    EXPECT_FALSE(shownBlocks(view->getEditor()).empty());
    EXPECT_EQ(view->getRTFExportData()->texts.front().lock(), text);
}
