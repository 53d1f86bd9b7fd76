// At most one editor of the program is active: when an editor announces that
// it became active, the one active before is deactivated (its selections go,
// its popup closes, its caret stops).
#pragma once

#include "components/EditorSignals.h"

#include <wx/weakref.h>

class Editor;

class EditorSyncController : public ActionListener {
public:
    // Created on first use, never destroyed.
    static EditorSyncController& getInstance();

    // Follows the editor's activation from now on; a second call for the
    // same editor changes nothing.
    void addEditor(Editor* editor);
    void removeEditor(Editor* editor);
    Editor* getActiveEditor() const { return active.get(); }

    SlotResult onEditorAction(EditorActionSlotData data);

private:
    // A destroyed editor reads as none.
    wxWeakRef<Editor> active;
};
