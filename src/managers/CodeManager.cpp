/*
 * Shows the codes of the current project as a scrolled tree in which, a dragged label aside, just
 * the rows in or next to the view have windows. A relayout walks the tree into a flat list of
 * rows, gives them heights, stacks them to get their tops, and then binds a small pool of label
 * and arrow windows to the rows in view. Notices about codes and passages mark rows as stale or
 * note codes for a recount; the flush that follows does the work at once or, inside a command
 * group, at its end. The drop marker is stacked like an extra strip between two rows, and a drop
 * becomes one move command for the place it holds. Collapsed and marked codes are kept in lists
 * outside the windows, so they survive a window's change to another row.
 */
#include "managers/CodeManager.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "gui/DrawingUtils.h"
#include "data/Coding.h"
#include "data/Project.h"
#include "gui/Fonts.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"
#include "gui/WindowedRows.h"
#include "dialogs/CodeEditDlg.h"
#include "managers/CodeLabel.h"
#include "managers/CodeLabelReceiver.h"
#include "managers/ManagerIcons.h"
#include "managers/ManagerSupport.h"

#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

// One limit for the whole process, not one for each manager or project: raiseMaxCodeDepthToTree
// lifts it for a deep tree, and the removal of a project sets it back to the default.
int maxCodeDepth = DEFAULT_MAX_CODE_DEPTH;

const wxColour editDialogColour(4, 75, 155);

// Label flags of the tree's rows and of the all-memo row.
constexpr int rowLabelFlags = EntityLabel::draggable | EntityLabel::managerLabel | EntityLabel::colourBarActive |
                              EntityLabel::dropTarget | EntityLabel::showCount | EntityLabel::treeRow;
constexpr int allMemoLabelFlags = EntityLabel::managerLabel | EntityLabel::showCount;
// Pins the numeric values of both flag sets, so a renumbered flag in EntityLabel stops the build
// here.
static_assert(rowLabelFlags == 0x9f && allMemoLabelFlags == 0x12);

BaseSize<int> leftMargin() { return BaseSize<int>(30).setStyle0(16); }
BaseSize<int> indentBase() { return BaseSize<int>(15).setStyle0(9); }
BaseSize<int> rowGap() { return BaseSize<int>(2).setStyle0(1); }
const BaseSize<int> arrowColumn(20);

// An expired entry matches nothing, not even a null code. The bare pointer is compared and not
// followed, so a code that is just being removed can be looked up as well.
bool sameCode(const std::weak_ptr<Code>& entry, const Code* code)
{
    const auto locked = entry.lock();
    return locked && locked.get() == code;
}

bool listed(const std::list<std::weak_ptr<Code>>& codes, const Code* code)
{
    return std::any_of(codes.begin(), codes.end(), [code](const auto& entry) { return sameCode(entry, code); });
}

} // namespace

int getMaxCodeDepth()
{
    return maxCodeDepth;
}

void setMaxCodeDepth(int depth)
{
    maxCodeDepth = depth;
}

// The limit itself still fits: with a limit of 10, level 10 passes and level 11 does not.
bool fitsMaxCodeDepth(int deepestLevel)
{
    return deepestLevel <= maxCodeDepth;
}

// The limit rises for a tree deeper than the default and does not fall below the default. If the
// default were 10, a tree of height 14 would give 14, and one of height 6, or no project, would
// give 10.
void raiseMaxCodeDepthToTree(const std::shared_ptr<Project>& project)
{
    const int height = project ? project->getRootCode()->getSubtreeHeight() : 0;
    setMaxCodeDepth(std::max(DEFAULT_MAX_CODE_DEPTH, height));
}

CodeManager::CodeManager(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this),
      arrowColumnWidth(createScaledInt(arrowColumn)), indentStep(createScaledInt(indentBase())),
      markerHeight(createScaledInt(BaseSize<int>(5 + 2))), rowGapHeight(createScaledInt(rowGap()))
{
    // The labels of the rows measure in it from their first layout on.
    createMeasureDC();
    init();
    initLayout();
    // These two labels were made before the sharing could be set up for them; the labels of the
    // rows get the same DC in newSlot, as they are made.
    allMemoLabel->setSharedMeasureDC(getMeasureDC());
    measureLabel->setSharedMeasureDC(getMeasureDC());
    rebuildLabels();
    rescale();
}

CodeManager::~CodeManager()
{
    pendingRefresh.clear();
    // Leaves every registry before its parts go, so no notice reaches a
    // half-destroyed manager.
    GlobalEventCatcher::unregisterFromAll(this);
    // The content panel lives until DestroyChildren below. Both handlers end in placeSlots, so
    // they are cut first: a scroll or resize during the teardown would otherwise work on slots
    // that are already forgotten.
    contentPanel->ScrollPanelWindowActionObserveable::disconnect(ScrollPanelWindowAction::SCROLLED,
                                                                 &CodeManager::onScrolled, this);
    contentPanel->Unbind(wxEVT_SIZE, &CodeManager::onContentSize, this);
    // Forgets the plain pointers without deleting anything; the windows are children of the
    // content panel and go with it.
    slots.clear();
    // The labels measure in this manager's DC: they go first.
    DestroyChildren();
}

// Made on the first request and handed out again after that, so a manager whose codes are not
// edited does not pay for the dialog.
CodeEditDlg* CodeManager::getCodeEditDlg()
{
    if (!codeEditDlg)
        codeEditDlg = new CodeEditDlg(editDialogColour, this);
    return codeEditDlg;
}

void CodeManager::initElements()
{
    SetBackgroundColour(managerBackground);
    const ManagerHead head =
        createManagerHead(this, PreferenceManager::texts().getString("CODE_MANAGER_LABEL"), newCodeButtonId);
    titleLabel = head.title;
    newCodeButton = head.plusButton;
    updateNewCodeToolTip();
    scrollPanel = createManagerList(this, scrollBarId);
    // As in the group manager: the track starts a little below the list's top.
    scrollPanel->getScrollBar()->setInsetTop(BaseSize<int>(2).setStyle0(1));
    scrollPanel->setDragTracking(true);
    contentPanel = scrollPanel->getContentPanel();
    const auto project = ProjectRegistry::getCurrentProject();
    // Its parent is the manager and not the content panel, so this row stays in place while the
    // tree scrolls.
    allMemoLabel = new CodeLabel(project ? project->getAllMemoCode() : nullptr, this, 1, allMemoLabelFlags);
    dropMarker = new CodeLabelReceiver(contentPanel, CodeLabelReceiver::windowId, wxDefaultPosition,
                                       wxSize(GetSize().x, -1));
    dropMarker->Hide();
    // Stays hidden and stands in no row. It is lent to one code after another to find the height a
    // row of a given width needs, without touching a label on screen.
    measureLabel = new CodeLabel(std::weak_ptr<Code>(), this, lineCount(), rowLabelFlags);
    measureLabel->Hide();
    rowSizer = new wxBoxSizer(wxVERTICAL);
    // The rows are not in the sizer; placeSlot positions them by hand. This spacer is given the
    // height of the whole stack by stackRows, which is how the scroll panel learns how far the
    // content reaches, including the rows without windows.
    heightSpacer = rowSizer->Add(0, 0);
    contentPanel->SetSizer(rowSizer, true);
}

