// Shared main of every test executable: a wx assertion fails the running test
// instead of opening a dialog or aborting.
#include "WxAssertFails.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>

// A handler or call that outlives the frame whose locals it holds writes
// into a dead stack frame: checked in every run of a sanitizer build, not
// only in the test script's.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        fprintf(stderr, "wxWidgets could not be initialised\n");
        return 2;
    }
    wxSetAssertHandler(qvtest::failOnWxAssert);
    // Tests read messages on stderr, never in a modal log window.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Warning);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
