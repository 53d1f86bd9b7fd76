#include "dialogs/UpdateDlg.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "base/ProxyCredentials.h"
#include "gui/DrawingUtils.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"
#include "gui/PaintedEntity.h"
#include "gui/QvExtendedLabel.h"

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

constexpr int contentBorder = 9;

// Only a shown one: the window still being built (behind the news after an
// update) stands hidden at the screen's corner, and a message centred on it
// would stand there too.
wxWindow* mainWindow()
{
    wxWindow* window = wxWindow::FindWindowById(mainWindowId);
    return window && window->IsShown() ? window : nullptr;
}

UpdateEndpoint endpointFromPreferences()
{
    return UpdateEndpoint{getUpdateBaseAddress(), parseProxy(getProxyPreference()), UPDATE_REQUEST_TIMEOUT};
}

} // namespace

UpdateDlg::UpdateDlg() : QvDialog(nullptr, wxID_ANY, wxDefaultSize), labelHeight(entity_sizes::height())
{
    gaugeSize = createScaledSize(BaseSize<wxSize>(gaugeWidth.getBase(), gaugeHeight.getBase()));
    const int border = 2 * contentBorder;
    dialogSize = createScaledSize(
        BaseSize<wxSize>(gaugeWidth.getBase() + border, gaugeHeight.getBase() + labelHeight.getBase() + border)
            .setStyle0(gaugeWidth.getBase() + border, gaugeHeight.getBase() + labelHeight.get(0) + border));
    disableCancelOnClickOutside();
    disableCancelOnMouseLeave();

    wxPanel* content = getContentPanel();
    gauge = new wxGauge(content, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL, wxDefaultValidator,
                        "gauge");
    gauge->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    gauge->SetBackgroundColour(wxColour(94, 94, 94));
    label = new QvExtendedLabel(content, PreferenceManager::texts().getString("UPDATE_IS_LOADING"));
    label->setMinHeight(labelHeight);
    label->setTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(label, 0, wxEXPAND);
    sizer->Add(gauge, 0, wxEXPAND);
    content->SetSizer(sizer);
    setContentBorder(BaseSize<int>(contentBorder));
    rescale();
    close();
}

void UpdateDlg::relayout()
{
    if (!gauge)
        return; // rescaled during construction, before the gauge exists
    gauge->SetMinSize(*gaugeSize);
    setDialogSize(*dialogSize);
    SetMinSize(*dialogSize);
    Layout();
}

void UpdateDlg::setProgress(long long received, long long size)
{
    pulsing = size <= 0;
    if (pulsing) {
        gauge->Pulse();
    } else {
        // Whole percents in integers: no division by an unknown size and no
        // float turned into an int out of its range.
        const long long percent = std::clamp(received, 0LL, size) * 100 / size;
        if (gauge->GetValue() != percent)
            gauge->SetValue(static_cast<int>(percent));
    }
    gauge->Update();
}

UpdateResult UpdateDlg::getUpdate(const wxString& runningVersion)
{
    return requestUpdate(runningVersion, UPDATE_START_WAIT, newestMajorVersion);
}

UpdateResult requestUpdate(const wxString& runningVersion, std::chrono::milliseconds wait, int& newestMajorVersion)
{
    // Whether the caller stopped waiting; decided under the lock, so an
    // answer arriving just then is either taken here or posted, never lost.
    struct Handover {
        std::mutex mutex;
        bool late = false;
    };
    auto handover = std::make_shared<Handover>();
    // Not waiting at all, the answer is always a late one: it never races
    // the caller.
    handover->late = wait.count() <= 0;
    std::shared_future<UpdateOutcome> answer =
        startUpdateCheck(endpointFromPreferences(), runningVersion, [handover](const UpdateOutcome& outcome) {
            std::lock_guard lock(handover->mutex);
            if (handover->late && wxTheApp)
                wxTheApp->CallAfter([outcome] { showUpdateOutcome(outcome, true); });
        });
    if (handover->late)
        return UpdateResult::Failed;
    if (answer.wait_for(wait) != std::future_status::ready) {
        std::lock_guard lock(handover->mutex);
        if (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            handover->late = true;
            wxLogMessage("UPDATE-CHECK: no answer yet, start-up goes on");
            return UpdateResult::Failed;
        }
    }
    const UpdateOutcome& outcome = answer.get();
    if (outcome.kind == UpdateOutcome::Kind::Upgrade)
        newestMajorVersion = outcome.newestMajorVersion;
    return showUpdateOutcome(outcome, false);
}

UpdateResult showUpdateOutcome(const UpdateOutcome& outcome, bool late)
{
    using Kind = UpdateOutcome::Kind;
    if (outcome.kind == Kind::Failed) {
        wxLogMessage("UPDATE-CHECK FAILED: %s", outcome.error);
        return UpdateResult::Failed;
    }
    wxLogMessage("NO ERROR WHILE UPDATE-CHECK");
    // Before the main window exists the messages stand on their own.
    wxWindow* parent = late ? mainWindow() : nullptr;
    PreferenceManager& texts = PreferenceManager::texts();
    switch (outcome.kind) {
    case Kind::Upgrade:
        // Start-up shows the notice itself for an answer that came in time.
        if (late && outcome.newestMajorVersion > majorVersion(PROGRAM_VERSION))
            showUpgradeNotice(parent, outcome.newestMajorVersion);
        return UpdateResult::NewMajor;
    case Kind::Message:
        showMessageUnlessSuppressed(parent, outcome.message, wxString());
        return UpdateResult::Nothing;
    case Kind::NewVersion:
        wxLogMessage("NEW VERSION AVAILABLE");
        showHyperlinkMessage(parent, texts.getString("NEW_UPDATE_NOTIFICATION"),
                             texts.getString("NEWS_HINT_FULL_RELEASE_NOTES_URI"), wxString());
        return UpdateResult::NewRelease;
    default:
        return UpdateResult::Nothing;
    }
}

void showUpdateNews()
{
    PreferenceManager& prefs = PreferenceManager::preferences();
    const wxString last = prefs.getString(LAST_VERSION);
    if (last == PROGRAM_VERSION)
        return;
    // Stored (and written) before the message is shown, so it shows once.
    prefs.set(LAST_VERSION, PROGRAM_VERSION);
    // Only a version started over an older one was updated to: one started
    // over a newer one (or over a text that is no version) has no news.
    if (!isPlainVersion(last) || compareVersions(last, PROGRAM_VERSION) >= 0)
        return;
    PreferenceManager& texts = PreferenceManager::texts();
    MessageDlg* dialog = MessageDlg::createOk(nullptr, fillFileName(texts.getString("UPDATE_SUCCESS"), PROGRAM_VERSION));
    addHyperlink(dialog, texts.getString("NEWS_HINT_FULL_RELEASE_NOTES"),
                 texts.getString("NEWS_HINT_FULL_RELEASE_NOTES_URI"));
    dialog->showModal();
    dialog->Destroy();
}

bool updateCheck(const wxString& programFolder, int& newestMajorVersion, std::chrono::milliseconds wait)
{
    // The program folder is where an updater would install; none runs here,
    // so the progress window of a download is never needed either.
    (void)programFolder;
    newestMajorVersion = UPDATE_DEFAULT_MAJOR;
    requestUpdate(PROGRAM_VERSION, wait, newestMajorVersion);
    return false;
}