void CodeManager::initLayout()
{
    titleLabel->setFontKind(MANAGER_HEADLINE_FONT);
    newCodeButton->setMinHeight(BaseSize<int>(44).setStyle0(32));

    auto* column = new wxBoxSizer(wxVERTICAL);
    addSpacer(column, managerMargin());
    addTitleRow(*this, column, titleLabel, newCodeButton, leftMargin(), BaseSize<int>(30 - 9));
    addSpacer(column, BaseSize<int>(8));
    auto* tree = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(tree, leftMargin());
    tree->Add(scrollPanel, 1, wxEXPAND);
    column->Add(tree, 1, wxEXPAND);
    addSpacer(column, managerMargin());
    auto* memoRow = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(memoRow, leftMargin());
    // The room of an arrow, though this row has none: it lines the label up with the labels of the
    // top level, for which labelLeft(0) is the arrow column alone.
    addSpacer(memoRow, arrowColumn);
    memoRow->Add(allMemoLabel, 1, wxEXPAND);
    addSpacer(memoRow, BaseSize<int>(30 - 9 + 3));
    column->Add(memoRow, 0, wxEXPAND);
    addSpacer(column, managerMargin());
    allMemoLabel->setFitOnRescale(true);
    SetSizer(column, true);
}

void CodeManager::initConnections()
{
    registerCatcher(this, wxEVT_LEFT_DOWN, false);
    CodeRegistry::addObserver(this, true);
    PassageRegistry::addObserver(this, true);
    CommandStack::addCommandObserver(this, true);
    ProjectRegistry::addObserver(this, true);
    PreferenceManager::preferences().addObserver(this, LINES_CODES);
    if (HotkeyManager* hotkeys = HotkeyManager::getInstance())
        hotkeys->addObserver(this, hotkeyOf(command_ids::newCode));
    Bind(wxEVT_BUTTON, &CodeManager::onLabelEvent, this, CodeLabel::windowId);
    Bind(wxEVT_BUTTON, &CodeManager::onNewCodeButton, this, newCodeButtonId);
    // Binds the whole range of ids from newSubcodeButtonId to fusionButtonId, both included. The
    // order of the ids matters here: a popup button whose id falls outside the range needs a Bind
    // of its own, as the pin button has.
    Bind(wxEVT_BUTTON, &CodeManager::onToolPopupAction, this, newSubcodeButtonId, fusionButtonId);
    Bind(wxEVT_BUTTON, &CodeManager::onToolPopupAction, this, pinButtonId);
    Bind(wxEVT_BUTTON, &CodeManager::onArrowToggled, this, arrowButtonId);
    Bind(wxEVT_SIZE, &CodeManager::onSize, this);
    contentPanel->Bind(wxEVT_PAINT, &CodeManager::onPaintContent, this);
    contentPanel->Bind(wxEVT_SIZE, &CodeManager::onContentSize, this);
    contentPanel->ScrollPanelWindowActionObserveable::connect(ScrollPanelWindowAction::SCROLLED,
                                                              &CodeManager::onScrolled, this);
    // The event is taken and not skipped, so no default erase runs before onPaintContent fills the
    // background, and the panel does not flicker.
    contentPanel->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
}

void CodeManager::setToolPopup(CodeToolPopupLink* popup)
{
    // Null selects noPopup, so the calls through toolPopup in the other methods need no null
    // check.
    toolPopup = popup ? popup : &noPopup;
}

void CodeManager::setServices(CodeManagerServices* value)
{
    services = value;
}

// ---- Component --------------------------------------------------------------

void CodeManager::setData(const CodeManagerData& newData)
{
    const auto& marked = data.markedCodes;
    // The order counts: {A, B} and {B, A} are different. The sizes are compared first because
    // std::equal reads as many entries from the second list as the first one has. Two expired
    // entries count as equal, since both lock to null.
    const bool same = newData.markedCodes.size() == marked.size()
                      && std::equal(marked.begin(), marked.end(), newData.markedCodes.begin(),
                                    [](const auto& a, const auto& b) { return a.lock() == b.lock(); });
    // Returns without SELECT_CODE. A listener that answers the notice by setting the same marks
    // again would otherwise start an endless round.
    if (same) {
        Refresh();
        return;
    }
    // Has to run before the new list is stored, because it empties data.markedCodes as well as the
    // highlights.
    clearMarks();
    data.markedCodes = newData.markedCodes;
    // A marked code outside the view has no label here and is passed over; bindSlot asks isMarked
    // when the code gets a window and highlights it then.
    for (const auto& entry : data.markedCodes)
        if (const auto code = entry.lock())
            if (CodeLabel* label = findLabel(code.get()))
                label->setHighlighted(true, true);
    CodeManagerActionObserveable::notify(CodeManagerAction::SELECT_CODE);
    Refresh();
}

// True means that no listener stopped the notice; a code that is gone also gives true, without any
// notice and without changing selectedCode. The selection is stored before the notice, so
// listeners can already read it.
bool CodeManager::selectCode(const std::weak_ptr<Code>& code)
{
    const auto locked = code.lock();
    if (!locked)
        return true;
    selectedCode = locked;
    return CodeManagerActionObserveable::notify(CodeManagerAction::CLICK_CODE) == SlotResult::NEXT_SLOT;
}

// Sends no SELECT_CODE itself; setData and markLabel do so once their new marks are in place, so
// listeners do not see the empty state in between.
void CodeManager::clearMarks()
{
    for (CodeLabel* label : getRowLabels())
        label->setHighlighted(false, true);
    allMemoLabel->setHighlighted(false, true);
    data.markedCodes.clear();
    Refresh();
}

void CodeManager::markLabel(CodeLabel* label, bool exclusive, bool force)
{
    const auto code = label->getCode().lock();
    if (!code)
        return;
    const int flags = state.flags;
    // In this mode a plain click reports the code and leaves the marks alone. A double click comes
    // with force and marks in spite of the flag.
    if ((flags & clickSelects) && !force) {
        selectCode(code);
        return;
    }
    auto& marked = data.markedCodes;
    const auto found =
        std::find_if(marked.begin(), marked.end(), [&](const auto& entry) { return sameCode(entry, code.get()); });
    // With multiMark, a click on A in {A, B} leaves {B}, and a click on C gives {A, B, C}. With
    // neither flag, a click on the marked A clears and marks it again, so it stays marked. With
    // clickToggles alone it is unmarked, unless the call is exclusive, as a double click is.
    if (found != marked.end() && ((flags & multiMark) || ((flags & clickToggles) && !exclusive))) {
        marked.erase(found);
        label->setHighlighted(false, true);
    } else {
        // Clearing empties the list, so the iterator found must not be used from here on. The code
        // itself is kept alive by the local shared pointer.
        if (!(flags & multiMark) || exclusive)
            clearMarks();
        marked.push_back(code);
        label->setHighlighted(true, true);
    }
    toolPopup->adaptToLabelColour();
    CodeManagerActionObserveable::notify(CodeManagerAction::SELECT_CODE);
    Update();
}

