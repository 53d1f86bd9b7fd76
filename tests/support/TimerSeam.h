// Widget timers in tests: instead of waiting for a timer, a test checks how it
// was started and then makes it run out at once, through the same owner and
// event id as the real expiry.
#pragma once

#include <gtest/gtest.h>
#include <wx/timer.h>

namespace qvtest {

// Expects the timer to be running as a one-shot timer of `intervalMs`, then
// stops it and delivers its timer event to its owner, as when it runs out.
inline void expireOneShot(wxTimer& timer, int intervalMs)
{
    ASSERT_TRUE(timer.IsRunning()) << "the timer was not started";
    EXPECT_EQ(timer.GetInterval(), intervalMs);
    EXPECT_TRUE(timer.IsOneShot());
    timer.Stop();
    timer.Notify();
}

} // namespace qvtest
