// The selective view: what each tab shows and switches on, which editor it
// activates, what each selection fills into its editor, and the records it
// hands to the exports.
#include "views/SelectiveViewArea.h"

#include "CallbackScope.h"
#include "FakeMediaControl.h"
#include "CharacterPlaces.h"
#include "GuiTest.h"
#include "TempDir.h"
#include "base/Constants.h"
#include "controllers/PlaybackEditorController.h"
#include "data/Text.h"
#include "editor/text/Block.h"
#include "gui/MediaPlayer.h"
#include "TinyProject.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "editor/Editor.h"
#include "export/RtfViews.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterData.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/GlobalEventCatcher.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "views/SelectiveEditorContent.h"
#include "views/TabSelectorControllers.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <algorithm>
#include <random>

namespace {

// The project is declared before the frame, so the frame and its view are destroyed first, while
// the texts and codes they show still exist. The frame owns the view; the pointer here is for
// access alone.
struct SelectiveViewFixture {
    SelectiveViewFixture()
    {
        view = dynamic_cast<SelectiveViewArea*>(SelectiveViewArea::create(frame.frame()));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame.show();
        frame->Layout();
        view->setActive(true);
        qvtest::pumpEvents();
    }

    // Replaces the filter's whole selection with the one given, so nothing of an earlier call
    // remains. The pump at the end lets the side fill its editor, and callers may read it straight
    // away.
    void choose(SelectiveFilter* filter, const std::vector<std::shared_ptr<Text>>& texts,
                const std::vector<std::shared_ptr<Group>>& groups, const std::vector<std::shared_ptr<Code>>& codes,
                CodeFilterOperator op)
    {
        FilterData data;
        data.setTexts(texts);
        data.setGroups(groups);
        data.setCodes(codes);
        data.codeOperator = op;
        filter->setFilterData(data);
        qvtest::pumpEvents();
    }

    qvtest::TinyProject tiny;
    qvtest::TestFrame frame{wxSize(1200, 800)};
    SelectiveViewArea* view = nullptr;
};

// The text ranges an editor shows, "T1:0:8" each, in the editor's order.
std::string shownRanges(const Editor* editor)
{
    // The second number is a length, not an end: T1:2:2 stands for the characters 2 and 3. An
    // editor without ranges gives an empty string.
    std::string result;
    for (const DocRange& range : editor->getData().ranges) {
        const auto* text = dynamic_cast<const Text*>(range.getDocument().get());
        const std::wstring name = text ? text->getTitle() : L"memo";
        result += (result.empty() ? "" : " ") + std::string(name.begin(), name.end()) + ":"
                  + std::to_string(range.getStart()) + ":" + std::to_string(range.getLength());
    }
    return result;
}

// The row index as the editor reads it: the documents' runs the rows list
// (read first, before a query brings the rows up to date), each block's top
// and whether a hit just below it finds the block, then the content height.
std::string rowIndex(Editor* editor)
{
    // A result looks like "T1 T2 / 0 40 / 95": the documents, the block tops and the content
    // height. As a string it compares in one step and shows the difference in a failure message.
    std::string result;
    for (const Document* document : editor->getDocumentRuns()) {
        const auto* text = dynamic_cast<const Text*>(document);
        const std::wstring name = text ? text->getTitle() : document ? L"memo" : L"none";
        result += std::string(name.begin(), name.end()) + " ";
    }
    result += "/ ";
    for (Block* block = editor->getFirstBlock(); block; block = block->getNext()) {
        // The top is needed for the probe, which lies one pixel below it. A block less than 2
        // pixels high has no such inner pixel and counts as found.
        const int top = editor->getBlockTop(block);
        // A y on the border between two blocks belongs to the upper one.
        const bool found = block->getSize().y < 2 || editor->getBlockAt(0, top + 1) == block;
        // An exclamation mark after a top marks a block that its own y does not find, so a wrong
        // index differs even when the tops agree.
        result += std::to_string(top) + (found ? " " : "! ");
    }
    return result + "/ " + std::to_string(editor->getContentSize().y);
}

// Takes lists of shared pointers; weak pointers go to the more specialised overload below, since
// making a shared_ptr from an expired weak_ptr throws. A null entry is written as x.
template <class T>
std::string names(const std::vector<T>& list)
{
    std::string result;
    for (const auto& entry : list) {
        const auto item = std::shared_ptr(entry);
        const std::wstring title = item ? static_cast<const Memoable*>(item.get())->getTitle() : L"x";
        result += (result.empty() ? "" : " ") + std::string(title.begin(), title.end());
    }
    return result;
}

// Locking keeps the number and order of the entries: an expired one becomes null and so x, instead
// of disappearing from the list.
template <class T>
std::string names(const std::vector<std::weak_ptr<T>>& list)
{
    std::vector<std::shared_ptr<T>> locked;
    for (const auto& entry : list)
        locked.push_back(entry.lock());
    return names(locked);
}

} // namespace