void CodeManager::onLabelEvent(wxCommandEvent& event)
{
    // The event was queued: its label may be gone. Only a live label of this
    // manager is looked at, found by address without touching the object.
    const wxObject* object = event.GetEventObject();
    CodeLabel* label = nullptr;
    if (object == allMemoLabel)
        label = allMemoLabel;
    for (CodeLabel* row : getRowLabels())
        if (object == row)
            label = row;
    // Also the way out for a queued event whose label has been destroyed or is no longer bound to
    // a row: its address matched none of the labels above.
    if (label == nullptr || !label->IsThisEnabled())
        return;
    const auto code = label->getCode().lock();
    const auto project = ProjectRegistry::getCurrentProject();
    switch (event.GetInt()) {
    case LABEL_DOUBLE_CLICK:
        CodeManagerActionObserveable::notify(CodeManagerAction::OPEN_CODE);
        markLabel(label, true, true);
        break;
    case LABEL_ENTER:
        // The all-memo row gets no tool popup, and while the popup's menu is open the popup stays
        // with the code it was opened for, even if the mouse crosses other rows.
        if (code && !(project && code == project->getAllMemoCode()) && !toolPopup->isMenuShown())
            toolPopup->attach(label, code);
        break;
    case LABEL_CLICK:
        // Without either click flag a click marks nothing and reports nothing; the repaint is all
        // that happens.
        if (!(state.flags & (clickSelects | clickMarks))) {
            Refresh();
            break;
        }
        if (label == allMemoLabel && (state.flags & memoUnmarkable))
            break;
        markLabel(label, false, false);
        Refresh();
        break;
    default:
        break;
    }
}

void CodeManager::onNewCodeButton(wxCommandEvent&)
{
    CodeManagerActionObserveable::notify(CodeManagerAction::NEW_CODE);
}

// ---- Layout -----------------------------------------------------------------

void CodeManager::relayout()
{
    // Set before the check, so that a request made while the layout is held back leaves a trace.
    layoutPending = true;
    if (isLayoutHeldBack())
        return;
    // The order matters: the stacked rows give the spacer its height, the scroll panel then works
    // out its range from that, and the windows can be placed once the scroll position is settled.
    layoutRows();
    scrollPanel->updateLayout();
    Layout();
    // The view may have moved with the content's height.
    placeSlots();
}

// Calls nest and have to be paired. On, on, off, off counts 1, 2, 1, 0, and just the step to 0
// lays out, so a series of changes inside one outer freeze costs a single layout.
void CodeManager::freezeLayout(bool on)
{
    freezeCount += on ? 1 : -1;
    if (freezeCount == 0)
        relayout();
}

void CodeManager::onSize(wxSizeEvent& event)
{
    // Laid out once, here and frozen: each step of the layout (the scroll
    // bar, the content's virtual size) would otherwise paint the whole
    // window on its own. It paints once when the layout is done.
    wxWindowUpdateLocker frozen(this);
    Layout();
    layoutPending = false;
    lastSize = event.GetSize();
}

void CodeManager::onPaintContent(wxPaintEvent&)
{
    paintPlainBackground(contentPanel);
}

void CodeManager::beforeRescale()
{
    std::vector<CodeLabel*> labels{allMemoLabel, measureLabel};
    for (const Slot& slot : slots)
        labels.push_back(slot.label);
    for (CodeLabel* label : labels) {
        label->setSharedMeasureDC(getMeasureDC());
        // wxWidgets caches the best size of a window; without this the labels would go on
        // reporting the size they had at the old scale.
        label->InvalidateBestSize();
    }
}

void CodeManager::afterRescale()
{
    dropMarker->setIndentStep(*indentStep);
    dropMarker->setIndentOffset(*arrowColumnWidth);
    const wxSize markerSize(dropMarker->GetSize().x, *markerHeight);
    dropMarker->SetSize(markerSize);
    dropMarker->SetMinSize(markerSize);
    // The rows are measured anew, with the measuring label at the new scale
    // whatever order the labels rescale in.
    measureLabel->rescale();
    // Zero means not measured yet. measureRowHeight and estimateRowHeight fill these values again
    // when they next need them, and the cached heights go too, as they are pixels of the old
    // scale.
    oneLineHeight = 0;
    estimateLineStep = 0;
    heightAtWidth.clear();
    relayout();
}

// At least 1, whatever the preference holds: estimateRowHeight clamps its line count between 1 and
// this value, and a clamp with an upper bound below the lower one is undefined.
int CodeManager::lineCount() const
{
    return std::max(1, PreferenceManager::preferences().getInt(LINES_CODES));
}

void CodeManager::applyLineCount()
{
    const int lines = lineCount();
    for (const Slot& slot : slots)
        slot.label->setMaxLines(lines);
    oneLineHeight = 0;
    estimateLineStep = 0;
    // The cache compares the code and the width but not the number of lines, so a height found for
    // another line count would be taken as valid if it were left here.
    heightAtWidth.clear();
    scrollPanel->setSkipNextTrackingPass(true);
    relayout();
}

void CodeManager::preferenceChanged(const wxString& key, PreferenceChange)
{
    if (key == LINES_CODES) {
        applyLineCount();
    } else if (key == hotkeyOf(command_ids::newCode)) {
        updateNewCodeToolTip();
        Layout();
    }
}

void CodeManager::updateNewCodeToolTip()
{
    wxString text = PreferenceManager::texts().getString("NEW_CODE");
    if (HotkeyManager* hotkeys = HotkeyManager::getInstance())
        text = hotkeys->appendKeyText(text, hotkeyOf(command_ids::newCode));
    newCodeButton->SetToolTip(text);
}

void CodeManager::onBreakpointChanged(const BreakpointChange& change)
{
    if (change.isChanged()) {
        relayout();
        Refresh();
    }
}

bool CodeManager::catchGlobalEvent(wxEvent& event)
{
    // Hands trackDrop the manager's part in a drag as callbacks: when the pointer is over the
    // popup, how to hide and move the marker, whether a drop is allowed, and how to carry it out.
    return trackDrop({this, this, [this](wxPoint pointer) { return toolPopup->containsScreenPoint(pointer); },
                      [this] { hideDropMarker(); }, [this](wxMouseEvent& motion) { updateDropMarker(motion); },
                      [this] {
                          // A drop needs a marker with a target and the very drag that marker was
                          // shown for, so a place found for an earlier drag cannot take a later
                          // one.
                          return dropMarker->getTarget() && isCurrentDragOfType(codeDragType)
                                 && getCurrentDrag() == trackedDrag;
                      },
                      [this] { return dropDraggedCode(); }},
                     event);
}

