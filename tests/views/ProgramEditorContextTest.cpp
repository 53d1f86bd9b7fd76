// The program's editors as the context wires them while they are built: any
// editor, whoever holds it, codes the passage marked in it when it was the
// last one activated, one editor is active at a time, a destroyed editor is
// reached by no controller, each gets a coding popup of its own, an editor
// lays out from the sizes the others measured, and the selective and summary
// views show their loading status on the status line.
#include "views/ProgramEditorContext.h"

#include "GuiTest.h"
#include "TinyProject.h"
#include "controllers/CodeManagerEditorController.h"
#include "controllers/StatusController.h"
#include "data/PassageRegistry.h"
#include "editor/BlockDrawing.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "panels/CodeAssignmentDlg.h"
#include "filters/SelectiveFilter.h"
#include "filters/SummaryFilter.h"
#include "filters/data/FilterData.h"
#include "gui/StatusCtrl.h"
#include "managers/CodeManager.h"
#include "views/EditorSyncController.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <wx/toplevel.h>

#include <algorithm>
#include <functional>

namespace {

// Members go in reverse order: the frame takes its editors down first, while the context and the
// project they use still exist. Editors made with new belong to the frame unless a test destroys
// them sooner.
class ProgramEditorContextTest : public ::testing::Test {
protected:
    Editor* newEditor(const std::shared_ptr<Text>& text)
    {
        auto* editor = new Editor(frame.frame(), wxID_ANY);
        // The editor gets its width before relayout, since the lines are broken to that width; no
        // sizer does it here.
        editor->SetSize(0, 0, 500, 200);
        editor->setData(EditorData{{DocRange(text, Range(0, 0))}});
        editor->relayout(false, L"");
        return editor;
    }
    static void mark(Editor* editor, const std::shared_ptr<Text>& text, int from, int to)
    {
        // Activating comes first, so the mark is made in the active editor and another editor's
        // marks are dropped. The position to is exclusive: 10 and 14 mark four characters.
        editor->setActive(true);
        editor->addSelection(text, from, to);
        editor->activateNewestSelection();
    }

