// Edits one code: its name, its colour (a narrow bar left of the name that
// opens the colour chooser) and its memo. The code manager keeps one, and so
// does the selective view's editor for the codes it creates.
#pragma once

#include "data/CodeRegistry.h"
#include "dialogs/ItemEditDlg.h"

#include <functional>
#include <memory>

class Code;

class CodeEditDlg : public ItemEditDlg, public CodeRegistryObserver {
public:
    static constexpr int dialogId = 158;
    static constexpr int nameFieldId = 159;
    static constexpr int colourButtonId = 174;

    // Built hidden; the colour bar starts in the initial colour.
    CodeEditDlg(const wxColour& initialColour, wxWindow* parent);

    void setCode(const std::shared_ptr<Code>& code);
    std::shared_ptr<Code> getCode() const { return code; }
    // Asks for a colour and runs the colour command for this code only when
    // another colour was picked. True when a command ran.
    bool chooseColour();
    QvButton* getColourButton() const { return colourButton; }

    void codeChanged(Code* changed, int kind) override;
    void codeRemoving(Code* removed) override;

protected:
    void addNameRowLead(wxBoxSizer* nameRow) override;
    std::vector<wxWindow*> getTabOrder() const override;
    std::shared_ptr<Memoable> getItem() const override;
    void dropItem() override;
    Command::Ptr createRenameCommand(const std::wstring& name) override;
    void reset() override;

private:
    void showColour(const wxColour& colour);
    void onColourButton(wxCommandEvent& event);

    QvButton* colourButton = nullptr;
    std::shared_ptr<Code> code;
};
