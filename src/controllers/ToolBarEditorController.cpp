/*
 * Keeps the memo display of all registered editors and the memo buttons of the tool bars in step.
 * A click on a tool bar's button, the hotkey and setMemosShown() all end in propagate(), which
 * stores the state and passes it on. In the other direction, an editor that becomes active makes
 * the buttons show its own state. Editors are held weakly, tool bars as plain pointers, so a tool
 * bar must be removed before it is destroyed.
 */
#include "controllers/ToolBarEditorController.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "controllers/ControlledToolBar.h"
#include "editor/Editor.h"

#include <wx/app.h>

#include <algorithm>

ToolBarEditorController* ToolBarEditorController::getInstance()
{
    // Allocated and never deleted, so it remains usable while other static objects are destroyed
    // at exit.
    static auto* instance = new ToolBarEditorController();
    return instance;
}

ToolBarEditorController::ToolBarEditorController()
{
    GlobalEventCatcher::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

ToolBarEditorController::~ToolBarEditorController()
{
    for (const wxWeakRef<Editor>& editor : editors) {
        if (editor)
            editor->EditorActionObserveable::disconnect(EditorAction::ACTIVE, &ToolBarEditorController::onEditorAction,
                                                        this);
    }
}

Subscription ToolBarEditorController::registerEditor(Editor* editor)
{
    addEditor(editor);
    wxWeakRef<Editor> held(editor);
    // The subscription must not keep a plain editor pointer, as the editor may be destroyed first.
    // In that case there is nothing to disconnect and only the empty entries are swept out.
    return Subscription(alive, [this, held] {
        if (held)
            removeEditor(held.get());
        else
            std::erase_if(editors, [](const wxWeakRef<Editor>& entry) { return !entry; });
    });
}

Subscription ToolBarEditorController::registerToolBar(ControlledToolBar* toolBar)
{
    addToolBar(toolBar);
    return Subscription(alive, [this, toolBar] { removeToolBar(toolBar); });
}

void ToolBarEditorController::addEditor(Editor* editor)
{
    if (!editor)
        return;
    // A newcomer takes over the current state at once; otherwise it would differ from the others
    // until the next switch.
    editor->setMemosShown(memosShown);
    editors.emplace_back(editor);
    editor->EditorActionObserveable::connect(EditorAction::ACTIVE, &ToolBarEditorController::onEditorAction, this);
}

void ToolBarEditorController::removeEditor(Editor* editor)
{
    std::erase_if(editors, [editor](const wxWeakRef<Editor>& entry) { return !entry || entry.get() == editor; });
    if (editor)
        editor->EditorActionObserveable::disconnect(EditorAction::ACTIVE, &ToolBarEditorController::onEditorAction,
                                                    this);
}

void ToolBarEditorController::addToolBar(ControlledToolBar* toolBar)
{
    if (!toolBar)
        return;
    toolBar->setMemoButtonActive(memosShown);
    toolBars.push_back(toolBar);
    toolBar->getToolBarActions().connect(ToolBarAction::ON_MEMO_BUT, &ToolBarEditorController::onToolBarAction, this);
}

void ToolBarEditorController::removeToolBar(ControlledToolBar* toolBar)
{
    // The address is looked up before the tool bar is touched, so removing one that is not
    // registered, or was removed already, never dereferences the pointer.
    if (std::find(toolBars.begin(), toolBars.end(), toolBar) == toolBars.end())
        return;
    std::erase(toolBars, toolBar);
    toolBar->getToolBarActions().disconnect(ToolBarAction::ON_MEMO_BUT, &ToolBarEditorController::onToolBarAction,
                                            this);
}

void ToolBarEditorController::setMemosShown(bool shown)
{
    propagate(shown);
}

void ToolBarEditorController::propagate(bool shown)
{
    // Stored before anything is told, so an editor or tool bar registered during the loops below
    // gets the new state from addEditor() or addToolBar(). The copied editor entries are weak, so
    // one destroyed on the way tests false and is skipped.
    memosShown = shown;
    // A copy: an editor's relayout may register or remove others.
    const std::vector<wxWeakRef<Editor>> current = editors;
    for (const wxWeakRef<Editor>& editor : current) {
        if (editor)
            editor->setMemosShown(shown);
    }
    for (ControlledToolBar* toolBar : std::vector<ControlledToolBar*>(toolBars)) {
        // Only buttons that differ are set; the one that was clicked already agrees.
        if (toolBar->isMemoButtonActive() != shown)
            toolBar->setMemoButtonActive(shown);
    }
}

SlotResult ToolBarEditorController::onToolBarAction(ToolBarActionSlotData data)
{
    // The switch that was clicked has flipped already; the rest follows it.
    if (auto* toolBar = data.as<ControlledToolBar>())
        propagate(toolBar->isMemoButtonActive());
    return SlotResult::NEXT_SLOT;
}

SlotResult ToolBarEditorController::onEditorAction(EditorActionSlotData data)
{
    Editor* editor = data.as<Editor>();
    if (!editor)
        return SlotResult::NEXT_SLOT;
    // Only the buttons follow the active editor: memosShown and the other editors are left alone.
    for (ControlledToolBar* toolBar : std::vector<ControlledToolBar*>(toolBars))
        toolBar->setMemoButtonActive(editor->isMemosShown());
    return SlotResult::NEXT_SLOT;
}

bool ToolBarEditorController::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_KEY_DOWN)
        return true;
    // The cast relies on the event type check above.
    const wxKeyEvent key(static_cast<wxKeyEvent&>(event));
    if (!HotkeyManager::getInstance()->matchesAction(key, command_ids::memoSwitch))
        return true;
    // The same press handed on once more: it has toggled already.
    if (pressInDispatch && event.GetTimestamp() == lastKeyTimestamp)
        return true;
    // The state flips once per press. If a press stamped 5000 comes in again during the same
    // dispatch, the flag is set and the time matches, so it is passed on without flipping back.
    propagate(!memosShown);
    lastKeyTimestamp = event.GetTimestamp();
    pressInDispatch = true;
    if (wxTheApp) {
        // Clears the flag once the event loop gets to pending calls, so a later press counts even
        // if it carries the same time stamp. The weak token guards against the controller being
        // destroyed before the call runs.
        wxTheApp->CallAfter([this, token = std::weak_ptr<char>(alive)] {
            if (!token.expired())
                pressInDispatch = false;
        });
    }
    return false;
}
