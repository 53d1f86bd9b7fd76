// The group view: its window tree with the sizes of both element styles, the
// splitters' limits, activation and reset, the record it hands to the RTF
// writer, QualCoder's demo project in it, and a real click on a group.
#include "GroupViewFixture.h"

#include "TempDir.h"
#include "data/CodeRegistry.h"
#include "data/PassageRegistry.h"
#include "editor/HandledPassage.h"
#include "editor/Editor.h"
#include "export/DocxViewExporters.h"
#include "export/RtfViews.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvInvisibleSplitter.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"
#include "managers/GroupMemberItem.h"
#include "managers/GroupMemberManager.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"
#include "views/GroupViewArea.h"

#include <wx/sizer.h>

#include <cstdlib>

namespace {

// The style lives in a registry shared by the whole process, so a change reaches beyond the test
// that makes it and has to be undone afterwards.
void switchStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

// Puts the complete view beside a real group manager, with a fake text manager recording the
// selection it is given. Tests call placeView themselves, because some prepare memos or load
// another project first.
class GroupViewAreaTest : public GroupViewTest {
protected:
    void SetUp() override
    {
        GroupViewTest::SetUp();
        // Read before the switch below, since afterwards the registry would report 1 whatever was
        // set earlier.
        originalStyle = ElementStyleRegistry::getInstance().getStyle();
        switchStyle(1);
    }
    void TearDown() override
    {
        switchStyle(originalStyle);
        GroupViewTest::TearDown();
    }

    // The group manager on the left, the view beside it, as in the main window.
    GroupViewArea* placeView()
    {
        groupManager = GroupManager::create(frame->frame());
        groupManager->rebuildLabels();
        // The group view's selection mode of the group manager.
        groupManager->setFlags(GroupManager::singleSelection, true);
        view = static_cast<GroupViewArea*>(GroupViewArea::create(frame->frame()));
        view->setManagers(groupManager, &textManager);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(groupManager, 0, wxEXPAND);
        sizer->Add(view, 1, wxEXPAND);
        // Together with proportion 0 this fixes the manager's column at 200 pixels or its own
        // larger need, and the view with proportion 1 takes the remaining width.
        groupManager->SetMinSize(wxSize(200, -1));
        frame->frame()->SetSizer(sizer);
        frame->show();
        // The sizer is set on a frame that may already have its size, so the layout is asked for
        // explicitly; the events pumped next let it settle before a test measures anything.
        frame->frame()->Layout();
        qvtest::pumpEvents();
        return view;
    }
    // A null group publishes an empty selection. Events are pumped before returning, so callers
    // can check the view straight away.
    void choose(const Group::Ptr& group)
    {
        GroupManagerData chosen;
        if (group)
            chosen.selectedGroups.emplace_back(group);
        groupManager->setData(chosen);
        qvtest::pumpEvents();
    }
    std::vector<Document::Ptr> editorDocuments() const
    {
        std::vector<Document::Ptr> shown;
        for (const DocRange& range : view->getEditor()->getData().ranges)
            shown.push_back(range.getDocument());
        return shown;
    }
    // Reads the titles from the row items and not from the group, so a list that was not rebuilt
    // after a change is noticed.
    std::vector<std::wstring> memberRows() const
    {
        std::vector<std::wstring> rows;
        for (GroupMemberItem* item : view->getGroupMemberManager()->getItems())
            rows.push_back(item->getTitle().ToStdWstring());
        return rows;
    }