    qvtest::TinyProject tiny;
    ProgramEditorContext context;
    qvtest::TestFrame frame{wxSize(1000, 700)};
};

TEST_F(ProgramEditorContextTest, AnEditorMeasuresNothingAnotherOneMeasured)
{
    ASSERT_TRUE(context.measuredTexts);
    Editor* first = newEditor(tiny.t1);
    // This is the count after one editor has laid out T1. A second editor over the same text must
    // add nothing to it, which shows that both read one shared store.
    const std::size_t measured = context.measuredTexts->getKeptCount();
    EXPECT_GT(measured, 0u);
    Editor* second = newEditor(tiny.t1);
    EXPECT_EQ(context.measuredTexts->getKeptCount(), measured);
    first->Destroy();
    second->Destroy();
}

TEST_F(ProgramEditorContextTest, TheEditorActivatedLastCodesAndTheOneBeforeLosesItsMarks)
{
    auto* manager = new CodeManager(frame.frame());
    manager->rebuildLabels();
    CodeManagerEditorController& coding = CodeManagerEditorController::getInstance();
    // The controller is a singleton that outlives this test, while the manager goes with the
    // frame. The last line of the test therefore takes the pointer back.
    coding.setCodeManager(manager);
    Editor* first = newEditor(tiny.t1);
    Editor* second = newEditor(tiny.t3);

    mark(first, tiny.t1, 5, 9);
    mark(second, tiny.t3, 10, 14);
    EXPECT_TRUE(first->getSelections().empty()) << "one editor is active";
    EXPECT_EQ(EditorSyncController::getInstance().getActiveEditor(), second);
    ASSERT_EQ(coding.getCurrentEditor(), second);
    EXPECT_EQ(manager->getState(), CodeManagerEditorController::assignmentState);
    EXPECT_FALSE(manager->selectCode(tiny.c)) << "the coding ends the click's handling";
    const auto codings = PassageRegistry::getCodings(tiny.t3);
    // Range takes a start and a length, so the mark from 10 to 14 appears as Range(10, 4).
    EXPECT_TRUE(std::any_of(codings.begin(), codings.end(), [&](const auto& coding) {
        return coding->getCode() == tiny.c && coding->getRange() == Range(10, 4);
    })) << "the second editor's marks are coded";
    // T1 comes with four codings: A twice, B and B1. A fifth would mean that the dropped mark from
    // 5 to 9 was coded too.
    EXPECT_EQ(PassageRegistry::getCodings(tiny.t1).size(), 4u) << "the first editor's are not";

    // Without marks the click goes on to the other handlers.
    EXPECT_TRUE(manager->selectCode(tiny.c));

    // A destroyed editor leaves: no controller reaches it.
    second->Destroy();
    qvtest::pumpEvents();
    EXPECT_EQ(coding.getCurrentEditor(), nullptr);
    EXPECT_EQ(EditorSyncController::getInstance().getActiveEditor(), nullptr);
    // The remaining editor can still be activated and becomes the current one, so losing the other
    // does not block the controller.
    mark(first, tiny.t1, 5, 9);
    EXPECT_EQ(coding.getCurrentEditor(), first);
    coding.setCodeManager(nullptr);
}

TEST_F(ProgramEditorContextTest, EveryEditorShowsACodingPopupOfItsOwn)
{
    frame.show();
    Editor* one = newEditor(tiny.t1);
    Editor* two = newEditor(tiny.t1);
    // The first editor covers y 0 to 199, so at y 250 the second does not lie under the first
    // one's clicks.
    two->SetPosition(wxPoint(0, 250));
    qvtest::pumpEvents();
    // A click on the coding bar under "aaaa", coded A and B.
    const auto popupOf = [](Editor* editor) -> CodeAssignmentDlg* {
        // A popup is recognised by its parent, the editor it belongs to. Null means that none
        // exists for this editor.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CodeAssignmentDlg*>(window); dialog && dialog->GetParent() == editor)
                return dialog;
        return nullptr;
    };
    for (Editor* editor : {one, two}) {
        Block* block = editor->getFirstBlock();
        ASSERT_NE(block, nullptr);
        wxPoint origin;
        // The probe lies one pixel below the block's top because a y on the border counts to the
        // block above. The call also yields the block's origin in content coordinates.
        editor->getBlockAt(0, editor->getBlockTop(block) + 1, &origin);
        const wxRect rect = block->rectOfPosition(3);
        // The content position becomes a window position by taking off the scroll offset. The bar
        // lies under the characters, so the point is 3 pixels below the rectangle of position 3.
        const wxPoint bar(origin.x + rect.x + 2, origin.y - editor->getScrollPosition() + rect.GetBottom() + 3);
        qvtest::sendMouse(editor, wxEVT_MOTION, bar);
        qvtest::click(editor, bar);
        EXPECT_TRUE(qvtest::pumpUntil([&] { return popupOf(editor) && popupOf(editor)->IsShown(); }, 5000));
    }
    ASSERT_NE(popupOf(one), popupOf(two));
    EXPECT_FALSE(popupOf(one)->IsShown()) << "the editor activated after it closed its popup";
}

// Each view's rebuild tells the status line it is loading.
TEST_F(ProgramEditorContextTest, TheSelectiveAndSummaryViewsShowTheirLoadingStatus)
{
    auto* status = new StatusCtrl(frame.frame(), wxID_ANY, 300);
    StatusController::getInstance().addStatusCtrl(status);
    struct Case {
        const char* view;
        std::function<void()> fill;
    };
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* selective = dynamic_cast<SelectiveViewArea*>(SelectiveViewArea::create(frame.frame()));
    auto* summary = dynamic_cast<SummaryViewArea*>(SummaryViewArea::create(frame.frame()));
    sizer->Add(selective, 1, wxEXPAND);
    sizer->Add(summary, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame.show();
    frame->Layout();
    const Case cases[] = {
        {"selective",
         [&] {
             selective->setActive(true);
             FilterData data;
             data.setTexts(std::vector<std::shared_ptr<Text>>{tiny.t1});
             data.setCodes(std::vector<std::shared_ptr<Code>>{tiny.a});
             selective->getFilterA()->setFilterData(data);
         }},
        {"summary",
         [&] {
             summary->setActive(true);
             SummaryFilterData data;
             data.setCodes(std::vector<std::shared_ptr<Code>>{tiny.a});
             summary->getSummaryFilter()->setData(data);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Without this the summary case would pass on the message the selective view left behind.
        status->clearMessage();
        c.fill();
        EXPECT_EQ(status->getMessage(), "Refresh selection");
    }
}

} // namespace
