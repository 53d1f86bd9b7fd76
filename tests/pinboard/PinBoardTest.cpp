#include "pinboard/PinBoard.h"

#include <chrono>

#include "CallbackScope.h"
#include "GuiTest.h"
#include "TinyProject.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "editor/Editor.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/QvTextCtrl.h"
#include "panels/SearchBar.h"
#include "pinboard/Pin.h"
#include "pinboard/PinPopup.h"
#include "pinboard/Pins.h"

namespace {

class PinBoardTest : public testing::Test {
protected:
    void SetUp() override
    {
        board = new PinBoard(frame.frame());
        frame.show();
    }
    void TearDown() override
    {
        board->Destroy();
        qvtest::pumpEvents();
    }

    void resize(int width)
    {
        board->SetSize(wxSize(width, 550));
        // GTK gives a shown board its width on a later layout tick, which a
        // loaded machine may not have reached when the queue is first empty;
        // the size event of an earlier width would then come after the one
        // below.
        if (board->IsShown())
            qvtest::pumpUntil([this] { return qvtest::sizeApplied(board); });
        qvtest::pumpEvents();
        // Window managers may ignore sizes: the rules run on the size asked.
        wxSizeEvent event(wxSize(width, 550), board->GetId());
        event.SetEventObject(board);
        board->GetEventHandler()->ProcessEvent(event);
    }
    std::vector<Pinable> boardItems() const
    {
        std::vector<Pinable> items;
        for (Pin* pin : board->getPins())
            items.push_back(pin->getPinable());
        return items;
    }
    TableCell cellOf(const std::shared_ptr<Text>& row, const std::shared_ptr<Code>& column) const
    {
        FilterData filter;
        filter.setTexts(std::vector<std::shared_ptr<Text>>{row});
        filter.setCodes(std::vector<std::shared_ptr<Code>>{column});
        filter.setTableSelection(true);
        return TableCell(1, row, column, filter);
    }

