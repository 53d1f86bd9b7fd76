#include "managers/CodeManager.h"

#include "Constants.h"
#include "HotkeyManager.h"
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
#include "dialogs/CodeEditDlg.h"
#include "managers/CodeLabel.h"
#include "managers/CodeLabelReceiver.h"
#include "managers/ManagerIcons.h"
#include "managers/ManagerSupport.h"

#include <wx/sizer.h>

#include <algorithm>
#include <limits>

namespace {

int maxCodeDepth = DEFAULT_MAX_CODE_DEPTH;

const wxColour editDialogColour(4, 75, 155);

// Label flags of the tree's rows and of the all-memo row; the bits 0x02 and
// 0x80 carry no behaviour of their own.
constexpr int rowLabelFlags = 0x9f;
constexpr int allMemoLabelFlags = 0x12;

BaseSize<int> leftMargin() { return BaseSize<int>(30).setStyle0(16); }
BaseSize<int> indentBase() { return BaseSize<int>(15).setStyle0(9); }
BaseSize<int> rowGap() { return BaseSize<int>(2).setStyle0(1); }
const BaseSize<int> arrowColumn(20);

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

void raiseMaxCodeDepthToTree(const std::shared_ptr<Project>& project)
{
    const int height = project ? project->getRootCode()->getSubtreeHeight() : 0;
    setMaxCodeDepth(std::max(DEFAULT_MAX_CODE_DEPTH, height));
}

CodeManager::CodeManager(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this),
      arrowColumnWidth(createScaledInt(arrowColumn)), indentStep(createScaledInt(indentBase())),
      markerHeight(createScaledInt(BaseSize<int>(5 + 2)))
{
    // The labels of the rows measure in it from their first layout on.
    createMeasureDC();
    init();
    initLayout();
    allMemoLabel->setSharedMeasureDC(getMeasureDC());
    rebuildLabels();
    rescale();
    CodeLabel::setQuestionParent([this] { return static_cast<wxWindow*>(this); });
}

CodeManager::~CodeManager()
{
    CodeLabel::setQuestionParent(nullptr);
    pendingRefresh.clear();
    // Leaves every registry before its parts go, so no notice reaches a
    // half-destroyed manager.
    GlobalEventCatcher::unregisterFromAll(this);
    CodeRegistry::removeObserver(this);
    PassageRegistry::removeObserver(this);
    CommandStack::removeCommandObserver(this);
    ProjectRegistry::removeObserver(this);
    PreferenceManager::preferences().removeObserverAllKeys(this);
    if (HotkeyManager* hotkeys = HotkeyManager::getInstance())
        hotkeys->removeObserver(this, NEW_CODE_KEY);
    // The labels measure in this manager's DC: they go first.
    DestroyChildren();
}

void CodeManager::initElements()
{
    SetBackgroundColour(managerBackground);
    codeEditDlg = new CodeEditDlg(editDialogColour, this);
    const ManagerHead head =
        createManagerHead(this, PreferenceManager::texts().getString("CODE_MANAGER_LABEL"), newCodeButtonId);
    titleLabel = head.title;
    newCodeButton = head.plusButton;
    updateNewCodeToolTip();
    scrollPanel = createManagerList(this, scrollBarId);
    scrollPanel->setDragTracking(true);
    contentPanel = scrollPanel->getContentPanel();
    const auto project = ProjectRegistry::getCurrentProject();
    allMemoLabel = new CodeLabel(project ? project->getAllMemoCode() : nullptr, this, 1, allMemoLabelFlags);
    dropMarker = new CodeLabelReceiver(contentPanel, CodeLabelReceiver::windowId, wxDefaultPosition,
                                       wxSize(GetSize().x, -1));
    dropMarker->Hide();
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
        hotkeys->addObserver(this, NEW_CODE_KEY);
    Bind(wxEVT_BUTTON, &CodeManager::onLabelEvent, this, CodeLabel::windowId);
    Bind(wxEVT_BUTTON, &CodeManager::onNewCodeButton, this, newCodeButtonId);
    Bind(wxEVT_BUTTON, &CodeManager::onToolPopupAction, this, newSubcodeButtonId, fusionButtonId);
    Bind(wxEVT_BUTTON, &CodeManager::onToolPopupAction, this, pinButtonId);
    Bind(wxEVT_BUTTON, &CodeManager::onArrowToggled, this, arrowButtonId);
    Bind(wxEVT_SIZE, &CodeManager::onSize, this);
    contentPanel->Bind(wxEVT_PAINT, &CodeManager::onPaintContent, this);
    contentPanel->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
}

void CodeManager::setToolPopup(CodeToolPopupLink* popup)
{
    toolPopup = popup ? popup : &noPopup;
}

void CodeManager::setServices(CodeManagerServices* value)
{
    services = value ? value : &noServices;
}

// ---- Component --------------------------------------------------------------

void CodeManager::setData(const CodeManagerData& newData)
{
    const auto& marked = data.markedCodes;
    const bool same = newData.markedCodes.size() == marked.size()
                      && std::equal(marked.begin(), marked.end(), newData.markedCodes.begin(),
                                    [](const auto& a, const auto& b) { return a.lock() == b.lock(); });
    if (same) {
        Refresh();
        return;
    }
    clearMarks();
    data.markedCodes = newData.markedCodes;
    for (const auto& entry : data.markedCodes)
        if (const auto code = entry.lock())
            if (CodeLabel* label = findLabel(code.get()))
                label->setHighlighted(true, true);
    CodeManagerActionObserveable::notify(CodeManagerAction::SELECT_CODE);
    Refresh();
}

bool CodeManager::selectCode(const std::weak_ptr<Code>& code)
{
    const auto locked = code.lock();
    if (!locked)
        return true;
    selectedCode = locked;
    return CodeManagerActionObserveable::notify(CodeManagerAction::CLICK_CODE) == SlotResult::NEXT_SLOT;
}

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
    if ((flags & clickSelects) && !force) {
        selectCode(code);
        return;
    }
    auto& marked = data.markedCodes;
    const auto found =
        std::find_if(marked.begin(), marked.end(), [&](const auto& entry) { return sameCode(entry, code.get()); });
    if (found != marked.end() && ((flags & multiMark) || ((flags & clickToggles) && !exclusive))) {
        marked.erase(found);
        label->setHighlighted(false, true);
    } else {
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
        if (code && !(project && code == project->getAllMemoCode()) && !toolPopup->isMenuShown())
            toolPopup->attach(label, code);
        break;
    case LABEL_CLICK:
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
    if (freezeCount <= 0) {
        scrollPanel->updateLayout();
        Layout();
    }
    layoutPending = true;
}

void CodeManager::freezeLayout(bool on)
{
    freezeCount += on ? 1 : -1;
    if (freezeCount == 0)
        relayout();
}

void CodeManager::onSize(wxSizeEvent& event)
{
    if (layoutPending || event.GetSize().y != lastSize.y)
        Layout();
    layoutPending = false;
    lastSize = event.GetSize();
    event.Skip();
}

void CodeManager::onPaintContent(wxPaintEvent&)
{
    paintPlainBackground(contentPanel);
}

void CodeManager::beforeRescale()
{
    std::vector<CodeLabel*> labels = getRowLabels();
    labels.insert(labels.end(), recycledLabels.begin(), recycledLabels.end());
    if (allMemoLabel)
        labels.push_back(allMemoLabel);
    for (CodeLabel* label : labels) {
        label->setSharedMeasureDC(getMeasureDC());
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
    relayout();
}

int CodeManager::lineCount() const
{
    return std::max(1, PreferenceManager::preferences().getInt(LINES_CODES));
}

void CodeManager::applyLineCount()
{
    const int lines = lineCount();
    for (CodeLabel* label : getRowLabels()) {
        label->setMaxLines(lines);
        label->fitToWidth(wxSize(label->GetSize().x, -1));
    }
    scrollPanel->setSkipNextTrackingPass(true);
    Layout();
    relayout();
}

void CodeManager::preferenceChanged(const wxString& key, PreferenceChange)
{
    if (key == LINES_CODES) {
        applyLineCount();
    } else if (key == NEW_CODE_KEY) {
        updateNewCodeToolTip();
        Layout();
    }
}

void CodeManager::updateNewCodeToolTip()
{
    wxString text = PreferenceManager::texts().getString("NEW_CODE");
    if (HotkeyManager* hotkeys = HotkeyManager::getInstance())
        text = hotkeys->appendKeyText(text, NEW_CODE_KEY);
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
    return trackDrop({this, this, [this](wxPoint pointer) { return toolPopup->containsScreenPoint(pointer); },
                      [this] { hideDropMarker(); }, [this](wxMouseEvent& motion) { updateDropMarker(motion); },
                      [this] {
                          return dropMarker->getTarget() && isCurrentDragOfType(codeDragType)
                                 && getCurrentDrag() == trackedDrag;
                      },
                      [this] { return dropDraggedCode(); }},
                     event);
}

void CodeManager::updateDropMarker(wxMouseEvent& event)
{
    if (!event.ButtonIsDown(wxMOUSE_BTN_ANY) || !isActiveDragOfType(codeDragType) || !rowSizer)
        return;
    const auto project = ProjectRegistry::getCurrentProject();
    if (!project)
        return;
    const auto root = project->getRootCode();
    std::shared_ptr<Code> target = root;
    if (trackedDrag && trackedDrag != getCurrentDrag())
        return;
    trackedDrag = getCurrentDrag();
    auto* draggedLabel = dynamic_cast<CodeLabel*>(trackedDrag);
    const auto dragged = draggedLabel ? draggedLabel->getCode().lock() : nullptr;
    const wxPoint mouse = contentPanel->ScreenToClient(getPointerPosition());
    if (isDropMarkerShown())
        rowSizer->Detach(dropMarker);
    dropMarker->Hide();

    // The row under the mouse: the marker goes after it and after the hidden
    // rows that follow it.
    size_t index = 0;
    for (wxSizerItem* item : rowSizer->GetChildren()) {
        CodeLabel* label = rowLabel(item);
        if (!label)
            continue;
        if (label->IsShown()) {
            if (mouse.y <= label->GetPosition().y)
                break;
            target = label->getCode().lock();
        }
        ++index;
    }
    if (!target)
        return;
    if (dragged && (target == dragged || target->isDescendantOf(dragged.get()))) {
        hideDropMarker();
        return;
    }
    const int height = dragged ? dragged->getSubtreeHeight() : 0;
    int position = 0;
    while (target != root) {
        const bool fits = target->getDepth() + height < getMaxCodeDepth();
        if (fits && mouse.x > target->getDepth() * *indentStep + 29)
            break;
        // Lifted one level: right after the target among its siblings.
        const auto parent = target->getParent().lock();
        if (!parent)
            return;
        const int targetIndex = parent->getChildIndex(target);
        position = targetIndex + 1;
        if (dragged && dragged->getParent().lock() == parent && parent->getChildIndex(dragged) < targetIndex)
            --position;
        target = parent;
    }
    if (target == root && root->getDepth() + height >= getMaxCodeDepth())
        return;
    if (dragged && dragged->getParent().lock() == target && target->getChildIndex(dragged) == position)
        return;
    dropMarker->setTarget(target, position);
    rowSizer->Insert(std::min(index, rowSizer->GetItemCount()), dropMarker, 0, wxEXPAND);
    dropMarker->Show();
    relayoutParents(dropMarker, 2);
    dropMarker->Update();
}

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

CodeLabel* CodeManager::rowLabel(wxSizerItem* item)
{
    if (item == nullptr || !item->IsSizer())
        return nullptr;
    wxSizer* row = item->GetSizer();
    if (row->GetItemCount() != 3)
        return nullptr;
    return dynamic_cast<CodeLabel*>(row->GetItem(size_t(2))->GetWindow());
}

std::vector<CodeLabel*> CodeManager::getRowLabels() const
{
    std::vector<CodeLabel*> labels;
    if (!rowSizer)
        return labels;
    for (wxSizerItem* item : rowSizer->GetChildren())
        if (CodeLabel* label = rowLabel(item))
            labels.push_back(label);
    return labels;
}

int CodeManager::findRowIndex(const Code* code) const
{
    if (!rowSizer || code == nullptr)
        return -1;
    const auto& items = rowSizer->GetChildren();
    int index = 0;
    for (wxSizerItem* item : items) {
        if (CodeLabel* label = rowLabel(item))
            if (sameCode(label->getCode(), code))
                return index;
        ++index;
    }
    return -1;
}

CodeLabel* CodeManager::findLabel(const Code* code) const
{
    const auto project = ProjectRegistry::getCurrentProject();
    if (code != nullptr && project && code == project->getAllMemoCode().get())
        return allMemoLabel;
    // Counts are updated through here at every coding: a lookup instead of
    // a walk over the rows keeps that cost the same for every code.
    const auto found = code ? labelOfCode.find(code) : labelOfCode.end();
    if (found != labelOfCode.end() && sameCode(found->second->getCode(), code))
        return found->second;
    const int index = findRowIndex(code);
    return index < 0 ? nullptr : rowLabel(rowSizer->GetItem(size_t(index)));
}

QvButton* CodeManager::findArrowButton(const Code* code) const
{
    const int index = findRowIndex(code);
    if (index < 0)
        return nullptr;
    return dynamic_cast<QvButton*>(rowSizer->GetItem(size_t(index))->GetSizer()->GetItem(size_t(1))->GetWindow());
}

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
    freezeLayout(true);
    Freeze();
    if (rowSizer) {
        // Rows that no project removal took away (the tree of a project that
        // was filled without notices, or a second rebuild) give their labels
        // back; replaced with the sizer alone they would stay on screen under
        // the new rows.
        toolPopup->hide();
        hideDropMarker();
        while (rowSizer->GetItemCount() > 0)
            releaseRow(0);
    }
    labelOfCode.clear();
    rowSizer = new wxBoxSizer(wxVERTICAL);
    contentPanel->SetSizer(rowSizer, true);
    const auto project = ProjectRegistry::getCurrentProject();
    if (project)
        for (const auto& child : project->getRootCode()->getChildren())
            addCodeLabels(child, 0);
    allMemoLabel->setCode(project ? project->getAllMemoCode() : nullptr);
    allMemoLabel->updateCount();
    scrollPanel->updateLayout();
    Thaw();
    freezeLayout(false);
}

void CodeManager::addCodeLabels(const std::shared_ptr<Code>& code, int depth)
{
    // Depth first without recursion: a deep tree from a file cannot exhaust
    // the stack.
    std::vector<std::pair<std::shared_ptr<Code>, int>> pending{{code, depth}};
    while (!pending.empty()) {
        auto [next, level] = pending.back();
        pending.pop_back();
        if (!next)
            continue;
        createRow(next, level, -1);
        const auto& children = next->getChildrenRef();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(*child, level + 1);
    }
}

CodeLabel* CodeManager::obtainLabel(const std::shared_ptr<Code>& code)
{
    CodeLabel* label = nullptr;
    if (!recycledLabels.empty()) {
        label = recycledLabels.back();
        recycledLabels.pop_back();
        label->setCode(code);
        label->setMaxLines(lineCount());
    } else {
        label = new CodeLabel(code, contentPanel, lineCount(), rowLabelFlags);
        label->setSharedMeasureDC(getMeasureDC());
    }
    label->setCollapsed(isCollapsed(code.get()));
    return label;
}

QvButton* CodeManager::createArrowButton(const Code* code)
{
    auto* button = new QvButton(contentPanel, arrowButtonId, BaseSize<wxSize>(16, 16).setStyle0(14, 14),
                                arrowOpenIconSvg(), wxALIGN_CENTER);
    button->SetBackgroundColour(managerBackground);
    button->setToggledIcon(arrowClosedIconSvg());
    button->setToggleable(true);
    button->setMinWidth(arrowColumn);
    button->setMinHeight(arrowColumn);
    button->setToggled(isCollapsed(code));
    return button;
}

CodeLabel* CodeManager::createRow(const std::shared_ptr<Code>& code, int depth, int index)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(row, indentBase() * BaseSize<int>(depth));
    if (code->hasChildren())
        row->Add(createArrowButton(code.get()), 0, wxEXPAND);
    else
        addSpacer(row, arrowColumn);
    CodeLabel* label = obtainLabel(code);
    labelOfCode.emplace(code.get(), label);
    row->Add(label, 1);
    label->setHighlighted(isMarked(code.get()), true);
    wxSizerItem* item = index < 0 || size_t(index) > rowSizer->GetItemCount()
                            ? rowSizer->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, 0)
                            : rowSizer->Insert(size_t(index), row, 0, wxEXPAND | wxTOP | wxBOTTOM, 0);
    setBorder(item, rowGap());
    row->ShowItems(isVisible(code.get()));
    return label;
}

