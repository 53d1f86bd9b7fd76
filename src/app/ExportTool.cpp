#include "app/ExportTool.h"

#include "app/MainFrame.h"

#include "base/Constants.h"
#include "app/ExportReport.h"
#include "app/RefiExport.h"
#include "app/XhtmlPreview.h"
#include "app/core/ExportNames.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "export/AllTextsExporter.h"
#include "export/DocxTextExporter.h"
#include "export/DocxViewExporters.h"
#include "export/DocxResultExporters.h"
#include "export/ExcelExporter.h"
#include "export/RtfDocuments.h"
#include "export/RtfViews.h"
#include "export/RtfWriter.h"
#include "export/XhtmlExporter.h"
#include "controllers/StatusController.h"
#include "data/Group.h"
#include "export/TextExporter.h"
#include "gui/FileDialogs.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"
#include "gui/StatusCtrl.h"
#include "project/FileStreams.h"
#include "project/FileTypeInfo.h"
#include "textmanager/TextManager.h"
#include "utils/FileNames.h"
#include "views/GroupViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <filesystem>
#include <stdexcept>

namespace {

wxString text(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key);
}

// The run of an exporter that writes a Word file and keeps a warning flag.
template <class Exporter>
ExportRun docxRun(std::shared_ptr<Exporter> exporter)
{
    return [exporter](const std::string& path) {
        exporter->run(path);
        ExportOutcome outcome;
        outcome.warning = exporter->hasWarning();
        return outcome;
    };
}

} // namespace

ExportTool::ExportTool(const ToolContext& context) : frame(context.frame), status(context.status) {}

const std::vector<ToolAction<ExportTool>>& ExportTool::actions()
{
    namespace ids = command_ids;
    static const std::vector<ToolAction<ExportTool>> rows = {
        {ids::exportMemos, [](ExportTool& tool) { tool.exportMemos(ProjectRegistry::getCurrentProject()); }},
        {ids::exportCodeSystem, [](ExportTool& tool) { tool.exportCodeSystem(ProjectRegistry::getCurrentProject()); }},
        {ids::exportDistribution, [](ExportTool& tool) { tool.exportExcel(ExcelExportType::DISTRIBUTION); }},
        {ids::exportAllTexts, [](ExportTool& tool) { tool.exportAllTexts(); }},
        {ids::exportRefi, [](ExportTool& tool) { exportRefi(&tool.frame, tool.status, tool.frame.getProjectPath()); }},
        {ids::exportCurrentView, [](ExportTool& tool) { tool.exportCurrentView(); }},
        {ids::exportXhtml, [](ExportTool& tool) { tool.exportXhtml(); }},
    };
    return rows;
}

ExportFileChoice ExportTool::showExportSaveDialog(const wxString& message, const wxString& defaultName,
                                                 const std::vector<FileTypeInfo>& types, bool rememberFolder)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::SAVE;
    request.title = message;
    request.folder = PreferenceManager::preferences().getString(LAST_PATH);
    // The name comes with the first type's extension, as the dialog's first
    // filter would give it.
    request.fileName = defaultName.empty() || types.empty() ? defaultName : defaultName + types[0].getExtension();
    request.wildcard = joinWildcards(types);
    const FileDialogChoice answer = chooseFiles(&frame, request);
    ExportFileChoice choice;
    if (answer.cancelled() || types.empty())
        return choice;
    if (rememberFolder)
        PreferenceManager::preferences().set(LAST_PATH, answer.folder());
    const std::size_t index = answer.filterIndex >= 0 && static_cast<std::size_t>(answer.filterIndex) < types.size()
                                  ? static_cast<std::size_t>(answer.filterIndex)
                                  : 0;
    const FileTypeInfo& type = types[index];
    choice.path = withChosenExtension(answer.paths[0], types[0].getExtension(), type.getExtension());
    choice.fileType = type.getType();
    return choice;
}

wxString ExportTool::makeExportFileName(const wxString& suffix) const
{
    return proposedExportFileName(frame.getProjectPath(), suffix);
}

void ExportTool::notifyExportResult(const ExportOutcome& outcome)
{
    reportExportOutcome(&frame, status, outcome);
}

ExportOutcome ExportTool::runExport(const wxString& target, const ExportRun& run)
{
    ExportOutcome outcome;
    {
        // The window takes no input while the worker runs: the user sees
        // why, painted now, as the loop will not paint until it is over.
        wxBusyCursor busy;
        status.setStatus(text(L"EXPORT_RUNNING").ToStdWstring(), 0, StatusCtrl::noProgress, wxNullColour);
        status.paintNow();
        outcome = launchExport(target.utf8_string(), run);
    }
    notifyExportResult(outcome);
    return outcome;
}

