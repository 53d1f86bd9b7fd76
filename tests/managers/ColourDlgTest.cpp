// The palette dialog: its size, placement, preselection and picking.
#include "../dialogs/AnsweredDialogs.h"
#include "GuiTest.h"
#include "dialogs/ColourDlg.h"
#include "gui/QvButton.h"

#include <wx/display.h>

#include <memory>

namespace {

// Opens a palette dialog on a bare test frame and checks its geometry, its swatches and what a
// modal run returns. Each test creates its own dialog as a child of the fixture's frame and
// destroys it at the end. TearDown releases the frame first and runs the event queue afterwards,
// because wxWidgets defers the deletion of top-level windows and the next test should start
// without them.
class ColourDlgTest : public testing::Test {
protected:
    void SetUp() override { frame = std::make_unique<qvtest::TestFrame>(); }
    void TearDown() override
    {
        frame.reset();
        qvtest::pumpEvents();
    }
    std::unique_ptr<qvtest::TestFrame> frame;
};

} // namespace

TEST_F(ColourDlgTest, SizeAndPalette)
{
    // The anchor is the middle of the top edge: 287 / 2 is 143 in integer division, so x 400 gives
    // a left edge of 257.
    auto* dialog = new ColourDlg(frame->frame(), wxPoint(400, 300));
    EXPECT_EQ(dialog->GetSize(), wxSize(287, 112));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetId(), ColourDlg::windowId);
    ASSERT_EQ(dialog->getSwatches().size(), 24u);
    EXPECT_EQ(dialog->getSwatches()[0]->getNormalBackground(), wxColour(210, 162, 215));
    EXPECT_EQ(dialog->getSwatches()[17]->getNormalBackground(), wxColour(4, 75, 155));
    EXPECT_EQ(dialog->getSwatches()[23]->getNormalBackground(), wxColour(0, 0, 0));
    // Centred on the anchor, top edge at it.
    EXPECT_EQ(dialog->GetPosition(), wxPoint(400 - 287 / 2, 300));
    EXPECT_EQ(dialog->getColour(), wxColour(255, 255, 255));
    dialog->Destroy();
}

TEST_F(ColourDlgTest, StaysInsideTheDisplayArea)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    // Half the width would pass the right edge from here, so the dialog has to be pushed back to
    // the left.
    auto* dialog = new ColourDlg(frame->frame(), wxPoint(area.GetRight() - 10, 300));
    EXPECT_EQ(dialog->GetPosition().x + dialog->GetSize().x, area.x + area.width - 1);
    dialog->moveInsideDisplay(wxPoint(area.x + 5, 300));
    EXPECT_EQ(dialog->GetPosition().x, area.x);
    dialog->Destroy();
}

TEST_F(ColourDlgTest, PreselectsOnlyPaletteColours)
{
    frame->show();
    auto* dialog = new ColourDlg(frame->frame(), wxPoint(400, 300));
    int result = 0;
    wxWindow* focused = nullptr;
    {
        // The focus is read inside the callback, while the dialog is still up.
        qvtest::AnsweredDialogs answers([&](QvDialog& shown) {
            focused = wxWindow::FindFocus();
            shown.cancel();
        });
        // No swatch has this colour, so white stays and no swatch gets the focus.
        dialog->setColour(wxColour(1, 2, 3));
        result = dialog->showModal();
    }
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dialog->getColour(), wxColour(255, 255, 255));
    EXPECT_EQ(std::count(dialog->getSwatches().begin(), dialog->getSwatches().end(), focused), 0);

    {
        qvtest::AnsweredDialogs answers([&](QvDialog& shown) {
            focused = wxWindow::FindFocus();
            // Enter on the focused swatch picks it.
            if (auto* swatch = dynamic_cast<QvButton*>(focused))
                swatch->click();
            else
                shown.cancel();
        });
        // This is the colour of swatch 17, which must therefore have the focus.
        dialog->setColour(wxColour(4, 75, 155));
        result = dialog->showModal();
    }
    EXPECT_EQ(focused, dialog->getSwatches()[17]);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->getColour(), wxColour(4, 75, 155));
    dialog->Destroy();
}
