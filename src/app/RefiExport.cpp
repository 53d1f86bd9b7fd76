#include "app/RefiExport.h"

#include "base/Constants.h"
#include "app/ExportReport.h"
#include "app/WorkerWait.h"
#include "base/PreferenceManager.h"
#include "controllers/StatusController.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "gui/FileDialogs.h"
#include "gui/MessageHints.h"
#include "project/FileTypeInfo.h"
#include "project/RefiWriters.h"
#include "utils/StringConversion.h"

#include <wx/gdicmn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <atomic>
#include <exception>

namespace {

constexpr int CODEBOOK_FILTER = 1;

wxString text(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

const FileTypeInfo& typeOf(int filterIndex)
{
    return getFileTypeInfo(filterIndex == CODEBOOK_FILTER ? FILE_TYPE_REFI_CODEBOOK : FILE_TYPE_REFI_PROJECT);
}

// The package is written on a worker, as the other exports are, waited for
// in the event loop: the window paints and shows how far it has come. An
// error there must end in a report, never in the end of the program.
bool writePackageOnWorker(const std::shared_ptr<Project>& project, const wxString& target, wxString& error,
                          RefiExportLosses& losses)
{
    bool written = false;
    std::atomic<int> percent{0};
    // The window paints what the worker reads. The paragraph counts a
    // document keeps for both are made here first, so meanwhile both only
    // read them.
    for (const auto& document : DocumentRegistry::getAllDocuments(project))
        document->getParagraphNumber(0);
    waitForWorker(text("EXPORT_RUNNING"), percent, [&] {
        try {
            written = writeRefiPackage(project, target, &error, &percent, &losses);
        } catch (const std::exception& e) {
            error = wxString::FromUTF8(e.what());
        } catch (...) {
            error = L"unknown error";
        }
    });
    return written;
}

} // namespace

wxString refiTargetPath(const wxString& path, int filterIndex)
{
    return withChosenExtension(path, getFileTypeInfo(FILE_TYPE_REFI_PROJECT).getExtension(),
                               typeOf(filterIndex).getExtension());
}

void exportRefi(wxWindow* parent, StatusController& status, const wxString& projectPath)
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::SAVE;
    request.title = text("PROJECT_SAVE_DLG_TITLE");
    request.folder = preferences.getString(LAST_PATH);
    request.fileName = projectPath.empty() ? wxString()
                                           : wxFileName(projectPath).GetName()
                                                 + getFileTypeInfo(FILE_TYPE_REFI_PROJECT).getExtension();
    request.wildcard = getFileTypeInfo(FILE_TYPE_REFI_PROJECT).getWildcard() + "|"
                       + getFileTypeInfo(FILE_TYPE_REFI_CODEBOOK).getWildcard();
    const FileDialogChoice choice = chooseFiles(parent, request);
    if (choice.cancelled())
        return;
    preferences.set(LAST_PATH, choice.folder());
    status.setStatus(text("PROJECT_SAVE").ToStdWstring(), 5, -1, wxNullColour);

    const bool codebook = choice.filterIndex == CODEBOOK_FILTER;
    const wxString target = refiTargetPath(choice.paths.front(), choice.filterIndex);
    if (codebook)
        showHyperlinkMessage(parent, text("QDC_HINT"), REFI_STANDARD_URL, HIDE_QDC_HINT);
    else
        showHyperlinkMessage(parent, text("REFI_HINT"), REFI_STANDARD_URL, HIDE_REFI_HINT);

    const auto project = ProjectRegistry::getCurrentProject();
    wxString error;
    bool written = false;
    RefiExportLosses losses;
    if (codebook) {
        // The code book is small: written here, the window waiting.
        const wxBusyCursor busy;
        written = writeRefiCodebook(project, target, &error);
    } else {
        written = writePackageOnWorker(project, target, error, losses);
    }
    ExportOutcome outcome;
    if (!written) {
        outcome.failed = true;
        if (!error.empty())
            outcome.errors.insert(error.utf8_string());
    }
    // In the user's language, made here: the worker reads no text store.
    for (const std::wstring& line : refiExportLossLines(losses))
        outcome.warnings.insert(utf8FromWString(line));
    reportExportOutcome(parent, status, outcome);
}
