// The pieces the managers share: the head's plus button as the code, text
// and group managers show it.
#include "GuiTest.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "managers/ManagerSupport.h"

#include <gtest/gtest.h>
#include <wx/panel.h>

// The button paints through the toolkit's shared paint buffer, which holds
// whatever another window drew there last: it must cover every pixel, so it
// looks the same whatever was painted before it.
TEST(ManagerHeadTest, PlusButtonLooksTheSameWhateverWasPaintedBefore)
{
    qvtest::TestFrame frame(wxSize(200, 100));
    auto* manager = new wxPanel(frame.frame());
    manager->SetBackgroundColour(managerBackground);
    const ManagerHead head = createManagerHead(manager, "Codes", 1234);
    // As tall as the head's row, so the icon does not fill the button.
    head.plusButton->SetSize(22, 44);
    const auto drawOn = [&head](const wxColour& before) {
        return qvtest::renderPaint(head.plusButton->GetSize(),
                                   [&head](wxDC& dc) { head.plusButton->draw(dc, 0); }, before)
            .ConvertToImage();
    };
    const wxImage onBlack = drawOn(*wxBLACK);
    const wxImage onWhite = drawOn(*wxWHITE);
    ASSERT_EQ(onBlack.GetSize(), wxSize(22, 44));
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 22; ++x)
            ASSERT_EQ(qvtest::pixelAt(onBlack, {x, y}), qvtest::pixelAt(onWhite, {x, y})) << x << ", " << y;
    const qvtest::Pixel ground{managerBackground.Red(), managerBackground.Green(), managerBackground.Blue(), 255};
    for (const wxPoint corner : {wxPoint(0, 0), wxPoint(21, 0), wxPoint(0, 43), wxPoint(21, 43)})
        EXPECT_EQ(qvtest::pixelAt(onBlack, corner), ground) << corner.x << ", " << corner.y;
}