void CodeManager::insertRowForNewCode(const std::shared_ptr<Code>& code)
{
    if (!code || !rowSizer) {
        relayout();
        return;
    }
    // The code before the new one in depth-first order: its parent when it
    // is the first child, else the last descendant of its previous sibling.
    const auto parent = code->getParent().lock();
    if (!parent) {
        relayout();
        return;
    }
    const int position = parent->getChildIndex(code);
    std::shared_ptr<Code> preceding = parent;
    if (position > 0) {
        preceding = parent->getChild(position - 1);
        while (preceding->hasChildren())
            preceding = preceding->getChildrenRef().back();
    }
    const auto project = code->getProject();
    if (project && preceding == project->getRootCode()) {
        createRow(code, code->getDepth() - 1, 0);
    } else {
        const int before = findRowIndex(preceding.get());
        if (before >= 0)
            createRow(code, code->getDepth() - 1, before + 1);
    }
    relayout();
}

void CodeManager::removeRow(const Code* code)
{
    const int index = findRowIndex(code);
    if (index < 0) {
        relayout();
        return;
    }
    if (toolPopup->isAttachedTo(code))
        toolPopup->hide();
    if (dropMarker->getTarget().get() == code)
        hideDropMarker();
    releaseRow(size_t(index));
    relayout();
}