void ExportTool::exportAllTexts()
{
    const wxString name = frame.getProjectPath().empty() ? wxString() : wxFileName(frame.getProjectPath()).GetName();
    const wxString defaultName = name.empty() ? wxString() : name + " - " + text(L"ALL_TEXTS");
    // The package of all texts leaves LAST_PATH as it was.
    const ExportFileChoice choice =
        showExportSaveDialog(text(L"EXPORT_ALL_TEXTS_DLG_TITLE"), defaultName,
                             {getFileTypeInfo(FILE_TYPE_ZIP_DOCX), getFileTypeInfo(FILE_TYPE_ZIP_RTF)}, false);
    if (choice.fileType != FILE_TYPE_ZIP_DOCX && choice.fileType != FILE_TYPE_ZIP_RTF)
        return;
    // Made here, on this thread; the texts' copies go with it when the
    // export is over, and nothing else is in it.
    const ExportWorkFolder work;
    const auto project = ProjectRegistry::getCurrentProject();
    // The RTF writer reads the font preference on this thread.
    const std::shared_ptr<TextExporter> writer =
        choice.fileType == FILE_TYPE_ZIP_DOCX ? std::shared_ptr<TextExporter>(std::make_shared<DocxTextExporter>())
                                              : std::make_shared<RtfWriter>();
    runExport(choice.path, [project, folder = work.path(), writer](const std::string& path) {
        if (folder.empty())
            throw std::runtime_error("no temporary working folder");
        AllTextsExporter(writer).run(project, path, folder);
        return ExportOutcome{};
    });
}

void ExportTool::exportCodeSystem(const std::shared_ptr<Project>& project)
{
    if (project)
        exportProjectDocument(L"EXPORT_RESULTS_DLG_TITLE", L"RESULT_EXPORT_TITLE",
                              docxRun(std::make_shared<DocxCodesystemExporter>(project->getRootCode())),
                              [project] { return rtfCodeSystemDocument(project); });
}

void ExportTool::exportMemos(const std::shared_ptr<Project>& project)
{
    if (project)
        exportProjectDocument(L"EXPORT_MEMOS_AND_COMMENTS_DLG_TITLE", L"MEMOS_AND_COMMENTS",
                              docxRun(std::make_shared<DocxMemosExporter>(project)),
                              [project] { return rtfMemosDocument(project); });
}

void ExportTool::exportProjectDocument(const wchar_t* titleKey, const wchar_t* nameKey, const ExportRun& docx,
                                      const std::function<std::string()>& rtf)
{
    const ExportFileChoice choice =
        showExportSaveDialog(text(titleKey), makeExportFileName(text(nameKey)),
                             {getFileTypeInfo(FILE_TYPE_DOCX), getFileTypeInfo(FILE_TYPE_RTF)}, true);
    if (choice.fileType == FILE_TYPE_DOCX)
        runExport(choice.path, docx);
    else if (choice.fileType == FILE_TYPE_RTF)
        runRtfExport(choice.path, rtf());
}

ExportOutcome ExportTool::runRtfExport(const wxString& target, std::string rtf)
{
    // The document is built from the model on this thread; the worker only
    // writes it.
    return runExport(target, [rtf = std::move(rtf)](const std::string& path) {
        writeCrLfFile(path, rtf);
        return ExportOutcome{};
    });
}