TEST(SelectiveViewAreaTest, EachTabShowsAndSwitchesOnItsSides)
{
    SelectiveViewFixture f;
    SelectiveViewArea& view = *f.view;
    EXPECT_EQ(view.GetId(), view_id::SELECTIVE);
    EXPECT_EQ(view.getData().label, L"Selection");
    EXPECT_EQ(view.getDefaultFocusWindow(), view.getEditorA());
    EXPECT_FALSE(view.getSearchBar()->IsShown());
    std::vector<std::string> labels;
    for (const auto* tab : view.getSelector()->getTabs())
        labels.push_back(tab->getLabel().ToStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"Selection A", "Selection B", "Comparison A/B"}));

    // filter A, editor A, comment area A, the same of B, the editor gap, the
    // filter gap, the comment gap.
    auto visible = [&] {
        // One digit per element, 1 for shown, in the order listed: 111000000 is side A alone and
        // 111111111 is both sides with the three gaps.
        std::string result;
        for (const wxWindow* window :
             {static_cast<wxWindow*>(view.getFilterA()), static_cast<wxWindow*>(view.getEditorA()),
              static_cast<wxWindow*>(view.getCommentAreaA()), static_cast<wxWindow*>(view.getFilterB()),
              static_cast<wxWindow*>(view.getEditorB()), static_cast<wxWindow*>(view.getCommentAreaB()),
              view.getEditorGap(), view.getFilterGap()})
            result += window->IsShown() ? '1' : '0';
        result += view.getCommentGapItem()->IsShown() ? '1' : '0';
        return result;
    };
    auto tab = [&](int index) { return [&view, index] { view.getSelector()->getTabs()[index]->click(); }; };
    // What to do and the full state expected afterwards. The steps run in order on one view, so
    // each starts from what the ones before left.
    struct Step {
        const char* name;
        std::function<void()> run;
        std::string visible;
        bool activeA, activeB;
        bool codingAllowedA, codingAllowedB;
    };
    // A tab sets the coding permission of the sides it shows and leaves the hidden one alone. B
    // starts refused, stays so through the comparison and Selection A, is allowed by Selection B,
    // and keeps that in the last step although A alone is shown.
    const std::vector<Step> steps = {
        {"right after start", [] {}, "111000000", true, false, true, false},
        {"Comparison A/B", tab(2), "111111111", true, true, false, false},
        {"a click on the chosen tab", tab(2), "111111111", true, true, false, false},
        {"Selection A", tab(0), "111000000", true, false, true, false},
        {"Selection B", tab(1), "000111000", false, true, true, true},
        {"leaving the view", [&] { view.setActive(false); }, "000111000", false, false, true, true},
        {"coming back keeps the tab", [&] { view.setActive(true); }, "000111000", false, true, true, true},
        {"a tab chosen by program", [&] { view.selectTab(selective_tab::SIDE_A); }, "111000000", true, false, true,
         true},
    };
    for (const Step& step : steps) {
        step.run();
        qvtest::pumpEvents();
        EXPECT_EQ(visible(), step.visible) << step.name;
        EXPECT_EQ(view.getFilterA()->isActive(), step.activeA) << step.name;
        EXPECT_EQ(view.getFilterB()->isActive(), step.activeB) << step.name;
        EXPECT_EQ(view.getFilterA()->isPassagesAsCodingsAllowed(), step.codingAllowedA) << step.name;
        EXPECT_EQ(view.getFilterB()->isPassagesAsCodingsAllowed(), step.codingAllowedB) << step.name;
    }
}