void CodeManager::releaseRow(size_t index)
{
    wxSizerItem* item = rowSizer->GetItem(index);
    if (CodeLabel* label = rowLabel(item)) {
        if (const auto shown = label->getCode().lock()) {
            const auto listed = labelOfCode.find(shown.get());
            if (listed != labelOfCode.end() && listed->second == label)
                labelOfCode.erase(listed);
        }
        label->Hide();
        label->setHighlighted(false, false);
        recycledLabels.push_back(label);
        item->GetSizer()->Detach(label);
    }
    if (item->IsSizer())
        item->GetSizer()->Clear(true);
    rowSizer->Remove(int(index));
}

void CodeManager::addArrowButton(const Code* code)
{
    const int index = findRowIndex(code);
    if (index < 0)
        return;
    wxSizer* row = rowSizer->GetItem(size_t(index))->GetSizer();
    if (!row->GetItem(size_t(1))->IsSpacer())
        return;
    row->Remove(1);
    QvButton* button = createArrowButton(code);
    row->Insert(1, button, 0, wxEXPAND);
    button->Show(row->GetItem(size_t(2))->GetWindow()->IsShown());
}

void CodeManager::removeArrowButton(const Code* code)
{
    const int index = findRowIndex(code);
    if (index < 0)
        return;
    wxSizer* row = rowSizer->GetItem(size_t(index))->GetSizer();
    wxWindow* button = row->GetItem(size_t(1))->GetWindow();
    if (button == nullptr)
        return;
    row->Detach(button);
    button->Destroy();
    insertSpacer(static_cast<wxBoxSizer*>(row), 1, arrowColumn);
    row->ShowItems(isVisible(code));
}

