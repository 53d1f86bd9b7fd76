/*
 * Runs the common life of an edit dialog around the item that the derived class supplies through
 * getItem. build creates the windows once and registers for document and project notices; showItem
 * then fills the name and memo fields, and confirm turns a changed name into a command. shownMemo
 * records the document the editor holds, so that the notices can tell the item's memo from an
 * unrelated document. Cancelling, also when the project goes, passes through reset, which drops
 * the item and empties the fields.
 */
#include "dialogs/ItemEditDlg.h"

#include "base/PreferenceManager.h"
#include "commands/CommandStack.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/Project.h"
#include "dialogs/DialogContext.h"
#include "editor/Editor.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvTextCtrl.h"
#include "gui/ScrollBar.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cwctype>

const wxColour ItemEditDlg::commentBackground(255, 252, 206);
const wxColour ItemEditDlg::commentScrollBarColour(230, 228, 221);
const wxString ItemEditDlg::commentPreferenceKeys[2] = {"COMMENT_AS_MONO", "VISIBLE_CODINGS_IN_COMMENTS"};

namespace {

const wxColour white(255, 255, 255);
const BaseSize<wxSize> baseDialogSize(wxSize(320, 300));

// The y of a window in the coordinates of an ancestor.
int yWithin(const wxWindow* window, const wxWindow* ancestor)
{
    int y = 0;
    // Positions are relative to the parent, so they are summed on the way up: a field at 5 in a
    // panel at 9 gives 14.
    for (; window && window != ancestor; window = window->GetParent())
        y += window->GetPosition().y;
    return y;
}

void registerCommentField(Editor* field, bool add)
{
    // Adding and removing walk the same keys, so the destructor undoes exactly what bindEvents
    // registered. With no registrar provided, nothing happens.
    if (const auto& registrar = DialogContext::provided(&DialogContext::commentFieldRegistrar))
        for (const wxString& key : ItemEditDlg::commentPreferenceKeys)
            registrar(field, key, add);
}

} // namespace

bool isBlankName(const std::wstring& name)
{
    // all_of is true for an empty range, so an empty name counts as blank, as does a single space;
    // " a" does not.
    return std::all_of(name.begin(), name.end(), [](wchar_t c) { return std::iswspace(wint_t(c)) != 0; });
}

ItemEditDlg::ItemEditDlg(wxWindow* parent, int id, int nameFieldId)
    : QvDialog(parent, id, wxDefaultSize, false, 0)
    , nameFieldId(nameFieldId)
{
    // It ends only by OK, Enter, Escape or the model: the user works beside it.
    disableCancelOnClickOutside();
    disableCancelOnMouseLeave();
}

ItemEditDlg::~ItemEditDlg()
{
    ScrollBar::unregisterWindow(this);
    // Before build has run, commentField is still null and was not registered.
    if (built)
        registerCommentField(commentField, false);
}

void ItemEditDlg::build()
{
    // A second call would create another set of child windows and register the dialog again.
    if (built)
        return;
    built = true;
    createElements();
    createLayout();
    bindEvents();
    const std::vector<wxWindow*> order = getTabOrder();
    // Each window is placed behind its predecessor, which wxWidgets allows only between siblings;
    // an override of getTabOrder must therefore return children of one parent.
    for (size_t i = 1; i < order.size(); ++i)
        order[i]->MoveAfterInTabOrder(order[i - 1]);
    close();
    ScrollBar::registerWindow(this);
    DocumentRegistry::addObserver(this, true);
    // Every project: a project that is closed or emptied need not be current.
    ProjectRegistry::addObserver(this, true);
}

void ItemEditDlg::createElements()
{
    wxPanel* content = getContentPanel();
    commentLabel = createCaption(lookUpText("COMMENT"));
    nameField = new QvTextCtrl(content, nameFieldId, wxString());
    setInitialFocus(nameField);
    commentField = new Editor(content, commentFieldId);
    commentField->setFlags(commentFieldFlags);
    commentField->SetBackgroundColour(commentBackground);
    commentField->setScrollBarColour(commentScrollBarColour);
    okButton = new QvButton(content, okButtonId, wxString(), wxALIGN_CENTER);
    okButton->setLabel(lookUpText("OK"), BUTTON_FONT, wxNullColour);
    okButton->applyAccentColours();
}

