// The main of a benchmark that opens windows: starts the toolkit (a display
// is needed, so run it under xvfb-run), runs prepare, the benchmarks, then
// cleanup, and shuts the toolkit down.
#pragma once

#include "BenchProject.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "localisation/TextTables.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <stdlib.h>

namespace qvbench {

// Until the window has painted what the change brought.
inline void paint(wxWindow* window)
{
    window->Refresh();
    window->Update();
    wxTheApp->Yield(true);
}

// Default preferences in a fresh folder of the bench's own, the English
// texts, and logged errors on stderr: a message box would wait for a click.
inline void useFreshPreferences(const std::string& name)
{
    delete wxLog::SetActiveTarget(new wxLogStderr);
    std::string folder = "/tmp/qv-" + name + "-XXXXXX";
    if (!mkdtemp(folder.data()))
        std::abort();
    initPreferences(wxString::FromUTF8(folder) + "/");
    auto texts = std::make_unique<PreferenceManager>(wxString());
    texts->overlayValues(initEnglishTexts());
    PreferenceManager::setTexts(std::move(texts));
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