void CodeManager::updateDropMarker(wxMouseEvent& event)
{
    if (!event.ButtonIsDown(wxMOUSE_BTN_ANY) || !isActiveDragOfType(codeDragType))
        return;
    const auto project = ProjectRegistry::getCurrentProject();
    if (!project)
        return;
    const auto root = project->getRootCode();
    // The root stays the target when the mouse is above the first row; index and position are then
    // 0, and the code would become the first one of the top level.
    std::shared_ptr<Code> target = root;
    if (trackedDrag && trackedDrag != getCurrentDrag())
        return;
    Dragable* drag = getCurrentDrag();
    auto* draggedLabel = dynamic_cast<CodeLabel*>(drag);
    const auto dragged = draggedLabel ? draggedLabel->getCode().lock() : nullptr;
    const wxPoint mouse = contentPanel->ScreenToClient(getPointerPosition());
    // Rows are compared where they are drawn, below the current marker.
    const int mouseY = contentPanel->CalcUnscrolledPosition(mouse).y;

    // The row under the mouse: the marker goes after it and after the hidden
    // rows that follow it.
    int index = 0;
    // With tops 0, 24 and 48 and a gap of 2, a mouse at 30 lies past 2 and 26 but not past 50: the
    // second row is the target and index is 2. The index counts hidden rows too, because it is a
    // place in the row list, not on the screen.
    for (const Row& row : rows) {
        if (row.shown) {
            if (mouseY <= row.top + *rowGapHeight)
                break;
            target = row.code.lock();
        }
        ++index;
    }
    // No marker, no drop: a release where none shows must not move the code
    // to where the last one stood.
    if (!target || (dragged && (target == dragged || target->isDescendantOf(dragged.get())))) {
        hideDropMarker();
        return;
    }
    // The whole subtree moves along, so the depth limit has to hold for its deepest code and not
    // just for the dragged one.
    const int height = dragged ? dragged->getSubtreeHeight() : 0;
    int position = 0;
    // The horizontal position picks the level. With a step of 9, a target at depth 2 takes the
    // code as its first child when x is above 2 * 9 + 29 = 47. At x = 40 the loop lifts to the
    // parent, whose bound is 38, and stops there with the place right after the old target. A
    // level where the subtree would get too deep is lifted as well.
    while (target != root) {
        const bool fits = fitsMaxCodeDepth(target->getDepth() + 1 + height);
        if (fits && mouse.x > target->getDepth() * *indentStep + 29)
            break;
        // Lifted one level: right after the target among its siblings.
        const auto parent = target->getParent().lock();
        if (!parent) {
            hideDropMarker();
            return;
        }
        const int targetIndex = parent->getChildIndex(target);
        // Set again on each lift, so the last one counts. The index is meant for the list without
        // the dragged code: with children A, B, C, dragging A behind C gives 2 + 1 = 3, and one
        // less, 2, because A leaves a place in front of C.
        position = targetIndex + 1;
        if (dragged && dragged->getParent().lock() == parent && parent->getChildIndex(dragged) < targetIndex)
            --position;
        target = parent;
    }
    // Needs a check for the root alone: on any other level the loop stops only where the subtree
    // fits.
    const bool tooDeep = target == root && !fitsMaxCodeDepth(root->getDepth() + 1 + height);
    // Dragging B to just behind A in A, B, C gives position 1, where B already is. No marker is
    // shown, so no move command without effect is made.
    const bool samePlace =
        dragged && dragged->getParent().lock() == target && target->getChildIndex(dragged) == position;
    if (tooDeep || samePlace) {
        hideDropMarker();
        return;
    }
    // The row index is the one found under the mouse, whatever level was chosen. Moving the mouse
    // sideways therefore leaves the strip where it is and changes just the target, and with it the
    // start of the bar.
    showDropMarker(index, target, position, drag);
    dropMarker->Update();
}

// Returns true when the current drag has no label with a living code, in which case nothing is
// changed, and false once the move has been carried out and the drag has ended.
bool CodeManager::dropDraggedCode()
{
    auto* label = dynamic_cast<CodeLabel*>(getCurrentDrag());
    const auto code = label ? label->getCode().lock() : nullptr;
    if (!code)
        return true;
    {
        ModalScope scope(nullptr);
        CodeLayoutFreeze frozen(*this);
        CommandBundle bundle(CommandContext::MOVE_CODES, code->getProject());
        bundle.add(Command::createMoveCodeCommand(code, dropMarker->getTarget(), dropMarker->getTargetIndex()));
        bundle.execute();
    }
    clearCurrentDrag();
    label->stopDragging();
    return false;
}

// ---- The tree ---------------------------------------------------------------

std::vector<std::shared_ptr<Code>> CodeManager::getRowCodes() const
{
    // Lists the rows under collapsed codes too and leaves out codes that are gone, so a position
    // in the result need not be an index into rows.
    std::vector<std::shared_ptr<Code>> codes;
    for (const Row& row : rows)
        if (auto code = row.code.lock())
            codes.push_back(std::move(code));
    return codes;
}

std::vector<CodeLabel*> CodeManager::getRowLabels() const
{
    std::vector<const Slot*> bound;
    // The pool is in no useful order once slots have been bound to other rows, so the bound ones
    // are sorted by row to give the labels from top to bottom.
    for (const Slot& slot : slots)
        if (slot.bound && slot.row >= 0)
            bound.push_back(&slot);
    std::sort(bound.begin(), bound.end(), [](const Slot* a, const Slot* b) { return a->row < b->row; });
    std::vector<CodeLabel*> labels;
    for (const Slot* slot : bound)
        labels.push_back(slot->label);
    return labels;
}

const CodeManager::Slot* CodeManager::findSlot(const Code* code) const
{
    if (code == nullptr)
        return nullptr;
    // Asks the label for its code and not the row it is bound to, so the answer still holds while
    // the rows are stale.
    for (const Slot& slot : slots)
        if (slot.bound && sameCode(slot.label->getCode(), code))
            return &slot;
    return nullptr;
}

CodeLabel* CodeManager::findLabel(const Code* code) const
{
    const auto project = ProjectRegistry::getCurrentProject();
    if (code != nullptr && project && code == project->getAllMemoCode().get())
        return allMemoLabel;
    // A walk over the few windows of the screen: the cost stays the same for
    // every size of tree.
    const Slot* slot = findSlot(code);
    // Null means that the code has no window at present; it may well be in the tree, scrolled out
    // of view or under a collapsed code.
    return slot ? slot->label : nullptr;
}

QvButton* CodeManager::findArrowButton(const Code* code) const
{
    const Slot* slot = findSlot(code);
    return slot && slot->arrow->IsShown() ? slot->arrow : nullptr;
}

// Looks for a collapsed code above this one and says nothing about scrolling: a code far below the
// view is visible in this sense. The code must not be null.
bool CodeManager::isVisible(const Code* code) const
{
    for (const auto& entry : state.collapsedCodes)
        if (const auto collapsedCode = entry.lock())
            if (code->isDescendantOf(collapsedCode.get()))
                return false;
    return true;
}

bool CodeManager::isCollapsed(const Code* code) const
{
    return listed(state.collapsedCodes, code);
}

bool CodeManager::isMarked(const Code* code) const
{
    return listed(data.markedCodes, code);
}

void CodeManager::rebuildLabels()
{
    ModalScope scope(nullptr);
    toolPopup->hide();
    hideDropMarker();
    // The windows are kept. The relayout below walks the tree of the project that is current now
    // and binds the slots to its codes.
    rowsStale = true;
    const auto project = ProjectRegistry::getCurrentProject();
    // Binding the code counts already, so no change of count is left to
    // repaint the row: it is painted anew, as a bound row is.
    allMemoLabel->setCode(project ? project->getAllMemoCode() : nullptr);
    allMemoLabel->Refresh();
    relayout();
}

void CodeManager::collectRows()
{
    rows.clear();
    rowsStale = false;
    const auto project = ProjectRegistry::getCurrentProject();
    if (!project)
        return;
    // A set, because the walk asks for every code: searching the list of collapsed codes each time
    // would make the cost the product of both numbers.
    std::unordered_set<const Code*> collapsedSet;
    for (const auto& entry : state.collapsedCodes)
        if (const auto code = entry.lock())
            collapsedSet.insert(code.get());
    // Depth first without recursion: a deep tree from a file cannot exhaust
    // the stack.
    struct Pending {
        const Code::Ptr* code;
        int depth;
        bool shown;
    };
    std::vector<Pending> pending;
    // Holds the rows whose subtree is still being listed. For A with children B and C, followed by
    // D, the rows are 0 to 3: C closes B with end 2, D closes C and A with end 3, and D gets 4
    // after the walk. So the subtree of row i is i + 1 up to, but not including, its end.
    std::vector<size_t> open;
    // The pending entries point into the child lists themselves, so the tree must not change
    // during the walk.
    const auto& tops = project->getRootCode()->getChildrenRef();
    // Pushed from last to first, as the stack hands out the last one first; the rows then come in
    // the order of the children.
    for (auto top = tops.rbegin(); top != tops.rend(); ++top)
        pending.push_back({&*top, 0, true});
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const Code::Ptr& code = *next.code;
        if (!code)
            continue;
        const bool collapsed = collapsedSet.count(code.get()) != 0;
        // The rows still open at this depth or deeper end here.
        while (!open.empty() && rows[open.back()].depth >= next.depth) {
            rows[open.back()].end = rows.size();
            open.pop_back();
        }
        open.push_back(rows.size());
        ++rowVisits;
        rows.push_back({code, next.depth, next.shown, collapsed});
        const auto& children = code->getChildrenRef();
        // Codes below a collapsed one are listed but not shown, and that passes down: under a
        // collapsed A, the children of an open B stay hidden too. Keeping their rows lets
        // toggleRowInPlace open A without a new walk.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back({&*child, next.depth + 1, next.shown && !collapsed});
    }
    for (const size_t index : open)
        rows[index].end = rows.size();
}

