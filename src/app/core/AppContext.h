// The application context: what the parts of the shell reach one another
// through. Start-up builds one and hands it by reference to what needs it;
// a test builds its own with fakes. It holds no window and needs no display.
#pragma once

#include "app/core/RunningInstances.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MainFrame;
struct PreparedProjectFile;

// The steps of start-up and shut-down that other parts of the program
// provide: the language dialog of the first start, the update check, opening
// the file named on the command line, the crash guard with the recovery of
// an unclean end. Start-up calls each at its place; an empty one does nothing.
struct StartupSteps {
    // Shows the language dialog and answers the chosen language code; no
    // answer leaves LANGUAGE unset ("NONE"), so the English texts are used
    // and the dialog comes again at the next start.
    std::function<std::optional<wxString>()> chooseLanguage;
    // The update check with the program's folder; sets the newest major
    // version announced. True when it started an updater: the program then
    // ends before showing its window.
    std::function<bool(const wxString& programFolder, int& availableMajorVersion)> updateCheck;
    // Gets the crash guard's folder (the autosave folder, UTF-8).
    std::function<void(const std::string& folder)> startCrashGuard;
    // Loads the project file named on the command line; `prepared` is that
    // file as start-up read it while the window was built (null when it did
    // not).
    std::function<void(MainFrame& frame, const wxString& path, std::shared_ptr<PreparedProjectFile> prepared)>
        openFile;
    // No file named: offers to reopen the autosaved copy of a run that ended
    // without shutting down, given the running instances.
    std::function<void(MainFrame& frame, const std::vector<RunningInstance>& runningInstances)> offerRecovery;
    // At exit, before the hotkeys and preferences are saved: removes this
    // run's lock file.
    std::function<void()> stopCrashGuard;
};

// Where a message for the user goes: a message dialog in the program, a
// recorder in tests.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const wxString& message) = 0;
};

// What the program does when an exception escaped an event handler.
struct FailureHandling {
    // Shows the report; null: the program's message dialog.
    std::shared_ptr<MessageSink> reports;
    // Saves the open project's state before the program goes on or ends.
    std::function<void()> emergencyAutosave;
};

class AppContext {
public:
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    StartupSteps& startup() { return startupSteps; }
    FailureHandling& failures() { return failureHandling; }

private:
    StartupSteps startupSteps;
    FailureHandling failureHandling;
};
