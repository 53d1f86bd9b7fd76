// Shared main of the GUI test executables: one application object on the
// display for the whole run, and a wx assertion fails the running test instead
// of opening a dialog.
#include "GuiTest.h"

#include "WxAssertFails.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>
#include <cstdlib>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

// A handler or call that outlives the frame whose locals it holds writes
// into a dead stack frame: checked in every run of a sanitizer build, not
// only in the test script's.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1";
}

extern "C" const char* __lsan_default_suppressions()
{
    return qvtest::systemLeakSuppressions();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The event catchers and the pointer position need X11, also on Wayland desktops.
    setenv("GDK_BACKEND", "x11", 1);
    if (!qvtest::pinTestFonts())
        return 2;
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "wxWidgets could not open the display\n");
        return 2;
    }
    wxSetAssertHandler(qvtest::failOnWxAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Warning);
    std::setlocale(LC_NUMERIC, "C");
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