    int originalStyle = 1;
    FakeTextManager textManager;
    GroupManager* groupManager = nullptr;
    GroupViewArea* view = nullptr;
};

TEST_F(GroupViewAreaTest, StartsEmptyWithItsWindowTreeAndSizesInBothStyles)
{
    placeView();
    EXPECT_EQ(view->GetId(), view_id::GROUP);
    EXPECT_EQ(view->getData().label, L"Group");
    EXPECT_EQ(view->getEditor()->GetId(), GroupViewArea::editorId);
    EXPECT_EQ(view->getGroupMemberManager()->GetId(), GroupMemberManager::windowId);
    EXPECT_EQ(view->getContentPanel()->GetId(), GroupViewArea::contentPanelId);
    EXPECT_EQ(view->getDefaultFocusWindow(), view->getEditor());
    EXPECT_EQ(view->getForcedFocusWindow(), nullptr);
    EXPECT_EQ(view->getHeading()->GetLabel(), "Comments");
    EXPECT_EQ(view->getEditor()->getFlags(), 44u);
    EXPECT_TRUE(view->getEditor()->getData().ranges.empty());
    EXPECT_FALSE(view->getGroupMemberManager()->getData().group.lock());
    EXPECT_FALSE(view->getSearchBar()->IsShown());
    // The view has not been activated yet, and until then neither splitter may react to the mouse.
    EXPECT_FALSE(view->getMainSplitter()->isActive());
    EXPECT_FALSE(view->getMemberSplitter()->isActive());

    struct Case {
        int style;
        int commentPanel;
        int top;
    };
    // The expected heights belong to one style each, and switching on the living view checks that
    // it adapts without being created anew.
    for (const Case& c : {Case{1, 212, 32}, Case{0, 156, 24}}) {
        SCOPED_TRACE(c.style);
        switchStyle(c.style);
        view->Layout();
        // The content panel follows the view, so that it arranges its children in the size the
        // view has just given it.
        view->getContentPanel()->Layout();
        qvtest::pumpEvents();
        EXPECT_EQ(view->getCommentPanel()->GetSize().y, c.commentPanel);
        // The list and the memos share the width 38 to 62.
        const wxRect list = view->getGroupMemberManager()->GetRect();
        const wxRect memos = view->getMemoPanel()->GetRect();
        EXPECT_EQ(list.y, c.top);
        // GetRight is the last column inside the list, so the next column is one further: a list
        // at x 0 with width 190 ends at 189 and the memos start at 190, without a gap.
        EXPECT_EQ(memos.x, list.GetRight() + 1);
        // Scales the list's width up to the memos' share: 190 times 62 / 38 is 310. The tolerance
        // of 2 pixels takes up the rounding to whole pixels.
        EXPECT_NEAR(list.width * 62.0 / 38.0, memos.width, 2.0) << list.width << " : " << memos.width;
        // Pixels: the white content above, the dark comment panel's top strip below.
        const wxBitmap shot = qvtest::captureWindow(view);
        ASSERT_TRUE(shot.IsOk());
        // The top edge of the comment panel. The samples 4 pixels above and below it have to
        // differ in colour, which ties the painted border to the computed one.
        const int split = view->getCommentPanel()->GetPosition().y;
        EXPECT_TRUE(qvtest::colourNear(shot, {4, 4}, *wxWHITE));
        EXPECT_TRUE(qvtest::colourNear(shot, {4, split + 4}, GroupViewArea::background));
        EXPECT_TRUE(qvtest::colourNear(shot, {4, split - 4}, *wxWHITE));
    }
}

TEST_F(GroupViewAreaTest, MemoBoxesLineUpWithTheHeadingAndHandlesAreNarrow)
{
    const auto memo = giveMemo(texts[0], L"The first text's memo, long enough to code a word of it");
    // The coding needs a code to refer to. The command adds it to the project, and getLastCode
    // below fetches the one just created.
    CommandStack::execute(Command::createNewCodeCommand(L"C", project->getRootCode(), -1));
    // Offset 4 is the f of first, a word of five letters in the memo's opening line, so the
    // handles sit close to the box's left edge.
    auto coding = PassageRegistry::createCoding(memo, Range(4, 5), CodeRegistry::getLastCode());
    PassageRegistry::addCoding(coding, false);
    placeView();
    view->setActive(true);
    choose(g1);
    Editor* editor = view->getEditor();
    editor->getHandledPassage().setPassage(coding);
    const wxImage image =
        qvtest::renderPaint(editor->GetClientSize(), [editor](wxDC& dc) { editor->drawIntoDC(dc); }).ConvertToImage();
    const wxRect first = editor->getHandledPassage().getStartHandleRect();
    // The scan row is derived from this rectangle, so the test stops here if there is no handle to
    // measure.
    ASSERT_NE(first, NO_RECT);
    // The memo box's left edge, on the row of the coded word.
    const int row = first.GetBottom() - 2;
    const wxColour box = Editor::MEMO_BACKGROUND;
    int left = -1;
    // Stops at the first exact match from the left, since left is then no longer negative. If the
    // colour is missing, left stays -1 and the comparison with the heading fails.
    for (int x = 0; x < image.GetWidth() && left < 0; ++x)
        if (qvtest::pixelAt(image, {x, row}) == qvtest::Pixel{box.Red(), box.Green(), box.Blue()})
            left = x;
    // The value left counts from the editor's edge, so the editor's own x is added before
    // comparing: an editor at 10 with the box at 5 needs a heading at 15.
    EXPECT_EQ(editor->GetPosition().x + left, view->getHeading()->GetPosition().x);
    EXPECT_EQ(first.width, 15);
}

TEST_F(GroupViewAreaTest, DraggingStopsAtTheMinimumsOfListAndMemos)
{
    placeView();
    view->setActive(true);
    qvtest::pumpEvents();
    wxWindow* content = view->getContentPanel();
    // Hands made-up mouse events straight to the global catcher, with positions relative to the
    // content panel. The button state matters on motion: up means hovering, down means dragging.
    const auto send = [content](wxEventType type, int x, bool down) {
        wxMouseEvent event(type);
        event.SetEventObject(content);
        event.SetPosition({x, 200});
        event.SetLeftDown(down);
        GlobalEventCatcher::dispatchEvent(event, nullptr);
    };
    struct Case {
        const char* what;
        int distance;
        int list;
        int memos;
    };
    // Moving by 2000 pixels goes far past either edge, so the stop comes from the minimum and not
    // from the mouse. A -1 marks the side a row does not check.
    for (const Case& c : {Case{"far left: the list's minimum", -2000, 150, -1}, Case{"far right: the memos' minimum", 2000, -1, 200}}) {
        // Worked out anew in each round, because the first drag leaves the boundary at the list's
        // minimum of 150.
        const int boundary = view->getGroupMemberManager()->GetRect().GetRight() + 1;
        // Hover, press, move, release: the steps follow a real drag, and the grip is checked
        // before the press because pressing elsewhere would start no drag. Two pixels left of the
        // boundary still belong to the grip.
        send(wxEVT_MOTION, boundary - 2, false);
        ASSERT_TRUE(view->getMemberSplitter()->isOverGripNow()) << c.what;
        send(wxEVT_LEFT_DOWN, boundary - 2, true);
        ASSERT_TRUE(view->getMemberSplitter()->isDragging()) << c.what;
        send(wxEVT_MOTION, boundary - 2 + c.distance, true);
        send(wxEVT_LEFT_UP, boundary - 2 + c.distance, false);
        const int list = view->getGroupMemberManager()->GetSize().x;
        const int memos = view->getMemoPanel()->GetSize().x;
        // Compares the side the row names: the first row checks the list against 150, the second
        // 200 against the memos. Both operands switch on the same condition, so they stay a
        // matching pair.
        EXPECT_EQ(c.list >= 0 ? list : c.memos, c.list >= 0 ? c.list : memos) << c.what;
    }
    // Inactive, the boundary takes no drag.
    view->setActive(false);
    const int boundary = view->getGroupMemberManager()->GetRect().GetRight() + 1;
    send(wxEVT_MOTION, boundary - 2, false);
    EXPECT_FALSE(view->getMemberSplitter()->isOverGripNow());
}

TEST_F(GroupViewAreaTest, ActivationFocusesTheMemosAndResetEmptiesEverything)
{
    const auto memo = giveMemo(texts[0], L"Why these two belong together");
    placeView();
    view->setActive(true);
    EXPECT_TRUE(view->getMainSplitter()->isActive());
    EXPECT_TRUE(view->getMemberSplitter()->isActive());
    EXPECT_TRUE(view->getGroupMemberManager()->getState().active);
    // Focus may arrive with a later event, so the test waits for it instead of asking once.
    EXPECT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() == view->getEditor(); }));

    // One selection in the group manager has to reach the member list, and from there the editor
    // and the text manager, as well as the comment selector; the checks below look at every one of
    // these ends.
    choose(g1);
    EXPECT_EQ(view->getShownGroup(), g1);
    EXPECT_EQ(memberRows(), (std::vector<std::wstring>{L"T1", L"T2"}));
    EXPECT_EQ(editorDocuments(), (std::vector<Document::Ptr>{memo}));
    ASSERT_EQ(view->getCommentArea()->getCommentSelector()->getData().entities.size(), 1u);
    EXPECT_EQ(view->getCommentArea()->getCommentSelector()->getData().entities.front().lock(), g1);
    EXPECT_EQ(textManager.selection(), membersOf(g1));

    // The record names the group alone; the RTF writer makes its section of it.
    const auto record = view->getRTFExportData();
    EXPECT_EQ(record->viewType, view_id::GROUP);
    EXPECT_EQ(record->group.lock(), g1);
    EXPECT_EQ(record->editor.firstBlock, nullptr);
    EXPECT_TRUE(record->commentItems.empty());
    EXPECT_TRUE(record->codes.empty());
    EXPECT_TRUE(record->texts.empty());
    EXPECT_TRUE(record->searchTerm.empty());
    EXPECT_NE(groupSection(*record).find("G1"), std::string::npos);
    // The Word export of the view takes the group it shows.
    std::string docx;
    const DocxBuilder built = DocxGroupViewExporter(view->getShownGroup()).build();
    // The search runs over the raw XML of the paragraphs, so the memo's sentence is found just if
    // no markup splits it.
    for (const auto& paragraph : built.paragraphs())
        docx += paragraph.xml();
    EXPECT_NE(docx.find("G1"), std::string::npos);
    EXPECT_NE(docx.find("Why these two belong together"), std::string::npos);

    view->setActive(false);
    EXPECT_FALSE(view->getGroupMemberManager()->getState().active);
    EXPECT_FALSE(view->getMainSplitter()->isActive());
    // Inactive, the view keeps its content.
    EXPECT_EQ(editorDocuments(), (std::vector<Document::Ptr>{memo}));

    // Called while the view is inactive. A list in that state ignores the group manager's
    // selection, yet reset has to empty it all the same, together with the editor and the
    // comments.
    view->reset();
    EXPECT_EQ(view->getShownGroup(), nullptr);
    EXPECT_TRUE(memberRows().empty());
    EXPECT_TRUE(editorDocuments().empty());
    EXPECT_TRUE(view->getCommentArea()->getEditor()->getData().ranges.empty());
    EXPECT_FALSE(view->getRTFExportData()->group.lock());
}

