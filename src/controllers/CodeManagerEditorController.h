// Coding, the program's main action: a passage marked in an editor takes the
// code the user then clicks in the code manager. While an editor has marked
// passages the manager is in its assignment state (flags exactly
// CodeManager::clickSelects), so a click selects the code for the editor
// instead of marking it; clearing the marks gives the manager its flags back.
// The controller also keeps the text of the active selection, proposed as the
// name of a new code, and opens the new-code dialog on the new-code hotkey
// from anywhere, below the caret of the current editor.
#pragma once

#include "components/EditorSignals.h"
#include "components/ManagerSignals.h"
#include "gui/GlobalEventCatcher.h"

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

class Code;
class CodeManager;
class Editor;

class CodeManagerEditorController : public GlobalEventCatcher, public ActionListener {
public:
    // The manager's flags while an editor has marked passages.
    static constexpr int assignmentState = 1;
    // Between the caret's bottom edge and the new-code dialog.
    static constexpr int dialogGapBelowCaret = 14;

    // Created on first use, never destroyed.
    static CodeManagerEditorController& getInstance();
    ~CodeManagerEditorController() override;

    // Opens the new-code dialog for a new child of parent with the proposed
    // name, at a screen position (wxDefaultPosition: beside the code manager).
    using NewCodeOpener =
        std::function<void(const std::shared_ptr<Code>& parent, const wxString& proposedName, wxPoint position)>;
    void setNewCodeOpener(NewCodeOpener opener) { openNewCode = std::move(opener); }

    // The manager whose clicks assign codes; its CLICK_CODE and NEW_CODE
    // actions are handled here from now on.
    void setCodeManager(CodeManager* manager);
    CodeManager* getCodeManager() const { return codeManager; }
    // Follows the editor's selections and activation until it is destroyed
    // or removed.
    void addEditor(Editor* editor);
    void removeEditor(Editor* editor);
    // The editor that was activated last, while it lives.
    Editor* getCurrentEditor() const;
    // The flags the manager gets back when the marks are cleared; the view
    // controllers change them while the manager is in its assignment state.
    int getSavedManagerState() const { return savedManagerState; }
    void setSavedManagerState(int flags) { savedManagerState = flags; }
    // A manager's flags as a view controller reads and changes them: while
    // this controller's manager assigns codes, the flags it gets back, so
    // the next code click still codes.
    int getManagerFlags(const CodeManager& manager) const;
    void setManagerFlags(CodeManager& manager, int flags);
    // The text of the current editor's active selection.
    wxString getSelectedText() const { return selectedText; }

    // Key-down events: the new-code hotkey opens the dialog and is consumed
    // (false) once an opener is set.
    bool catchGlobalEvent(wxEvent& event) override;

protected:
    CodeManagerEditorController();

private:
    SlotResult onEditorActive(EditorActionSlotData data);
    SlotResult onSelectionsCreated(EditorActionSlotData data);
    SlotResult onSelectionsCleared(EditorActionSlotData data);
    SlotResult onActiveSelectionSwitched(EditorActionSlotData data);
    SlotResult onCodeClicked(CodeManagerActionSlotData data);
    SlotResult onNewCode(CodeManagerActionSlotData data);
    bool assigning(const CodeManager& manager) const;
    void readSelectedText();
    void openNewCodeDialog(wxPoint position);

    Editor* currentEditor = nullptr;
    // The current editor's window: once it is destroyed there is none.
    wxWeakRef<wxWindow> currentWindow;
    wxWeakRef<CodeManager> codeManager;
    int savedManagerState = 0;
    wxString selectedText;
    NewCodeOpener openNewCode;
};
