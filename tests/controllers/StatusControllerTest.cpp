// The status controller: messages reach every live registered status line
// with their duration, progress and colour; error messages are red for five
// seconds; a destroyed status line is never called.
#include "GuiTest.h"
#include "TimerSeam.h"
#include "controllers/StatusController.h"
#include "gui/StatusCtrl.h"

namespace {

class StatusControllerTest : public ::testing::Test {
protected:
    static StatusController& controller() { return StatusController::getInstance(); }

    qvtest::TestFrame frame{wxSize(600, 100)};
};

TEST_F(StatusControllerTest, EveryRegisteredStatusLineShowsTheMessage)
{
    StatusCtrl* first = new StatusCtrl(frame.frame(), wxID_ANY, -1);
    StatusCtrl* second = new StatusCtrl(frame.frame(), wxID_ANY, 200);
    controller().addStatusCtrl(first);
    controller().addStatusCtrl(second);
    EXPECT_EQ(controller().countStatusCtrls(), 2u);

    controller().setStatus(L"Searching \u2026", 1000, 0, wxNullColour);
    for (StatusCtrl* status : {first, second}) {
        EXPECT_EQ(status->getMessage(), wxString(L"Searching \u2026"));
        EXPECT_EQ(status->getValue(), 0);
        EXPECT_FALSE(status->getColour().IsOk());
        qvtest::expireOneShot(status->getClearTimer(), 1000);
        EXPECT_EQ(status->getMessage(), "");
    }

    // A message without duration stays; the next one's duration ends it.
    controller().setStatus(L"Loading", 0, 100, wxNullColour);
    EXPECT_FALSE(first->getClearTimer().IsRunning());
    EXPECT_EQ(first->getValue(), 100);
    controller().setStatus(L"Loaded", 5, -1, *wxBLUE);
    EXPECT_EQ(first->getColour(), *wxBLUE);
    qvtest::expireOneShot(first->getClearTimer(), 5);
    EXPECT_EQ(first->getMessage(), "");
}

TEST_F(StatusControllerTest, AnErrorIsRedForFiveSecondsWithoutBar)
{
    StatusCtrl* status = new StatusCtrl(frame.frame(), wxID_ANY, -1);
    controller().addStatusCtrl(status);
    controller().setStatus(L"Saving", 0, 50, wxNullColour);
    controller().setStatusText(L"The project could not be saved.");
    EXPECT_EQ(status->getMessage(), "The project could not be saved.");
    EXPECT_EQ(status->getValue(), StatusCtrl::noProgress);
    EXPECT_EQ(status->getColour(), wxColour(255, 50, 50));
    EXPECT_EQ(status->getColour().Alpha(), 255);
    qvtest::expireOneShot(status->getClearTimer(), 5000);
    EXPECT_EQ(status->getMessage(), "");
    EXPECT_FALSE(status->getColour().IsOk());
}

// The controller does not own the status lines: one that is destroyed drops
// out, and a message goes to the others (or nowhere) without touching it.
TEST_F(StatusControllerTest, ADestroyedStatusLineIsNeverCalled)
{
    StatusCtrl* gone = new StatusCtrl(frame.frame(), wxID_ANY, -1);
    controller().addStatusCtrl(gone);
    controller().addStatusCtrl(gone);
    delete gone;
    EXPECT_EQ(controller().countStatusCtrls(), 0u);
    controller().setStatus(L"nobody listens", 1000, 10, wxNullColour);
    controller().setStatusText(L"nobody listens");

    StatusCtrl* live = new StatusCtrl(frame.frame(), wxID_ANY, -1);
    controller().addStatusCtrl(live);
    controller().addStatusCtrl(nullptr);
    controller().setStatus(L"Exported", 0, -1, wxNullColour);
    EXPECT_EQ(live->getMessage(), "Exported");
    EXPECT_EQ(controller().countStatusCtrls(), 1u);
}

} // namespace
