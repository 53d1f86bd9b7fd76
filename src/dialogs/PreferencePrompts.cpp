/*
 * Supplies the prompts used by the preference dialog's parts, backed by modal message dialogs and
 * the toolkit's folder chooser. Callers go through get(), which prefers the prompts provided by
 * the dialog context.
 */
#include "dialogs/PreferencePrompts.h"

#include "dialogs/DialogContext.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"

#include <wx/dirdlg.h>

namespace {

class DialogPrompts : public PreferencePrompts {
public:
    int askYesNo(wxWindow* parent, const wxString& question) override
    {
        MessageDlg* dialog = MessageDlg::createYesNo(parent, question);
        const int answer = dialog->showModal();
        dialog->Destroy();
        return answer;
    }

    void showMessage(wxWindow* parent, const wxString& message, const std::vector<wxString>& lines) override
    {
        if (lines.empty()) {
            // An empty hint key: always shown, without the box to silence it.
            showMessageUnlessSuppressed(parent, message, wxString());
            return;
        }
        MessageDlg* dialog = MessageDlg::createOk(parent, message);
        for (const wxString& line : lines)
            dialog->addText(line, BaseSize<int>(0));
        // The lines were added after the dialog was created, so it is laid out again before it is
        // shown.
        dialog->relayout();
        dialog->showModal();
        dialog->Destroy();
    }

    wxString chooseFolder(wxWindow* parent, const wxString& message, const wxString& start) override
    {
        wxDirDialog dialog(parent, message, start, wxDD_DEFAULT_STYLE);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    }
};

} // namespace

// The context is asked on each call, so prompts provided later take effect at the next question.
// The default object is created once and lives until the program ends, which keeps the returned
// reference valid.
PreferencePrompts& PreferencePrompts::get()
{
    static DialogPrompts defaults;
    const auto& provided = DialogContext::provided(&DialogContext::preferencePrompts);
    return provided ? *provided : defaults;
}
