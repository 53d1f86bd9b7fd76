// Long work in stretches from the event loop: between two stretches the loop
// does its other work (here a timer's), a later schedule takes the place of
// the one before, and a cancel or the owner's end keeps queued stretches from
// running.
#include "GuiTest.h"
#include "gui/StretchedWork.h"

#include <wx/timer.h>

#include <chrono>
#include <memory>

namespace {

TEST(StretchedWorkTest, TheEventLoopFiresATimerBetweenTwoStretches)
{
    // The first stretch starts the timer; the stretches go on until it has
    // fired, for two seconds at the most: run one after the other in a single
    // pass of the loop they would never let it fire.
    wxTimer timer;
    bool fired = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    StretchedWork work;
    int stretches = 0;
    bool done = false;
    bool endedByTheTimer = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    work.schedule([&] {
        if (++stretches == 1)
            timer.StartOnce(1);
        endedByTheTimer = fired;
        done = fired || std::chrono::steady_clock::now() > deadline;
        return !done;
    });
    ASSERT_TRUE(qvtest::pumpUntil([&] { return done; }, 5000));
    EXPECT_TRUE(endedByTheTimer);
    EXPECT_GT(stretches, 1);
}

TEST(StretchedWorkTest, ALaterScheduleTakesThePlaceOfTheOneBefore)
{
    StretchedWork work;
    int first = 0;
    int second = 0;
    // From outside the stretches.
    work.schedule([&] { return ++first > 0; });
    work.schedule([&] { return ++second < 3; });
    ASSERT_TRUE(qvtest::pumpUntil([&] { return second == 3; }));
    qvtest::pumpEvents();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);

    // From inside a stretch, which asked to go on.
    first = second = 0;
    work.schedule([&] {
        ++first;
        work.schedule([&] { return ++second < 2; });
        return true;
    });
    ASSERT_TRUE(qvtest::pumpUntil([&] { return second == 2; }));
    qvtest::pumpEvents();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(StretchedWorkTest, CancelledOrGoneItsQueuedStretchesNeverRun)
{
    for (const bool ownerGoes : {false, true}) {
        SCOPED_TRACE(ownerGoes ? "owner gone" : "cancelled");
        int runs = 0;
        auto work = std::make_unique<StretchedWork>();
        work->schedule([&] { return ++runs > 0; });
        if (ownerGoes)
            work.reset();
        else
            work->cancel();
        qvtest::pumpEvents();
        EXPECT_EQ(runs, 0);
    }
    // A stretch that ends its owner ends the work.
    int runs = 0;
    auto work = std::make_unique<StretchedWork>();
    work->schedule([&] {
        ++runs;
        work.reset();
        return true;
    });
    ASSERT_TRUE(qvtest::pumpUntil([&] { return !work; }));
    qvtest::pumpEvents();
    EXPECT_EQ(runs, 1);
}

} // namespace