// With base sizes 15 and 20 and no scaling, depth 3 starts at 3 * 15 + 20 = 65. The indentation is
// scaled as one product, so the rounding of a single step does not add up over the levels.
int CodeManager::labelLeft(int depth)
{
    return scale(indentBase() * BaseSize<int>(depth)) + *arrowColumnWidth;
}

int CodeManager::measureRowHeight(const Row& row, int width)
{
    // Without a width to wrap in (one-line labels) every row is as high.
    const auto code = width > 0 ? row.code.lock() : nullptr;
    if (!code) {
        if (oneLineHeight <= 0) {
            measureLabel->setMaxLines(1);
            measureLabel->InvalidateBestSize();
            oneLineHeight = measureLabel->GetBestSize().y;
        }
        return oneLineHeight;
    }
    const auto cached = heightAtWidth.find(code.get());
    // The key is a bare address, which a new code may get after an old one is deleted. The weak
    // pointer kept with the height tells the two apart, and a height found for another width does
    // not count either.
    if (cached != heightAtWidth.end() && cached->second.width == width && cached->second.code.lock() == code)
        return cached->second.height;
    ++wrappedMeasures;
    const int height = measureLabelHeight(code, row.collapsed, width);
    heightAtWidth[code.get()] = {code, width, height};
    return height;
}

int CodeManager::measureLabelHeight(const std::shared_ptr<Code>& code, bool collapsed, int width)
{
    // The same measure a label of that width takes in its own fit.
    measureLabel->setMaxLines(lineCount());
    // Set before setCode, which counts: a collapsed code also shows the codings of its hidden
    // subcodes, and that longer text can need one more line.
    measureLabel->setFlags(collapsed ? (measureLabel->getFlags() | EntityLabel::collapsed)
                                     : (measureLabel->getFlags() & ~EntityLabel::collapsed));
    measureLabel->setCode(code);
    const int height = measureLabel->drawContent(*measureLabel->getMeasuringDC(), true, wxSize(width, 0)).y;
    // Takes the code off again, so the hidden label stands for no code between two measures.
    measureLabel->setCode(std::weak_ptr<Code>());
    return height;
}

int CodeManager::estimateRowHeight(const Code& code, int width)
{
    // The samples are measured once and then serve every row until the scale or the number of
    // lines changes, which sets the step back to 0.
    if (estimateLineStep <= 0) {
        // Stand-in codes measured the way the rows are: a name of one line,
        // and one that fills every line.
        const auto project = code.getProject();
        const auto shortName = Code::create(L"X", project);
        std::wstring words;
        for (int i = 0; i < 400; ++i)
            words += L"word ";
        const auto longName = Code::create(words, project);
        const int lines = lineCount();
        estimateOneLine = measureLabelHeight(shortName, false, 100000);
        const int full = measureLabelHeight(longName, false, std::max(width, 1));
        // The height that each further line adds: three full lines of 52 and a single one of 20
        // give (52 - 20) / 2 = 16. With one line there is nothing to divide by, so the height of
        // that line is taken. At least 1, since 0 would mean not measured.
        estimateLineStep = std::max(1, lines > 1 ? (full - estimateOneLine) / (lines - 1) : estimateOneLine);
        const wxString sample = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        estimateCharWidth = std::max(1.0, double(measureLabel->GetTextExtent(sample).x) / double(sample.length()));
    }
    // The name with room for its count, spread over lines of the width.
    const double perLine = std::max(1.0, double(width) / estimateCharWidth);
    const double characters = double(code.getName().size() + 6);
    // At a width of 200 and 8 per character a line holds 25. A name of 40 characters makes 46 with
    // the room for its count, so 1.84 is rounded up to 2 lines, and heights of 20 and 16 give 20 +
    // 16 = 36.
    const int lines = std::clamp(int(std::ceil(characters / perLine)), 1, lineCount());
    return estimateOneLine + (lines - 1) * estimateLineStep;
}

void CodeManager::measureRows()
{
    // A content width of 0 tells measureRow that labels do not wrap, so the rows share one height.
    const int contentWidth = lineCount() > 1 ? contentPanel->GetClientSize().x : 0;
    for (Row& row : rows)
        measureRow(row, contentWidth);
}

// Takes an exact height where the cache has one and otherwise an estimate, marked as such.
// Wrapping the text of a whole tree would be slow; measureRowsInView replaces the estimates as
// their rows come near the view.
void CodeManager::measureRow(Row& row, int contentWidth)
{
    row.estimated = false;
    // A hidden row keeps whatever height it had; stackRows gives it no room.
    if (!row.shown)
        return;
    ++rowVisits;
    // Can fall to 0 or below for a deep row in a narrow panel: 100 wide with the label at 110
    // gives -10. Such a row gets the height of one line.
    const int width = contentWidth > 0 ? contentWidth - labelLeft(row.depth) : 0;
    const auto code = width > 0 ? row.code.lock() : nullptr;
    if (!code) {
        row.height = measureRowHeight(Row{}, 0);
        return;
    }
    const auto cached = heightAtWidth.find(code.get());
    if (cached != heightAtWidth.end() && cached->second.width == width && cached->second.code.lock() == code) {
        row.height = cached->second.height;
        return;
    }
    row.height = estimateRowHeight(*code, width);
    row.estimated = true;
}

// Replaces the estimates of the rows near the view by measured heights. True means that tops have
// moved and the caller has to fit the scroll range again.
bool CodeManager::measureRowsInView()
{
    // One-line rows are not estimated, so there is nothing to replace.
    if (lineCount() <= 1)
        return false;
    const int contentWidth = contentPanel->GetClientSize().x;
    const int viewTop = contentPanel->CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const int viewBottom = viewTop + contentPanel->GetClientSize().y;
    bool restacked = false;
    // A few rounds: a row measured higher or lower than its estimate moves
    // the ones below it into or out of view.
    for (int round = 0; round < 4; ++round) {
        // The binary search relies on the bottoms not decreasing down the list. Hidden rows keep
        // to that, as they are taken with height 0 at the top of whatever follows. It finds the
        // first row that reaches below the upper edge of the view.
        auto it = std::partition_point(rows.begin(), rows.end(), [&](const Row& row) {
            return row.top + (row.shown ? row.height + 2 * *rowGapHeight : 0) <= viewTop;
        });
        // One row above the view and one below it have windows too.
        for (auto above = it; above != rows.begin();) {
            --above;
            if (above->shown) {
                it = above;
                break;
            }
        }
        size_t firstChanged = rows.size();
        int extraBelow = 1;
        for (; it != rows.end(); ++it) {
            if (!it->shown)
                continue;
            // The first shown row at or below the lower edge still passes, as extraBelow goes from
            // 1 to 0; the second one ends the loop.
            if (it->top >= viewBottom && extraBelow-- <= 0)
                break;
            if (!it->estimated)
                continue;
            const int measured = measureRowHeight(*it, contentWidth - labelLeft(it->depth));
            it->estimated = false;
            if (measured != it->height)
                firstChanged = std::min(firstChanged, size_t(it - rows.begin()));
            it->height = measured;
        }
        // No height differed from its estimate, so no row has moved into view and a further round
        // would find nothing new.
        if (firstChanged == rows.size())
            break;
        stackRows(firstChanged);
        restacked = true;
    }
    return restacked;
}

