// The dialogs that answer what the headless code asks of the user: the import's
// file errors, the question whether written time stamps become time marks, the
// two questions of a project fusion, and what the exchange import asks and
// reports. Each shows a message dialog (or the fusion's difference list) with
// the texts of the text tables and maps the pressed button back to the answer.
#pragma once

#include "commands/FusionCommands.h"
#include "commands/TimestampPrompt.h"
#include "import/ImportMessages.h"
#include "project/RefiUserMessages.h"

class wxWindow;

// A file the import could not read; the dialog has no parent, so it also
// shows before the main window exists.
class ImportMessageDialogs : public ImportMessages {
public:
    void showFileError(const wxString& message) override;
    void showNotice(const wxString& message) override;
};

// YES (231) is true; NO and Escape false. Shown over the main window.
class TimestampPromptDialog : public TimestampPatternPrompt {
public:
    bool confirm(const std::wstring& pattern, const std::wstring& question) override;
};

class FusionQuestionDialogs : public FusionQuestions {
public:
    explicit FusionQuestionDialogs(wxWindow* parent) : parent(parent) {}
    // The label naming the source project in a field under a headline; OK
    // (also Enter in the field) takes the field's text, anything else cancels
    // and keeps the label.
    bool askOriginLabel(std::wstring& label) override;
    // The list of differing texts; only OK goes on.
    bool confirmDifferences(const std::vector<TextDifference>& differences) override;

private:
    wxWindow* parent;
};

class RefiMessageDialogs : public RefiUserMessages {
public:
    explicit RefiMessageDialogs(wxWindow* parent) : parent(parent) {}
    // Names the path and asks; only YES reads the file.
    bool allowExternalFiles(const std::vector<std::wstring>& paths) override;
    void showMessage(const wxString& text) override;

private:
    wxWindow* parent;
};

// Puts the import's messages and the time stamp question in the prompt
// context, and the message box of the file checks in the GUI context;
// start-up calls it once.
class GuiContext;
class PromptContext;
void installQuestionDialogs(PromptContext& prompts, GuiContext& context);