TEST(SelectiveViewAreaTest, OnlyTheShownSideActivatesTheCurrentEditor)
{
    SelectiveViewFixture f;
    SelectiveViewArea& view = *f.view;
    SelectiveViewSelectorController& controller = *view.getSelectorController();
    Editor* editorA = view.getEditorA();
    Editor* editorB = view.getEditorB();
    Editor* commentB = view.getCommentAreaB()->getEditor();
    EXPECT_EQ(controller.getCurrentEditor(), editorA);
    // Which editors run their caret, that is were activated since the last
    // step switched them all off.
    auto activated = [&] {
        // Reading also resets: each editor is switched off after its digit is written, so a call
        // reports what was activated since the previous call. The digits stand for editor A,
        // comment A, editor B, comment B.
        std::string result;
        for (Editor* editor : {editorA, view.getCommentAreaA()->getEditor(), editorB, commentB}) {
            result += editor->isCaretTimerRunning() ? '1' : '0';
            editor->setActive(false);
        }
        return result;
    };
    activated();
    struct Step {
        const char* name;
        std::function<void()> run;
        Editor* current;
        std::string activated;
    };
    // The order matters, because the steps build on the editor the controller remembers. Inserting
    // or moving one can change what the later ones have to expect.
    const std::vector<Step> steps = {
        // Editor B had the focus last: selection A activates no editor.
        {"A after B lost the focus",
         [&] {
             editorB->EditorActionObserveable::notify(EditorAction::FOCUS_KILL);
             view.selectTab(selective_tab::SIDE_A);
         },
         editorB, "0000"},
        {"the comparison activates it, whichever side", [&] { view.selectTab(selective_tab::COMPARISON); }, editorB,
         "0010"},
        {"leaving forgets it", [&] { view.setActive(false); }, nullptr, "0000"},
        {"the shown side's editor takes over",
         [&] {
             view.selectTab(selective_tab::SIDE_B);
             view.setActive(true);
         },
         editorB, "0010"},
        {"a comment editor of the shown side",
         [&] {
             commentB->EditorActionObserveable::notify(EditorAction::FOCUS_SET);
             view.selectTab(selective_tab::COMPARISON);
             // Drops what the comparison activated, so the digits of this step show the effect of
             // returning to side B alone.
             activated();
             view.selectTab(selective_tab::SIDE_B);
         },
         commentB, "0001"},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(controller.getCurrentEditor(), step.current) << step.name;
        EXPECT_EQ(activated(), step.activated) << step.name;
    }
}

TEST(SelectiveViewAreaTest, EachSelectionFillsItsEditor)
{
    SelectiveViewFixture f;
    qvtest::TinyProject& t = f.tiny;
    SelectiveViewArea& view = *f.view;
    // In the comparison both sides are shown and active, so the same cases can run through filter
    // A and filter B.
    view.selectTab(selective_tab::COMPARISON);
    const auto allMemo = t.project->getAllMemoCode();
    using Op = CodeFilterOperator;
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Text>> texts;
        std::vector<std::shared_ptr<Group>> groups;
        std::vector<std::shared_ptr<Code>> codes;
        Op op;
        // Merged passages as start and length. For A and B in T1, OR joins [0,4) and [2,8) to 0:8
        // and keeps [10,14) as 10:4; AND leaves the overlap [2,4) as 2:2; NAND leaves A without B,
        // which is [0,2) and [10,14). In T2 the passages [0,4) and [5,9) stay apart because
        // position 4 lies between them.
        std::string shown;
        bool result;
    };
    // T1: A[0,4) A[10,14) B[2,8) B1[20,24), a comment on [15,19). T2: A[0,4) C[5,9).
    const std::vector<Case> cases = {
        {"OR", {t.t1}, {}, {t.a, t.b}, Op::OR, "T1:0:8 T1:10:4", true},
        {"AND", {t.t1}, {}, {t.a, t.b}, Op::AND, "T1:2:2", true},
        {"NAND", {t.t1}, {}, {t.a, t.b}, Op::NAND, "T1:0:2 T1:10:4", true},
        {"codes only, in the texts' order", {}, {}, {t.a}, Op::OR, "T1:0:4 T1:10:4 T2:0:4", true},
        {"texts only, in the order chosen", {t.t2, t.t3}, {}, {}, Op::OR, "T2:0:4 T2:5:4 T3:0:9", true},
        {"a group's members", {}, {t.g1}, {t.c}, Op::OR, "T2:5:4", true},
        {"the all-memo code AND a code, nothing in common", {t.t1}, {}, {allMemo, t.a}, Op::AND, "", false},
        {"the all-memo code OR a code", {t.t1}, {}, {allMemo, t.b1}, Op::OR, "T1:15:4 T1:20:4", true},
        // Nothing to code any more: the passages-as-codings button cannot make an empty code.
        {"an empty selection", {}, {}, {}, Op::OR, "", false},
    };
    // Both sides run through the cases one after another on one view, so a case also checks that
    // the previous selection is fully replaced.
    for (const Case& test : cases)
        for (SelectiveFilter* filter : {view.getFilterA(), view.getFilterB()}) {
            f.choose(filter, test.texts, test.groups, test.codes, test.op);
            Editor* editor = filter == view.getFilterA() ? view.getEditorA() : view.getEditorB();
            EXPECT_EQ(shownRanges(editor), test.shown) << test.name;
            EXPECT_EQ(filter->isResultAvailable(), test.result) << test.name;
        }
}

