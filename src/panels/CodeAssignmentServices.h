// The editor's coding popup: one code assignment dialog per editor, with the
// editor as its parent, so the editor library needs nothing of the managers.
// The dialog is made when the editor first shows it: most editors of a
// session never do.
#pragma once

#include "editor/Editor.h"
#include "panels/CodeAssignmentDlg.h"

#include <wx/weakref.h>

#include <functional>

class CodePinBoardLink;

class CodeAssignmentServices : public EditorServices {
public:
    using PassagePinner = std::function<void(const std::shared_ptr<Document>&, int, int)>;
    // The dialog goes with the editor, its parent; its comment buttons pin
    // through codePins.
    explicit CodeAssignmentServices(Editor* editor, CodePinBoardLink* codePins = nullptr,
                                    PassagePinner passagePinner = {});
    ~CodeAssignmentServices() override;

    bool isCodingPopupShown() override;
    void closeCodingPopup() override;
    void showCodingPopup(const std::vector<std::shared_ptr<Passage>>& passages, const wxRect& caret) override;
    std::shared_ptr<Passage> getSelectedPassage() override;
    std::shared_ptr<Passage> getPointedPassage() override;
    std::shared_ptr<Passage> takeRemovedPassage() override;
    // A click on a location label pins the passage it stands for.
    void pinPassage(const std::shared_ptr<Document>& document, int start, int length) override;
    // Made on first use; null once the editor is gone.
    CodeAssignmentDlg* getDialog();

private:
    CodePinBoardLink* codePins = nullptr;
    PassagePinner passagePinner;
    wxWeakRef<Editor> editor;
    wxWeakRef<CodeAssignmentDlg> dialog;
};

// Gives the editor its coding popup.
CodeAssignmentDlg* installCodeAssignmentDlg(Editor* editor, CodePinBoardLink* pinBoard,
                                            CodeAssignmentServices::PassagePinner passagePinner = {});
