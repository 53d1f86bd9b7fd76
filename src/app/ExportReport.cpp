/*
 * Turns an export's outcome into what the user sees and what the log keeps. A failure is logged,
 * put on the status line and explained in a message, then returns early. Both finished kinds share
 * one path, where the warning fields, not the kind, decide whether a message follows.
 */
#include "app/ExportReport.h"

#include "base/PreferenceManager.h"
#include "controllers/StatusController.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"
#include "gui/StatusCtrl.h"

#include <wx/log.h>

namespace {

wxString text(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key);
}

// The set gives its items sorted and without duplicates, not in the order they arose: "b" and "a"
// with "; " give "a; b". An empty set gives an empty string.
wxString lines(const std::set<std::string>& items, const wxString& separator)
{
    wxString joined;
    for (const std::string& item : items)
        joined += (joined.empty() ? wxString() : separator) + wxString::FromUTF8(item);
    return joined;
}

// A message without a never-show-again choice: outcomes always show.
void showMessage(wxWindow* parent, const wxString& message, const wxString& details = wxString())
{
    MessageDlg* dialog = MessageDlg::createOk(parent, message);
    if (!details.empty())
        dialog->addText(details, BaseSize<int>(10));
    if (parent)
        dialog->centreOnShow = true;
    showWithNeverShowAgain(dialog, wxString());
}

// What the user reads under the failure: the target and the reason where
// the file system told it, else the errors as the exporter gave them.
wxString failureDetails(const ExportOutcome& outcome)
{
    // Stays null for Unknown, which selects the fallback to the errors below.
    const wchar_t* key = nullptr;
    switch (outcome.reason) {
    case ExportOutcome::Reason::DiskFull: key = L"EXPORT_REASON_DISK_FULL"; break;
    case ExportOutcome::Reason::NoPermission: key = L"EXPORT_REASON_NO_PERMISSION"; break;
    case ExportOutcome::Reason::ReadOnly: key = L"EXPORT_REASON_READ_ONLY"; break;
    case ExportOutcome::Reason::Unknown: break;
    }
    // A known reason without a target falls back too, as the line would otherwise begin with a
    // bare colon.
    if (!key || outcome.target.empty())
        return lines(outcome.errors, "\n");
    return wxString::FromUTF8(outcome.target) + ": " + text(key);
}

} // namespace

void reportExportOutcome(wxWindow* parent, StatusController& status, const ExportOutcome& outcome)
{
    switch (outcome.kind()) {
    case ExportOutcome::Kind::Failed:
        wxLogMessage("ERROR: export failed: %s", lines(outcome.errors, "; "));
        status.setStatusText(text(L"EXPORT_FAILED_STATUS").ToStdWstring());
        showMessage(parent, text(L"EXPORT_FAILED"), failureDetails(outcome));
        return;
    case ExportOutcome::Kind::Finished:
    case ExportOutcome::Kind::FinishedWithWarning:
        break;
    }
    status.setStatus(text(L"EXPORT_FINISHED").ToStdWstring(), 5000, StatusCtrl::noProgress, wxNullColour);
    // Warning texts win over the flag: with both set, only the texts show, so at most one message
    // opens.
    if (!outcome.warnings.empty())
        showMessage(parent, "\n" + lines(outcome.warnings, "\n"));
    else if (outcome.warning)
        showMessage(parent, text(L"EXPORT_FINISHED_WITH_WARNING"));
}
