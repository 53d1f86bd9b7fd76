// The code manager's actions: new codes and subcodes, the placement of its
// edit dialog, the buttons of the code tool popup and the merge of a dragged
// code. Each change runs as one undo step on the project's stack.
#include "managers/CodeManager.h"

#include "base/Constants.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "commands/NewCodeWithMemo.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/CodeRegistry.h"
#include "data/PassageRegistry.h"
#include "dialogs/CodeEditDlg.h"
#include "gui/MessageDlg.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvScrollPanel.h"
#include "managers/CodeLabel.h"
#include "managers/DragState.h"

#include <initializer_list>

namespace {

bool hasNoPoint(wxPoint point)
{
    return point.x == -1 || point.y == -1;
}

// Puts the values into the text's "%s" and "%d" places in order. Nothing
// else is read as a format, so a translation with other places shows them
// as they are instead of misreading the values.
wxString fillIn(const wxString& text, std::initializer_list<wxString> values)
{
    wxString result;
    auto value = values.begin();
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '%' && i + 1 < text.length() && (text[i + 1] == 's' || text[i + 1] == 'd')
            && value != values.end()) {
            result += *value++;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

std::shared_ptr<Code> CodeManager::createNewCode(const std::shared_ptr<Code>& parent, const std::wstring& name)
{
    if (!parent)
        return nullptr;
    const std::wstring wanted =
        name.empty() ? PreferenceManager::texts().getString("UNNAMED_CODE").ToStdWstring() : name;
    const int position =
        PreferenceManager::preferences().getInt(CODEMANAGER_INSERT_BOTTOM) != 0 ? parent->getChildCount() : 0;
    // The memo is made inside the same command, so undo takes it away with
    // the code and redo gives the code the same memo back.
    CommandStack::execute(
        createNewCodeWithMemoCommand(CodeRegistry::getUniqueName(wanted, parent), parent, position));
    const auto code = CodeRegistry::getLastCode();
    scrollPanel->setSkipNextTrackingPass(true);
    return code && code->getParent().lock() == parent ? code : nullptr;
}

void CodeManager::openNewCodeDialog(const std::shared_ptr<Code>& parent, const std::wstring& name, wxPoint point)
{
    const auto code = createNewCode(parent, name);
    if (!code)
        return;
    if (hasNoPoint(point))
        showCodeEditDlg(code, nullptr, wxPoint(-1, -1), rightEdgeAtAnchor);
    else
        showCodeEditDlg(code, nullptr, point, centreOnAnchor);
    selectCode(code);
}

void CodeManager::openNewSubcodeDialog(const std::shared_ptr<Code>& parent, const std::wstring& name)
{
    if (!parent || !fitsMaxCodeDepth(parent->getDepth() + 1))
        return;
    const auto code = createNewCode(parent, name);
    if (!code)
        return;
    showCodeEditDlg(code, findLabel(code.get()), wxPoint(-1, -1), rightEdgeAtAnchor);
    selectCode(code);
}

void CodeManager::showCodeEditDlg(const std::shared_ptr<Code>& code, CodeLabel* label, wxPoint point, int flags)
{
    if (!code)
        return;
    CodeEditDlg* const dialog = getCodeEditDlg();
    dialog->close();
    // A dialog last shown on a display of another scale first moves to the
    // main window's display, so that it takes that scale before it is placed.
    if (getScale() != dialog->getScale())
        if (wxWindow* mainWindow = wxWindow::FindWindowById(mainWindowId))
            dialog->centreOn(mainWindow);
    dialog->setCode(code);
    // Beside a label or the new-code button the name field lines up with it.
    wxPoint position = point;
    if (label) {
        position = wxPoint(titleLabel->GetScreenPosition().x + 10, label->GetScreenPosition().y
                                                                      + label->GetSize().y / 2
                                                                      - dialog->getAnchorOffset());
    } else if (hasNoPoint(point)) {
        position = wxPoint(GetScreenPosition().x + 10, newCodeButton->GetScreenPosition().y
                                                          + newCodeButton->GetSize().y / 2
                                                          - dialog->getAnchorOffset());
    }
    const int width = dialog->GetSize().x;
    if (flags & centreOnAnchor)
        position.x -= width / 2;
    else if (flags & rightEdgeAtAnchor)
        position.x -= width;
    dialog->moveInsideDisplay(position);
    dialog->Show(true);
}

bool CodeManager::confirm(const wxString& question)
{
    MessageDlg* dialog = MessageDlg::createYesNo(this, question);
    // Enter on the focused button must not delete by accident.
    dialog->focusButton(ID_MSG_NO);
    dialog->moveInsideDisplay(getPointerPosition());
    const bool yes = dialog->showModal() == ID_MSG_YES;
    dialog->Destroy();
    return yes;
}

bool CodeManager::deleteCode(const std::shared_ptr<Code>& code)
{
    if (!code || !code->getParent().lock())
        return false;
    // One click in a hover popup must not silently take away a subtree's
    // work: with codings or subcodes the user sees what goes and decides.
    const int codings = PassageRegistry::countCodingsWithCode(code) + PassageRegistry::countCodingsOfDescendants(code);
    const int subcodes = static_cast<int>(code->getDescendants().size());
    if (codings > 0 || subcodes > 0) {
        const wxString question = fillIn(PreferenceManager::texts().getString("DELETE_CODE_QUESTION"),
                                         {code->getName(), wxString::Format("%d", codings),
                                          wxString::Format("%d", subcodes)});
        if (!confirm(question))
            return false;
    }
    CodeLayoutFreeze frozen(*this);
    CommandBundle bundle(CommandContext::DELETE_CODE, code->getProject());
    bundle.add(Command::createDeleteCodeCommand(code));
    bundle.execute();
    return true;
}

bool CodeManager::clearCodings(const std::shared_ptr<Code>& code)
{
    if (!code)
        return false;
    const auto codings = PassageRegistry::getCodingsWithCode(code);
    if (codings.empty())
        return false;
    const wxString question =
        fillIn(PreferenceManager::texts().getString("CLEAR_CODE_QUESTION"),
               {code->getName(), wxString::Format("%d", static_cast<int>(codings.size()))});
    if (!confirm(question))
        return false;
    CommandBundle bundle(CommandContext::REMOVE_CODINGS_OF_CODE, code->getProject());
    for (const auto& coding : codings)
        bundle.add(Command::createRemovePassageCommand(coding));
    bundle.execute();
    return true;
}

void CodeManager::mergeDraggedCode(const std::shared_ptr<Code>& target)
{
    auto* label = dynamic_cast<CodeLabel*>(getCurrentDrag());
    const auto dragged = label ? label->getCode().lock() : nullptr;
    if (!dragged || !target)
        return;
    // Codes of one line (one inside the other) cannot merge: the edit dialog
    // would otherwise open for whatever code came last.
    const bool related = dragged == target || target->isDescendantOf(dragged.get())
                         || dragged->isDescendantOf(target.get());
    if (!related && fitsMaxCodeDepth(target->getDepth() + dragged->getSubtreeHeight())) {
        bool merged = false;
        {
            ModalScope scope(nullptr);
            CodeLayoutFreeze frozen(*this);
            CommandBundle bundle(CommandContext::MERGE_CODES, target->getProject());
            bundle.add(Command::createMergeCodesCommand(target->getName() + L"/" + dragged->getName(), target,
                                                        dragged));
            merged = !bundle.isEmpty();
            bundle.execute();
        }
        if (merged)
            if (const auto result = CodeRegistry::getLastCode())
                showCodeEditDlg(result, findLabel(result.get()), wxPoint(-1, -1), rightEdgeAtAnchor);
    }
    label->stopDragging();
    clearCurrentDrag();
}

void CodeManager::onToolPopupAction(wxCommandEvent& event)
{
    const auto code = toolPopup->getCode();
    toolPopup->hide();
    if (!code)
        return;
    const int id = event.GetId();
    wxCHECK_RET(services || (id != pinButtonId && id != commentOfCodeButtonId && id != newSubcodeButtonId),
                "the code manager's pin and new-subcode actions need its services (setServices)");
    switch (id) {
    case pinButtonId:
    case commentOfCodeButtonId:
        services->pinCode(code);
        break;
    case newSubcodeButtonId:
        openNewSubcodeDialog(code, services->getSelectedText());
        break;
    case clearCodeButtonId:
        clearCodings(code);
        break;
    case editCodeButtonId:
        if (CodeLabel* label = findLabel(code.get()))
            showCodeEditDlg(code, label, wxPoint(-1, -1), rightEdgeAtAnchor);
        break;
    case deleteCodeButtonId:
        deleteCode(code);
        break;
    case fusionButtonId:
        mergeDraggedCode(code);
        break;
    default:
        break;
    }
}
