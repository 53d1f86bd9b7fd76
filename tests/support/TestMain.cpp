// Shared main of every test executable: a wx assertion fails the running test
// instead of opening a dialog or aborting.
#include "WxAssertFails.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>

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