TEST(SelectiveViewAreaTest, ANewCodingRefreshesTheSideOnceItsCommandIsDone)
{
    SelectiveViewFixture f;
    qvtest::TinyProject& t = f.tiny;
    SelectiveViewArea& view = *f.view;
    f.choose(view.getFilterA(), {t.t1, t.t2}, {}, {t.a, t.b}, CodeFilterOperator::OR);
    ASSERT_EQ(shownRanges(view.getEditorA()), "T1:0:8 T1:10:4 T2:0:4");
    // The count is taken after the first fill, so the checks below measure the increase and not
    // how often the setup refreshed.
    const int before = view.getContentA()->getRefreshCount();
    // Range(6, 3) covers 6 to 8 in T2. It does not touch A at [0,4), so it appears as a range of
    // its own, 6:3.
    CommandStack::execute(Command::createNewPassageCommand(t.t2, Range(6, 3), t.b));
    qvtest::pumpEvents();
    EXPECT_EQ(view.getContentA()->getRefreshCount(), before + 1);
    EXPECT_EQ(shownRanges(view.getEditorA()), "T1:0:8 T1:10:4 T2:0:4 T2:6:3");
    // A coding of a code not chosen changes nothing.
    CommandStack::execute(Command::createNewPassageCommand(t.t3, Range(10, 3), t.c));
    qvtest::pumpEvents();
    EXPECT_EQ(view.getContentA()->getRefreshCount(), before + 1);
}

// A new selection that still shows passages repaints the side's editor with
// them, not the rest of the view (the pill tabs above it); one that shows none
// takes the passages-as-codings button away.
TEST(SelectiveViewAreaTest, ANewSelectionRepaintsItsEditorAlone)
{
    SelectiveViewFixture f;
    qvtest::TinyProject& t = f.tiny;
    SelectiveViewArea& view = *f.view;
    view.getFilterA()->setPassagesAsCodingsAllowed(true);
    f.choose(view.getFilterA(), {t.t1}, {}, {t.a}, CodeFilterOperator::OR);
    ASSERT_TRUE(view.getFilterA()->getPassagesAsCodingsButton()->IsShown());
    int tabPaints = 0;
    int editorPaints = 0;
    qvtest::CallbackScope scope;
    for (SelectiveViewSelectorTab* tab : view.getSelector()->getTabs())
        scope.bind(tab, wxEVT_PAINT, [&](wxPaintEvent& event) {
            ++tabPaints;
            // Skip passes the event on to the window's own paint handler; without it the window
            // would not be painted.
            event.Skip();
        });
    scope.bind(view.getEditorA(), wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++editorPaints;
        event.Skip();
    });
    // Settled: whatever the first fill left to paint is painted.
    f.frame->Update();
    qvtest::pumpEvents();
    // The counters start from zero here, after the pending paints are done, so a later paint can
    // be put down to the new selection.
    tabPaints = editorPaints = 0;

    f.choose(view.getFilterA(), {t.t1}, {}, {t.b}, CodeFilterOperator::OR);
    f.frame->Update();
    qvtest::pumpEvents();
    EXPECT_EQ(shownRanges(view.getEditorA()), "T1:2:6");
    EXPECT_GE(editorPaints, 1);
    EXPECT_EQ(tabPaints, 0);
    EXPECT_TRUE(view.getFilterA()->getPassagesAsCodingsButton()->IsShown());

    // T1 has no coding of C, so nothing is shown and the button has nothing to turn into codings.
    f.choose(view.getFilterA(), {t.t1}, {}, {t.c}, CodeFilterOperator::OR);
    EXPECT_EQ(shownRanges(view.getEditorA()), "");
    EXPECT_FALSE(view.getFilterA()->getPassagesAsCodingsButton()->IsShown());
}