void CodeManager::setSubtreeShown(const Code* parent, bool show)
{
    // The rows keep depth-first order, so the subtree is the run of rows
    // right after the parent's: one pass over it, instead of a new walk to
    // the end of the rows at every code with children. Below a collapsed
    // code the rows stay hidden until the walk leaves its subtree.
    const int first = findRowIndex(parent);
    if (first < 0)
        return;
    constexpr int none = std::numeric_limits<int>::max();
    int hiddenBelow = none;
    const size_t count = rowSizer->GetItemCount();
    for (size_t i = size_t(first) + 1; i < count; ++i) {
        wxSizerItem* item = rowSizer->GetItem(i);
        CodeLabel* label = rowLabel(item);
        const auto code = label ? label->getCode().lock() : nullptr;
        if (!code)
            continue;
        if (!code->isDescendantOf(parent))
            break;
        const int depth = code->getDepth();
        if (depth <= hiddenBelow)
            hiddenBelow = none;
        item->GetSizer()->ShowItems(show && hiddenBelow == none);
        if (hiddenBelow == none && isCollapsed(code.get()))
            hiddenBelow = depth;
    }
}

void CodeManager::setExpanded(const std::shared_ptr<Code>& code, bool expanded)
{
    Freeze();
    if (code && rowSizer) {
        setSubtreeShown(code.get(), expanded);
        auto& collapsedList = state.collapsedCodes;
        collapsedList.remove_if([&](const auto& entry) { return sameCode(entry, code.get()); });
        if (!expanded)
            collapsedList.push_back(code);
    }
    // Inside freezeLayout (several codes at once) the outermost end lays out.
    if (freezeCount > 0)
        layoutPending = true;
    else
        scrollPanel->updateLayout();
    Thaw();
}

