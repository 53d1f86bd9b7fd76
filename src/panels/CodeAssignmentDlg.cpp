/*
 * Turns a list of passages into rows of reusable windows and records what the user does with a
 * row. setPassages and Show lead to rebuildRows, which fills rows through addRow, taking windows
 * from kept and making new ones when these run out. The handlers store the outcome in weak
 * pointers to the selected, pointed or removed passage, and notifyOwner tells the owner to read
 * the first two. freshRows links the steps: a show right after setPassages does not build twice,
 * while hiding the dialog or removing a passage makes the next show build again.
 */
#include "panels/CodeAssignmentDlg.h"

#include "base/PreferenceManager.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "entities/EntityTexts.h"
#include "managers/CodeLabel.h"
#include "managers/DragState.h"
#include "panels/EntityToolPopups.h"

#include <wx/sizer.h>

#include <algorithm>

namespace {

const wxColour dialogBackground(71, 71, 71);
// Unscaled, as the pointer test of the leave event has always used it.
constexpr int leaveBand = 20;

// The code that stands for comment rows, which have no code of their own; null without a project,
// so callers must allow for that.
std::shared_ptr<Code> allMemoCode()
{
    const auto project = ProjectRegistry::getCurrentProject();
    return project ? project->getAllMemoCode() : nullptr;
}

} // namespace

CodeAssignmentDlg::CodeAssignmentDlg(wxWindow* parent) : QvDialog(parent, windowId, wxDefaultSize, false, 0)
{
    Bind(wxEVT_BUTTON, &CodeAssignmentDlg::onLabelEvent, this, CodeLabel::windowId);
    Bind(wxEVT_BUTTON, &CodeAssignmentDlg::onPopupButton, this, ToolPopup::editButtonId,
         ToolPopup::pinboardButtonId);
    Bind(wxEVT_KEY_DOWN, &CodeAssignmentDlg::onKeyDown, this);
    Bind(wxEVT_CHAR, &CodeAssignmentDlg::onChar, this);
    Bind(wxEVT_LEAVE_WINDOW, &CodeAssignmentDlg::onPointerLeave, this);
    PassageRegistry::addObserver(this, true);
    setHideOnFrameMove(true);
    SetBackgroundColour(dialogBackground);
    setDialogBackgroundColour(dialogBackground);
    getContentPanel()->SetBackgroundColour(dialogBackground);
    labelWidth = createScaledInt(250);
    rowGap = createScaledInt(5);
    labelGap = createScaledInt(9);
    contentSizer = new wxBoxSizer(wxVERTICAL);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    wxSizerItem* item = outer->Add(contentSizer, 1, wxEXPAND | wxALL, 9);
    setBorder(item, 9);
    getContentPanel()->SetSizer(outer, true);
    rescale();
}

CodeAssignmentDlg::~CodeAssignmentDlg()
{
    endSubscriptions(*this);
}

// Null selects the built-in noPinBoard, so pinBoard is never null and onPopupButton calls it
// unchecked. The link is not owned and must outlive its use here.
void CodeAssignmentDlg::setPinBoard(CodePinBoardLink* link)
{
    pinBoard = link ? link : &noPinBoard;
}

std::shared_ptr<Passage> CodeAssignmentDlg::takeRemovedPassage()
{
    auto removed = removedPassage.lock();
    removedPassage.reset();
    return removed;
}

void CodeAssignmentDlg::setPassages(const std::vector<std::shared_ptr<Passage>>& list)
{
    if (list != passages) {
        passages = list;
        rebuildRows();
    }
    Layout();
}

