/*
 * Puts the code manager into its assignment state while an editor has a selection, and lets a
 * click on a code assign it in the editor that last reported itself active. Editor signals keep
 * the current editor and selectedText up to date, and the new code dialog, opened by signal or
 * hotkey, starts from that text. During assignment the manager's own flags wait in
 * savedManagerState, to which getManagerFlags and setManagerFlags then turn.
 */
#include "controllers/CodeManagerEditorController.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "data/Document.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "managers/CodeManager.h"

CodeManagerEditorController& CodeManagerEditorController::getInstance()
{
    // Never deleted, so its destructor does not run among those of other statics at exit.
    static CodeManagerEditorController* instance = new CodeManagerEditorController();
    return *instance;
}

CodeManagerEditorController::CodeManagerEditorController()
{
    registerCatcher(this, wxEVT_KEY_DOWN, false);
}

CodeManagerEditorController::~CodeManagerEditorController() = default;

void CodeManagerEditorController::setCodeManager(CodeManager* manager)
{
    // Null only forgets the manager; the handlers test codeManager before they use it.
    codeManager = manager;
    if (!manager)
        return;
    manager->CodeManagerActionObserveable::connect(CodeManagerAction::CLICK_CODE,
                                                   &CodeManagerEditorController::onCodeClicked, this);
    manager->CodeManagerActionObserveable::connect(CodeManagerAction::NEW_CODE, &CodeManagerEditorController::onNewCode,
                                                   this);
}

// During assignment getState would give the temporary assignment state, so the flags that will be
// restored are returned instead.
int CodeManagerEditorController::getManagerFlags(const CodeManager& manager) const
{
    return assigning(manager) ? savedManagerState : manager.getState();
}

void CodeManagerEditorController::setManagerFlags(CodeManager& manager, int flags)
{
    // Flags set during assignment are parked and reach the manager when onSelectionsCleared
    // restores them; setting them directly would end the assignment early.
    if (assigning(manager))
        savedManagerState = flags;
    else
        manager.setState(flags);
}

bool CodeManagerEditorController::assigning(const CodeManager& manager) const
{
    return codeManager == &manager && manager.getState() == assignmentState;
}

void CodeManagerEditorController::addEditor(Editor* editor)
{
    // The reference picks the editor signals, since an owner of several signal classes inherits a
    // connect from each.
    EditorActionObserveable& actions = *editor;
    actions.connect(EditorAction::SELECTIONS_CREATED, &CodeManagerEditorController::onSelectionsCreated, this);
    actions.connect(EditorAction::CODING_SELECTED, &CodeManagerEditorController::onSelectionsCreated, this);
    actions.connect(EditorAction::SELECTIONS_CLEARED, &CodeManagerEditorController::onSelectionsCleared, this);
    actions.connect(EditorAction::ACTIVE_SELECTION_SWITCHED, &CodeManagerEditorController::onActiveSelectionSwitched,
                    this);
    actions.connect(EditorAction::ACTIVE, &CodeManagerEditorController::onEditorActive, this);
}

// Mirrors addEditor pair by pair, because disconnect finds a connection only by the same action,
// handler and observer.
void CodeManagerEditorController::removeEditor(Editor* editor)
{
    EditorActionObserveable& actions = *editor;
    actions.disconnect(EditorAction::ACTIVE, &CodeManagerEditorController::onEditorActive, this);
    actions.disconnect(EditorAction::ACTIVE_SELECTION_SWITCHED,
                       &CodeManagerEditorController::onActiveSelectionSwitched, this);
    actions.disconnect(EditorAction::SELECTIONS_CLEARED, &CodeManagerEditorController::onSelectionsCleared, this);
    actions.disconnect(EditorAction::CODING_SELECTED, &CodeManagerEditorController::onSelectionsCreated, this);
    actions.disconnect(EditorAction::SELECTIONS_CREATED, &CodeManagerEditorController::onSelectionsCreated, this);
    // Removing an editor that is not the current one leaves the current one in place.
    if (editor == getCurrentEditor()) {
        currentEditor = nullptr;
        currentWindow = nullptr;
    }
}

Editor* CodeManagerEditorController::getCurrentEditor() const
{
    // currentWindow decides whether currentEditor may still be used, so callers come through here
    // and test for null.
    return currentWindow ? currentEditor : nullptr;
}

