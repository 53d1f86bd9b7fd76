// The exports of the tool bar's export menu and of the current view: the
// save dialog with its file types, the default file names, the launch
// through the export launcher (or, for the XHTML page, the preview) and the
// messages that report the outcome.
#pragma once

#include "app/Tool.h"
#include "app/core/ExportLauncher.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FileTypeInfo;
class Project;
enum class ExcelExportType;

// What an export's save dialog answered: the path ends with the extension of
// the chosen file type; an empty path and file type 0 when cancelled.
struct ExportFileChoice {
    wxString path;
    int fileType = 0;
};

class ExportTool {
public:
    explicit ExportTool(const ToolContext& context);
    ExportTool(const ExportTool&) = delete;
    ExportTool& operator=(const ExportTool&) = delete;

    // The rows of the action table the tool handles.
    static const std::vector<ToolAction<ExportTool>>& actions();

    ExportFileChoice showExportSaveDialog(const wxString& message, const wxString& defaultName,
                                          const std::vector<FileTypeInfo>& types, bool rememberFolder);
    wxString makeExportFileName(const wxString& suffix) const;
    void notifyExportResult(const ExportOutcome& outcome);
    // Runs the export through the launcher (worker thread, temporary file
    // beside the target) under the busy cursor and the status line's
    // "EXPORT_RUNNING", and reports its outcome.
    ExportOutcome runExport(const wxString& target, const ExportRun& run);
    // The exports of the tool bar's export menu and of the current view.
    void exportAllTexts();
    void exportCodeSystem(const std::shared_ptr<Project>& project);
    void exportMemos(const std::shared_ptr<Project>& project);
    // Asks for the target of a whole-project document, Word or RTF, and
    // writes it; the RTF text is built on this thread.
    void exportProjectDocument(const wchar_t* titleKey, const wchar_t* nameKey, const ExportRun& docx,
                               const std::function<std::string()>& rtf);
    // Writes an RTF document built on this thread through the launcher.
    ExportOutcome runRtfExport(const wxString& target, std::string rtf);
    // The analysis tables as Excel: the frequency tables of the export menu,
    // or the table the table view shows.
    void exportExcel(ExcelExportType type);
    void exportTextView();
    // The export menu's "current view": the text view as Word or RTF, the
    // table view's table as Excel, any other view's record as RTF.
    void exportCurrentView();
    void exportXhtml();

private:
    MainFrame& frame;
    StatusController& status;
};