void CodeAssignmentDlg::rebuildRows()
{
    ++rebuilds;
    // The row windows are kept and given the new rows: making toolkit
    // windows per row was most of the time from the click to the paint, and
    // a row may be the sender of the event being handled now.
    rows.clear();
    // False keeps the label and popup windows alive; the row sizers and spacers are deleted, and
    // addRow makes new ones.
    contentSizer->Clear(false);
    // Held back until the loop ends, so the comment row comes last wherever it stands in the list;
    // of several comments the last one is shown.
    std::shared_ptr<Passage> comment;
    for (const auto& passage : passages) {
        if (auto coding = std::dynamic_pointer_cast<Coding>(passage))
            addRow(coding->getCode(), coding, false);
        else if (std::dynamic_pointer_cast<Comment>(passage))
            comment = passage;
    }
    if (comment) {
        // addRow adds a gap of its own as well, so a comment below codings gets two gaps, 5 + 5
        // unscaled; a comment alone gets none.
        if (!contentSizer->IsEmpty())
            contentSizer->AddSpacer(*rowGap);
        addRow(allMemoCode(), comment, true);
    }
    // Windows left over from a longer list are hidden, not destroyed: with five kept and three
    // rows, these are kept[3] and kept[4].
    for (size_t i = rows.size(); i < kept.size(); ++i) {
        kept[i].label->Hide();
        kept[i].popup->Hide();
    }
    freshRows = true;
    getContentPanel()->Layout();
    setDialogSize(GetBestSize());
    Layout();
}

// Appends one row, using the window pair at index rows.size() of kept. rows is thus always a
// prefix of kept, and rebuildRows relies on that to hide the rest.
void CodeAssignmentDlg::addRow(const std::shared_ptr<Code>& code, const std::shared_ptr<Passage>& passage,
                               bool isComment)
{
    if (rows.size() == kept.size()) {
        wxPanel* content = getContentPanel();
        auto* label = new CodeLabel(code, content, 66, 3);
        label->createMeasureDC();
        label->SetMinSize(wxSize(*labelWidth, -1));
        auto* popup = new CodingToolPopup(content);
        popup->SetBackgroundColour(dialogBackground);
        // Key events do not travel to the parent: typing over a label still
        // reaches the editor.
        label->Bind(wxEVT_KEY_DOWN, &CodeAssignmentDlg::onKeyDown, this);
        label->Bind(wxEVT_CHAR, &CodeAssignmentDlg::onChar, this);
        kept.push_back(Row{label, popup});
    } else {
        kept[rows.size()].label->setCode(code);
    }
    CodeLabel* label = kept[rows.size()].label;
    CodingToolPopup* popup = kept[rows.size()].popup;
    // A reused pair may still be disabled by passageRemoving, highlighted by a selection or hidden
    // by a shorter list, so each state is set again.
    label->Enable(true);
    label->setHighlighted(false, false);
    label->fitToWidth(wxSize(*labelWidth, -1));
    label->Show();
    popup->Enable(true);
    popup->Show();
    // onPopupButton and passageRemoving find the passage of a row through this link.
    popup->setCoding(passage);
    PreferenceManager& texts = PreferenceManager::texts();
    auto setToolTip = [popup](int id, const wxString& text) {
        if (wxWindow* button = popup->FindWindow(id); button && button->GetToolTipText() != text)
            popup->setButtonToolTip(id, text);
    };
    // The code's memo as the other entries of the code show it: its kind and
    // the start of the memo.
    if (code)
        setToolTip(CodingToolPopup::commentId, getMemoTitle(code));
    setToolTip(CodingToolPopup::deleteId, texts.getString(isComment ? "DELETE_MEMO" : "DELETE_CODING"));
    popup->Layout();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 1);
    row->AddSpacer(*labelGap);
    row->Add(popup, 0, wxEXPAND);
    if (!contentSizer->IsEmpty())
        contentSizer->AddSpacer(*rowGap);
    contentSizer->Add(row, 0, wxEXPAND);
    rows.push_back(Row{label, popup});
}

bool CodeAssignmentDlg::Show(bool show)
{
    if (show) {
        // Rows built for this show are not built again; each show otherwise
        // builds them anew, so names, counts and marks are current.
        if (!freshRows)
            rebuildRows();
        disableCancelOnMouseLeave();
        disableCancelOnClickOutside();
    } else {
        freshRows = false;
        pointedPassage.reset();
        selectedPassage.reset();
        notifyOwner();
    }
    return QvDialog::Show(show);
}

// The event is queued, so the owner runs after the current handler is done and reads the state as
// it is then, not as it was at this call.
void CodeAssignmentDlg::notifyOwner()
{
    if (wxWindow* owner = GetParent()) {
        wxCommandEvent event(wxEVT_BUTTON, windowId);
        event.SetEventObject(this);
        owner->GetEventHandler()->AddPendingEvent(event);
    }
}

