// A pin closed by a real click on its header's close icon while the board is
// full: the waiting item takes the place at the end of the row, and the popup
// it waited in goes once it is empty instead of standing over the headers.
#include "pinboard/PinBoard.h"

#include "GuiTest.h"
#include "TinyProject.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "pinboard/Pin.h"
#include "pinboard/PinPopup.h"

namespace {

class PinBoardFullTest : public testing::Test {
protected:
    void SetUp() override
    {
        board = new PinBoard(frame.frame());
        frame.show();
        board->Show(true);
        qvtest::pumpEvents();
    }
    void TearDown() override
    {
        board->Destroy();
        qvtest::pumpEvents();
    }
    TableCell cellOf(const std::shared_ptr<Code>& column) const
    {
        FilterData filter;
        filter.setTexts(std::vector<std::shared_ptr<Text>>{tiny.t1});
        filter.setCodes(std::vector<std::shared_ptr<Code>>{column});
        filter.setTableSelection(true);
        return TableCell(1, tiny.t1, column, filter);
    }
    std::vector<Pinable> boardItems() const
    {
        std::vector<Pinable> items;
        for (Pin* pin : board->getPins())
            items.push_back(pin->getPinable());
        return items;
    }

    qvtest::TinyProject tiny;
    qvtest::TestFrame frame{wxSize(400, 300)};
    PinBoard* board = nullptr;
};

TEST_F(PinBoardFullTest, AClosedPinsPlaceGoesToTheWaitingItem)
{
    const Pinable a(cellOf(tiny.a)), b(cellOf(tiny.b)), c(cellOf(tiny.c)), b1(cellOf(tiny.b1)), t1(tiny.t1);
    struct Case {
        const char* what;
        std::vector<Pinable> waiting;
        std::vector<Pinable> after;
        bool popupStays;
    };
    const Case cases[] = {
        {"one waits", {b1}, {b, c, b1}, false},
        {"two wait", {b1, t1}, {b, c, t1}, true},
    };
    for (const Case& c0 : cases) {
        SCOPED_TRACE(c0.what);
        board->clear();
        for (const Pinable& item : {a, b, c})
            board->addPinable(item);
        for (const Pinable& item : c0.waiting)
            board->addPinable(item);
        qvtest::pumpEvents();
        ASSERT_EQ(board->getPins().size(), 3u);
        ASSERT_TRUE(board->getPopup()->IsShown());

        // The close icon stands at the header's right end.
        QvCanvas* header = board->getPins()[0]->getCanvas();
        qvtest::realClick(header, wxPoint(header->GetSize().x - 22, header->GetSize().y / 2));
        ASSERT_TRUE(qvtest::pumpUntil([&] { return board->getPins().size() == 3 && boardItems().front() == b; }));
        qvtest::pumpEvents();
        EXPECT_EQ(boardItems(), c0.after);
        EXPECT_EQ(board->getPopup()->IsShown(), c0.popupStays);
        EXPECT_EQ(board->getPopup()->size(), c0.waiting.size() - 1);
        // The row has no gap: the pins stand side by side over the width.
        int right = 0;
        for (Pin* pin : board->getPins()) {
            EXPECT_TRUE(pin->IsShown());
            EXPECT_LE(pin->GetPosition().x - right, 4);
            right = pin->GetRect().GetRight() + 1;
            EXPECT_EQ(pin->getMoreButton()->IsShown(), c0.popupStays);
            EXPECT_EQ(pin->getCanvas()->findScopesIn(wxRect(wxPoint(0, 0), pin->getCanvas()->GetSize())).size(), 1u);
        }
        EXPECT_GE(right, board->getPinsPanel()->GetSize().x - 4);
    }
}

} // namespace