// A side refreshed in place, as a change of its selection does, while a
// word is painted marked (split at the mark's ends): every character stands
// where a rebuild from scratch puts it, and the marked word keeps its room.
TEST(SelectiveViewAreaTest, AWordMarkedAtARefreshInPlaceKeepsItsRoom)
{
    SelectiveViewFixture f;
    qvtest::TinyProject& t = f.tiny;
    SelectiveViewArea& view = *f.view;
    Editor* editor = view.getEditorA();
    // Pending events run first, then the editor draws itself through drawIntoDC, so its layout is
    // that of a paint without waiting for the screen.
    const auto paint = [editor] {
        qvtest::pumpEvents();
        qvtest::renderPaint(editor->GetClientSize(), [editor](wxDC& dc) { editor->drawIntoDC(dc); });
    };
    // Positions in T1, with to exclusive. In "aaaa bbb" the letters b stand at 5, 6 and 7, so the
    // first mark takes two of them, and the second takes the last a, the space and the first b.
    const struct {
        const char* what;
        int from, to;
    } marks[] = {
        // T1's first passage, "aaaa bbb", split at 2 and 4 by its codings.
        {"a mark inside a word", 5, 7},
        {"a mark from one word into the next", 3, 6},
        {"a mark over a whole passage", 10, 14},
    };
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.what);
        f.choose(view.getFilterA(), {t.t1}, {}, {t.a, t.b}, CodeFilterOperator::OR);
        ASSERT_EQ(shownRanges(editor), "T1:0:8 T1:10:4");
        paint();
        editor->addSelection(t.t1, mark.from, mark.to);
        editor->activateNewestSelection();
        paint();
        // T2 is all that is added, so T1's passages stay the same and their blocks, painted with
        // the mark, are the ones put to the test.
        f.choose(view.getFilterA(), {t.t1, t.t2}, {}, {t.a, t.b}, CodeFilterOperator::OR);
        ASSERT_EQ(shownRanges(editor), "T1:0:8 T1:10:4 T2:0:4");
        paint();
        const std::string refreshed = qvtest::characterPlaces(editor);
        view.getContentA()->refresh(false);
        paint();
        EXPECT_EQ(refreshed, qvtest::characterPlaces(editor));
    }
}

