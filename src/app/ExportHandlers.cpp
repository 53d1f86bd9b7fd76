// The main window's side of the exports: the save dialog with its file
// types, the default file names, the launch through the export launcher (or,
// for the XHTML page, the preview) and the messages that report the outcome. Exports whose exporter this version
// does not have yet say so instead of pretending to have run.
#include "app/MainFrame.h"

#include "base/Constants.h"
#include "app/ExportReport.h"
#include "app/XhtmlPreview.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "export/AllTextsExporter.h"
#include "export/DocxTextExporter.h"
#include "export/ExcelExporter.h"
#include "export/XhtmlExporter.h"
#include "gui/FileDialogs.h"
#include "project/FileTypeInfo.h"

#include <wx/filename.h>

#include <filesystem>
#include <stdexcept>

namespace {

wxString text(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key);
}

} // namespace

ExportFileChoice MainFrame::showExportSaveDialog(const wxString& message, const wxString& defaultName,
                                                 const std::vector<FileTypeInfo>& types, bool rememberFolder)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::SAVE;
    request.title = message;
    request.folder = PreferenceManager::preferences().getString(LAST_PATH);
    request.fileName = defaultName;
    request.wildcard = joinWildcards(types);
    const FileDialogChoice answer = chooseFiles(this, request);
    ExportFileChoice choice;
    if (answer.cancelled() || types.empty())
        return choice;
    if (rememberFolder)
        PreferenceManager::preferences().set(LAST_PATH, answer.folder());
    const std::size_t index = answer.filterIndex >= 0 && static_cast<std::size_t>(answer.filterIndex) < types.size()
                                  ? static_cast<std::size_t>(answer.filterIndex)
                                  : 0;
    const FileTypeInfo& type = types[index];
    choice.path = answer.paths[0];
    if (!choice.path.EndsWith(type.getExtension()))
        choice.path += type.getExtension();
    choice.fileType = type.getType();
    return choice;
}

wxString MainFrame::makeExportFileName(const wxString& suffix) const
{
    const wxString name = getProjectPath().empty() ? wxString() : wxFileName(getProjectPath()).GetName();
    return name.empty() ? suffix : name + " - " + suffix;
}

void MainFrame::notifyExportResult(const ExportOutcome& outcome)
{
    reportExportOutcome(this, outcome);
}

ExportOutcome MainFrame::runExport(const wxString& target, const ExportRun& run)
{
    const ExportOutcome outcome = launchExport(target.utf8_string(), run, [] { removeTemporaryFolder(); });
    notifyExportResult(outcome);
    return outcome;
}

void MainFrame::exportAllTexts()
{
    const wxString name = getProjectPath().empty() ? wxString() : wxFileName(getProjectPath()).GetName();
    const wxString defaultName = name.empty() ? wxString() : name + " - " + text(L"ALL_TEXTS");
    // The package of all texts leaves LAST_PATH as it was.
    const ExportFileChoice choice =
        showExportSaveDialog(text(L"EXPORT_ALL_TEXTS_DLG_TITLE"), defaultName,
                             {getFileTypeInfo(FILE_TYPE_ZIP_DOCX), getFileTypeInfo(FILE_TYPE_ZIP_RTF)}, false);
    if (choice.fileType == FILE_TYPE_ZIP_DOCX) {
        // Taken here: the worker must not be the one that makes the folder.
        const std::string temporary = getTemporaryFolder();
        const auto project = ProjectRegistry::getCurrentProject();
        runExport(choice.path, [project, temporary](const std::string& path) {
            if (temporary.empty())
                throw std::runtime_error("no temporary working folder");
            AllTextsExporter(std::make_shared<DocxTextExporter>())
                .run(project, path, std::filesystem::path(temporary) / "texts");
            return ExportOutcome{};
        });
    } else if (choice.fileType == FILE_TYPE_ZIP_RTF) {
        // No RTF writer yet.
        runExport(choice.path, ExportRun());
    }
}

void MainFrame::exportExcel(int exportType)
{
    const ExcelExportType type =
        exportType == static_cast<int>(ExcelExportType::CURRENT_VIEW) ? ExcelExportType::CURRENT_VIEW
                                                                      : ExcelExportType::DISTRIBUTION;
    const ExportFileChoice choice =
        showExportSaveDialog(text(L"EXPORT_DISTRIBUTION_DLG_TITLE"), makeExportFileName(text(L"EDITOR_MODE_LABEL_07")),
                             {FileTypeInfo(".xlsx", "Excel", 0)}, true);
    if (choice.path.empty())
        return;
    // No table view yet, so there is no current table.
    auto exporter = std::make_shared<ExcelExporter>(ProjectRegistry::getCurrentProject(), nullptr);
    // The table joins the registries: it is built here, on this thread; the
    // worker only writes.
    if (!exporter->prepare(type)) {
        ExportOutcome outcome;
        outcome.failed = true;
        outcome.errors = exporter->getErrors();
        notifyExportResult(outcome);
        return;
    }
    runExport(choice.path, [exporter, type](const std::string& path) {
        exporter->run(path, type);
        ExportOutcome outcome;
        outcome.errors = exporter->getErrors();
        outcome.failed = !outcome.errors.empty();
        outcome.warnings = exporter->getWarnings();
        return outcome;
    });
}

void MainFrame::exportXhtml()
{
    // Until the text list exists, the text the text view shows is the
    // selected one.
    XhtmlExporter exporter(ProjectRegistry::getCurrentProject());
    previewXhtmlPage(exporter.buildPage(getShownText()));
}

void MainFrame::exportTextView()
{
    const std::shared_ptr<Text> shown = getShownText();
    if (!shown)
        return;
    const wxString defaultName = makeExportFileName(text(L"TEXT")) + " " + wxString(shown->getTitle());
    const ExportFileChoice choice =
        showExportSaveDialog(text(L"EXPORT_TEXT_VIEW"), defaultName,
                             {getFileTypeInfo(FILE_TYPE_DOCX), getFileTypeInfo(FILE_TYPE_RTF)}, true);
    if (choice.fileType == FILE_TYPE_DOCX) {
        runExport(choice.path, [shown](const std::string& path) {
            DocxTextExporter().exportText(shown, path);
            return ExportOutcome{};
        });
    } else if (choice.fileType == FILE_TYPE_RTF) {
        // No RTF writer for the text view yet.
        runExport(choice.path, ExportRun());
    }
}