void CodeManager::onArrowToggled(wxCommandEvent& event)
{
    if (!rowSizer)
        return;
    for (wxSizerItem* item : rowSizer->GetChildren()) {
        CodeLabel* label = rowLabel(item);
        if (!label || item->GetSizer()->GetItem(size_t(1))->GetWindow() != event.GetEventObject())
            continue;
        const bool toggled = static_cast<QvButton*>(event.GetEventObject())->isToggled();
        setExpanded(label->getCode().lock(), !toggled);
        label->setCollapsed(toggled);
        break;
    }
    scrollPanel->setSkipNextTrackingPass(true);
    scrollPanel->updateLayout();
}

// ---- The drop marker ----------------------------------------------------------

bool CodeManager::isDropMarkerShown() const
{
    return rowSizer && rowSizer->GetItem(dropMarker) != nullptr;
}

void CodeManager::showDropMarker(int rowIndex, const std::shared_ptr<Code>& target, int childIndex, Dragable* drag)
{
    if (!rowSizer)
        return;
    if (isDropMarkerShown())
        rowSizer->Detach(dropMarker);
    const size_t at = std::min(size_t(std::max(rowIndex, 0)), rowSizer->GetItemCount());
    rowSizer->Insert(at, dropMarker, 0, wxEXPAND);
    dropMarker->setTarget(target, childIndex);
    dropMarker->Show();
    trackedDrag = drag;
    relayout();
}

