/*
 * Keeps a vector of rows, one per text of the listed project, and a pool of label windows that are
 * bound to the rows near the view. Registry notices and preference changes rebuild or remeasure
 * the rows; relayout then turns them into tops, a scroll height and placed windows, while
 * scrolling alone only places windows anew. The selection holds weak references to texts, not
 * labels, because a label takes other texts as the list scrolls; its highlight is derived again at
 * each binding. A drag opens a gap at the marker row, and the drop runs a move command: the rows
 * themselves are collected again when documentMoved arrives.
 */
#include "textmanager/TextManager.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "commands/NewCodeWithMemo.h"
#include "data/DocumentChange.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/TextEditDlg.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvMenuPopup.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"
#include "gui/WindowedRows.h"
#include "managers/DragState.h"
#include "managers/ManagerSupport.h"
#include "managers/TextLabel.h"
#include "panels/EntityToolPopups.h"

#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>

namespace {

BaseSize<int> leftMargin() { return BaseSize<int>(21).setStyle0(7); }
const wxColour markerColour(192, 192, 192);

wxString textOf(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

// An expired entry matches nothing. Without the test of the lock it would compare equal to a null
// text.
bool refersTo(const std::weak_ptr<Text>& entry, const std::shared_ptr<Text>& text)
{
    const auto locked = entry.lock();
    return locked && locked == text;
}

// Null for a document that is not a text, which is how the registry notices below filter out other
// kinds of documents.
std::shared_ptr<Text> asText(Document* document)
{
    return std::dynamic_pointer_cast<Text>(DocumentRegistry::getSharedDocument(document));
}

// The manager's own popup, a child window that goes with it: the link asks
// whether it is still there.
class OwnToolPopup : public TextToolPopupLink {
public:
    explicit OwnToolPopup(TextToolPopup* popup) : popup(popup) {}

    void showOn(TextLabel* label, const std::shared_ptr<Text>& text) override
    {
        if (!popup)
            return;
        popup->setText(text);
        popup->attach(label);
    }
    std::shared_ptr<Text> getText() const override { return popup ? popup->getText().lock() : nullptr; }
    void dismiss() override
    {
        if (popup)
            popup->detach();
    }
    void adaptToLabelColour() override
    {
        if (popup)
            popup->adaptToLabelColour();
    }
    bool containsScreenPoint(wxPoint point) const override
    {
        // A hidden popup, or one without a label, contains no point, even where it last stood.
        return popup && popup->IsShown() && popup->getLabel()
               && wxRect(popup->GetScreenPosition(), popup->GetSize()).Contains(point);
    }
    void setExpanded(bool expanded) override
    {
        // updatePopupDragState can call this on one motion event after another, so a state that is
        // already set is not set again.
        if (popup && popup->getLabel() && popup->isExpanded() != expanded)
            popup->setExpanded(expanded);
    }

private:
    // Becomes null by itself when the popup window is destroyed, so the test in each method is
    // enough.
    wxWeakRef<TextToolPopup> popup;
};

} // namespace

TextManager* TextManager::create(wxWindow* parent, wxWindowID id)
{
    // init runs on the finished object, since virtual calls made inside a base constructor would
    // not reach the overrides here. The measuring context is made before rescale because
    // afterRescale hands it to the labels and measures rows with it.
    auto* manager = new TextManager(parent, id);
    manager->SetBackgroundColour(managerBackground);
    manager->init();
    manager->createMeasureDC();
    manager->rescale();
    return manager;
}

TextManager::TextManager(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this)
{
    registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

TextManager::~TextManager()
{
    // No event may reach a manager that is going.
    endSubscriptions(*this);
    GlobalEventCatcher::unregisterFromAll(this);
    // Top-level windows of their own: they do not go with the panel.
    if (textEditDlg)
        textEditDlg->Destroy();
    if (addMenu)
        addMenu->Destroy();
}

void TextManager::initElements()
{
    const ManagerHead head = createManagerHead(this, textOf("TEXT_MANAGER_LABEL"), addButtonId);
    titleLabel = head.title;
    addButton = head.plusButton;
    addMenu = new QvMenuPopup(this);
    addMenu->addButton(textOf("IMPORT_TEXT"), importTextsId, wxString());
    addMenu->addButton(textOf("NEW_TEXT"), newTextId, wxString());
    addMenu->attachTo(addButton, false);
    scrollPanel = createManagerList(this, scrollBarId);
    scrollPanel->getScrollBar()->setInsetTop(managerLabelGap());
    listPanel = scrollPanel->getContentPanel();
    // A child of the content window like the pooled labels, so marker and rows are placed in the
    // same coordinates.
    dropMarker = new wxPanel(listPanel, dropMarkerId, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    dropMarker->SetBackgroundColour(markerColour);
    dropMarker->Hide();
    auto* popup = new TextToolPopup(this, toolPopupId);
    popup->SetBackgroundColour(managerBackground);
    popup->addPinboardButton();
    popup->addEditButton();
    popup->addDeleteButton();
    popup->Hide();
    ownPopup = std::make_unique<OwnToolPopup>(popup);
    toolPopup = ownPopup.get();
    // Stands outside the slot pool, so getLabels and findLabel never report it.
    measureLabel = new TextLabel(std::weak_ptr<Text>(), this, lineCount(), EntityLabel::draggable);
    measureLabel->Hide();
    layoutElements();
}

void TextManager::layoutElements()
{
    // Only the height is fixed here; placeSlots passes the current list width at each placing.
    setWindowSize(dropMarker, BaseSize<wxSize>(-1, 5));
    titleLabel->setFontKind(MANAGER_HEADLINE_FONT);
    addButton->setMinHeight(BaseSize<int>(44).setStyle0(32));
    listSizer = new wxBoxSizer(wxVERTICAL);
    // Labels and marker are not items of this sizer: placeSlots positions them by hand, and the
    // spacer alone gives the content its height. SetSizer deletes a former sizer with its items,
    // so heightSpacer has to come from the new one.
    heightSpacer = listSizer->Add(0, 0);
    listPanel->SetSizer(listSizer, true);
    auto* column = new wxBoxSizer(wxVERTICAL);
    addSpacer(column, managerMargin());
    addTitleRow(*this, column, titleLabel, addButton, leftMargin(), BaseSize<int>(30));
    addSpacer(column, BaseSize<int>(8));
    auto* list = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(list, leftMargin());
    list->Add(scrollPanel, 1, wxEXPAND);
    addSpacer(list, BaseSize<int>(6));
    column->Add(list, 1, wxEXPAND);
    addSpacer(column, managerMargin());
    SetSizer(column, true);
}

void TextManager::initConnections()
{
    // Command events climb the parent chain, so the buttons inside the popup, a child window, are
    // caught here by their ids.
    for (const int id : {editButtonId, deleteButtonId, pinBoardButtonId})
        Bind(wxEVT_BUTTON, &TextManager::onToolPopupButton, this, id);
    // All labels send under one shared id; onLabelEvent tells them apart by the event object and
    // reads the kind of action from GetInt.
    Bind(wxEVT_BUTTON, &TextManager::onLabelEvent, this, TextLabel::windowId);
    listPanel->Bind(wxEVT_SIZE, &TextManager::onContentSize, this);
    scrollPanel->getContentPanel()->ScrollPanelWindowActionObserveable::connect(ScrollPanelWindowAction::SCROLLED,
                                                                              &TextManager::onScrolled, this);
    DocumentRegistry::addObserver(this, true);
    ProjectRegistry::addObserver(this, true);
    HotkeyManager::getInstance()->addObserver(this, hotkeyOf(command_ids::newText));
    PreferenceManager::preferences().addObserver(this, LINES_TEXTS);
}

void TextManager::postInit()
{
    updateAddButtonToolTip();
}

void TextManager::updateAddButtonToolTip()
{
    addButton->SetToolTip(
        HotkeyManager::getInstance()->appendKeyText(textOf("NEW_TEXT"), hotkeyOf(command_ids::newText)));
}

// Falls back to the own popup and before that exists to noPopup, so toolPopup is never null and
// callers need no test. The popup being left is still dismissed here, so one passed in from
// outside must stay alive until it has been replaced.
void TextManager::setToolPopup(TextToolPopupLink* popup)
{
    toolPopup->dismiss();
    toolPopup = popup ? popup : ownPopup ? ownPopup.get() : &noPopup;
}

void TextManager::setPinBoard(TextPinBoardLink* board)
{
    pinBoard = board ? board : &noPinBoard;
}

// ---- The list -------------------------------------------------------------------

std::vector<TextLabel*> TextManager::getLabels() const
{
    // Windows move between rows, so the order of the pool says nothing about the order on screen:
    // slots showing rows 7, 5 and 6 are returned as 5, 6, 7. Free slots and a dragged label held
    // aside (row -1) are left out.
    std::vector<const Slot*> shown;
    for (const Slot& slot : slots) {
        if (slot.bound && slot.row >= 0)
            shown.push_back(&slot);
    }
    std::sort(shown.begin(), shown.end(), [](const Slot* a, const Slot* b) { return a->row < b->row; });
    std::vector<TextLabel*> labels;
    for (const Slot* slot : shown)
        labels.push_back(slot->label);
    return labels;
}

// Tests bound but not the row, so unlike getLabels it can also find a bound label whose row is -1
// during a drag; documentRemoving compares the tracked drag with this result. Null also means that
// the row merely has no window now.
TextLabel* TextManager::findLabel(const std::shared_ptr<Text>& text) const
{
    if (!text)
        return nullptr;
    for (const Slot& slot : slots) {
        if (slot.bound && slot.label->showsText(text))
            return slot.label;
    }
    return nullptr;
}

// Texts that are gone are skipped, so an index in the result need not be an index in rows.
std::vector<std::shared_ptr<Text>> TextManager::getRowTexts() const
{
    std::vector<std::shared_ptr<Text>> texts;
    for (const Row& row : rows)
        if (const auto text = row.text.lock())
            texts.push_back(text);
    return texts;
}

int TextManager::lineCount() const
{
    // A preference of zero or less counts as one line.
    return std::max(1, PreferenceManager::preferences().getInt(LINES_TEXTS));
}

// Reads listedProject, so that has to be set first; without a live project the list ends empty.
// The text given as leaving is skipped even if the registry still lists it. New rows have height
// and top 0 until stackRows runs, so a relayout must follow.
void TextManager::collectRows(const Text* leaving)
{
    rows.clear();
    const auto project = listedProject.lock();
    if (!project)
        return;
    for (const auto& text : DocumentRegistry::getDocuments(project)) {
        if (text && text.get() != leaving)
            rows.push_back({text});
    }
}

int TextManager::rowHeight(const std::shared_ptr<Text>& text, int width)
{
    // One-line labels are all as high; names of several lines are measured
    // the way a label of that width fits itself, once per width.
    measureLabel->setSharedMeasureDC(getMeasureDC());
    // A null text asks for the plain one-line height, which stackRows uses for every row when
    // names do not wrap.
    if (lineCount() <= 1 || !text) {
        // The same helper also measures wrapped names, so its line limit is set on both paths.
        measureLabel->setMaxLines(1);
        measureLabel->InvalidateBestSize();
        return measureLabel->GetBestSize().y;
    }
    // The key is a bare address, which a new text may get after an old one is freed; comparing the
    // locked reference rejects such an entry. Each text has one entry: a height measured at width
    // 200 is replaced once 180 is asked for.
    const auto cached = heightAtWidth.find(text.get());
    if (cached != heightAtWidth.end() && cached->second.width == width && cached->second.text.lock() == text)
        return cached->second.height;
    measureLabel->setMaxLines(lineCount());
    measureLabel->setText(text);
    const int height = measureLabel->drawContent(*getMeasureDC(), true, wxSize(width, -1)).y;
    measureLabel->setText(std::weak_ptr<Text>());
    heightAtWidth[text.get()] = {text, width, height};
    return height;
}

void TextManager::stackRows()
{
    // With a gap of 3, labels 20 high and no marker, the tops are 0, 26 and 52. A marker 5 high
    // before row 1 takes 7 pixels: markerTop is 27, the tops become 0, 33 and 59, and the content
    // is 85 high. A top includes the gap above the label, which itself stands at top + gap.
    const int width = listPanel->GetClientSize().x;
    const int gap = scale(managerLabelGap());
    // Measured once for the whole list, so without wrapping the number of rows adds no measuring.
    const int oneLine = rowHeight(nullptr, width);
    const bool wrapped = lineCount() > 1;
    // The marker stands between the rows with a pixel above and below it.
    const int marker = dropMarker->GetMinSize().y + 2;
    int y = 0;
    const int count = int(rows.size());
    for (int i = 0; i < count; ++i) {
        if (i == markerRow) {
            markerTop = y + 1;
            y += marker;
        }
        Row& row = rows[size_t(i)];
        row.height = wrapped ? rowHeight(row.text.lock(), width) : oneLine;
        row.top = y;
        y += row.height + 2 * gap;
    }
    // The marker after the last row, which the loop cannot reach; in an empty list this is marker
    // row 0.
    if (markerRow >= count) {
        markerTop = y + 1;
        y += marker;
    }
    heightSpacer->AssignSpacer(wxSize(0, y));
    // onContentSize compares with this to see whether wrapped names need measuring again.
    lastContentWidth = width;
}

void TextManager::relayout()
{
    // The rows may have become fewer since the marker was set. An index equal to the size stays
    // valid: it stands after the last row.
    if (markerRow > int(rows.size()))
        markerRow = -1;
    // The order matters: stacking gives the spacer its height, the scroll panel then takes over
    // the new range, and only after that do tops and scroll position fit together for placing the
    // windows.
    stackRows();
    scrollPanel->updateLayout();
    Layout();
    // The view may have moved with the content's height.
    placeSlots();
    listPanel->Refresh();
}

// The slots live in a vector, so adding one may move the others: a Slot reference or pointer taken
// earlier must not be used after this call.
TextManager::Slot& TextManager::newSlot()
{
    Slot slot;
    slot.label = new TextLabel(std::weak_ptr<Text>(), listPanel, lineCount(), EntityLabel::draggable);
    slot.label->setSharedMeasureDC(getMeasureDC());
    slot.label->Hide();
    slots.push_back(slot);
    return slots.back();
}

void TextManager::bindSlot(Slot& slot, int rowIndex, const std::shared_ptr<Text>& text)
{
    TextLabel* label = slot.label;
    // The popup hangs on this label, which is about to show another text in another place; left
    // open it would act on a text no longer beside it.
    if (const auto shown = label->getText().lock(); shown && shown != text && toolPopup->getText() == shown)
        toolPopup->dismiss();
    if (!label->showsText(text))
        label->setText(text);
    label->setMaxLines(lineCount());
    // Taken from the selection each time, since the window may have shown a selected text before,
    // and a text may have been selected while its row had no window.
    label->setHighlighted(isSelected(text), true);
    slot.row = rowIndex;
    slot.bound = true;
}

void TextManager::placeSlots()
{
    const int gap = scale(managerLabelGap());
    // The content coordinate at the upper edge of the view, comparable with the tops of the rows.
    const int viewTop = scrollPanel->getContentPanel()->CalcUnscrolledPosition(wxPoint(0, 0)).y;
    // A row above and below the view have windows too, so a small scroll
    // shows no empty gap before the next placing.
    const std::vector<int> inView = rowsToWindow(
        int(rows.size()),
        [&](int i) {
            const Row& row = rows[size_t(i)];
            return RowPlace{row.top, row.height + 2 * gap, true};
        },
        viewTop, listPanel->GetClientSize().y, 1);
    // Pairs of text address and row index. The address is the same key that keyOf gives for a
    // slot, so a window already showing a wanted text can be matched to it. Rows whose text is
    // gone get no window.
    std::vector<std::pair<const void*, int>> wanted;
    for (const int index : inView)
        if (const auto text = rows[size_t(index)].text.lock())
            wanted.emplace_back(text.get(), index);

    // Windows that show a wanted text keep it: no repaint of their title.
    const int width = listPanel->GetClientSize().x;
    // What placeWindowedRows needs to know about these labels: how to identify, bind, place and
    // put away a slot.
    struct Hooks {
        TextManager& manager;
        Dragable* dragged;
        int gap;
        int width;
        const void* keyOf(const Slot& slot) const { return slot.label->getText().lock().get(); }
        // The cast brings both pointers to the same base, as the current drag is known only as a
        // Dragable.
        bool heldAside(const Slot& slot) const { return dragged == static_cast<Dragable*>(slot.label); }
        void release(Slot& slot)
        {
            if (slot.bound && manager.toolPopup->getText() == slot.label->getText().lock())
                manager.toolPopup->dismiss();
        }
        Slot& newSlot() { return manager.newSlot(); }
        void bind(Slot& slot, int row) { manager.bindSlot(slot, row, manager.rows[size_t(row)].text.lock()); }
        void place(Slot& slot)
        {
            // Row tops are content coordinates, while SetSize wants window coordinates: with a top
            // of 260, a gap of 3 and 200 pixels scrolled away, the label goes to y 63.
            const Row& row = manager.rows[size_t(slot.row)];
            const int y =
                manager.scrollPanel->getContentPanel()->CalcScrolledPosition(wxPoint(0, row.top + gap)).y;
            slot.label->SetSize(0, y, width, row.height);
            slot.label->Show();
        }
        void park(Slot& slot)
        {
            // The dragged label off its row: moved out of sight, not hidden,
            // so the pointer grab of the drag stays.
            slot.label->Move(0, -10 * std::max(1, slot.label->GetSize().y));
        }
        void hide(Slot& slot)
        {
            // Without a text its key is null, so a hidden window is not taken for one that shows a
            // wanted text.
            slot.label->setText(std::weak_ptr<Text>());
            slot.label->Hide();
        }
    } hooks{*this, getCurrentDrag(), gap, width};
    placeWindowedRows(slots, wanted, hooks);

    // markerTop keeps its last value while there is no marker; the second argument alone decides
    // whether it is shown.
    placeDropMarker(dropMarker, markerRow >= 0,
                    scrollPanel->getContentPanel()->CalcScrolledPosition(wxPoint(0, markerTop)).y, width,
                    dropMarker->GetMinSize().y);
}

SlotResult TextManager::onScrolled(ScrollPanelWindowActionSlotData)
{
    // Row tops do not depend on the scroll position, so nothing is stacked again.
    placeSlots();
    return SlotResult::NEXT_SLOT;
}

void TextManager::onContentSize(wxSizeEvent& event)
{
    // Lets the window's other handling of the size go on.
    event.Skip();
    // Names of several lines wrap anew at another width.
    if (event.GetSize().x != lastContentWidth && lineCount() > 1) {
        stackRows();
        scrollPanel->getContentPanel()->FitInside();
    }
    // One-line heights do not depend on the width, so here it is enough to give the labels their
    // new width.
    placeSlots();
}

void TextManager::afterRescale()
{
    // The helper comes first, since relayout measures with it. Hidden slots are refreshed too, as
    // they may be bound again later, and cached heights are dropped because they are pixels of the
    // former scale.
    measureLabel->rescale();
    for (const Slot& slot : slots) {
        slot.label->setSharedMeasureDC(getMeasureDC());
        slot.label->InvalidateBestSize();
    }
    heightAtWidth.clear();
    relayout();
}

void TextManager::reloadTexts()
{
    // Set before collectRows, which lists the texts of this project. The selection is left as it
    // is.
    listedProject = ProjectRegistry::getCurrentProject();
    collectRows();
    relayout();
}

void TextManager::reset()
{
    // The label windows stay in the pool for the next list. Nothing is announced here;
    // projectWillBeRemoved sends RESET afterwards.
    leftSelected.clear();
    clearSelection();
    toolPopup->dismiss();
    hideDropMarker();
    rows.clear();
    heightAtWidth.clear();
    relayout();
}

void TextManager::addNewText()
{
    const auto project = ProjectRegistry::getCurrentProject();
    if (!project)
        return;
    const std::wstring title = DocumentRegistry::getUniqueName(textOf("UNNAMED_TEXT").ToStdWstring(), project);
    // The memo belongs to the same step: undo takes both, redo gives both back.
    CommandStack::execute(createNewTextWithMemoCommand(title, project));
    const auto created = DocumentRegistry::getLastCreatedText();
    // If the command made no text, the last created one is some earlier text; the title, unique in
    // the project, tells them apart so that one is not opened.
    if (!created || created->getTitle() != title)
        return;
    selectText(created);
    // No label is passed, as the new row may lie outside the view; the dialog then stands level
    // with the plus button.
    openTextEditDlg(created, nullptr);
}

// ---- Selection ---------------------------------------------------------------------

void TextManager::setSingleSelection()
{
    // The three mode bits exclude each other, while the click bits pass through: the default 24
    // becomes 26 here, and setMultipleSelection then makes it 28. In the default no mode bit is
    // set, so a click selects nothing.
    state.stateFlags = (state.stateFlags | singleSelection) & ~(noSelection | multipleSelection);
}

void TextManager::setMultipleSelection()
{
    state.stateFlags = (state.stateFlags | multipleSelection) & ~(noSelection | singleSelection);
}

void TextManager::setStateFlag(int mask, bool on)
{
    // Changes only the bits of the mask. Unlike the two methods above it does not switch off
    // competing mode bits.
    state.stateFlags = on ? (state.stateFlags | mask) : (state.stateFlags & ~mask);
}

// Sends no notice: the callers announce the change once they are done. Only labels with a row are
// reset, since a window bound later takes its highlight from the selection.
void TextManager::clearSelection()
{
    for (TextLabel* label : getLabels())
        label->setHighlighted(false, true);
    data.selectedTexts.clear();
    Refresh();
}

bool TextManager::isSelected(const std::shared_ptr<Text>& text) const
{
    return std::any_of(data.selectedTexts.begin(), data.selectedTexts.end(),
                       [&text](const auto& entry) { return refersTo(entry, text); });
}

// Tells whether the text was selected, and leaves the notice to the caller, as documentRemoving
// does.
bool TextManager::deselectText(const std::shared_ptr<Text>& text)
{
    auto& selected = data.selectedTexts;
    const auto found =
        std::find_if(selected.begin(), selected.end(), [&text](const auto& entry) { return refersTo(entry, text); });
    const bool removed = found != selected.end();
    if (removed)
        selected.erase(found);
    for (TextLabel* label : getLabels()) {
        if (label->showsText(text))
            label->setHighlighted(false, true);
    }
    return removed;
}

void TextManager::selectLabel(TextLabel* label, bool exclusive)
{
    const auto text = label->getText().lock();
    if (!text)
        return;
    // A choice by the user ends the memory of selected texts that left, so a later redo does not
    // bring them back into the selection.
    leftSelected.clear();
    auto& selected = data.selectedTexts;
    const auto found =
        std::find_if(selected.begin(), selected.end(), [&text](const auto& entry) { return refersTo(entry, text); });
    // With A and B selected in multiple mode, a click on B leaves A, while a double click
    // (exclusive) goes to the other branch and leaves B alone. In single mode a click on the
    // selected text empties the selection.
    if (found != selected.end() && isSelectionEnabled() && !exclusive) {
        // The click toggled the text off.
        selected.erase(found);
        label->setHighlighted(false, true);
    } else {
        // Runs before the mode is asked, so without the multiple bit a click empties the old
        // selection even when no new text may be selected.
        if (!(state.stateFlags & multipleSelection) || exclusive)
            clearSelection();
        if (!(state.stateFlags & noSelection) && isSelectionEnabled() && !isSelected(text)) {
            selected.push_back(text);
            label->setHighlighted(true, true);
        }
    }
    toolPopup->adaptToLabelColour();
    // Sent after every call with a live text, whether or not the selection changed.
    TextManagerActionObserveable::notify(TextManagerAction::SELECT_TEXT);
    Update();
}

// Does not ask the mode bits: the text becomes the selection even where clicks select nothing.
void TextManager::selectText(const std::shared_ptr<Text>& text)
{
    leftSelected.clear();
    TextManagerActionObserveable::notify(TextManagerAction::OPEN_TEXT);
    // Earlier labels are unhighlighted in every mode, so the highlighted
    // labels are always the selected texts.
    clearSelection();
    data.selectedTexts.push_back(text);
    TextManagerActionObserveable::notify(TextManagerAction::SELECT_TEXT);
    // Null when the row is outside the view; bindSlot then sets the highlight once it is scrolled
    // in.
    if (TextLabel* label = findLabel(text))
        label->setHighlighted(true, true);
    Update();
}

void TextManager::setData(const TextManagerData& newData)
{
    const auto& selected = data.selectedTexts;
    const auto& wanted = newData.selectedTexts;
    // The order does not count: A, B against B, A is the same selection. Nothing is announced
    // then, so handing back the current data causes no further notice.
    const bool same = wanted.size() == selected.size() &&
                      std::all_of(selected.begin(), selected.end(), [&wanted](const auto& entry) {
                          const auto text = entry.lock();
                          return std::any_of(wanted.begin(), wanted.end(),
                                             [&text](const auto& other) { return other.lock() == text; });
                      });
    if (!same) {
        clearSelection();
        data.selectedTexts = wanted;
        for (const auto& entry : wanted) {
            if (TextLabel* label = findLabel(entry.lock()))
                label->setHighlighted(true, true);
        }
        TextManagerActionObserveable::notify(TextManagerAction::SELECT_TEXT);
    }
    Refresh();
}

void TextManager::onLabelEvent(wxCommandEvent& event)
{
    // The event was queued: its label may be gone. Only a live label of this
    // manager is looked at, found by address without touching the object.
    TextLabel* label = nullptr;
    for (TextLabel* candidate : getLabels()) {
        if (event.GetEventObject() == candidate)
            label = candidate;
    }
    // Also ends here for an event of a label that has lost its row in the meantime.
    if (label == nullptr || !label->IsThisEnabled())
        return;
    switch (event.GetInt()) {
    case LABEL_DOUBLE_CLICK:
        if (state.stateFlags & doubleClickOpens) {
            // The open comes first: the view switch sets the selection mode.
            TextManagerActionObserveable::notify(TextManagerAction::OPEN_TEXT);
            selectLabel(label, true);
        }
        break;
    case LABEL_ENTER:
        if (const auto text = label->getText().lock())
            toolPopup->showOn(label, text);
        break;
    case LABEL_CLICK:
        if (state.stateFlags & clickSelects)
            selectLabel(label, false);
        Refresh();
        break;
    default:
        break;
    }
}

// ---- Actions -------------------------------------------------------------------------

TextEditDlg* TextManager::getTextEditDlg()
{
    // Made on first use and then kept for all texts; the destructor destroys it.
    if (!textEditDlg)
        textEditDlg = new TextEditDlg(this);
    return textEditDlg;
}

void TextManager::openTextEditDlg(const std::shared_ptr<Text>& text, TextLabel* label)
{
    TextEditDlg* dialog = getTextEditDlg();
    dialog->close();
    // A dialog on another display first adopts the main window's.
    if (dialog->getScale() != getScale()) {
        if (wxWindow* mainWindow = wxWindow::FindWindowById(mainWindowId))
            dialog->centreOn(mainWindow);
    }
    const wxRect button(addButton->GetScreenPosition(), addButton->GetSize());
    wxPoint anchor;
    if (label) {
        anchor.x = button.GetRight();
        anchor.y = label->GetScreenPosition().y + label->GetSize().y / 2;
    } else {
        anchor.x = GetScreenPosition().x + GetSize().x - 11;
        anchor.y = button.y + button.height / 2;
    }
    // Puts the title field level with the anchor: for a label at y 300 and 20 high the anchor is
    // 310, and a title field centred 40 below the dialog's top gives a top of 270.
    anchor.y -= dialog->getTitleFieldCenterY();
    dialog->setText(text);
    dialog->moveInsideDisplay(anchor);
    dialog->Show();
}

void TextManager::deleteText(const std::shared_ptr<Text>& text)
{
    if (!text)
        return;
    // A whole text with its codings goes on one click: the user agrees first
    // (or said never to be asked again); undo still brings it back.
    wxString question = textOf("DELETE_TEXT_QUESTION");
    // Plain replacement rather than formatting, so percent signs in a title are kept as they are.
    question.Replace("%s", wxString(text->getTitle()));
    const int answer = showWithNeverShowAgain(MessageDlg::createYesNo(this, question), "DELETE_TEXT_QUESTION");
    // Only a clear yes goes on; every other answer keeps the text.
    if (answer != ID_MSG_YES)
        return;
    // Rows, selection and popup are not touched here: documentRemoving brings them up to date.
    CommandBundle bundle(CommandContext::DELETE_TEXT, ProjectRegistry::getCurrentProject());
    bundle.add(Command::createRemoveDocumentCommand(text));
    bundle.execute();
}

void TextManager::onToolPopupButton(wxCommandEvent& event)
{
    // Held for the whole method, because the popup is dismissed before the text is deleted.
    const auto text = toolPopup->getText();
    if (!text)
        return;
    switch (event.GetId()) {
    case editButtonId:
        // The dialog is placed beside the label, so without a window for the row nothing opens.
        if (TextLabel* label = findLabel(text))
            openTextEditDlg(text, label);
        break;
    case deleteButtonId:
        toolPopup->dismiss();
        deleteText(text);
        break;
    case pinBoardButtonId:
        pinBoard->pinText(text);
        toolPopup->dismiss();
        break;
    default:
        break;
    }
}

// ---- Reordering -------------------------------------------------------------------------

bool TextManager::catchGlobalEvent(wxEvent& event)
{
    return trackDrop({this, this, [this](wxPoint pointer) { return toolPopup->containsScreenPoint(pointer); },
                      [this] { hideDropMarker(); }, [this](wxMouseEvent& motion) { updateDropMarker(motion); },
                      [this] {
                          // A drop needs the marker, a dragged text and the very drag that set the
                          // marker, so another drag cannot use a marker left from an earlier one.
                          return isDropMarkerShown() && isCurrentDragOfType(textDragType)
                                 && getCurrentDrag() == trackedDrag;
                      },
                      [this] { return dropDraggedText(); }},
                     event);
}

bool TextManager::isDropMarkerShown() const
{
    // The row index decides, not the window, which may be scrolled out of view.
    return markerRow >= 0;
}

void TextManager::updateDropMarker(wxMouseEvent& event)
{
    if (!event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        // A drag whose button went up unseen (outside any window) ends here.
        if (isDragActive())
            clearCurrentDrag();
        updatePopupDragState();
        return;
    }
    if (!isActiveDragOfType(textDragType))
        return;
    // While one drag is tracked, another one does not move its marker; hideDropMarker ends the
    // tracking.
    if (trackedDrag && trackedDrag != getCurrentDrag())
        return;
    auto* draggedLabel = dynamic_cast<TextLabel*>(getCurrentDrag());
    const auto dragged = draggedLabel ? draggedLabel->getText().lock() : nullptr;
    if (!dragged)
        return;
    trackedDrag = getCurrentDrag();
    // From screen to window coordinates by the list's position, then to content coordinates, in
    // which the row tops are kept.
    const int y = scrollPanel->getContentPanel()
                      ->CalcUnscrolledPosition(wxPoint(0, getPointerPosition().y - listPanel->GetScreenPosition().y))
                      .y;
    // Before the first row whose middle lies at or below the pointer; the
    // rows stand in order, so the place is found by halving.
    const int gap = scale(managerLabelGap());
    // With tops 0, 26 and 52, a gap of 3 and labels 20 high, the middles are 13, 39 and 65: a
    // pointer at 30 gives row 1, one at 70 gives index 3, the end of the list.
    const auto before = std::partition_point(
        rows.begin(), rows.end(), [y, gap](const Row& row) { return row.top + gap + row.height / 2 < y; });
    const int index = int(before - rows.begin());
    const int from = DocumentRegistry::getPosition(dragged);
    // For the text at position 1, index 1 is before itself and index 2 before its follower. Hiding
    // the marker also forgets the target, so a release there moves nothing.
    if (index == from || index == from + 1) {
        // Released there the text would stay where it is.
        hideDropMarker();
        return;
    }
    // An empty target stands for the end of the list.
    dropTarget = before != rows.end() ? before->text : std::weak_ptr<Text>();
    setMarkerRow(index);
    dropMarker->Update();
}

void TextManager::setMarkerRow(int index)
{
    // Motion events come far more often than the row changes, and each change costs a full
    // relayout.
    if (index == markerRow)
        return;
    markerRow = index;
    relayout();
}

void TextManager::hideDropMarker()
{
    setMarkerRow(-1);
    // Forgotten even if no marker was shown, since setMarkerRow returns early in that case.
    trackedDrag = nullptr;
    dropTarget.reset();
}

bool TextManager::dropDraggedText()
{
    // Target, label and text are taken first: hideDropMarker resets the target, and clearing the
    // drag would leave no way to the label.
    const auto target = dropTarget.lock();
    auto* label = dynamic_cast<TextLabel*>(getCurrentDrag());
    const auto moved = label ? label->getText().lock() : nullptr;
    hideDropMarker();
    if (moved) {
        // No other input reaches the window's controls while the list is
        // rebuilt.
        ModalScope scope(nullptr);
        clearCurrentDrag();
        // Before the command: the move re-creates the label.
        label->stopDragging();
        CommandStack::execute(Command::createMoveDocumentCommand(moved, target));
    }
    updatePopupDragState();
    return false;
}

void TextManager::updatePopupDragState()
{
    bool expanded = false;
    // A drag of the popup's own text leaves it collapsed, as does any drag that is not an active
    // text drag.
    if (auto* label = dynamic_cast<TextLabel*>(getCurrentDrag()); label && isActiveDragOfType(textDragType))
        expanded = label->getText().lock() != toolPopup->getText();
    toolPopup->setExpanded(expanded);
}

// ---- Notices ---------------------------------------------------------------------------

void TextManager::documentAdded(Document* document)
{
    const auto text = asText(document);
    // A text that already has a row needs no second listing, and no notice goes out for it.
    if (!text || std::any_of(rows.begin(), rows.end(), [&text](const Row& row) { return refersTo(row.text, text); }))
        return;
    listedProject = ProjectRegistry::getCurrentProject();
    collectRows();
    relayout();
    const auto leftSelectedHere = [this](const std::shared_ptr<Text>& each) {
        return std::any_of(leftSelected.begin(), leftSelected.end(),
                           [&each](const auto& entry) { return refersTo(entry, each); });
    };
    // Several texts may return one by one: after A is back the selection is just A, itself a
    // returned text, so B may join it. If another text has been selected meanwhile, the returning
    // one stays unselected.
    const bool onlyReturned = std::all_of(data.selectedTexts.begin(), data.selectedTexts.end(),
                                          [&](const auto& entry) { return leftSelectedHere(entry.lock()); });
    if (leftSelectedHere(text) && onlyReturned && !isSelected(text)) {
        data.selectedTexts.push_back(text);
        if (TextLabel* label = findLabel(text))
            label->setHighlighted(true, true);
    }
    // Announced for every newly listed text, even if the selection stayed as it was.
    TextManagerActionObserveable::notify(TextManagerAction::SELECT_TEXT);
}

void TextManager::documentChanged(DocumentChange change)
{
    if (change.getWhat() != DocumentChange::TITLE)
        return;
    const auto text = asText(change.getDocument());
    if (!text)
        return;
    // The new title may wrap to another number of lines, which the width stored with the height
    // would not reveal.
    heightAtWidth.erase(text.get());
    if (TextLabel* label = findLabel(text)) {
        label->updateToolTip();
        label->Refresh();
    }
    relayout();
}

void TextManager::documentRemoving(Document* document)
{
    const auto text = asText(document);
    if (!text)
        return;
    if (deselectText(text)) {
        // Drops entries whose texts no longer exist, so the memory does not grow with them.
        std::erase_if(leftSelected, [](const auto& entry) { return entry.expired(); });
        leftSelected.push_back(text);
        TextManagerActionObserveable::notify(TextManagerAction::SELECT_TEXT);
    }
    if (toolPopup->getText() == text)
        toolPopup->dismiss();
    // The marker must not outlive its target or the dragged text. trackedDrag is tested first
    // because a text without a window gives null, which would otherwise equal an empty
    // trackedDrag.
    if (refersTo(dropTarget, text) || (trackedDrag && trackedDrag == static_cast<Dragable*>(findLabel(text))))
        hideDropMarker();
    heightAtWidth.erase(text.get());
    collectRows(text.get());
    relayout();
}

void TextManager::documentMoved(Document* document)
{
    if (!asText(document))
        return;
    // Only the order changed, so the measured heights stay valid.
    collectRows();
    relayout();
}

void TextManager::refitLabels()
{
    // Covers hidden slots as well, since they may be used again. The height cache records the
    // width but not the line limit, so it has to be emptied by hand.
    for (const Slot& slot : slots) {
        slot.label->setMaxLines(lineCount());
        slot.label->InvalidateBestSize();
    }
    heightAtWidth.clear();
    relayout();
}

void TextManager::preferenceChanged(const wxString& key, PreferenceChange)
{
    if (key == hotkeyOf(command_ids::newText))
        updateAddButtonToolTip();
    else if (key == LINES_TEXTS)
        refitLabels();
}

void TextManager::projectWillBeRemoved(Project* project)
{
    // Only the listed project's removal empties the list: a fusion source or
    // an import's scratch project going leaves it and the selection alone.
    const auto listed = listedProject.lock();
    // The null test comes first: once the listed project is gone its pointer is null too and would
    // match.
    if (project == nullptr || (project != listed.get() && project != ProjectRegistry::getCurrentProject().get()))
        return;
    // Emptied before the notice, so listeners that ask find no selection and no rows.
    reset();
    TextManagerActionObserveable::notify(TextManagerAction::RESET);
}
