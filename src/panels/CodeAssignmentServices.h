// The editor's coding popup: one code assignment dialog per editor, with the
// editor as its parent, so the editor library needs nothing of the managers.
#pragma once

#include "editor/Editor.h"
#include "panels/CodeAssignmentDlg.h"

#include <wx/weakref.h>

#include <functional>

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
    // A click on a location label pins the passage it stands for.
    void pinPassage(const std::shared_ptr<Document>& document, int start, int length) override;
    using PassagePinner = std::function<void(const std::shared_ptr<Document>&, int, int)>;
    void setPassagePinner(PassagePinner pinner) { passagePinner = std::move(pinner); }
    CodeAssignmentDlg* getDialog() const;

private:
    PassagePinner passagePinner;
    wxWeakRef<Editor> editor;
    wxWeakRef<CodeAssignmentDlg> dialog;
};

// Gives the editor its coding popup.
CodeAssignmentDlg* installCodeAssignmentDlg(Editor* editor, CodePinBoardLink* pinBoard,
                                            CodeAssignmentServices::PassagePinner passagePinner = {});