QvExtendedLabel* ItemEditDlg::createCaption(const wxString& text)
{
    auto* label = new QvExtendedLabel(getContentPanel(), text);
    label->setFontKind(CAPTION_FONT);
    label->setTextColour(white);
    return label;
}

void ItemEditDlg::addRow(wxBoxSizer* sizer, wxWindow* window, int proportion, int border)
{
    // The border lies below the row only; with 0 the item gets neither the flag nor a border to
    // scale.
    wxSizerItem* item = sizer->Add(window, proportion, wxEXPAND | (border ? wxBOTTOM : 0), border);
    if (border)
        setBorder(item, BaseSize<int>(border));
}

void ItemEditDlg::addRow(wxBoxSizer* sizer, wxSizer* row, int proportion, int border)
{
    wxSizerItem* item = sizer->Add(row, proportion, wxEXPAND | (border ? wxBOTTOM : 0), border);
    if (border)
        setBorder(item, BaseSize<int>(border));
}

void ItemEditDlg::createLayout()
{
    dialogSize = createScaledSize(baseDialogSize);
    okButton->setMinWidth(BaseSize<int>(70));
    nameField->setMinHeight(BaseSize<int>(32));
    commentField->setPaddingLeft(BaseSize<int>(14));
    commentField->setPaddingTop(BaseSize<int>(14));
    commentField->setPaddingBottom(BaseSize<int>(14));
    commentField->setPaddingRight(BaseSize<int>(24));
    // The memo's scroll bar starts below the field's rounded top.
    commentField->getScrollBar()->setInsetTop(BaseSize<int>(8));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    getContentPanel()->SetSizer(sizer);
    // This hook and the two below are virtual: called while the base constructor runs, they would
    // reach the empty versions here and the derived rows would be missing.
    addLeadingRows(sizer);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    addNameRowLead(nameRow);
    nameRow->Add(nameField, 1, wxEXPAND, 0);
    addRow(sizer, nameRow, 0, 11);
    addRow(sizer, commentLabel, 0, 2);
    // Of the rows added in this method, only this one has a proportion of 1, so it takes up the
    // spare height while the others keep theirs.
    addRow(sizer, commentField, 1, 11);
    addTrailingRows(sizer);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddStretchSpacer(1);
    buttonRow->Add(okButton, 0, wxEXPAND, 0);
    addRow(sizer, buttonRow, 0, 0);
    setContentBorder(BaseSize<int>(9));
    rescale();
}

void ItemEditDlg::bindEvents()
{
    Bind(wxEVT_BUTTON, &ItemEditDlg::onOkButton, this, okButtonId);
    Bind(wxEVT_TEXT_ENTER, &ItemEditDlg::onNameEnter, this, nameFieldId);
    // Key events do not travel up to parent windows, so the handler is bound to each window in
    // turn. Children created after this call are not covered, which is why the elements and the
    // layout come first.
    bindKeysToChildren(this);
    makeDragHandle(commentLabel);
    registerCommentField(commentField, true);
}

void ItemEditDlg::bindKeysToChildren(wxWindow* window)
{
    window->Bind(wxEVT_KEY_DOWN, &ItemEditDlg::onKeyDown, this);
    for (wxWindow* child : window->GetChildren())
        bindKeysToChildren(child);
}

std::vector<wxWindow*> ItemEditDlg::getTabOrder() const
{
    return {nameField, commentField, okButton};
}

wxString ItemEditDlg::lookUpText(const char* key) const
{
    return PreferenceManager::texts().getString(key);
}

void ItemEditDlg::afterRescale()
{
    // The size exists only once createLayout has made it; a rescale before that leaves the dialog
    // as it is.
    if (dialogSize)
        setDialogSize(*dialogSize);
}

int ItemEditDlg::getAnchorOffset() const
{
    // With the field's top at 40 and a height of 32, the result is 56.
    return yWithin(nameField, this) + nameField->GetSize().y / 2;
}

void ItemEditDlg::showBeside(wxPoint point)
{
    // For a point at y 300 and an offset of 56 the top edge is asked for at 244; near the
    // display's edge the dialog may be moved from there, and the field no longer lines up.
    moveInsideDisplay(wxPoint(point.x, point.y - getAnchorOffset()));
    Show(true);
}