// Turns heights into tops, from the given row down. A shown row takes its height and a gap above
// and below it: height 20 with a gap of 2 moves the next row by 24.
void CodeManager::stackRows(size_t from)
{
    const int gap = *rowGapHeight;
    const int count = int(rows.size());
    // The rows above the first changed one keep their tops.
    int y = 0;
    // The old top of this row already lies below the marker when the marker is right in front of
    // it. With a top of 50 and a marker of 7 the stacking starts at 43, and the loop adds the 7
    // again; without the subtraction the row would slip down on each call.
    if (from > 0 && from < rows.size()) {
        y = rows[from].top;
        if (int(from) == markerRow)
            y -= *markerHeight;
    } else {
        from = 0;
    }
    for (int i = int(from); i < count; ++i) {
        if (i == markerRow) {
            markerTop = y;
            y += *markerHeight;
        }
        Row& row = rows[size_t(i)];
        row.top = y;
        if (row.shown)
            y += row.height + 2 * gap;
    }
    // A marker row equal to the number of rows stands behind the last one, where the loop does not
    // come. Without a marker the value is -1, which matches neither check.
    if (markerRow >= count) {
        markerTop = y;
        y += *markerHeight;
    }
    contentHeight = y;
    heightSpacer->AssignSpacer(wxSize(0, contentHeight));
}

void CodeManager::layoutRows()
{
    if (rowsStale)
        collectRows();
    // The new walk may have found fewer rows; the number of rows itself is still a valid place,
    // behind the last one.
    if (markerRow > int(rows.size()))
        markerRow = int(rows.size());
    measureRows();
    stackRows();
    // Remembered so that onContentSize can tell a new width, which wraps the labels anew, from a
    // mere change of height.
    lastContentWidth = contentPanel->GetClientSize().x;
}

QvButton* CodeManager::createArrowButton()
{
    auto* button = new QvButton(contentPanel, arrowButtonId, BaseSize<wxSize>(16, 16).setStyle0(14, 14),
                                arrowOpenIconSvg(), wxALIGN_CENTER);
    button->SetBackgroundColour(managerBackground);
    // Toggled stands for collapsed throughout: placeSlot sets it from the row, and onArrowToggled
    // reads it back after a click.
    button->setToggledIcon(arrowClosedIconSvg());
    button->setToggleable(true);
    button->setMinWidth(arrowColumn);
    button->setMinHeight(arrowColumn);
    return button;
}

CodeManager::Slot& CodeManager::newSlot()
{
    Slot slot;
    // Made without a code and hidden. bindSlot gives it a row, and placeSlot shows it once it has
    // its size, so no label appears at a wrong place first.
    slot.label = new CodeLabel(std::weak_ptr<Code>(), contentPanel, lineCount(), rowLabelFlags);
    slot.label->setSharedMeasureDC(getMeasureDC());
    slot.label->Hide();
    slot.arrow = createArrowButton();
    slot.arrow->Hide();
    slots.push_back(slot);
    return slots.back();
}

// The slots hold plain pointers, so the windows have to be destroyed before the list is cleared;
// clearing alone would leave them on the content panel.
void CodeManager::destroySlots()
{
    for (Slot& slot : slots) {
        slot.label->Destroy();
        slot.arrow->Destroy();
    }
    slots.clear();
}

void CodeManager::bindSlot(Slot& slot, int rowIndex, const std::shared_ptr<Code>& code)
{
    CodeLabel* label = slot.label;
    // The popup belongs to the code this label is about to leave. It is hidden, as it would
    // otherwise stand beside a row of another code.
    if (const auto shown = label->getCode().lock(); shown && shown != code && toolPopup->isAttachedTo(shown.get()))
        toolPopup->hide();
    const Row& row = rows[size_t(rowIndex)];
    // The flag first: the new code's count takes its hidden subcodes in.
    label->setFlags(row.collapsed ? (label->getFlags() | EntityLabel::collapsed)
                                  : (label->getFlags() & ~EntityLabel::collapsed));
    label->setCode(code);
    label->setMaxLines(lineCount());
    // The marks live in data.markedCodes and not in the labels, so a window that moves to another
    // row must take over or drop the highlight here.
    label->setHighlighted(isMarked(code.get()), false);
    label->Refresh();
    slot.row = rowIndex;
    slot.bound = true;
}

void CodeManager::placeSlot(Slot& slot, int rowIndex)
{
    const Row& row = rows[size_t(rowIndex)];
    const auto code = row.code.lock();
    const bool withArrow = code && code->hasChildren();
    const int left = labelLeft(row.depth);
    // Tops count from the start of the content, windows from the visible edge. A top of 500 with a
    // gap of 2 in a view scrolled by 480 gives 22.
    const int y = contentPanel->CalcScrolledPosition(wxPoint(0, row.top + *rowGapHeight)).y;
    const int width = std::max(0, contentPanel->GetClientSize().x - left);
    // Asked first because collapsing recounts; a plain scroll should not count every label in view
    // again.
    if (row.collapsed != slot.label->hasFlag(EntityLabel::collapsed))
        slot.label->setCollapsed(row.collapsed);
    slot.label->SetSize(left, y, width, row.height);
    slot.label->Show();
    if (withArrow) {
        const int indent = scale(indentBase() * BaseSize<int>(row.depth));
        slot.arrow->setToggled(row.collapsed);
        // The arrow fills the column between the indentation and the label over the full height of
        // the row, so the whole strip can be clicked.
        slot.arrow->SetSize(indent, y, left - indent, row.height);
        slot.arrow->Show();
    } else {
        slot.arrow->Hide();
    }
}

void CodeManager::placeSlots()
{
    if (measureRowsInView())
        contentPanel->FitInside();
    // Read after FitInside, since a changed height of the content can move the scroll position.
    const int viewTop = contentPanel->CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const int gap = *rowGapHeight;
    // A row above and below the view have windows too, so a small scroll
    // shows no empty gap before the next placing.
    const std::vector<int> inView = rowsToWindow(
        int(rows.size()),
        [&](int i) {
            const Row& row = rows[size_t(i)];
            return RowPlace{row.top, row.height + 2 * gap, row.shown};
        },
        viewTop, contentPanel->GetClientSize().y, 1);
    // Pairs of a code's address and its row. The address serves for comparison alone; bind gets
    // the code itself from the row.
    std::vector<std::pair<const void*, int>> wanted;
    for (const int index : inView)
        if (const auto code = rows[size_t(index)].code.lock())
            wanted.emplace_back(code.get(), index);

    // Windows that show a wanted code keep it: no repaint of their text.
    struct Hooks {
        CodeManager& manager;
        Dragable* dragged;
        const void* keyOf(const Slot& slot) const { return slot.label->getCode().lock().get(); }
        // True for the label being dragged, whose window must not be given to another row while
        // the drag goes on.
        bool heldAside(const Slot& slot) const { return dragged == static_cast<Dragable*>(slot.label); }
        void release(Slot&) {}
        Slot& newSlot() { return manager.newSlot(); }
        void bind(Slot& slot, int row) { manager.bindSlot(slot, row, manager.rows[size_t(row)].code.lock()); }
        void place(Slot& slot) { manager.placeSlot(slot, slot.row); }
        void park(Slot& slot)
        {
            // The dragged label off its row: moved out of sight, not hidden,
            // so the pointer grab of the drag stays.
            slot.label->Move(0, -10 * std::max(1, slot.label->GetSize().y));
            slot.arrow->Hide();
        }
        void hide(Slot& slot)
        {
            slot.label->Hide();
            slot.arrow->Hide();
        }
    } hooks{*this, getCurrentDrag()};
    placeWindowedRows(slots, wanted, hooks);

    // Placed in the same pass as the rows, so the marker and the gap that stackRows left for it
    // move together when the view scrolls.
    placeDropMarker(dropMarker, markerRow >= 0, contentPanel->CalcScrolledPosition(wxPoint(0, markerTop)).y,
                    contentPanel->GetClientSize().x, *markerHeight);
}

