/*
 * Passes model and command notifications on to the editor: once observe() has signed this object
 * up with the command stack and the three registries, each callback makes one direct call to the
 * editor's method of the same name, with its arguments unchanged.
 */
#include "editor/EditorModelFollowing.h"

#include "commands/CommandStack.h"
#include "editor/Editor.h"

// The sources are given this object's own address, not the editor's, so it must stay in place
// while they notify it.
void EditorModelFollowing::observe()
{
    CommandStack::addCommandObserver(this, true);
    CodeRegistry::addObserver(this, true);
    DocumentRegistry::addObserver(this, true);
    PassageRegistry::addObserver(this, true);
}

void EditorModelFollowing::documentChanged(DocumentChange change)
{
    editor.documentChanged(change);
}

void EditorModelFollowing::documentRemoving(Document* document)
{
    editor.documentRemoving(document);
}

void EditorModelFollowing::codeChanged(Code* code, int kind)
{
    editor.codeChanged(code, kind);
}

void EditorModelFollowing::codeRemoving(Code* code)
{
    editor.codeRemoving(code);
}

void EditorModelFollowing::passageEditing(const Passage::Ptr& passage)
{
    editor.passageEditing(passage);
}

void EditorModelFollowing::passageAdded(Passage* passage)
{
    editor.passageAdded(passage);
}

void EditorModelFollowing::passageChanged(PassageChange change)
{
    editor.passageChanged(change);
}

void EditorModelFollowing::passageRemoving(Passage* passage)
{
    editor.passageRemoving(passage);
}

// The pointer is handed on without being read here.
void EditorModelFollowing::passageRemoved(Passage* passage)
{
    editor.passageRemoved(passage);
}

void EditorModelFollowing::passagesShifted(const PassageShift& shift)
{
    editor.passagesShifted(shift);
}

void EditorModelFollowing::commandEvent(CommandEvent* event)
{
    editor.commandEvent(event);
}
