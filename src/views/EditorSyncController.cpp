/*
 * Remembers the editor that last reported ACTIVE and switches off its predecessor. The reference
 * is weak, so it never keeps an editor alive.
 */
#include "views/EditorSyncController.h"

#include "editor/Editor.h"

EditorSyncController& EditorSyncController::getInstance()
{
    static EditorSyncController* instance = new EditorSyncController();
    return *instance;
}

void EditorSyncController::addEditor(Editor* editor)
{
    if (!editor)
        return;
    // Disconnecting first keeps a repeated call from connecting the handler twice.
    editor->EditorActionObserveable::disconnect(EditorAction::ACTIVE, &EditorSyncController::onEditorAction, this);
    editor->EditorActionObserveable::connect(EditorAction::ACTIVE, &EditorSyncController::onEditorAction, this);
}

void EditorSyncController::removeEditor(Editor* editor)
{
    if (!editor)
        return;
    editor->EditorActionObserveable::disconnect(EditorAction::ACTIVE, &EditorSyncController::onEditorAction, this);
    if (active.get() == editor)
        active = nullptr;
}

SlotResult EditorSyncController::onEditorAction(EditorActionSlotData data)
{
    auto* editor = data.as<Editor>();
    if (!editor)
        return SlotResult::NEXT_SLOT;
    if (Editor* previous = active.get(); previous && previous != editor)
        previous->setActive(false);
    // Moves on only after the previous editor was switched off, so getActiveEditor can still
    // return that one during its deactivation.
    active = editor;
    return SlotResult::NEXT_SLOT;
}