// Seeded random codings added, removed and undone in shown and unshown
// texts: after each few steps the side, rebuilt text by text, shows what a
// rebuild from scratch shows, for selections of the whole project, of texts
// in another order than the project's, and with AND, and its row index is
// the one a rebuild of the index finds. The memos are hidden:
// a rebuild in place keeps a comment's memo as it was, one from scratch
// opens them all.
TEST(SelectiveViewAreaTest, TextByTextRefreshesShowWhatAWholeRebuildShows)
{
    SelectiveViewFixture f;
    qvtest::TinyProject& t = f.tiny;
    SelectiveViewArea& view = *f.view;
    view.getEditorA()->setMemosShown(false);
    const auto t4 = t.addText(L"T4", L"nnnn\noooo pppp qqqq rrrr\nssss");
    const auto t5 = t.addText(L"T5", L"tttt uuuu vvvv wwww xxxx");
    // The random steps pick from all five texts, also where the case shows fewer: the second case
    // leaves out T2 and T4, whose changes must not disturb the side.
    const std::vector<std::shared_ptr<Text>> texts = {t.t1, t.t2, t.t3, t4, t5};
    const std::vector<std::shared_ptr<Code>> codes = {t.a, t.b, t.b1, t.c};
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Text>> texts;
        std::vector<std::shared_ptr<Code>> codes;
        CodeFilterOperator op;
    };
    const std::vector<Case> cases = {
        {"whole project, A or B", {}, {t.a, t.b}, CodeFilterOperator::OR},
        {"T5, T3, T1 and T3 again, B or C", {t5, t.t3, t.t1, t.t3}, {t.b, t.c}, CodeFilterOperator::OR},
        {"whole project, A and B", {}, {t.a, t.b}, CodeFilterOperator::AND},
    };
    SelectiveEditorContent* content = view.getContentA();
    for (const Case& test : cases) {
        f.choose(view.getFilterA(), test.texts, {}, test.codes, test.op);
        const int textByText = content->getDocumentRefreshCount();
        // The fixed seed gives the same sequence of numbers in every run, so a failing round can
        // be repeated. The codings of one case stay for the next, so the later cases start from a
        // changed project.
        std::mt19937 random(11);
        for (int round = 0; round < 12; ++round) {
            for (int step = 0, steps = 1 + int(random() % 3); step < steps; ++step) {
                const auto& text = texts[random() % texts.size()];
                // Of the four values, 0 and 1 add a coding, 2 removes one and 3 undoes. Where
                // there is nothing to remove or undo, the step adds a coding instead.
                const unsigned kind = random() % 4;
                const auto codings = PassageRegistry::getCodings(text);
                if (kind == 3 && CommandStack::canUndoCurrent()) {
                    CommandStack::undoCurrent();
                } else if (kind == 2 && !codings.empty()) {
                    CommandStack::execute(Command::createRemovePassageCommand(codings[random() % codings.size()]));
                } else {
                    // For T5 with its 24 characters the start is 0 to 21. From 21 the length is 1
                    // to 3, so the range ends at 24 at the latest. A text has to be longer than 2
                    // characters, or the divisor would not be positive.
                    const int start = int(random() % unsigned(text->getLength() - 2));
                    const int length = 1 + int(random() % unsigned(std::min(8, text->getLength() - start)));
                    CommandStack::execute(
                        Command::createNewPassageCommand(text, Range(start, length), codes[random() % codes.size()]));
                }
                qvtest::pumpEvents();
            }
            // This string and the row index are taken before anything is rebuilt; afterwards the
            // editor would be compared with itself.
            const std::string stepwise = shownRanges(view.getEditorA());
            // The rows kept through the refreshes are those a rebuild of
            // the index finds.
            const std::string keptRows = rowIndex(view.getEditorA());
            view.getEditorA()->updateContentHeight();
            EXPECT_EQ(keptRows, rowIndex(view.getEditorA())) << test.name << ", round " << round;
            content->refresh(false);
            EXPECT_EQ(stepwise, shownRanges(view.getEditorA())) << test.name << ", round " << round;
        }
        // Had all the refreshes been whole rebuilds, the comparisons above would prove nothing; a
        // risen count shows that single texts were refreshed.
        EXPECT_GT(content->getDocumentRefreshCount(), textByText) << test.name;
    }
}

TEST(SelectiveViewAreaTest, RecordsCarryBothSides)
{
    SelectiveViewFixture f;
    qvtest::TinyProject& t = f.tiny;
    SelectiveViewArea& view = *f.view;

    // No selection: empty lists; the operators stand B first, A last.
    auto empty = view.getRTFExportData();
    auto* emptyRecord = dynamic_cast<SelectiveRTFExportData*>(empty.get());
    ASSERT_NE(emptyRecord, nullptr);
    EXPECT_TRUE(emptyRecord->codes.empty() && emptyRecord->texts.empty() && emptyRecord->commentItems.empty());
    EXPECT_TRUE(emptyRecord->codesB.empty() && emptyRecord->textsB.empty() && emptyRecord->commentItemsB.empty());
    // Comparing the addresses of the two fields pins their order in memory, which comparing their
    // values could not do.
    EXPECT_LT(reinterpret_cast<const char*>(&emptyRecord->operatorB),
              reinterpret_cast<const char*>(&emptyRecord->operatorA));

    f.choose(view.getFilterA(), {t.t1}, {}, {t.a, t.b}, CodeFilterOperator::AND);
    f.choose(view.getFilterB(), {}, {t.g1}, {t.c}, CodeFilterOperator::NAND);
    auto exported = view.getRTFExportData();
    const auto& rtf = dynamic_cast<const SelectiveRTFExportData&>(*exported);
    EXPECT_EQ(rtf.viewType, view_id::SELECTIVE);
    EXPECT_EQ(rtf.editor.firstBlock, view.getEditorA()->getFirstBlock());
    EXPECT_EQ(rtf.editorB.firstBlock, view.getEditorB()->getFirstBlock());
    EXPECT_NE(rtf.editor.firstBlock, nullptr);
    EXPECT_EQ(names(rtf.codes), "A B");
    EXPECT_EQ(names(rtf.texts), "T1");
    // Comment items list the chosen texts or groups first and the codes after them, hence T1 A B
    // here and G1 C for side B.
    EXPECT_EQ(names(rtf.commentItems), "T1 A B");
    EXPECT_EQ(names(rtf.codesB), "C");
    // Side B was chosen through a group, and the record does not put the group's members among the
    // texts.
    EXPECT_EQ(names(rtf.textsB), "");
    EXPECT_EQ(names(rtf.commentItemsB), "G1 C");
    EXPECT_EQ(rtf.operatorA, 1);
    EXPECT_EQ(rtf.operatorB, 2);

    // The Word export's record holds both sides whichever tab is shown.
    view.selectTab(selective_tab::SIDE_B);
    const SelectionViewData selection = view.getSelectionViewData();
    EXPECT_EQ(names(selection.a.codes), "A B");
    EXPECT_EQ(names(selection.a.texts), "T1");
    EXPECT_EQ(selection.a.codeOperator, 1);
    EXPECT_EQ(selection.a.firstBlock, view.getEditorA()->getFirstBlock());
    EXPECT_EQ(selection.a.memos.size(), 3u);
    EXPECT_EQ(names(selection.b.groups), "G1");
    EXPECT_EQ(selection.b.codeOperator, 2);
    EXPECT_EQ(selection.b.firstBlock, view.getEditorB()->getFirstBlock());
    EXPECT_EQ(selection.b.memos.size(), 2u);
}

