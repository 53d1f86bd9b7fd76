/*
 * Answers the questions and messages of import, project fusion and other commands with modal
 * message dialogs. The methods build a dialog and mostly leave showing and destroying it to ask(),
 * then reduce the answer to a bool where one is wanted. installQuestionDialogs hooks the import,
 * timestamp and utility messages into the contexts.
 */
#include "dialogs/QuestionDialogs.h"

#include "base/PreferenceManager.h"
#include "commands/PromptContext.h"
#include "dialogs/FusionProjectDifferenceDlg.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/GuiContext.h"
#include "gui/MessageDlg.h"
#include "gui/QvTextCtrl.h"
#include "project/RefiText.h"

#include <wx/weakref.h>

namespace {

wxString text(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

// Shows the dialog modally, destroys it and gives back the answer.
int ask(MessageDlg* dialog)
{
    // The dialog can be destroyed while its modal loop runs, for instance along with its parent;
    // the weak reference then turns null and Destroy is not called on a dead object.
    wxWeakRef<MessageDlg> alive(dialog);
    const int answer = dialog->showModal();
    if (alive)
        alive->Destroy();
    return answer;
}

} // namespace

void ImportMessageDialogs::showFileError(const wxString& message)
{
    ask(MessageDlg::createOk(wxWindow::FindWindowById(mainWindowId), message));
}

void ImportMessageDialogs::showNotice(const wxString& message)
{
    ask(MessageDlg::createOk(nullptr, message));
}

// Any answer other than Yes, including closing the dialog, counts as a refusal.
bool TimestampPromptDialog::confirm(const std::wstring&, const std::wstring& question)
{
    return ask(MessageDlg::createYesNoForMainFrame(question)) == ID_MSG_YES;
}

// The label passed in fills the field at first and is overwritten only after OK; on any other
// answer it keeps its value.
bool FusionQuestionDialogs::askOriginLabel(std::wstring& label)
{
    MessageDlg* dialog = MessageDlg::createOkCancel(parent, wxString());
    dialog->setMinimumSize(BaseSize<wxSize>(wxSize(300, -1)));
    dialog->addStyledText(text("FUSION_PROJECT_IDENTIFICATOR_HEADLINE"), BaseSize<int>(DIALOG_HEADLINE_FONT),
                          BaseSize<int>(0));
    dialog->addText(text("FUSION_PROJECT_IDENTIFICATOR_MESSAGE"), BaseSize<int>(20));
    auto* field = new QvTextCtrl(dialog->getContentPanel(), wxID_ANY, wxString(label));
    dialog->addContent(field, BaseSize<int>(20), wxSizerFlags(0).Expand());
    dialog->setInitialFocus(field);
    dialog->setEnterButton(ID_MSG_OK);
    // ask() cannot be used here: it destroys the dialog, and the field with it, before the text
    // could be read.
    wxWeakRef<MessageDlg> alive(dialog);
    const int answer = dialog->showModal();
    if (answer == ID_MSG_OK && alive)
        label = field->getValue().ToStdWstring();
    if (alive)
        alive->Destroy();
    return answer == ID_MSG_OK;
}

bool FusionQuestionDialogs::confirmDifferences(const std::vector<TextDifference>& differences)
{
    return ask(new FusionProjectDifferenceDlg(parent, differences)) == ID_MSG_OK;
}

bool RefiMessageDialogs::allowExternalFiles(const std::vector<std::wstring>& paths)
{
    const wxString question(externalFilesQuestion(paths));
    return ask(MessageDlg::createYesNo(parent, question)) == ID_MSG_YES;
}

void RefiMessageDialogs::showMessage(const wxString& message)
{
    ask(MessageDlg::createOk(parent, message));
}

void installQuestionDialogs(PromptContext& prompts, GuiContext& context)
{
    // Static because the context is given only its address, which has to stay valid after this
    // function returns.
    static ImportMessageDialogs importDialogs;
    prompts.importMessages = &importDialogs;
    // A file that is missing or cannot be read: the program's own message.
    context.utilityMessages = [](wxWindow* parent, const wxString& message) {
        ask(MessageDlg::createOk(parent ? parent : wxWindow::FindWindowById(mainWindowId), message));
    };
    prompts.timestampPattern = std::make_shared<TimestampPromptDialog>();
}
