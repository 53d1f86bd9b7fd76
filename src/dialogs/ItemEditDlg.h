// The common frame of the code, group and text edit dialogs: a modeless
// dialog of 320 x 300 with a single-line name field, a "COMMENT" label that
// also drags the dialog, an editor on the item's memo and an OK button.
// Enter in the name field confirms, Escape cancels. Every change runs as a
// command on the project's stack.
//
// The dialog follows the project: it forgets its item, empties its fields and
// hides when the item's project is emptied, replaced or closed, so that
// nothing it does later reaches a discarded project. A blank name is never
// applied: the field gets the item's name back.
#pragma once

#include "commands/Command.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "gui/QvDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Document;
class Editor;
class Memoable;
class QvButton;
class QvExtendedLabel;
class QvTextCtrl;
class wxBoxSizer;
class wxKeyEvent;

class ItemEditDlg : public QvDialog, public ProjectRegistryObserver, public DocumentRegistryObserver {
public:
    static constexpr int commentFieldId = 900;
    static constexpr int okButtonId = 5001;
    // The comment field's flags: no paragraph numbers, edits a memo, no
    // paragraph spacing.
    static constexpr unsigned commentFieldFlags = 0x34;
    static const wxColour commentBackground;
    static const wxColour commentScrollBarColour;

    // The comment field follows these preferences like every other comment
    // editor. The preference editor controller lives above the dialogs, so
    // the dialog context's registrar hands the field to it.
    static const wxString commentPreferenceKeys[2];

    ~ItemEditDlg() override;

    // Applies the name, then hides with the OK result; the item stays loaded.
    void confirm() override;
    // Forgets the item, empties the fields, then hides with the cancel result.
    void cancel() override;
    // Runs the rename command when the field holds another, non-blank name;
    // a blank one is replaced by the item's name. True when a command ran.
    bool applyName();
    bool hasItem() const { return getItem() != nullptr; }

    // From the dialog's top edge to the centre of the name field, so that an
    // opener can line the field up with the label it was opened from.
    int getAnchorOffset() const;
    // Shows the dialog without a modal loop, its left edge at x and the name
    // field's centre at the y of the point, kept inside the display.
    void showBeside(wxPoint point);

    QvTextCtrl* getNameField() const { return nameField; }
    Editor* getCommentField() const { return commentField; }
    QvButton* getOkButton() const { return okButton; }
    QvExtendedLabel* getCommentLabel() const { return commentLabel; }
    // The memo the comment field shows, if any.
    std::shared_ptr<Document> getShownMemo() const { return shownMemo; }

protected:
    ItemEditDlg(wxWindow* parent, int id, int nameFieldId);

    // Creates the elements, the layout and the connections, then hides the
    // dialog; the derived constructor calls it once its own members exist.
    void build();
    // Hooks of build: windows of the derived dialog above the name row, at the
    // name field's left, and between the comment field and the button row.
    virtual void addLeadingRows(wxBoxSizer*) {}
    virtual void addNameRowLead(wxBoxSizer*) {}
    virtual void addTrailingRows(wxBoxSizer*) {}
    // The keyboard order; all are children of the content panel.
    virtual std::vector<wxWindow*> getTabOrder() const;

    virtual std::shared_ptr<Memoable> getItem() const = 0;
    virtual void dropItem() = 0;
    virtual Command::Ptr createRenameCommand(const std::wstring& name) = 0;

    // Forgets the item and empties the fields.
    virtual void reset();
    // Fills the fields from the loaded item (no command is made).
    void showItem();
    // Shows the item's name again, replacing what was typed.
    void reloadName();
    void showMemo();
    wxString lookUpText(const char* key) const;
    QvExtendedLabel* createCaption(const wxString& text);
    void addRow(wxBoxSizer* sizer, wxWindow* window, int proportion, int border);
    void addRow(wxBoxSizer* sizer, wxSizer* row, int proportion, int border);

    void afterRescale() override;

    // A project that goes takes the dialog's item with it.
    void projectClosing(Project* project) override;
    void projectWillBeRemoved(Project* project) override;
    // The item's memo may be replaced (a new memo, or undo of one).
    void documentAdded(Document* document) override;
    void documentRemoving(Document* document) override;
    void documentRemoved(Document* document) override;

private:
    void createElements();
    void createLayout();
    void bindEvents();
    void bindKeysToChildren(wxWindow* window);
    void onKeyDown(wxKeyEvent& event);
    void onNameEnter(wxCommandEvent& event);
    void onOkButton(wxCommandEvent& event);
    void leaveProject(Project* project);

    int nameFieldId;
    wxSize* dialogSize = nullptr;
    QvTextCtrl* nameField = nullptr;
    QvExtendedLabel* commentLabel = nullptr;
    Editor* commentField = nullptr;
    QvButton* okButton = nullptr;
    std::shared_ptr<Document> shownMemo;
    bool built = false;
};

// Whether a name is empty or only white space.
bool isBlankName(const std::wstring& name);