// Without an editor, a selection or its document, selectedText keeps its former value.
void CodeManagerEditorController::readSelectedText()
{
    const Editor* editor = getCurrentEditor();
    if (!editor)
        return;
    const auto selection = editor->getActiveSelection();
    if (!selection || !selection->getDocument())
        return;
    // A selection can outlast text removed under it (in another view, or by
    // undo): only what is still there is proposed.
    const auto& document = selection->getDocument();
    // A selection from 5 to 12 in a document now 8 long is cut to 5 to 8.
    const Range inside = selection->getRange().intersection(0, document->getLength());
    selectedText = inside.getLength() > 0 ? wxString(document->getSubstring(inside)) : wxString();
}

SlotResult CodeManagerEditorController::onEditorActive(EditorActionSlotData data)
{
    // A firing object that is no Editor leaves the former current editor in place.
    if (auto* editor = data.as<Editor>()) {
        currentEditor = editor;
        currentWindow = editor;
    }
    return SlotResult::NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onSelectionsCreated(EditorActionSlotData)
{
    // Saved only on entering: marking again must not save the assignment
    // state itself as the one to return to.
    if (codeManager && codeManager->getState() != assignmentState) {
        savedManagerState = codeManager->getState();
        codeManager->setState(assignmentState);
    }
    // Outside the condition, so the text also follows a further selection made during assignment,
    // or one made with no manager set.
    readSelectedText();
    return SlotResult::NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onSelectionsCleared(EditorActionSlotData)
{
    // Someone else who switched the manager meanwhile keeps his flags.
    if (codeManager && codeManager->getState() == assignmentState)
        codeManager->setState(savedManagerState);
    // Cleared even when the manager's state was left alone, so a later new code dialog proposes no
    // stale text.
    selectedText.clear();
    return SlotResult::NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onActiveSelectionSwitched(EditorActionSlotData)
{
    // Only the proposed text depends on which selection is active; the manager's state stays as it
    // is.
    readSelectedText();
    return SlotResult::NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onCodeClicked(CodeManagerActionSlotData)
{
    Editor* editor = getCurrentEditor();
    if (!editor || !codeManager || codeManager->getState() != assignmentState)
        return SlotResult::NEXT_SLOT;
    // Consumed only when the editor coded something: otherwise the click
    // goes on to the other handlers.
    return editor->assignCode(codeManager->getSelectedCode()) ? SlotResult::BREAK_HANDLING : SlotResult::NEXT_SLOT;
}

// Does nothing without a dialog callback or a current project, whose root code the callback
// receives.
void CodeManagerEditorController::openNewCodeDialog(wxPoint position)
{
    const auto project = ProjectRegistry::getCurrentProject();
    if (openNewCode && project)
        openNewCode(project->getRootCode(), selectedText, position);
}

SlotResult CodeManagerEditorController::onNewCode(CodeManagerActionSlotData)
{
    openNewCodeDialog(wxDefaultPosition);
    return SlotResult::NEXT_SLOT;
}

// Returning true passes the event on; false consumes it.
bool CodeManagerEditorController::catchGlobalEvent(wxEvent& event)
{
    // Without a dialog to open the key is left to others.
    if (event.GetEventType() != wxEVT_KEY_DOWN || !openNewCode)
        return true;
    // The cast below relies on the event type test above.
    const HotkeyManager* hotkeys = HotkeyManager::getInstance();
    if (!hotkeys || !hotkeys->matchesAction(static_cast<const wxKeyEvent&>(event), command_ids::newCode))
        return true;
    wxPoint position = wxDefaultPosition;
    if (Editor* editor = getCurrentEditor(); editor && editor->hasCaret()) {
        const wxRect caret = editor->getCaretRect();
        const wxPoint screen = editor->GetScreenPosition();
        // The caret is relative to the editor: with the editor at (100, 200) and a caret 16 high
        // at (30, 40), the dialog goes to x 130 and y 256 plus the gap.
        position = wxPoint(screen.x + caret.x, screen.y + caret.y + caret.height + dialogGapBelowCaret);
    }
    openNewCodeDialog(position);
    // The hotkey is consumed even when no project is open and no dialog appeared.
    return false;
}
