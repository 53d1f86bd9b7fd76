#include "app/TextTool.h"

#include "app/MainFrame.h"
#include "base/Constants.h"
#include "commands/CommandBundle.h"
#include "commands/ModelEdits.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/PreferenceDlg.h"
#include "editor/text/Block.h"
#include "gui/FileDialogs.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"
#include "import/TextImporter.h"
#include "project/FileTypeInfo.h"
#include "project/ProjectXmlWriter.h"
#include "textmanager/TextManager.h"
#include "views/ViewArea.h"

#include <wx/arrstr.h>

namespace {

wxString text(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key);
}

} // namespace

TextTool::TextTool(const ToolContext& context) : frame(context.frame) {}

const std::vector<ToolAction<TextTool>>& TextTool::actions()
{
    static const std::vector<ToolAction<TextTool>> rows = {
        {command_ids::newText, [](TextTool& tool) { tool.addNewText(); }},
    };
    return rows;
}

void TextTool::addNewText()
{
    // The text manager's flow: a unique title, the memo in the same step,
    // selected and open for its title.
    frame.getTextList()->addNewText();
    frame.showText(DocumentRegistry::getLastCreatedText());
}

void TextTool::chooseAndImportTexts()
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::OPEN_MULTIPLE;
    request.title = text(L"IMPORT_TEXT");
    request.folder = preferences.getString(LAST_PATH);
    request.wildcard = getOpenWildcard(L"WILDCARD_TEXT_DOCUMENTS");
    const FileDialogChoice choice = chooseFiles(&frame, request);
    if (choice.cancelled())
        return;
    preferences.set(LAST_PATH, choice.folder());
    wxArrayString paths;
    for (const wxString& path : choice.paths)
        paths.Add(path);
    importFiles(paths);
}

bool TextTool::importFiles(const wxArrayString& paths)
{
    // The importer removes its own unpacking folder when it goes.
    TextImporter importer(ProjectRegistry::getCurrentProject(), nullptr);
    // What is imported can be saved: a text that would take the project past
    // the bounds of its file is refused, naming the bound.
    importer.setAdmission(admitWhileSavable(ProjectRegistry::getCurrentProject()));
    const bool ok = importer.importFiles(paths);
    // Another view in front stays there: selecting a text opens the text view.
    if (ok && importer.getLastDocument() && frame.getCurrentViewId() == view_id::TEXT) {
        frame.showText(importer.getLastDocument());
        // Several files come in their order: the last of them is selected.
        const auto texts = DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject());
        if (!texts.empty())
            frame.getTextList()->selectText(texts.back());
    }
    return ok;
}

void TextTool::notifyImportResult(const std::vector<std::string>& warnings)
{
    std::string message = text(L"IMPORT_FINISHED_WITH_WARNINGS").utf8_string();
    for (const std::string& warning : warnings)
        message += warning + "\n";
    showWithNeverShowAgain(MessageDlg::createOk(nullptr, wxString::FromUTF8(message)), wxString());
}

bool TextTool::replaceTabsForFixedWidth()
{
    const auto project = ProjectRegistry::getCurrentProject();
    CommandBundle bundle(project);
    addTabReplacements(bundle, project, Block::FIXED_WIDTH_CHARS, 4);
    // Nothing to replace: nothing to ask, and the project stays unchanged.
    if (bundle.isEmpty())
        return true;
    // The preferences dialog asks the same question before it switches.
    const PreferenceDlg* preferenceDlg = frame.getPreferenceDlg();
    const bool askedAlready = preferenceDlg && preferenceDlg->IsShown();
    if (!askedAlready &&
        showWithNeverShowAgain(MessageDlg::createYesNo(&frame, text(L"FIXED_WIDTH_REQUEST")), wxString()) !=
            ID_MSG_YES)
        return false;
    bundle.execute();
    return true;
}