void CodeManager::hideDropMarker()
{
    const bool shown = isDropMarkerShown();
    if (shown)
        rowSizer->Detach(dropMarker);
    dropMarker->Hide();
    dropMarker->setTarget(nullptr, 0);
    trackedDrag = nullptr;
    if (shown)
        relayoutParents(dropMarker, 2);
}

// ---- Notices ------------------------------------------------------------------

void CodeManager::codeAdded(Code* code)
{
    Freeze();
    insertRowForNewCode(CodeRegistry::getSharedCode(code));
    Thaw();
}

void CodeManager::codeChanged(Code* code, int kind)
{
    switch (kind) {
    case CodeRegistryObserver::COLOUR:
        Refresh(true);
        break;
    case CodeRegistryObserver::NAME:
        // A name that keeps the label's height only repaints it: laying out
        // every row of a large tree for it would cost far more.
        if (CodeLabel* label = findLabel(code)) {
            const bool sameHeight = label->fitToWidth(wxSize(label->GetSize().x, -1))
                                    && label->GetMinSize().y == label->GetSize().y;
            if (sameHeight)
                label->Refresh();
            else
                needsFullLayout = true;
        }
        break;
    case CodeRegistryObserver::CHILDREN:
        if (code->hasChildren())
            addArrowButton(code);
        else
            removeArrowButton(code);
        noteCode(CodeRegistry::getSharedCode(code));
        needsRelayout = true;
        break;
    case CodeRegistryObserver::MOVED: {
        const auto shared = CodeRegistry::getSharedCode(code);
        if (!shared)
            break;
        std::vector<std::shared_ptr<Code>> subtree{shared};
        const auto descendants = shared->getDescendants();
        subtree.insert(subtree.end(), descendants.begin(), descendants.end());
        for (const auto& moved : subtree)
            removeRow(moved.get());
        for (const auto& moved : subtree)
            insertRowForNewCode(moved);
        break;
    }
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
    removeRow(code);
}

void CodeManager::noteCode(const std::shared_ptr<Code>& code)
{
    if (code)
        pendingRefresh.insert(code);
}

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
    if (inCommandGroup)
        return;
    const auto project = ProjectRegistry::getCurrentProject();
    for (const auto& code : pendingRefresh) {
        if (project && code == project->getAllMemoCode())
            allMemoLabel->updateCount();
        else
            refreshVisibleLabel(code);
    }
    if (needsFullLayout) {
        scrollPanel->setSkipNextTrackingPass(true);
        Layout();
    } else if (needsRelayout) {
        relayout();
    }
    pendingRefresh.clear();
    needsFullLayout = false;
    needsRelayout = false;
    Refresh();
}

void CodeManager::refreshVisibleLabel(const std::shared_ptr<Code>& code)
{
    const auto project = code->getProject();
    const auto root = project ? project->getRootCode() : nullptr;
    for (auto walk = code; walk && walk != root; walk = walk->getParent().lock()) {
        if (!isVisible(walk.get()))
            continue;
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
        ++groupFreezes;
    } else if (event->getKind() == CommandEvent::CONTEXT_CLEARED) {
        inCommandGroup = false;
        flushPendingRefresh();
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
    needsFullLayout = false;
    needsRelayout = false;
    clearMarks();
    toolPopup->hide();
    // The marker may stand between the rows: it leaves before they are
    // deleted, or the sizer would take it with them.
    hideDropMarker();
    labelOfCode.clear();
    if (rowSizer) {
        rowSizer->Clear(true);
        contentPanel->SetSizer(nullptr, true);
        rowSizer = nullptr;
    }
    setMaxCodeDepth(DEFAULT_MAX_CODE_DEPTH);
    relayout();
}

void CodeManager::projectRemoved(Project*)
{
    rebuildLabels();
}
