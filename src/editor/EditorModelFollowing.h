// How the editor follows the model: one observer of the code, document and
// passage registries and of the command stack, owned by the editor, that
// hands each notice to the editor's handler of the same name
// (EditorObservation.cpp), and what those handlers keep between notices. Its
// subscriptions end with it, so a destroyed editor hears nothing.
#pragma once

#include "commands/CommandEvent.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "editor/ViewAnchor.h"

#include <memory>

class Document;
class Editor;

class EditorModelFollowing : public DocumentRegistryObserver,
                             public PassageRegistryObserver,
                             public CodeRegistryObserver,
                             public CommandObserver {
public:
    explicit EditorModelFollowing(Editor& editor) : editor(editor) {}

    // Registers with the registries and the command stack.
    void observe();

    void documentChanged(DocumentChange change) override;
    void documentRemoving(Document* document) override;
    void codeChanged(Code* code, int kind) override;
    void codeRemoving(Code* code) override;
    void passageEditing(const Passage::Ptr& passage) override;
    void passageAdded(Passage* passage) override;
    void passageChanged(PassageChange change) override;
    void passageRemoving(Passage* passage) override;
    void passageRemoved(Passage* passage) override;
    void passagesShifted(const PassageShift& shift) override;
    void commandEvent(CommandEvent* event) override;

    // ---- What the handlers keep.
    Range removedCommentRange = Range::NONE;
    ViewAnchor fusionAnchor;
    std::shared_ptr<Document> fusionDocument;
    int refreshCount = 0;
    // A refresh of the whole window was asked for and not painted yet.
    bool wholeRefreshPending = false;

private:
    Editor& editor;
};
