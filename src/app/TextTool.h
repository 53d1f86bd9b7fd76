// The main window's text tool: the texts that come into the open project (a
// new empty one, the import of text files and its warnings) and the TABs of
// every text replaced when lines are shown at a fixed width.
#pragma once

#include "app/Tool.h"

#include <string>
#include <vector>

class wxArrayString;

class TextTool {
public:
    explicit TextTool(const ToolContext& context);
    TextTool(const TextTool&) = delete;
    TextTool& operator=(const TextTool&) = delete;

    // The rows of the action table the tool handles.
    static const std::vector<ToolAction<TextTool>>& actions();

    // A new empty text in one undo step, shown in the text view: the text
    // menu's entry and the new-text hotkey.
    void addNewText();
    // The text menu's import: the open dialog, then importFiles with the
    // chosen files.
    void chooseAndImportTexts();
    // Imports the files as new texts and shows the last one in the text view.
    bool importFiles(const wxArrayString& paths);
    static void notifyImportResult(const std::vector<std::string>& warnings);
    // Fixed-width lines keep no TAB: asks, then replaces every TAB of every
    // document of the open project in one undo step. False when the user
    // said no.
    bool replaceTabsForFixedWidth();

private:
    MainFrame& frame;
};