TEST(SelectiveViewAreaTest, PillsAreDarkWhenChosenAndWhiteOtherwise)
{
    SelectiveViewFixture f;
    SelectiveViewArea& view = *f.view;
    view.selectTab(selective_tab::SIDE_B);
    qvtest::pumpEvents();
    const auto& tabs = view.getSelector()->getTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const auto* tab = tabs[i];
        EXPECT_EQ(tab->GetSize().y, 44) << i;
        EXPECT_EQ(tab->getCornerRadius(), 22) << i;
        const wxImage picture = qvtest::captureWindow(const_cast<SelectiveViewSelectorTab*>(tab)).ConvertToImage();
        // Inside the pill's left end, clear of the label; and the corner
        // outside the pill, always white.
        const qvtest::Pixel body = qvtest::pixelAt(picture, wxPoint(tab->getCornerRadius(), 22));
        // The point (1, 1) lies about 30 pixels from that centre, 21 across and 21 down, beyond
        // the radius of 22, so it shows what is behind the pill.
        const qvtest::Pixel corner = qvtest::pixelAt(picture, wxPoint(1, 1));
        EXPECT_EQ(body, (i == 1 ? qvtest::Pixel{36, 36, 36} : qvtest::Pixel{255, 255, 255})) << i;
        EXPECT_EQ(corner, (qvtest::Pixel{255, 255, 255})) << i;
    }
}

TEST(SelectiveViewAreaTest, ARealClickOnTheComparisonPillShowsBothSides)
{
    SelectiveViewFixture f;
    SelectiveViewArea& view = *f.view;
    ASSERT_FALSE(view.getEditorB()->IsShown());
    SelectiveViewSelectorTab* comparison = view.getSelector()->getTabs()[2];
    const wxSize size = comparison->GetSize();
    // The program's event filter hands the release to the button, as here.
    struct CatcherFilter : wxEventFilter {
        int FilterEvent(wxEvent& event) override
        {
            // When the catcher returns true the event goes on to its window, otherwise it counts
            // as processed and goes no further.
            return GlobalEventCatcher::dispatchEvent(event, nullptr) ? Event_Skip : Event_Processed;
        }
    } filter;
    wxEvtHandler::AddFilter(&filter);
    qvtest::realClick(comparison, wxPoint(size.x / 2, size.y / 2));
    // wx keeps a plain pointer to the filter, so it has to be removed before the local object goes
    // out of scope.
    wxEvtHandler::RemoveFilter(&filter);
    qvtest::pumpUntil([&] { return view.getEditorB()->IsShown(); });
    EXPECT_EQ(view.getSelector()->getSelectedElement()->getId(), selective_tab::COMPARISON);
    for (const wxWindow* window : {static_cast<wxWindow*>(view.getFilterA()), static_cast<wxWindow*>(view.getEditorA()),
                                   static_cast<wxWindow*>(view.getFilterB()), static_cast<wxWindow*>(view.getEditorB())})
        EXPECT_TRUE(window->IsShownOnScreen()) << window->GetId();
    // Both sides stand side by side on the screen, A left of B.
    const wxRect a = view.getEditorA()->GetScreenRect();
    const wxRect b = view.getEditorB()->GetScreenRect();
    EXPECT_LT(a.GetRight(), b.GetLeft());
    EXPECT_GT(a.width, 100);
    EXPECT_GT(b.width, 100);
}

