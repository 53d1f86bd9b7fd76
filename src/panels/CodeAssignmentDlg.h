// The small popup the editor shows while the pointer rests on coded or
// commented text: one row per coding (the code's label and its buttons) and
// one row for the comment there. From it the user selects a coding or the
// comment in the editor (click on a label), points at one (the editor draws
// it emphasised), removes it through the command stack, or pins its code's
// comment. The owner (the editor, the dialog's parent) hears of every choice
// through a queued wxEVT_BUTTON with the dialog's id and reads it back.
#pragma once

#include "data/PassageRegistry.h"
#include "gui/QvDialog.h"

#include <memory>
#include <vector>

class Code;
class CodeLabel;
class CodingToolPopup;
class wxBoxSizer;
class wxCommandEvent;
class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;

// Where the comment button pins a code's comment. The default keeps nothing.
class CodePinBoardLink {
public:
    virtual ~CodePinBoardLink() = default;
    virtual void pinCode(const std::shared_ptr<Code>&) {}
};

class CodeAssignmentDlg : public QvDialog, public PassageRegistryObserver {
public:
    static constexpr int windowId = 162;

    explicit CodeAssignmentDlg(wxWindow* parent);
    ~CodeAssignmentDlg() override;

    void setPassages(const std::vector<std::shared_ptr<Passage>>& list);
    std::shared_ptr<Passage> getSelectedPassage() const { return selectedPassage.lock(); }
    std::shared_ptr<Passage> getPointedPassage() const { return pointedPassage.lock(); }
    // The removed passage once; null afterwards.
    std::shared_ptr<Passage> takeRemovedPassage();
    bool Show(bool show = true) override;
    void setPinBoard(CodePinBoardLink* link);

    void passageRemoving(Passage* passage) override;

    // The rows as shown: each code label with its popup.
    struct Row {
        CodeLabel* label;
        CodingToolPopup* popup;
    };
    const std::vector<Row>& getRows() const { return rows; }
    wxBoxSizer* getContentSizer() const { return contentSizer; }
    int getRebuilds() const { return rebuilds; }

    void onLabelEvent(wxCommandEvent& event);
    void onPopupButton(wxCommandEvent& event);
    void onPointerLeave(wxMouseEvent& event);

private:
    void rebuildRows();
    void addRow(const std::shared_ptr<Code>& code, const std::shared_ptr<Passage>& passage, bool isComment);
    void selectPassage(const std::shared_ptr<Passage>& passage);
    void notifyOwner();
    void onKeyDown(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);

    std::vector<std::shared_ptr<Passage>> passages;
    std::weak_ptr<Passage> selectedPassage;
    std::weak_ptr<Passage> pointedPassage;
    std::weak_ptr<Passage> removedPassage;
    int* labelWidth;
    int* rowGap;
    int* labelGap;
    wxBoxSizer* contentSizer = nullptr;
    std::vector<Row> rows;
    // Every row window made so far, the shown rows first; the rest hidden.
    std::vector<Row> kept;
    // Built since the dialog was last hidden, and no row disabled since.
    bool freshRows = false;
    CodePinBoardLink noPinBoard;
    CodePinBoardLink* pinBoard = &noPinBoard;
    int rebuilds = 0;
};
