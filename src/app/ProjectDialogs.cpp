/*
 * Puts the program's questions either to the user or to a table of prepared answers, behind one
 * interface. Callers reach the current answerer through projectDialogs(), which prefers the one in
 * the shell context and falls back to the dialogs on screen. A session comes in through
 * ProjectDialogPrompts, which adds the parent window and translates button sets and answers
 * between the session's enums and the dialog ids. Both answerers share defaultAnswer, so a dialog
 * closed without a button and a question without a prepared line come out the same.
 */
#include "app/ProjectDialogs.h"

#include "app/RefiExport.h"

#include "app/ShellContext.h"
#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "commands/FusionCommands.h"
#include "data/Text.h"
#include "dialogs/QuestionDialogs.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/FileDialogs.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"

#include <wx/filename.h>
#include <wx/arrstr.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/weakref.h>

#include <array>
#include <map>

namespace {

wxString text(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

// The order is the order of display, and the first key is the leading paragraph. Both versions of
// showFusionInfo read this list.
constexpr std::array<const char*, 5> FUSION_INFO_KEYS = {"FUSION_PROJECT_INFO_1", "FUSION_PROJECT_INFO_2",
                                                         "FUSION_PROJECT_INFO_3", "FUSION_PROJECT_INFO_4",
                                                         "FUSION_PROJECT_INFO_5"};

// A question of three buttons: yes, no and cancel (the default).
MessageDlg* yesNoCancel(wxWindow* parent, const wxString& message, const char* yesKey, const char* noKey,
                        int focused)
{
    // The dialog is returned unshown and still alive; ask shows it and destroys it.
    auto* dialog = new MessageDlg(parent, message);
    dialog->addButton(text(yesKey), ID_MSG_YES);
    dialog->addButton(text(noKey), ID_MSG_NO);
    dialog->addButton(text("CANCEL"), ID_MSG_CANCEL);
    // Default and focus are separate: Cancel is the default for both questions built here, while
    // the focused button is the caller's choice.
    dialog->setDefaultButton(ID_MSG_CANCEL);
    dialog->focusButton(focused);
    return dialog;
}

// Asks the user with real modal dialogs. It holds no state of its own, so one shared instance
// serves all windows.
class DialogsOnScreen : public ProjectDialogs {
public:
    // The key is not used here: the message already carries the text, and only the prepared
    // answers look questions up by key.
    int ask(wxWindow* parent, const wxString&, const wxString& message, Buttons buttons) override
    {
        // Each button set must have a case below, since the dialog is used without a null test
        // after the switch.
        MessageDlg* dialog = nullptr;
        switch (buttons) {
        case Buttons::Ok:
            dialog = MessageDlg::createOk(parent, message);
            break;
        case Buttons::YesNo:
            dialog = MessageDlg::createYesNo(parent, message);
            break;
        case Buttons::OkCancel:
            dialog = MessageDlg::createOkCancel(parent, message);
            break;
        case Buttons::SaveDiscardCancel:
            // Saving keeps the user's work, so that button has the focus; the replace question
            // below focuses Cancel instead.
            dialog = yesNoCancel(parent, message, "SAVE", "SAVE_NOT", ID_MSG_YES);
            break;
        case Buttons::ReplaceSaveAsCancel:
            // Replacing another's save is never the answer of a stray Enter.
            dialog = yesNoCancel(parent, message, "KEEP_MINE", "SAVE_AS_OTHER_FILE", ID_MSG_CANCEL);
            break;
        }
        // Without a parent there is no window to centre on.
        if (parent)
            dialog->centreOnShow = true;
        // The dialog can be destroyed while its modal loop runs, for example together with its
        // parent. The weak reference is null then, and Destroy is not called on a dead object.
        wxWeakRef<MessageDlg> alive(dialog);
        const int answer = dialog->showModal();
        if (alive)
            alive->Destroy();
        // A negative result means no button was pressed. For YesNo that becomes ID_MSG_NO, for the
        // sets with Cancel it becomes ID_MSG_CANCEL.
        return answer < 0 ? defaultAnswer(buttons) : answer;
    }

    void hint(wxWindow* parent, const wxString& key, const wxString& message, const wxString& silenceKey) override
    {
        // The import's hint ends where the export's shows its link.
        if (key == "REFI_IMPORT_HINT")
            showHyperlinkMessage(parent, message, REFI_STANDARD_URL, silenceKey);
        else
            showMessageUnlessSuppressed(parent, message, silenceKey);
    }

    wxString chooseFile(wxWindow* parent, const wxString& titleKey, const wxString& proposedName,
                        const wxString& wildcard, bool save) override
    {
        const FileDialogChoice choice =
            chooseFiles(parent, request(save ? FileDialogRequest::Kind::SAVE : FileDialogRequest::Kind::OPEN,
                                        titleKey, proposedName, wildcard));
        // The cancel test has to come first, because front() of an empty list is undefined.
        return choice.cancelled() ? wxString() : choice.paths.front();
    }

    std::vector<wxString> chooseFilesToOpen(wxWindow* parent, const wxString& titleKey,
                                            const wxString& wildcard) override
    {
        // No cancel test is needed: the list of paths is returned as it is, and an empty one is
        // what callers read as Cancel.
        return chooseFiles(parent, request(FileDialogRequest::Kind::OPEN_MULTIPLE, titleKey, wxString(), wildcard))
            .paths;
    }

    // Replaces the plain hint of the base class with a laid-out dialog, silenced under the same
    // preference key.
    void showFusionInfo(wxWindow* parent) override
    {
        MessageDlg* dialog = MessageDlg::createOk(parent, wxString());
        // Only the width has a minimum; -1 leaves the height to the content.
        dialog->setMinimumSize(BaseSize<wxSize>(wxSize(300, -1)));
        dialog->addStyledText(text("FUSION_PROJECT_NOUN"), BaseSize<int>(DIALOG_HEADLINE_FONT), BaseSize<int>(0));
        // The first paragraph leads in; the others are its points.
        for (std::size_t i = 0; i < FUSION_INFO_KEYS.size(); ++i) {
            // The paragraph at index 0 is added with 20 and no point, those at 1 to 4 with 4 and
            // as points.
            const bool point = i > 0;
            dialog->addText(text(FUSION_INFO_KEYS[i]), BaseSize<int>(point ? 4 : 20), point);
        }
        if (parent)
            dialog->centreOnShow = true;
        // The dialog is handed over with this call and not touched afterwards.
        showWithNeverShowAgain(dialog, FUSION_PROJECT_HINT);
    }

    std::unique_ptr<FusionQuestions> fusionQuestions(wxWindow* parent) override
    {
        return std::make_unique<FusionQuestionDialogs>(parent);
    }

private:
    // Common to the single and the multiple chooser, so both take their title and starting folder
    // the same way.
    static FileDialogRequest request(FileDialogRequest::Kind kind, const wxString& titleKey,
                                     const wxString& proposedName, const wxString& wildcard)
    {
        FileDialogRequest request;
        request.kind = kind;
        request.title = PreferenceManager::texts().getString(titleKey);
        // Read anew for each dialog, so a changed LAST_PATH counts from the next one on.
        request.folder = PreferenceManager::preferences().getString(LAST_PATH);
        request.fileName = proposedName;
        request.wildcard = wildcard;
        return request;
    }
};

// Answers at once from a map and opens no window. Each call leaves a log line, by which a run can
// be followed.
class ScriptedDialogs : public ProjectDialogs {
public:
    explicit ScriptedDialogs(std::map<wxString, wxString> answers) : answers(std::move(answers)) {}

    int ask(wxWindow*, const wxString& key, const wxString&, Buttons buttons) override
    {
        // Starts as the default, so a key without a line keeps it. With the line
        // LOAD_LAST_PROJECT=231 a YesNo question returns 231, which is yes; without that line it
        // returns 232, which is no.
        long id = defaultAnswer(buttons);
        const auto found = answers.find(key);
        if (found != answers.end())
            found->second.ToLong(&id);
        wxLogMessage("TEST-DIALOG %s -> %ld", key, id);
        return static_cast<int>(id);
    }

    void hint(wxWindow*, const wxString& key, const wxString&, const wxString&) override
    {
        // No answer is looked up for a hint: it returns nothing, so the caller goes on in either
        // case.
        wxLogMessage("TEST-DIALOG %s -> %d", key, ID_MSG_OK);
    }

    wxString chooseFile(wxWindow*, const wxString& titleKey, const wxString& proposedName, const wxString&,
                        bool) override
    {
        // The prefix keeps file dialogs apart from messages, so a title key and a message key of
        // the same name can have different answers.
        const auto found = answers.find("filedlg:" + titleKey);
        // A single chooser takes the first path of a joined line: "/a|/b" gives "/a", and a line
        // without "|" is taken whole. A missing line gives the empty path, which means Cancel.
        const wxString path = found == answers.end() ? wxString() : found->second.BeforeFirst('|');
        wxLogMessage("TEST-FILEDLG %s default=%s -> %s", titleKey, proposedName, path);
        return path;
    }

    // Several files are answered as one line, the paths joined by "|" (a
    // character no file dialog of the program hands over in a path).
    std::vector<wxString> chooseFilesToOpen(wxWindow*, const wxString& titleKey, const wxString&) override
    {
        const auto found = answers.find("filedlg:" + titleKey);
        // The '\0' passed to wxSplit turns its escape character off; otherwise backslashes in
        // Windows paths would be eaten. Empty pieces are dropped, so "/a||/b" gives two paths and
        // an empty line gives none, the same as Cancel.
        std::vector<wxString> paths;
        if (found != answers.end())
            for (const wxString& path : wxSplit(found->second, '|', '\0'))
                if (!path.empty())
                    paths.push_back(path);
        wxLogMessage("TEST-FILEDLG %s -> %s", titleKey, found == answers.end() ? wxString() : found->second);
        return paths;
    }

private:
    std::map<wxString, wxString> answers;
};

// The fusion's questions as two plain questions of the answerer.
class AskedFusionQuestions : public FusionQuestions {
public:
    // Holds a reference to the answerer and must not outlive it.
    AskedFusionQuestions(ProjectDialogs& dialogs, wxWindow* parent) : dialogs(dialogs), parent(parent) {}
    // The label goes out as the message and is never written to, so OK accepts the proposal
    // unchanged.
    bool askOriginLabel(std::wstring& label) override
    {
        return dialogs.ask(parent, "FUSION_PROJECT_IDENTIFICATOR_HEADLINE", wxString(label),
                           ProjectDialogs::Buttons::OkCancel) == ID_MSG_OK;
    }
    bool confirmDifferences(const std::vector<TextDifference>& differences) override
    {
        // Each difference adds a line with its title below the question; one without a text adds
        // an empty line, so the count still agrees.
        wxString titles;
        for (const TextDifference& difference : differences)
            titles += "\n" + wxString(difference.text ? difference.text->getTitle() : std::wstring());
        return dialogs.ask(parent, "FUSION_PROJECT_DIFFERENCE_HEADLINE", text("FUSION_PROJECT_DIFFERENCE_DLG") + titles,
                           ProjectDialogs::Buttons::OkCancel) == ID_MSG_OK;
    }

private:
    ProjectDialogs& dialogs;
    wxWindow* parent;
};

} // namespace

// Fallback for an answerer that knows single files only: the empty path of a cancelled dialog
// becomes an empty list, not a list with one empty path.
std::vector<wxString> ProjectDialogs::chooseFilesToOpen(wxWindow* parent, const wxString& titleKey,
                                                        const wxString& wildcard)
{
    const wxString path = chooseFile(parent, titleKey, wxString(), wildcard, false);
    return path.empty() ? std::vector<wxString>() : std::vector<wxString>{path};
}

// Joins the headline and the paragraphs into one message, a line for each. The one key serves both
// to identify the hint and to silence it.
void ProjectDialogs::showFusionInfo(wxWindow* parent)
{
    wxString info = text("FUSION_PROJECT_NOUN");
    for (const char* key : FUSION_INFO_KEYS)
        info += "\n" + text(key);
    hint(parent, FUSION_PROJECT_HINT, info, FUSION_PROJECT_HINT);
}

std::unique_ptr<FusionQuestions> ProjectDialogs::fusionQuestions(wxWindow* parent)
{
    // The returned questions call back into this answerer, which has to live as long as they do.
    return std::make_unique<AskedFusionQuestions>(*this, parent);
}

// The negative answer of a set with more than one button, so that a question nobody answered never
// confirms.
int defaultAnswer(ProjectDialogs::Buttons buttons)
{
    switch (buttons) {
    case ProjectDialogs::Buttons::Ok:
        return ID_MSG_OK;
    case ProjectDialogs::Buttons::YesNo:
        return ID_MSG_NO;
    case ProjectDialogs::Buttons::OkCancel:
    case ProjectDialogs::Buttons::SaveDiscardCancel:
    case ProjectDialogs::Buttons::ReplaceSaveAsCancel:
        break;
    }
    // Reached by the three sets that have a Cancel button.
    return ID_MSG_CANCEL;
}

// The context is asked on each call, so an answerer put in later takes effect with the next
// question. The dialogs on screen are built on first use and then kept.
ProjectDialogs& projectDialogs()
{
    if (const auto& provided = ShellContext::provided(&ShellContext::projectDialogs))
        return *provided;
    static DialogsOnScreen onScreen;
    return onScreen;
}

// Never returns null: an unreadable file leaves the map empty, and each question then gets its
// default answer.
std::unique_ptr<ProjectDialogs> readScriptedAnswers(const wxString& path)
{
    std::map<wxString, wxString> answers;
    wxTextFile file;
    // Existence is tested first, so a missing file gives just this warning and no further message
    // from a failed Open.
    if (!wxFileName::FileExists(path) || !file.Open(path, wxConvUTF8)) {
        wxLogWarning("Test answers not readable: %s", path);
    } else {
        // A key is split off at the first "=": paths may hold one.
        for (size_t i = 0; i < file.GetLineCount(); ++i) {
            const wxString& line = file[i];
            // Lines without "=" are skipped, and of two lines with the same key the later one
            // counts. "filedlg:K=/a=b" is stored as key "filedlg:K" with the path "/a=b".
            if (line.Contains("="))
                answers[line.BeforeFirst('=')] = line.AfterFirst('=');
        }
    }
    return std::make_unique<ScriptedDialogs>(std::move(answers));
}

namespace {

// Translates by name, not by number, so the two enums need not list their sets in the same order.
// A set added to the session's enum needs its own case, or it would be asked as SaveDiscardCancel.
ProjectDialogs::Buttons dialogButtons(SessionPrompts::Buttons buttons)
{
    switch (buttons) {
    case SessionPrompts::Buttons::Ok:
        return ProjectDialogs::Buttons::Ok;
    case SessionPrompts::Buttons::YesNo:
        return ProjectDialogs::Buttons::YesNo;
    case SessionPrompts::Buttons::OkCancel:
        return ProjectDialogs::Buttons::OkCancel;
    case SessionPrompts::Buttons::ReplaceSaveAsCancel:
        return ProjectDialogs::Buttons::ReplaceSaveAsCancel;
    case SessionPrompts::Buttons::SaveDiscardCancel:
        break;
    }
    return ProjectDialogs::Buttons::SaveDiscardCancel;
}

// An id of no button of the set counts as the negative answer, so it never
// saves, confirms or goes on.
SessionPrompts::Answer answerOf(int id)
{
    // The three-button sets reuse the ids: ID_MSG_YES arrives here for SAVE and KEEP_MINE too, and
    // ID_MSG_NO for SAVE_NOT and SAVE_AS_OTHER_FILE, through the default branch.
    switch (id) {
    case ID_MSG_OK:
        return SessionPrompts::Answer::Ok;
    case ID_MSG_CANCEL:
        return SessionPrompts::Answer::Cancel;
    case ID_MSG_YES:
        return SessionPrompts::Answer::Yes;
    default:
        return SessionPrompts::Answer::No;
    }
}

// A failed load's message and an import's warnings may come while the window
// is not shown yet (a file opened at start-up): they stand on their own.
bool standsAlone(const wxString& key)
{
    return key == "FILE_ERROR" || key == "IMPORT_FINISHED_WITH_WARNINGS";
}

} // namespace

// Translates the button set on the way out and the pressed id on the way back. The two keys that
// stand alone are asked with a null parent.
SessionPrompts::Answer ProjectDialogPrompts::ask(const wxString& key, const wxString& text, Buttons buttons)
{
    return answerOf(projectDialogs().ask(standsAlone(key) ? nullptr : parent, key, text, dialogButtons(buttons)));
}

void ProjectDialogPrompts::hint(const wxString& key, const wxString& text, const wxString& silenceKey)
{
    projectDialogs().hint(parent, key, text, silenceKey);
}

wxString ProjectDialogPrompts::chooseFile(const wxString& titleKey, const wxString& proposedName,
                                          const wxString& wildcard, bool save)
{
    return projectDialogs().chooseFile(parent, titleKey, proposedName, wildcard, save);
}

std::vector<wxString> ProjectDialogPrompts::chooseFilesToOpen(const wxString& titleKey, const wxString& wildcard)
{
    return projectDialogs().chooseFilesToOpen(parent, titleKey, wildcard);
}

// The one prompt here that does not go through projectDialogs(): the check works on the file
// itself, also when the answers are prepared.
bool ProjectDialogPrompts::confirmReadable(const wxString& path)
{
    return checkFileReadable(parent, path);
}

void ProjectDialogPrompts::showFusionInfo()
{
    projectDialogs().showFusionInfo(parent);
}

std::unique_ptr<FusionQuestions> ProjectDialogPrompts::fusionQuestions()
{
    // The questions may refer to the answerer current at this moment, so that one must stay in
    // place until the fusion is done with them.
    return projectDialogs().fusionQuestions(parent);
}