void ExportTool::exportExcel(ExcelExportType type)
{
    const ExportFileChoice choice =
        showExportSaveDialog(text(L"EXPORT_DISTRIBUTION_DLG_TITLE"), makeExportFileName(text(L"EDITOR_MODE_LABEL_07")),
                             {FileTypeInfo(".xlsx", "Excel", 0)}, true);
    if (choice.path.empty())
        return;
    // The table the table view shows; none without one.
    ViewPanelArea* views = frame.getViewPanelArea();
    auto exporter = std::make_shared<ExcelExporter>(ProjectRegistry::getCurrentProject(),
                                                    views ? views->getCurrentTable() : nullptr);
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

void ExportTool::exportXhtml()
{
    // The page of the first text the list has selected, whatever a view
    // shows. A selected text deleted since (the undo history may still hold
    // it) gives the page without a text.
    std::shared_ptr<Text> text;
    if (TextManager* textManager = frame.getTextList()) {
        const auto selected = textManager->getSelectedTexts();
        if (!selected.empty())
            text = selected.front().lock();
        if (text && DocumentRegistry::indexOf(text) < 0)
            text = nullptr;
    }
    XhtmlExporter exporter(ProjectRegistry::getCurrentProject());
    previewXhtmlPage(exporter.buildPage(text), &frame);
}

void ExportTool::exportCurrentView()
{
    const int viewId = frame.getCurrentViewId();
    if (viewId == view_id::TEXT || viewId < 0) {
        exportTextView();
        return;
    }
    if (viewId == view_id::TABLE) {
        exportExcel(ExcelExportType::CURRENT_VIEW);
        return;
    }
    // Every view writes its record; none is shown only before the first.
    auto* view = dynamic_cast<ViewRTFExportable*>(frame.getViewSelector()->getSelectedElement());
    if (!view)
        return;
    // The selective and group views have a Word document of their own too,
    // and their own titles and names: the selection with the time it was
    // taken, the group with its name.
    auto* selective = dynamic_cast<SelectiveViewArea*>(view);
    auto* groupView = dynamic_cast<GroupViewArea*>(view);
    const std::shared_ptr<Group> group = groupView ? groupView->getShownGroup() : nullptr;
    if (groupView && !group) {
        // Nothing to write: said at once, rather than after a file dialog.
        status.setStatusText(text(L"EXPORT_NO_GROUP").ToStdWstring());
        MessageDlg* message = MessageDlg::createOk(&frame, text(L"EXPORT_NO_GROUP"));
        message->centreOnShow = true;
        showWithNeverShowAgain(message, wxString());
        return;
    }
    const std::unique_ptr<RTFExportData> record = view->getRTFExportData();
    if (!record)
        return;
    std::vector<FileTypeInfo> types{getFileTypeInfo(FILE_TYPE_RTF)};
    if (selective || groupView)
        types.insert(types.begin(), getFileTypeInfo(FILE_TYPE_DOCX));
    wxString title = text(L"EXPORT_CURRENT_VIEW_DLG_TITLE");
    wxString name = frame.getViewSelector()->getSelectedElement()->getData().label;
    if (selective) {
        title = text(L"EXPORT_SELECTION_VIEW");
        name = text(L"SELECTION") + " " + wxDateTime::Now().Format("%Y-%m-%d_%H%M");
    } else if (group) {
        title = text(L"EXPORT_GROUP_VIEW");
        name = text(L"GROUP") + " " + wxString(group->getName());
    }
    const ExportFileChoice choice = showExportSaveDialog(title, makeExportFileName(name), types, true);
    if (choice.fileType == FILE_TYPE_RTF)
        runRtfExport(choice.path, rtfViewDocument(*record));
    else if (choice.fileType == FILE_TYPE_DOCX && selective)
        runExport(choice.path, docxRun(std::make_shared<DocxSelectionViewExporter>(selective->getSelectionViewData())));
    else if (choice.fileType == FILE_TYPE_DOCX && group)
        runExport(choice.path, docxRun(std::make_shared<DocxGroupViewExporter>(group)));
}

void ExportTool::exportTextView()
{
    const std::shared_ptr<Text> shown = frame.getShownText();
    if (!shown)
        return;
    const wxString defaultName = makeExportFileName(text(L"TEXT") + " " + wxString(shown->getTitle()));
    const ExportFileChoice choice =
        showExportSaveDialog(text(L"EXPORT_TEXT_VIEW"), defaultName,
                             {getFileTypeInfo(FILE_TYPE_DOCX), getFileTypeInfo(FILE_TYPE_RTF)}, true);
    // What the editor shows, in its order; the launcher joins its worker at
    // once, so the blocks do not change while the exporter reads them.
    Editor* textViewEditor = frame.getTextViewEditor();
    Block* firstBlock = textViewEditor ? textViewEditor->getFirstBlock() : nullptr;
    if (choice.fileType == FILE_TYPE_DOCX) {
        runExport(choice.path, docxRun(std::make_shared<DocxTextViewExporter>(shown, firstBlock)));
    } else if (choice.fileType == FILE_TYPE_RTF) {
        RTFExportData data;
        data.viewType = rtf_view::TEXT;
        data.editor.firstBlock = firstBlock;
        data.editor.withSource = (textViewEditor->getFlags() & 8) != 0;
        data.texts = {shown};
        data.commentItems = {shown};
        runRtfExport(choice.path, rtfViewDocument(data));
    }
}
