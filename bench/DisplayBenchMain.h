// The main of a benchmark that opens windows: starts the toolkit (a display
// is needed, so run it under xvfb-run), runs prepare, the benchmarks, then
// cleanup, and shuts the toolkit down.
#pragma once

#include "BenchProject.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/window.h>

#include <cstdio>
#include <functional>

namespace qvbench {

// Until the window has painted what the change brought.
inline void paint(wxWindow* window)
{
    window->Refresh();
    window->Update();
    wxTheApp->Yield(true);
}

class DisplayBenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

inline int runDisplayBenchmarks(int argc, char** argv, const std::function<void()>& prepare,
                                const std::function<void()>& cleanup)
{
    wxApp::SetInstance(new DisplayBenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run it under xvfb-run\n");
        return 2;
    }
    const int result = bench::runBenchmarkSuite(argc, argv, prepare);
    if (result != 0)
        return result;
    cleanup();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

} // namespace qvbench
