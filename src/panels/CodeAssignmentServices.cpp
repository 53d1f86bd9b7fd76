/*
 * Creates the popup on demand and passes the editor's requests on to it. dialog and editor are
 * weak references that become null when the window is destroyed, so the methods that query the
 * popup test dialog first and report nothing without it. Only showCodingPopup and
 * installCodeAssignmentDlg go through getDialog here, which makes the dialog.
 */
#include "panels/CodeAssignmentServices.h"

#include "panels/CodeAssignmentDlg.h"

#include <wx/display.h>

CodeAssignmentServices::CodeAssignmentServices(Editor* editor, CodePinBoardLink* codePins,
                                               PassagePinner passagePinner)
    : codePins(codePins), passagePinner(std::move(passagePinner)), editor(editor)
{
}

CodeAssignmentServices::~CodeAssignmentServices() = default;

CodeAssignmentDlg* CodeAssignmentServices::getDialog()
{
    if (!dialog && editor && !editor->IsBeingDeleted()) {
        dialog = new CodeAssignmentDlg(editor.get());
        dialog->setPinBoard(codePins);
    }
    return dialog.get();
}

bool CodeAssignmentServices::isCodingPopupShown()
{
    return dialog && dialog->IsShown();
}

void CodeAssignmentServices::closeCodingPopup()
{
    if (dialog && dialog->IsShown())
        dialog->Show(false);
}

void CodeAssignmentServices::showCodingPopup(const std::vector<std::shared_ptr<Passage>>& passages,
                                             const wxRect& caret)
{
    CodeAssignmentDlg* dialog = getDialog();
    if (!dialog)
        return;
    // The rows determine the dialog's size, which the placement below needs, so this comes first.
    dialog->setPassages(passages);
    // A caret outside every display gives wxNOT_FOUND; the display with index 0 is used then.
    int index = wxDisplay::GetFromPoint(caret.GetPosition());
    const wxRect area = wxDisplay(unsigned(index == wxNOT_FOUND ? 0 : index)).GetClientArea();
    dialog->moveInsideArea(Editor::placeCodingPopup(caret, dialog->GetSize(), 0, 0, area), area);
    // The editor keeps the keyboard: the dialog floats without taking it.
    dialog->ShowWithoutActivating();
    dialog->Update();
}

std::shared_ptr<Passage> CodeAssignmentServices::getSelectedPassage()
{
    return dialog ? dialog->getSelectedPassage() : nullptr;
}

std::shared_ptr<Passage> CodeAssignmentServices::getPointedPassage()
{
    return dialog ? dialog->getPointedPassage() : nullptr;
}

std::shared_ptr<Passage> CodeAssignmentServices::takeRemovedPassage()
{
    return dialog ? dialog->takeRemovedPassage() : nullptr;
}

void CodeAssignmentServices::pinPassage(const std::shared_ptr<Document>& document, int start, int length)
{
    // Calling an empty std::function throws, so without a pinner the request does nothing.
    if (passagePinner)
        passagePinner(document, start, length);
}

CodeAssignmentDlg* installCodeAssignmentDlg(Editor* editor, CodePinBoardLink* pinBoard,
                                            CodeAssignmentServices::PassagePinner passagePinner)
{
    auto services = std::make_shared<CodeAssignmentServices>(editor, pinBoard, std::move(passagePinner));
    editor->setServices(services);
    // Makes the dialog at once instead of at the first popup.
    return services->getDialog();
}