    qvtest::TinyProject tiny;
    qvtest::TestFrame frame{wxSize(400, 300)};
    PinBoard* board = nullptr;
};

TEST_F(PinBoardTest, ItemsBeyondTheWidthWaitInThePopupAndComeBackOneBySizeEvent)
{
    resize(3 * 300);
    const Pinable a(tiny.a), b(tiny.b), c(tiny.c), t1(tiny.t1), g1(tiny.g1);
    struct Step {
        std::function<void()> act;
        std::size_t pins;
        std::size_t waiting;
        bool moreShown;
    };
    const Step steps[] = {
        {[&] { board->addPinable(a); }, 1, 0, false},
        {[&] { board->addPinable(b); }, 2, 0, false},
        {[&] { board->addPinable(c); }, 3, 0, false},
        {[&] { board->addPinable(t1); }, 3, 1, true},
        // While the popup holds an entry every new item goes there.
        {[&] { resize(5 * 300); }, 4, 0, false},
        {[&] { board->addPinable(g1); }, 5, 0, false},
        // Shrinking moves the last pins, one after another, to the popup's end.
        {[&] { resize(2 * 300 + 10); }, 2, 3, true},
        // Growing in one step by several widths brings back one item.
        {[&] { resize(6 * 300); }, 3, 2, true},
        {[&] { resize(6 * 300 + 1); }, 4, 1, true},
        // However narrow the board, its last pin stays.
        {[&] { resize(100); }, 1, 4, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(board->getPins().size(), step.pins) << "step " << index;
        EXPECT_EQ(board->getPopup()->size(), step.waiting) << "step " << index;
        for (Pin* pin : board->getPins())
            EXPECT_EQ(pin->getMoreButton()->IsShown(), step.moreShown) << "step " << index;
        ++index;
    }
    // The row order survives: the last pins left first and came back last.
    resize(2000);
    for (int i = 0; i < 5 && !board->getPopup()->isEmpty(); ++i)
        resize(2001 + i);
    EXPECT_EQ(boardItems(), (std::vector<Pinable>{a, b, c, t1, g1}));
}

TEST_F(PinBoardTest, PinningAgainFlashesTheItemForAQuarterSecond)
{
    resize(900);
    board->addPinable(Pinable(tiny.a));
    board->addPinable(Pinable(tiny.b));
    board->endHighlight();
    board->addPinable(Pinable(tiny.a));
    ASSERT_EQ(board->getPins().size(), 2u);
    Pin* first = board->getPins()[0];
    EXPECT_EQ(board->getHighlighted(), static_cast<Highlightable*>(first));
    EXPECT_TRUE(board->getHighlightTimer().IsRunning());
    EXPECT_EQ(board->getHighlightTimer().GetInterval(), 250);
    EXPECT_EQ(first->getEditor()->GetBackgroundColour(), Pin::highlightColour);
    // The timer's end (driven here) restores the memo colour.
    wxTimerEvent tick(board->getHighlightTimer());
    board->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(board->getHighlighted(), nullptr);
    EXPECT_EQ(first->getEditor()->GetBackgroundColour(), CommentPin::memoColour);
}

TEST_F(PinBoardTest, PinsComeAndGoWithoutPaintingTheMainWindow)
{
    // A panel of the main window, and the board beside it, not over it: a
    // paint of the panel could only come from the program.
    auto* mainPanel = new wxPanel(frame.frame());
    frame->Layout();
    board->Move(frame->GetScreenRect().GetRight() + 40, frame->GetScreenPosition().y);
    resize(900);
    board->addPinable(Pinable(tiny.a));
    qvtest::pumpEvents();
    int paints = 0;
    qvtest::CallbackScope scope;
    scope.bind(mainPanel, wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    board->clear();
    qvtest::pumpEvents();
    board->addPinable(Pinable(cellOf(tiny.t1, tiny.a)));
    board->addPinable(Pinable(tiny.b));
    qvtest::pumpEvents();
    board->clear();
    qvtest::pumpEvents();
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(board->getPins().empty());
}

TEST_F(PinBoardTest, CloseRequestsNameTheirPinAndRefillFromThePopup)
{
    resize(600);
    for (const auto& code : {tiny.a, tiny.b, tiny.c})
        board->addPinable(Pinable(code));
    ASSERT_EQ(board->getPins().size(), 2u);
    // A second request for a pin already gone touches nothing.
    Pin* first = board->getPins()[0];
    first->requestClose();
    first->requestClose();
    qvtest::pumpEvents();
    ASSERT_EQ(boardItems(), (std::vector<Pinable>{Pinable(tiny.b), Pinable(tiny.c)}));
    EXPECT_TRUE(board->getPopup()->isEmpty());

    // Requests still queued when the board is cleared find nothing.
    for (Pin* pin : board->getPins())
        pin->requestClose();
    board->clear();
    qvtest::pumpEvents();
    EXPECT_TRUE(board->getPins().empty());
    EXPECT_TRUE(board->getEmptyPanel()->IsShown());
    EXPECT_FALSE(board->getClearButton()->IsShown());
}

TEST_F(PinBoardTest, APopupChoiceSwapsInPlace)
{
    resize(600);
    for (const auto& code : {tiny.a, tiny.b, tiny.c, tiny.b1})
        board->addPinable(Pinable(code));
    ASSERT_EQ(board->getPopup()->size(), 2u);
    // Open the popup under the first pin and choose its second entry (B1).
    Pin* first = board->getPins()[0];
    wxCommandEvent more(wxEVT_BUTTON, Pin::MORE_BUTTON_ID);
    more.SetEventObject(first->getMoreButton());
    board->GetEventHandler()->ProcessEvent(more);
    EXPECT_EQ(board->getPopupAnchor(), first);
    QvCanvas* canvas = board->getPopup()->getCanvas();
    const auto entries = canvas->findScopesIn(canvas->getContentRect());
    ASSERT_EQ(entries.size(), 2u);
    const wxRect second = entries[1].getRect().y > entries[0].getRect().y ? entries[1].getRect() : entries[0].getRect();
    qvtest::click(canvas, second.GetPosition() + wxPoint(10, second.height / 2));
    EXPECT_EQ(boardItems(), (std::vector<Pinable>{Pinable(tiny.b1), Pinable(tiny.b)}));
    EXPECT_EQ(board->getPopup()->getItems(), (std::vector<Pinable>{Pinable(tiny.c), Pinable(tiny.a)}));
}

TEST_F(PinBoardTest, OnlyTheCurrentProjectsRemovalClearsTheBoard)
{
    resize(900);
    board->addPinable(Pinable(tiny.a));
    const Project::Ptr other = ProjectRegistry::createProject();
    board->projectWillBeRemoved(other.get());
    EXPECT_EQ(board->getPins().size(), 1u);
    board->projectWillBeRemoved(tiny.project.get());
    EXPECT_TRUE(board->getPins().empty());
    ProjectRegistry::closeProject(other);
}

TEST_F(PinBoardTest, PopupDropsEntriesWhoseItemsLeaveTheProject)
{
    resize(300);
    board->addPinable(Pinable(tiny.g1));
    board->addPinable(Pinable(tiny.c));
    board->addPinable(Pinable(DocRange(tiny.t3, Range(0, 4))));
    board->addPinable(Pinable(cellOf(tiny.t2, tiny.a)));
    board->addPinable(Pinable(tiny.b));
    ASSERT_EQ(board->getPopup()->size(), 4u);
    CodeRegistry::deleteCode(tiny.c);
    EXPECT_EQ(board->getPopup()->getItems(),
              (std::vector<Pinable>{Pinable(DocRange(tiny.t3, Range(0, 4))), Pinable(cellOf(tiny.t2, tiny.a)),
                                    Pinable(tiny.b)}));
    // The cell's column code, and the passage's document.
    CodeRegistry::deleteCode(tiny.a);
    DocumentRegistry::removeDocument(tiny.t3);
    EXPECT_EQ(board->getPopup()->getItems(), (std::vector<Pinable>{Pinable(tiny.b)}));
}

TEST_F(PinBoardTest, EscapeHidesTheBoardExceptInTheSearchField)
{
    resize(900);
    board->addPinable(Pinable(tiny.a));
    auto* searchField = new wxPanel(board->getContentPanel(), 253);
    struct Case {
        const char* what;
        wxWindow* source;
        bool hides;
    };
    const Case cases[] = {
        {"in the search field", searchField, false},
        {"in a pin's editor", board->getPins()[0]->getEditor(), true},
    };
    for (const Case& c : cases) {
        board->Show(true);
        wxKeyEvent key = madeKeyEvent(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(c.source);
        key.SetId(c.source->GetId());
        GlobalEventCatcher::dispatchEvent(key, nullptr);
        EXPECT_EQ(board->IsShown(), !c.hides) << c.what;
    }
}

TEST_F(PinBoardTest, TheSearchBarSearchesTheEditorsOfThePinsOnTheBoard)
{
    resize(600);
    const auto searched = [this] {
        std::vector<Editor*> editors;
        for (Pin* pin : board->getPins())
            editors.push_back(pin->getEditor());
        return editors;
    };
    SearchBarEditorController* search = board->getSearchController();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::size_t pins;
    };
    const Step steps[] = {
        {"two passages", [&] {
             board->addPinable(Pinable(DocRange(tiny.t1, Range(0, 29))));
             board->addPinable(Pinable(DocRange(tiny.t2, Range(0, 14))));
         }, 2},
        {"a third waits in the popup", [&] { board->addPinable(Pinable(tiny.a)); }, 2},
        {"the first closed, the waiting one comes", [&] { board->getPins()[0]->requestClose(); qvtest::pumpEvents(); }, 2},
        {"shrunk to one", [&] { resize(310); }, 1},
        {"cleared", [&] { board->clear(); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(board->getPins().size(), step.pins);
        EXPECT_EQ(search->getEditors(), searched());
    }

    // A term steps from one pin's editor into the next.
    resize(900);
    board->addPinable(Pinable(DocRange(tiny.t1, Range(0, 29))));
    board->addPinable(Pinable(DocRange(tiny.t2, Range(0, 14))));
    board->Show(true);
    qvtest::pumpEvents();
    SearchBar* bar = board->getSearchBar();
    ASSERT_TRUE(bar->Show(true));
    bar->getField()->getTextCtrl()->SetValue("hhhh");
    // A clock that stands still: the find ends in its first stretch on a
    // busy machine too.
    search->setClock([] { return std::chrono::steady_clock::time_point(); });
    search->searchInEditors(SearchBarEditorController::Direction::Forward);
    ASSERT_EQ(board->getPins().size(), 2u);
    EXPECT_EQ(search->getCurrentEditor(), board->getPins()[1]->getEditor());
    EXPECT_EQ(board->getPins()[1]->getEditor()->getSelections().size(), 1u);
}

} // namespace
