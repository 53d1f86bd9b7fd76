// What a project session needs of the program around it, as two small
// interfaces: the user it asks (messages, questions, file choosers) and the
// window that shows the open project. The main window implements both with
// its dialogs and panels; tests implement them in code, without a display.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class FusionQuestions;
class LoadProgress;
class Project;

class SessionPrompts {
public:
    enum class Buttons {
        Ok,               // Ok
        YesNo,            // Yes, No; No is the default
        OkCancel,         // Ok, Cancel; Cancel is the default
        SaveDiscardCancel, // Yes (save), No (discard), Cancel; Cancel is the default
        ReplaceSaveAsCancel // Yes (replace), No (save as), Cancel; Cancel is the default
    };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~SessionPrompts() = default;
    // Shows the text (normally the text of the key) and returns the pressed
    // button, or the default one when closed without one.
    virtual Answer ask(const wxString& key, const wxString& text, Buttons buttons) = 0;
    // A hint the user can silence for good under the preference silenceKey.
    virtual void hint(const wxString& key, const wxString& text, const wxString& silenceKey) = 0;
    // A file chooser titled with the text of the key; the chosen full path,
    // empty after Cancel. A save chooser asks before a file is replaced.
    virtual wxString chooseFile(const wxString& titleKey, const wxString& proposedName, const wxString& wildcard,
                                bool save) = 0;
    // An open chooser in which several files may be chosen; none after Cancel.
    virtual std::vector<wxString> chooseFilesToOpen(const wxString& titleKey, const wxString& wildcard) = 0;
    // True when the file can be read; otherwise the user was told why not.
    virtual bool confirmReadable(const wxString& path) = 0;
    // What a fusion tells before it starts.
    virtual void showFusionInfo() = 0;
    // The two questions of a fusion.
    virtual std::unique_ptr<FusionQuestions> fusionQuestions() = 0;
};

// The default answer of the set: what closing the message without a button gives.
SessionPrompts::Answer defaultAnswer(SessionPrompts::Buttons buttons);

class SessionWindow {
public:
    // Held while a long operation runs (the busy cursor).
    class Busy {
    public:
        virtual ~Busy() = default;
    };

    virtual ~SessionWindow() = default;
    // The status line: a note shown for durationMs; a failure that stays; a
    // failure shown for durationMs in the error colour.
    virtual void showStatus(const wxString& text, int durationMs) = 0;
    virtual void showStatusText(const wxString& text) = 0;
    virtual void showFailure(const wxString& text, int durationMs) = 0;
    virtual std::unique_ptr<Busy> busy() = 0;
    // Where a project load shows how far it has come, painted while it runs;
    // null where nothing shows it.
    virtual LoadProgress* loadProgress() { return nullptr; }
    // Before the open project is emptied: the views let go of its texts and media.
    virtual void releaseViews() = 0;
    // After a load or an import, whether it worked or not: the panels show
    // the current project anew.
    virtual void projectReplaced() = 0;
    // After a fusion: the merged code tree may be deeper than either.
    virtual void projectMerged(const std::shared_ptr<Project>& project) = 0;
    // The project file changed: the title follows.
    virtual void pathShown() = 0;
    // The project file changed by a save or a load (recovered: by a recovery);
    // the recent-files list follows.
    virtual void announcePath(bool recovered) = 0;
    // Text files chosen to be opened: imported into the open project.
    virtual void importTexts(const std::vector<wxString>& paths) = 0;
};
