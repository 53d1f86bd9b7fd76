// Shared main of every test executable: a wx assertion fails the running test
// instead of opening a dialog or aborting.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>

namespace {

void failOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion failed in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << " " << msg.utf8_str().data();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        fprintf(stderr, "wxWidgets could not be initialised\n");
        return 2;
    }
    wxSetAssertHandler(failOnWxAssert);
    // Tests read messages on stderr, never in a modal log window.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Warning);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
