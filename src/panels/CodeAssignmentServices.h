// The editor's coding popup: one code assignment dialog per editor, with the
// editor as its parent, so the editor library needs nothing of the managers.
#pragma once

#include "editor/Editor.h"
#include "panels/CodeAssignmentDlg.h"

#include <wx/weakref.h>

class CodePinBoardLink;

class CodeAssignmentServices : public EditorServices {
public:
    // The dialog goes with the editor, its parent.
    explicit CodeAssignmentServices(Editor* editor);
    ~CodeAssignmentServices() override;

    bool isCodingPopupShown() override;
    void closeCodingPopup() override;
    void showCodingPopup(const std::vector<std::shared_ptr<Passage>>& passages, const wxRect& caret) override;
    std::shared_ptr<Passage> getSelectedPassage() override;
    std::shared_ptr<Passage> getPointedPassage() override;
    std::shared_ptr<Passage> takeRemovedPassage() override;
    CodeAssignmentDlg* getDialog() const;

private:
    wxWeakRef<Editor> editor;
    wxWeakRef<CodeAssignmentDlg> dialog;
};

// Gives the editor its coding popup.
CodeAssignmentDlg* installCodeAssignmentDlg(Editor* editor, CodePinBoardLink* pinBoard);
