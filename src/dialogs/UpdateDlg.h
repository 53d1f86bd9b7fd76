// The update check at start-up and its progress window.
//
// On this platform the program never downloads or starts an updater: a newer
// release is answered with a message that links to its release notes, which
// the user's browser opens.
#pragma once

#include "base/UpdateCheck.h"
#include "gui/QvDialog.h"

class wxGauge;
class QvExtendedLabel;

enum class UpdateResult {
    Failed = -1,     // no answer: endpoint unreachable, refused or broken answer
    Downloaded = 0,  // an updater was fetched (never here)
    NewRelease = 1,  // a newer release exists; its release notes were offered
    Nothing = 4,     // no recognised answer, or a message was shown
    NewMajor = 6,    // a newer major version was announced
};

// A hidden window with the "UPDATE_IS_LOADING" label over a progress gauge.
// Escape and the other cancel triggers leave it open.
class UpdateDlg : public QvDialog {
public:
    UpdateDlg();

    // Asks the endpoint (off the GUI thread), waiting at most
    // UPDATE_START_WAIT for the answer, and shows what the answer asks for.
    // An answer that comes later is posted back to the GUI thread and shown
    // then.
    UpdateResult getUpdate(const wxString& runningVersion);
    int getNewestMajorVersion() const { return newestMajorVersion; }

    // Bytes received of `size`; a size that is unknown (0 or less) makes the
    // gauge pulse, else it shows whole percents.
    void setProgress(long long received, long long size);
    bool isPulsing() const { return pulsing; }
    wxGauge* getGauge() const { return gauge; }

    void cancel() override {}
    void relayout();

protected:
    void afterRescale() override { relayout(); }

private:
    BaseSize<int> gaugeHeight{12};
    BaseSize<int> gaugeWidth{350};
    BaseSize<int> labelHeight;
    wxGauge* gauge = nullptr;
    QvExtendedLabel* label = nullptr;
    int newestMajorVersion = UPDATE_DEFAULT_MAJOR;
    wxSize* gaugeSize = nullptr;
    wxSize* dialogSize = nullptr;
    bool pulsing = false;
};

// Asks the endpoint off the GUI thread, waits at most `wait` for the answer
// and shows what it asks for, writing the newest major version it announced.
// An answer that comes later (always, without a wait) is posted back to the
// GUI thread and shown then, with the main window as parent and the upgrade
// notice included.
UpdateResult requestUpdate(const wxString& runningVersion, std::chrono::milliseconds wait, int& newestMajorVersion);

// Shows what an answer asks for: a message, or the release-notes link of a
// newer release, or (when it comes after start-up) the upgrade notice. Logs
// a failure. Returns the result code of the answer.
UpdateResult showUpdateOutcome(const UpdateOutcome& outcome, bool late);

// After the first start of a new version (LAST_VERSION differs from the
// running one): says the update succeeded, with a link to the release notes,
// and stores the running version. The main window shows it once it exists.
void showUpdateNews();

// The start-up update check. Costs the start at most `wait`; writes the
// newest major version the endpoint announced (2 when none came in time) and
// returns whether the program must end for an updater: never here. The
// program starts it without a wait, so the endpoint never holds up its window.
bool updateCheck(const wxString& programFolder, int& newestMajorVersion,
                 std::chrono::milliseconds wait = UPDATE_START_WAIT);
