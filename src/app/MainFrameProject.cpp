// The main window's handlers that reset and describe the open project and
// bring texts into it: a new project, the title, the autosave file name, the
// text menu (a new text, the import of text files), the import warnings, and
// the switch to fixed-width lines.
#include "app/MainFrame.h"
#include "textmanager/TextManager.h"

#include "base/Constants.h"
#include "commands/Command.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "commands/ModelEdits.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/PreferenceDlg.h"
#include "editor/text/Block.h"
#include "gui/FileDialogs.h"
#include "gui/MediaPlayer.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"
#include "import/TextImporter.h"
#include "project/ProjectXmlWriter.h"
#include "project/FileTypeInfo.h"
#include "views/ViewArea.h"

#include <wx/datetime.h>

#include <unistd.h>

namespace {

wxString text(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key);
}

// The TABs of one document replaced for the fixed-width display. The
// replacements run nested, so they are undone with this command; redo runs it
// again on the restored text and gives the same spaces.
class ReplaceTabsCommand : public Command {
public:
    explicit ReplaceTabsCommand(std::shared_ptr<Document> document)
        : Command(document->getProject()), document(std::move(document))
    {
    }
    Ptr execute() override
    {
        replaceTabsBySpaces(*document, Block::FIXED_WIDTH_CHARS, 4);
        return std::make_unique<EmptyCommand>(getProject());
    }

private:
    std::shared_ptr<Document> document;
};

} // namespace

void MainFrame::addNewText()
{
    // The text manager's flow: a unique title, the memo in the same step,
    // selected and open for its title.
    textManager->addNewText();
    showText(DocumentRegistry::getLastCreatedText());
}

void MainFrame::importTexts(wxCommandEvent& event)
{
    if (event.GetId() == 192) {
        addNewText();
        return;
    }
    if (event.GetId() != 193)
        return;
    PreferenceManager& preferences = PreferenceManager::preferences();
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::OPEN_MULTIPLE;
    request.title = text(L"IMPORT_TEXT");
    request.folder = preferences.getString(LAST_PATH);
    request.wildcard = getOpenWildcard(L"WILDCARD_TEXT_DOCUMENTS");
    const FileDialogChoice choice = chooseFiles(this, request);
    if (choice.cancelled())
        return;
    preferences.set(LAST_PATH, choice.folder());
    wxArrayString paths;
    for (const wxString& path : choice.paths)
        paths.Add(path);
    importFiles(paths);
}

bool MainFrame::importFiles(const wxArrayString& paths)
{
    // The importer removes its own unpacking folder when it goes.
    TextImporter importer(ProjectRegistry::getCurrentProject(), nullptr);
    // What is imported can be saved: a text that would take the project past
    // the bounds of its file is refused, naming the bound.
    importer.setAdmission(admitWhileSavable(ProjectRegistry::getCurrentProject()));
    const bool ok = importer.importFiles(paths);
    // Another view in front stays there: selecting a text opens the text view.
    if (ok && importer.getLastDocument() && getCurrentViewId() == view_id::TEXT) {
        showText(importer.getLastDocument());
        // Several files come in their order: the last of them is selected.
        const auto texts = DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject());
        if (!texts.empty())
            textManager->selectText(texts.back());
    }
    return ok;
}

void MainFrame::notifyImportResult(const std::vector<std::string>& warnings)
{
    std::string message = text(L"IMPORT_FINISHED_WITH_WARNINGS").utf8_string();
    for (const std::string& warning : warnings)
        message += warning + "\n";
    showWithNeverShowAgain(MessageDlg::createOk(nullptr, wxString::FromUTF8(message)), wxString());
}

void MainFrame::notifyProjectPathChanged()
{
    MainFrameActionObserveable::notify(MainFrameAction::PROJECT_PATH_CHANGED);
}

bool MainFrame::replaceTabsForFixedWidth()
{
    const auto project = ProjectRegistry::getCurrentProject();
    CommandBundle bundle(project);
    for (const auto& document : DocumentRegistry::getAllDocuments(project)) {
        if (document->getContent().find(L'\t') != std::wstring::npos)
            bundle.add(std::make_unique<ReplaceTabsCommand>(document));
    }
    // Nothing to replace: nothing to ask, and the project stays unchanged.
    if (bundle.isEmpty())
        return true;
    // The preferences dialog asks the same question before it switches.
    const bool askedAlready = preferenceDlg && preferenceDlg->IsShown();
    if (!askedAlready &&
        showWithNeverShowAgain(MessageDlg::createYesNo(this, text(L"FIXED_WIDTH_REQUEST")), wxString()) != ID_MSG_YES)
        return false;
    bundle.execute();
    return true;
}
