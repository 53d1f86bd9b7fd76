/*
 * Checks that lines logged while a HeldLog lives stay out of the log and go to the innermost
 * holder on their thread. take() hands them over and empties the holder; logHeldLines() writes
 * them out later. The log level is process-wide, so the test saves it first and restores it at the
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "LogCapture.h"
#include "utils/HeldLog.h"

TEST(HeldLog, HeldLinesWaitForTheirHolderAndOtherThreadsLogAsEver)
{
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Message);
    qvtest::LogCapture log;
    std::vector<wxString> held;
    {
        HeldLog outer;
        logMessage("first");
        {
            HeldLog inner;
            logMessage("inner");
            EXPECT_EQ(inner.take(), std::vector<wxString>{"inner"});
        }
        logMessage("second");
        // A thread of its own does not hold.
        std::thread([] { logMessage("elsewhere"); }).join();
        held = outer.take();
        EXPECT_TRUE(outer.take().empty());
    }
    wxLog::FlushActive();
    EXPECT_EQ(held, (std::vector<wxString>{"first", "second"}));
    EXPECT_TRUE(log.contains("elsewhere"));
    EXPECT_FALSE(log.contains("first"));
    logMessage("after");
    logHeldLines(held);
    wxLog::FlushActive();
    wxLog::SetLogLevel(level);
    // Held lines come where they are handed on, in their order.
    const auto at = [&log](const char* text) {
        const auto found = std::find_if(log.lines.begin(), log.lines.end(),
                                        [text](const wxString& line) { return line.Contains(text); });
        return found - log.lines.begin();
    };
    EXPECT_LT(at("after"), at("first"));
    EXPECT_LT(at("first"), at("second"));
    // A text that is not found gives lines.size(), so this bound, with the two checks before it,
    // proves that all three were logged.
    EXPECT_LT(at("second"), static_cast<std::ptrdiff_t>(log.lines.size()));
}