void ItemEditDlg::onKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Key events reach the focused window, so the source is where the user
    // types; Enter elsewhere (a new line in the comment) goes on.
    const bool inNameField = event.GetEventObject() == nameField->getTextCtrl();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE && inNameField) {
        confirm();
        return;
    }
    // Without Skip the key would be used up here, and typing in the bound windows would produce no
    // characters.
    event.Skip();
}

void ItemEditDlg::onNameEnter(wxCommandEvent&)
{
    // Applies the name but leaves the dialog open, unlike the Enter key press in onKeyDown.
    applyName();
}

void ItemEditDlg::onOkButton(wxCommandEvent&)
{
    confirm();
}

bool ItemEditDlg::applyName()
{
    const std::shared_ptr<Memoable> item = getItem();
    if (!item)
        return false;
    const std::wstring name = nameField->getValue().ToStdWstring();
    const std::wstring current = item->getTitle();
    // An unchanged name makes no command, so confirming without an edit leaves the command stack
    // alone.
    if (name == current)
        return false;
    if (isBlankName(name)) {
        // A nameless item shows as an empty label and breaks paths; keep the
        // old name and show it again.
        reloadName();
        return false;
    }
    CommandStack::execute(createRenameCommand(name));
    return true;
}

void ItemEditDlg::confirm()
{
    // The result is ignored on purpose of closing: a blank or unchanged name still lets the dialog
    // hide with OK.
    applyName();
    QvDialog::confirm();
}

void ItemEditDlg::cancel()
{
    // The item and what was typed are gone before the base hides the dialog, so hasItem is already
    // false by then.
    reset();
    QvDialog::cancel();
}

void ItemEditDlg::reset()
{
    dropItem();
    shownMemo.reset();
    nameField->clear();
    commentField->clear();
}

void ItemEditDlg::showItem()
{
    reloadName();
    showMemo();
    if (IsShown())
        nameField->SetFocus();
}

void ItemEditDlg::reloadName()
{
    const std::shared_ptr<Memoable> item = getItem();
    nameField->setValue(item ? wxString(item->getTitle()) : wxString());
}

void ItemEditDlg::showMemo()
{
    commentField->clear();
    const std::shared_ptr<Memoable> item = getItem();
    // The cast is unchecked: a derived class must supply items whose memo is a Document. An item
    // without a memo leaves the field empty.
    shownMemo = item ? std::static_pointer_cast<Document>(item->getMemo()) : nullptr;
    if (!shownMemo)
        return;
    commentField->addDocumentRange(shownMemo, 0, 0, false);
    commentField->relayout(false, std::wstring());
}

void ItemEditDlg::leaveProject(Project* project)
{
    const std::shared_ptr<Memoable> item = getItem();
    // confirm keeps the item loaded, so a hidden dialog can still hold one from this project and
    // must let go of it too. A dialog shown without an item closes whichever project goes; a
    // hidden one without an item is left alone.
    if ((item && item->getProject().get() == project) || (!item && IsShown()))
        cancel();
}

void ItemEditDlg::projectClosing(Project* project)
{
    leaveProject(project);
}

void ItemEditDlg::projectWillBeRemoved(Project* project)
{
    leaveProject(project);
}

void ItemEditDlg::documentAdded(Document* document)
{
    const std::shared_ptr<Memoable> item = getItem();
    // Reacts only when the added document is now the item's memo and is not shown yet; reloading
    // the shown one would be needless.
    if (item && item->getMemo().get() == document && document != shownMemo.get())
        showMemo();
}

void ItemEditDlg::documentRemoving(Document* document)
{
    // The field must not keep showing a memo that left the project.
    if (shownMemo && document == shownMemo.get()) {
        // The editor is emptied while shownMemo still holds the document, and only then is that
        // reference released.
        commentField->clear();
        shownMemo.reset();
    }
}

void ItemEditDlg::documentRemoved(Document* document)
{
    const std::shared_ptr<Memoable> item = getItem();
    // Runs after documentRemoving has emptied the field. If the item has another memo by now, that
    // one is shown; if it still names the removed document, the field stays empty.
    if (item && !shownMemo && item->getMemo().get() != document)
        showMemo();
}