// QualCoder's demo has no groups and no memos: its two texts are grouped and
// given memos here, as a user would, and the view shows them.
TEST_F(GroupViewAreaTest, QualCodersDemoFillsTheView)
{
    QV_REQUIRE_EXTERNAL();
    const auto demo = qvtest::externalDir() / "refi-qda" / "samples" / "qc-1.3.2_demo.qdpx";
    // Declared before the loader, so it is destroyed after it and covers the loader's whole life.
    const XmlLibraryScope xmlLibrary;
    RefiProjectLoader loader;
    ASSERT_TRUE(loader.load(wxString(demo.string()))) << loader.getErrorMessage();
    // Sets the fixture's project aside while the demo takes its place in the member project; both
    // are put back at the end, so TearDown finds what SetUp left.
    const auto own = project;
    project = loader.getProject();
    ProjectRegistry::setCurrentProject(project);
    const auto demoTexts = DocumentRegistry::getDocuments(project);
    // Stops the test before the two texts are accessed by index below.
    ASSERT_EQ(demoTexts.size(), 2u);
    placeView();
    view->setActive(true);
    // The group is created while the view already stands, so the group manager has to take in a
    // new group before it can be chosen.
    const auto group = newGroup(L"Board and admin", {demoTexts[0], demoTexts[1]});
    std::vector<Document::Ptr> memos;
    // Collected in the order of the group's members, which is the order the editor has to show
    // them in.
    for (const auto& text : demoTexts)
        memos.push_back(giveMemo(text, L"Read with the minutes of " + text->getTitle()));
    qvtest::pumpEvents();
    choose(group);
    EXPECT_EQ(memberRows(), (std::vector<std::wstring>{demoTexts[0]->getTitle(), demoTexts[1]->getTitle()}));
    EXPECT_EQ(editorDocuments(), memos);
    EXPECT_EQ(textManager.selection(), demoTexts);
    view->setActive(false);
    // The windows go before the demo project they display is closed, and the pumped events finish
    // their removal. From here on view and groupManager point to nothing usable.
    frame.reset();
    qvtest::pumpEvents();
    ProjectRegistry::setCurrentProject(own);
    ProjectRegistry::closeProject(project);
    project = own;
}