SlotResult CodeManager::onScrolled(ScrollPanelWindowActionSlotData)
{
    // Stale rows may name codes that have moved or gone. The relayout that clears the flag places
    // the windows itself.
    if (!rowsStale)
        placeSlots();
    return SlotResult::NEXT_SLOT;
}

void CodeManager::onContentSize(wxSizeEvent& event)
{
    // Passes the event on, so the content panel's own handling of its size still runs.
    event.Skip();
    // With the layout held back or the rows out of date there is nothing valid to place; the flag
    // notes that work is left.
    if (isLayoutHeldBack() || rowsStale) {
        layoutPending = true;
        return;
    }
    // Multi-line labels wrap anew at another width.
    if (event.GetSize().x != lastContentWidth) {
        layoutRows();
        contentPanel->FitInside();
    }
    // Needed at the same width too: a higher panel brings more rows into view, and these need
    // windows.
    placeSlots();
}

void CodeManager::setExpanded(const std::shared_ptr<Code>& code, bool expanded)
{
    // Holds back painting until Thaw at the end, so the rows do not show while they are half
    // moved. Both ways through the method reach that Thaw.
    Freeze();
    bool inPlace = false;
    if (code) {
        auto& collapsedList = state.collapsedCodes;
        // Removed in either case, so a code that is collapsed twice stands in the list once.
        collapsedList.remove_if([&](const auto& entry) { return sameCode(entry, code.get()); });
        if (!expanded)
            collapsedList.push_back(code);
        // The count of a collapsed code takes more room: it may wrap anew.
        heightAtWidth.erase(code.get());
        inPlace = toggleRowInPlace(code.get(), !expanded);
        // An in-place change must not wipe out an earlier request for a new walk, hence the flag
        // is joined with its old value.
        rowsStale = rowsStale || !inPlace;
    }
    if (inPlace) {
        layoutPending = true;
        scrollPanel->updateLayout();
        Layout();
        placeSlots();
    } else {
        // Inside freezeLayout (several codes at once) the outermost end lays
        // out.
        relayout();
    }
    Thaw();
}

bool CodeManager::toggleRowInPlace(const Code* code, bool collapsed)
{
    // A row on screen (the arrow clicked) changes where it is; any other
    // code, or a held back layout, collects the rows anew.
    if (rowsStale || isLayoutHeldBack())
        return false;
    const Slot* slot = findSlot(code);
    // The slot may have been bound to a row list that has changed since, so its index must lie in
    // the list and the row there must still show this code.
    if (slot == nullptr || slot->row < 0 || size_t(slot->row) >= rows.size()
        || !sameCode(rows[size_t(slot->row)].code, code))
        return false;
    const size_t index = size_t(slot->row);
    Row& row = rows[index];
    row.collapsed = collapsed;
    const int contentWidth = lineCount() > 1 ? contentPanel->GetClientSize().x : 0;
    measureRow(row, contentWidth);
    // Only the subtree shows or hides; a collapsed subcode keeps its own
    // subtree hidden, so it is stepped over.
    const bool open = row.shown && !collapsed;
    // Let A be row 0 with end 5 and its child B row 1, collapsed, with end 3. Opening A shows row
    // 1, jumps to 3 and shows 3 and 4; row 2, below B, stays hidden. Collapsing A hides the same
    // rows.
    for (size_t k = index + 1; k < row.end;) {
        Row& sub = rows[k];
        sub.shown = open;
        measureRow(sub, contentWidth);
        // At least one row further, whatever end holds, so the loop cannot stand still.
        k = sub.collapsed ? std::max(sub.end, k + 1) : k + 1;
    }
    // The toggled row keeps its own top, so the stacking can start with it and leave the rows
    // above alone.
    stackRows(index);
    return true;
}

void CodeManager::onArrowToggled(wxCommandEvent& event)
{
    for (Slot& slot : slots) {
        if (!slot.bound || slot.arrow != event.GetEventObject())
            continue;
        // Read from the button, which has already changed its state when the event arrives:
        // toggled now means that the code is to be collapsed.
        const bool toggled = slot.arrow->isToggled();
        setExpanded(slot.label->getCode().lock(), !toggled);
        slot.label->setCollapsed(toggled);
        break;
    }
    scrollPanel->setSkipNextTrackingPass(true);
    scrollPanel->updateLayout();
}

// ---- The drop marker ----------------------------------------------------------

bool CodeManager::isDropMarkerShown() const
{
    // The marker's row is -1 while there is none. 0 is a real place, in front of the first row.
    return markerRow >= 0;
}

void CodeManager::setMarkerRow(int index)
{
    // Mouse moves within one row end here, so they cause no new stacking.
    if (index == markerRow)
        return;
    markerRow = index;
    if (rowsStale || isLayoutHeldBack()) {
        // The rows cannot be stacked now, so just the visibility is settled; the place follows
        // with the next layout.
        dropMarker->Show(markerRow >= 0);
        layoutPending = true;
        return;
    }
    // Only the tops move: no row is measured again.
    stackRows();
    scrollPanel->updateLayout();
    placeSlots();
}

void CodeManager::showDropMarker(int rowIndex, const std::shared_ptr<Code>& target, int childIndex, Dragable* drag)
{
    dropMarker->setTarget(target, childIndex);
    trackedDrag = drag;
    // Both ends are allowed: 0 is in front of the first row, and the number of rows is behind the
    // last one.
    setMarkerRow(std::min(std::max(rowIndex, 0), int(rows.size())));
}

void CodeManager::hideDropMarker()
{
    // Lets go of the strongly held target as well, and without a target catchGlobalEvent allows no
    // drop.
    dropMarker->setTarget(nullptr, 0);
    trackedDrag = nullptr;
    setMarkerRow(-1);
    dropMarker->Hide();
}

// ---- Notices ------------------------------------------------------------------

bool CodeManager::isInShownTree(const Code* code) const
{
    // The codes of a project loaded or closed beside the current one never
    // touch the rows.
    const auto project = code ? code->getProject() : nullptr;
    // A code without a project counts as shown: a needless new walk costs some time, while a
    // missed one would leave wrong rows.
    return !project || project == ProjectRegistry::getCurrentProject();
}

void CodeManager::codeAdded(Code* code)
{
    if (!isInShownTree(code))
        return;
    // The flags are set first, then the flush decides. In a command group it returns at once, so
    // adding a hundred codes leads to one relayout at the end of the group.
    rowsStale = true;
    needsRelayout = true;
    flushPendingRefresh();
}

