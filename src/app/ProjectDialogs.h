// What the main window's project operations ask the user: a message or a
// question with the text of a key, and the file dialogs. The program shows
// real dialogs; a test run answers them from a file (--test-answers), and the
// in-process tests put their own answers in.
#pragma once

#include "session/SessionInterfaces.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class FusionQuestions;
class wxWindow;

class ProjectDialogs {
public:
    enum class Buttons {
        Ok,              // OK (229)
        YesNo,           // YES (231), NO (232); NO is the default
        OkCancel,        // OK (229), CANCEL (230); CANCEL is the default
        SaveDiscardCancel, // SAVE (231), SAVE_NOT (232), CANCEL (230); CANCEL is the default
        ReplaceSaveAsCancel // KEEP_MINE (231), SAVE_AS_OTHER_FILE (232), CANCEL (230); CANCEL is the default
    };

    virtual ~ProjectDialogs() = default;
    // Shows the text (normally the text of the key) and returns the id of the
    // pressed button, or the default button's when closed without one.
    virtual int ask(wxWindow* parent, const wxString& key, const wxString& text, Buttons buttons) = 0;
    // A hint the user can silence for good under the preference silenceKey;
    // nothing when silenced.
    virtual void hint(wxWindow* parent, const wxString& key, const wxString& text, const wxString& silenceKey) = 0;
    // A file dialog titled with the text of the key, starting in LAST_PATH;
    // the chosen full path, empty after Cancel. A save dialog asks before an
    // existing file is replaced.
    virtual wxString chooseFile(wxWindow* parent, const wxString& titleKey, const wxString& proposedName,
                                const wxString& wildcard, bool save) = 0;
    // An open dialog in which several existing files may be chosen; none
    // after Cancel. By default one file, through chooseFile.
    virtual std::vector<wxString> chooseFilesToOpen(wxWindow* parent, const wxString& titleKey,
                                                    const wxString& wildcard);
    // What a fusion tells before it starts, silenced for good under
    // "FUSION_PROJECT_HINT". By default a hint of that key.
    virtual void showFusionInfo(wxWindow* parent);
    // The two questions of a fusion. By default asked with ask() under the
    // keys of their headlines ("FUSION_PROJECT_IDENTIFICATOR_HEADLINE",
    // "FUSION_PROJECT_DIFFERENCE_HEADLINE"), OK going on; the proposed
    // identifier is then taken as it is.
    virtual std::unique_ptr<FusionQuestions> fusionQuestions(wxWindow* parent);
};

// The shell context's project dialogs, else the dialogs on screen.
ProjectDialogs& projectDialogs();

// Answers from a file, one line each: "KEY=ID" answers the message of that
// text key with the button id, "filedlg:TITLEKEY=PATH" the file dialog of
// that title key (an empty PATH is Cancel; an open dialog that takes several
// files gets every path of PATH1|PATH2...). A message or dialog without a line
// gets the default answer (Cancel); hints are only logged. Every answer is logged as
// "TEST-DIALOG KEY -> ID" or "TEST-FILEDLG TITLEKEY default=<name> -> PATH".
std::unique_ptr<ProjectDialogs> readScriptedAnswers(const wxString& path);

// The default button of the set.
int defaultAnswer(ProjectDialogs::Buttons buttons);

// A session's prompts through the process-wide answerer, on the parent
// window; the file check is the one of every open.
class ProjectDialogPrompts : public SessionPrompts {
public:
    explicit ProjectDialogPrompts(wxWindow* parent) : parent(parent) {}
    Answer ask(const wxString& key, const wxString& text, Buttons buttons) override;
    void hint(const wxString& key, const wxString& text, const wxString& silenceKey) override;
    wxString chooseFile(const wxString& titleKey, const wxString& proposedName, const wxString& wildcard,
                        bool save) override;
    std::vector<wxString> chooseFilesToOpen(const wxString& titleKey, const wxString& wildcard) override;
    bool confirmReadable(const wxString& path) override;
    void showFusionInfo() override;
    std::unique_ptr<FusionQuestions> fusionQuestions() override;

private:
    wxWindow* parent;
};