// Finds passages by the label's code rather than by its row: the all-memo code matches comments,
// another code its codings. Value 3 points at the matches, 1 and 2 select them, others do nothing.
void CodeAssignmentDlg::onLabelEvent(wxCommandEvent& event)
{
    CodeLabel* label = nullptr;
    for (const Row& row : rows)
        if (event.GetEventObject() == row.label)
            label = row.label;
    const auto code = label ? label->getCode().lock() : nullptr;
    if (!code)
        return;
    const bool memos = code == allMemoCode();
    std::vector<std::shared_ptr<Passage>> matching;
    for (const auto& passage : passages) {
        if (memos && std::dynamic_pointer_cast<Comment>(passage))
            matching.push_back(passage);
        else if (auto coding = std::dynamic_pointer_cast<Coding>(passage); !memos && coding && coding->getCode() == code)
            matching.push_back(passage);
    }
    switch (event.GetInt()) {
    case 3:
        for (const auto& passage : matching) {
            pointedPassage = passage;
            notifyOwner();
        }
        break;
    case 1:
    case 2:
        for (const auto& passage : matching) {
            selectPassage(passage);
            // Must follow selectPassage, which switches off the highlight of every row.
            label->setHighlighted(true, true);
        }
        break;
    default:
        break;
    }
}

void CodeAssignmentDlg::selectPassage(const std::shared_ptr<Passage>& passage)
{
    for (const Row& row : rows)
        row.label->setHighlighted(false, true);
    selectedPassage.reset();
    Refresh();
    disableCancelOnMouseLeave();
    disableCancelOnClickOutside();
    selectedPassage = passage;
    notifyOwner();
}

void CodeAssignmentDlg::onPopupButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id != CodingToolPopup::deleteId && id != CodingToolPopup::commentId)
        return;
    // The event comes from a button inside the popup, so the popup is the button's parent. Another
    // sender gives null and reaches confirm() without an action.
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* popup = source ? dynamic_cast<CodingToolPopup*>(source->GetParent()) : nullptr;
    const auto passage = popup ? popup->getCoding() : nullptr;
    // A passage that left the registry (removed elsewhere, undone) is not
    // acted on a second time.
    if (passage && PassageRegistry::getSharedPassage(passage.get()) == passage) {
        if (id == CodingToolPopup::deleteId) {
            // Set before the command runs, so it can already be read while the removal is under
            // way.
            removedPassage = passage;
            CommandStack::execute(Command::createRemovePassageCommand(passage));
        } else {
            auto coding = std::dynamic_pointer_cast<Coding>(passage);
            if (const auto code = coding ? coding->getCode() : allMemoCode())
                pinBoard->pinCode(code);
        }
    }
    confirm();
}

void CodeAssignmentDlg::passageRemoving(Passage* passage)
{
    // Comes before the visibility test, so rows built while the dialog is hidden are also built
    // again instead of being shown outdated.
    freshRows = false;
    if (!IsShown())
        return;
    const auto found = std::find_if(passages.begin(), passages.end(),
                                    [&](const auto& entry) { return entry.get() == passage; });
    if (found != passages.end())
        passages.erase(found);
    // Its row can no longer act: disabled at once, gone at the next rebuild.
    for (const Row& row : rows)
        if (row.popup->getCoding().get() == passage) {
            row.popup->Enable(false);
            row.label->Enable(false);
        }
}

void CodeAssignmentDlg::onPointerLeave(wxMouseEvent& event)
{
    event.Skip();
    // A leave event also comes when the pointer moves onto a child window, so the position
    // decides. With the top at 100 and a height of 80, the inside ends at 160: y 159 is still
    // inside, 165 is not.
    wxRect inside(GetScreenPosition(), GetSize());
    inside.height -= leaveBand;
    if (!inside.Contains(getPointerPosition()))
        pointedPassage.reset();
}

void CodeAssignmentDlg::onKeyDown(wxKeyEvent& event)
{
    if (auto* editor = dynamic_cast<Editor*>(GetParent())) {
        // The copy keeps the event type, which lets onChar share this code, and names the editor
        // as sender, so handlers that test the event object take it as the editor's own key.
        wxKeyEvent copy(event);
        copy.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(copy);
    }
}

void CodeAssignmentDlg::onChar(wxKeyEvent& event)
{
    onKeyDown(event);
}