// A real click on a group label in the group manager, through the X server.
TEST_F(GroupViewAreaTest, ARealClickOnAGroupShowsItsMembersAndMemos)
{
    // The shell answers with a non-zero status if the program is not found; the test is then
    // skipped and not failed, as it has no other way to produce real input.
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed: the click with real X input is not checked";
    const auto memo1 = giveMemo(texts[0], L"First member's memo");
    const auto memo2 = giveMemo(texts[1], L"Second member's memo");
    placeView();
    view->setActive(true);
    GroupLabel* label = groupManager->findLabel(g1);
    ASSERT_NE(label, nullptr);
    // A click by coordinates hits whatever is visible at that point, so the label has to be on
    // screen.
    ASSERT_TRUE(label->IsShownOnScreen());
    // The middle of the label, turned from its own coordinates into the screen coordinates the
    // tool expects: a label of 80 by 20 is hit at (40, 10) from its corner.
    const wxPoint at = label->ClientToScreen(wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
    const std::string command =
        "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // A zero status means the tool ran, not that the click has arrived. It comes back through the
    // X server as an ordinary event, so the loop runs until the view shows g1 or the limit is
    // reached.
    ASSERT_TRUE(qvtest::pumpUntil([this] { return view->getShownGroup() == g1; }, 5000));
    EXPECT_EQ(memberRows(), (std::vector<std::wstring>{L"T1", L"T2"}));
    EXPECT_EQ(editorDocuments(), (std::vector<Document::Ptr>{memo1, memo2}));
}

} // namespace