TEST(SelectiveViewAreaTest, SizesFollowTheElementStyle)
{
    struct Case {
        int style;
        int tabHeight, radius, commentHeight;
    };
    // The radius is half the tab height in both styles: 22 of 44 and 16 of 32.
    for (const Case& test : {Case{2, 44, 22, 202}, Case{0, 32, 16, 146}}) {
        // The style is set before the fixture exists, so the view is built with its sizes; the
        // inner block destroys that view before the next style is set.
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(test.style, 0));
        {
            SelectiveViewFixture f;
            const SelectiveViewSelectorTab* tab = f.view->getSelector()->getTabs()[0];
            EXPECT_EQ(tab->GetSize().y, test.tabHeight) << test.style;
            EXPECT_EQ(tab->getCornerRadius(), test.radius) << test.style;
            EXPECT_EQ(f.view->getCommentAreaA()->GetSize().y, test.commentHeight) << test.style;
        }
    }
    // The registry outlives the test, so the starting style is put back for the tests that follow.
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(ElementStyleRegistry::initialStyle, 0));
}

// A click on a time stamp in a passage of the selective view plays the
// transcript's media from there, as in the text view.
TEST(SelectiveViewPlaybackTest, ATimeStampClickPlaysTheTranscriptsMedia)
{
    qvtest::TempDir dir;
    qvtest::writeFileBytes(dir.file("interview.wav"), "RIFF");
    auto owned = std::make_unique<qvtest::FakeMediaControl>();
    // The player takes over the control with the move below, so its address is noted first. It
    // stays valid while the player exists, that is until the frame is gone.
    qvtest::FakeMediaControl* control = owned.get();
    SelectiveViewFixture f;
    auto* player = new MediaPlayer(f.frame.frame(), std::move(owned));
    PlaybackEditorController* playback = PlaybackEditorController::getInstance();
    playback->setMediaPlayer(player);
    const std::wstring mark(1, TIMESTAMP_MARK_CHAR);
    // The word "Question" and its space take positions 0 to 8, so the mark stands at 9, where the
    // time stamp is added and where the click goes.
    const auto text = f.tiny.addText(L"Interview", L"Question " + mark + L"answer here");
    text->addTimestamp(9, 61500);
    text->setMediaPath(dir.file("interview.wav").wstring());
    // Coding the whole text gives a single passage that contains the stamp; otherwise the side
    // would not show that place.
    f.tiny.code(text, 0, text->getLength(), f.tiny.a);
    f.choose(f.view->getFilterA(), {text}, {}, {f.tiny.a}, CodeFilterOperator::OR);
    Editor* editor = f.view->getEditorA();
    ASSERT_TRUE(qvtest::pumpUntil([editor] { return editor->getFirstBlock() != nullptr; }));
    Block* block = editor->getFirstBlock();
    wxPoint origin;
    editor->getBlockAt(0, editor->getBlockTop(block) + 1, &origin);
    const wxRect stamp = block->rectOfPosition(9);
    // From content to window coordinates: the block's origin plus the stamp's place in it, less
    // the scroll offset, and half the stamp's height to hit its middle.
    qvtest::click(editor, wxPoint(origin.x + stamp.x + 2, origin.y - editor->getScrollPosition() + stamp.y + stamp.height / 2));
    EXPECT_TRUE(qvtest::pumpUntil([&] {
        return std::find(control->calls.begin(), control->calls.end(),
                         "load " + dir.file("interview.wav").string()) != control->calls.end();
    }, 5000)) << "the media is opened";
    // The controller is a singleton, while the player goes with the frame, so the pointer is taken
    // back before that.
    playback->setMediaPlayer(nullptr);
}