void CodeManager::codeChanged(Code* code, int kind)
{
    switch (kind) {
    case CodeRegistryObserver::COLOUR:
        Refresh(true);
        break;
    case CodeRegistryObserver::NAME:
        // One-line rows keep their height: the label only repaints. A wrapped
        // one is measured again (alone) and the rows below it move.
        heightAtWidth.erase(code);
        // A code without a window needs nothing here, as bindSlot repaints the label when the code
        // comes into view.
        if (CodeLabel* label = findLabel(code))
            label->Refresh();
        if (lineCount() > 1)
            needsRelayout = true;
        break;
    case CodeRegistryObserver::CHILDREN:
        if (!isInShownTree(code))
            break;
        // The row gains or loses its arrow.
        noteCode(CodeRegistry::getSharedCode(code));
        rowsStale = true;
        needsRelayout = true;
        break;
    case CodeRegistryObserver::MOVED:
        if (!isInShownTree(code))
            break;
        rowsStale = true;
        needsRelayout = true;
        break;
    default:
        break;
    }
    flushPendingRefresh();
}

void CodeManager::codeRemoving(Code* code)
{
    auto& marked = data.markedCodes;
    const auto found =
        std::find_if(marked.begin(), marked.end(), [&](const auto& entry) { return sameCode(entry, code); });
    if (found != marked.end()) {
        marked.erase(found);
        if (CodeLabel* label = findLabel(code))
            label->setHighlighted(false, true);
    }
    if (toolPopup->isAttachedTo(code))
        toolPopup->hide();
    // The marker holds its target strongly, so the code would outlive its removal there and a drop
    // could still move something into it.
    if (dropMarker->getTarget().get() == code)
        hideDropMarker();
    heightAtWidth.erase(code);
    // The code has left its parent already, and its parent's notice of that
    // took the subtree's rows away: only a row still listed asks for a new
    // walk of the tree.
    const bool stillListed =
        std::any_of(rows.begin(), rows.end(), [code](const Row& row) { return sameCode(row.code, code); });
    if (stillListed || rowsStale) {
        rowsStale = true;
        relayout();
    }
}

// Holds the code strongly until the flush. A code noted several times is in the set once, so a
// command that changes many of its codings leads to one recount.
void CodeManager::noteCode(const std::shared_ptr<Code>& code)
{
    if (code)
        pendingRefresh.insert(code);
}

// A coding changes the count of its code, a comment that of the all-memo row; other kinds of
// passage have no count here.
void CodeManager::notePassage(const Passage* passage)
{
    if (passage == nullptr)
        return;
    if (passage->getPassageType() == Passage::CODING) {
        noteCode(static_cast<const Coding*>(passage)->getCode());
    } else if (passage->getPassageType() == Passage::COMMENT) {
        if (const auto project = ProjectRegistry::getCurrentProject())
            noteCode(project->getAllMemoCode());
    }
}

void CodeManager::passageAdded(Passage* passage)
{
    notePassage(passage);
    flushPendingRefresh();
}

// Notes the code before the change and passageChanged the one after it. When a coding goes from A
// to B, A is noted here and B there, and the flush then recounts both.
void CodeManager::passageChanging(PassageChange change)
{
    notePassage(change.getPassage());
}

void CodeManager::passageChanged(PassageChange change)
{
    // A range change alone moves no count; one that also changed the code
    // must still count (the code bit is looked at on its own).
    if ((change.getWhat() & PassageChange::RANGE) && !(change.getWhat() & PassageChange::CODE)) {
        flushPendingRefresh();
        return;
    }
    notePassage(change.getPassage());
    flushPendingRefresh();
}

// The passage still knows its code here, so the code is noted now. The count waits for
// passageRemoved, when the passage is gone; counting already here could include it.
void CodeManager::passageRemoving(Passage* passage)
{
    notePassage(passage);
}

void CodeManager::passageRemoved(Passage*)
{
    flushPendingRefresh();
}

void CodeManager::flushPendingRefresh()
{
    // What was noted stays in place; commandEvent clears the flag at the end of the group and
    // calls again.
    if (inCommandGroup)
        return;
    // Rows first: a label that comes to a new row counts as it is bound.
    if (needsRelayout || rowsStale)
        relayout();
    const auto project = ProjectRegistry::getCurrentProject();
    for (const auto& code : pendingRefresh) {
        if (project && code == project->getAllMemoCode())
            allMemoLabel->updateCount();
        else
            refreshVisibleLabel(code);
    }
    pendingRefresh.clear();
    needsRelayout = false;
    // Runs even when nothing was noted, so changes that move no row and no count are repainted
    // too.
    Refresh();
}

void CodeManager::refreshVisibleLabel(const std::shared_ptr<Code>& code)
{
    const auto project = code->getProject();
    const auto root = project ? project->getRootCode() : nullptr;
    // Walks up to the nearest code that is not hidden, as a collapsed row counts the codings below
    // it. For a coding of C under B under a collapsed A, C and B are passed over and A is updated.
    // The codes above that one are open and count just their own codings, so the walk ends there;
    // the root has no row.
    for (auto walk = code; walk && walk != root; walk = walk->getParent().lock()) {
        if (!isVisible(walk.get()))
            continue;
        // Without a window there is nothing to update: the count is made when the code is bound to
        // a slot.
        if (CodeLabel* label = findLabel(walk.get()))
            label->updateCount();
        if (toolPopup->isAttachedTo(walk.get()))
            toolPopup->updateButtons();
        return;
    }
}

void CodeManager::commandEvent(CommandEvent* event)
{
    if (event->getContext() == CommandContext::NONE)
        return;
    if (event->getKind() == CommandEvent::CONTEXT_SET) {
        inCommandGroup = true;
        Freeze();
        // Counts the freezes made here, so that each is thawed once and those made elsewhere are
        // left alone.
        ++groupFreezes;
    } else if (event->getKind() == CommandEvent::CONTEXT_CLEARED) {
        // Cleared before the flush, which would otherwise return without doing anything. The flush
        // comes before the Thaw, so the whole group shows as one repaint.
        inCommandGroup = false;
        flushPendingRefresh();
        // thawForUpdates may have undone the freeze already; a second Thaw for the same Freeze
        // would upset the window's own count.
        if (groupFreezes > 0) {
            --groupFreezes;
            Thaw();
        }
    }
}

void CodeManager::thawForUpdates()
{
    // A command group that never ended (its command threw) must not leave
    // the tree frozen for ever: the project that held it is going.
    inCommandGroup = false;
    for (; groupFreezes > 0; --groupFreezes)
        Thaw();
}

void CodeManager::projectWillBeRemoved(Project*)
{
    ModalScope scope(nullptr);
    thawForUpdates();
    pendingRefresh.clear();
    needsRelayout = false;
    // Comes before destroySlots, because it takes the highlights off through the labels of the
    // bound slots.
    clearMarks();
    toolPopup->hide();
    hideDropMarker();
    rows.clear();
    // Empty and not stale on purpose: the relayout below must not walk the tree of the project
    // that is about to go. projectRemoved marks the rows stale again through rebuildLabels.
    rowsStale = false;
    heightAtWidth.clear();
    // The windows go with the rows; a dragged one leaves the drag state.
    destroySlots();
    setMaxCodeDepth(DEFAULT_MAX_CODE_DEPTH);
    relayout();
}

void CodeManager::projectRemoved(Project*)
{
    // Takes whatever project is current by now; without one the tree stays empty and the all-memo
    // label has no code.
    rebuildLabels();
}
