/*
 * Builds the group panel and keeps its list of labels, its selection and its popup in step with
 * the group registry. Registry notices come in through the group... methods, which find, add or
 * retire labels in listSizer; that sizer is the one record of which labels are live, and their
 * order there follows the registry's. Label clicks arrive as queued button events and end in
 * selectGroup, which changes data.selectedGroups and the highlights together and then notifies the
 * observers. Labels taken out of the list are hidden first and destroyed later through CallAfter,
 * so handlers still running on them can finish.
 */
#include "managers/GroupManager.h"

#include "base/Constants.h"
#include "data/Project.h"
#include "dialogs/GroupEditDlg.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvMenuPopup.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"
#include "managers/GroupLabel.h"
#include "managers/ManagerSupport.h"

#include <wx/sizer.h>

#include <algorithm>

namespace {

const wxColour markerColour(192, 192, 192);

// draggable, dropTarget and showCount take effect on a group label; the
// other two bits carry nothing there.
constexpr int labelFlags = 31;

// Gives 21, or 7 for style 0.
BaseSize<int> leftMargin() { return BaseSize<int>(30 - 9).setStyle0(16 - 9); }

// An expired entry matches nothing, and neither does a null group, so callers need not test for
// either.
bool sameGroup(const std::weak_ptr<Group>& entry, const Group* group)
{
    const auto locked = entry.lock();
    return locked && locked.get() == group;
}

} // namespace

// The element pointers are null after the constructor alone; the component steps fill them, so a
// manager is usable only once this has returned.
GroupManager* GroupManager::create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
    auto* manager = new GroupManager(parent, id, position, size);
    // Before the elements, which take it over.
    manager->SetBackgroundColour(managerBackground);
    manager->init();
    manager->rescale();
    return manager;
}

GroupManager::GroupManager(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this)
{
    registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

GroupManager::~GroupManager()
{
    // No notice may reach a manager that is going.
    GlobalEventCatcher::unregisterFromAll(this);
    // Top-level windows of their own: they do not go with the panel.
    if (groupEditDlg)
        groupEditDlg->Destroy();
    if (newGroupMenu)
        newGroupMenu->Destroy();
}

// The pointer stays null until the first call, which is why the destructor tests it instead of
// calling this.
GroupEditDlg* GroupManager::getEditDialog()
{
    if (!groupEditDlg)
        groupEditDlg = GroupEditDlg::create(this);
    return groupEditDlg;
}

void GroupManager::initElements()
{
    const ManagerHead head =
        createManagerHead(this, PreferenceManager::texts().getString("GROUP_MANAGER_LABEL"), newGroupButtonId);
    titleLabel = head.title;
    newGroupButton = head.plusButton;
    newGroupMenu = new QvMenuPopup(this);
    const wxString noTip;
    newGroupMenu->addButton(PreferenceManager::texts().getString("GROUP_EMPTY"), groupEmptyId, noTip);
    newGroupMenu->addButton(PreferenceManager::texts().getString("GROUP_FROM_A"), groupFromAId, noTip);
    newGroupMenu->addButton(PreferenceManager::texts().getString("GROUP_FROM_B"), groupFromBId, noTip);
    // Only once a selective filter holds texts.
    newGroupMenu->enableEntry(groupFromAId, false);
    newGroupMenu->enableEntry(groupFromBId, false);
    newGroupMenu->attachTo(newGroupButton, false);
    scrollPanel = createManagerList(this, scrollBarId);
    scrollPanel->getScrollBar()->setInsetTop(BaseSize<int>(2).setStyle0(1));
    contentPanel = scrollPanel->getContentPanel();
    // A child of the content panel but not yet in listSizer. Being in the sizer is what counts as
    // shown, see isDropMarkerShown.
    dropMarker = new wxPanel(contentPanel, dropMarkerId, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    dropMarker->SetBackgroundColour(markerColour);
    dropMarker->Hide();
    // Last, because it dereferences the marker, the title, the button and the content panel made
    // above.
    layoutElements();
}

void GroupManager::layoutElements()
{
    setWindowSize(dropMarker, BaseSize<wxSize>(-1, 5));
    titleLabel->setFontKind(MANAGER_HEADLINE_FONT);
    newGroupButton->setMinHeight(BaseSize<int>(44).setStyle0(32));
    listSizer = new wxBoxSizer(wxVERTICAL);
    contentPanel->SetSizer(listSizer, true);
    SetMinSize(GetSize());

    auto* column = new wxBoxSizer(wxVERTICAL);
    addSpacer(column, managerMargin());
    addTitleRow(*this, column, titleLabel, newGroupButton, leftMargin(), BaseSize<int>(30));
    addSpacer(column, BaseSize<int>(8));
    auto* list = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(list, leftMargin());
    list->Add(scrollPanel, 1, wxEXPAND);
    addSpacer(list, BaseSize<int>(30 - 24));
    column->Add(list, 1, wxEXPAND);
    addSpacer(column, managerMargin());
    SetSizer(column, true);
}

void GroupManager::initConnections()
{
    GroupRegistry::addObserver(this, true);
    ProjectRegistry::addObserver(this, true);
    for (int id : {pinBoardButtonId, editButtonId, deleteButtonId, fusionButtonId, addButtonId})
        Bind(wxEVT_BUTTON, &GroupManager::onToolButton, this, id);
    // All labels share this one window id, so a single binding serves them and onLabelEvent tells
    // them apart by the event object.
    Bind(wxEVT_BUTTON, &GroupManager::onLabelEvent, this, GroupLabel::windowId);
    // Binds the whole id range 180 to 182. The menu's ids must stay consecutive, with groupFromAId
    // between the two ends, or an entry would go unheard.
    Bind(wxEVT_BUTTON, &GroupManager::onNewGroupMenu, this, groupEmptyId, groupFromBId);
    Bind(wxEVT_ENTER_WINDOW, [](wxMouseEvent&) {});
    Bind(wxEVT_LEAVE_WINDOW, [](wxMouseEvent&) {});
    // Bound on the content panel itself, as paint, erase and size events do not travel up to the
    // parent.
    contentPanel->Bind(wxEVT_PAINT, &GroupManager::onPaintContent, this);
    // Swallows the erase, so the background is drawn just once, in the paint handler; erasing
    // first would flicker.
    contentPanel->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    contentPanel->Bind(wxEVT_SIZE, &GroupManager::onContentSize, this);
    PreferenceManager::preferences().addObserver(this, LINES_GROUPS);
}

void GroupManager::postInit()
{
    newGroupButton->SetToolTip(PreferenceManager::texts().getString("NEW_GROUP"));
}

// toolPopup is never null, so the other methods call it without a test.
void GroupManager::setToolPopup(GroupToolPopupLink* popup)
{
    toolPopup = popup ? popup : &noPopup;
}

void GroupManager::setPinBoard(GroupPinBoardLink* board)
{
    pinBoard = board ? board : &noPinBoard;
}

void GroupManager::onPaintContent(wxPaintEvent&)
{
    paintPlainBackground(contentPanel);
}

// ---- Component --------------------------------------------------------------

void GroupManager::setFlags(int mask, bool on)
{
    // With the default 24 (0x08 and 0x10), switching on multiSelection gives 28, and switching off
    // selectOnClick then leaves 20. Bits outside the mask keep their value.
    state.flags = on ? (state.flags | mask) : (state.flags & ~mask);
}

// The order of the groups does not count: with A, B selected, a request for B, A changes nothing
// and notifies nobody. Entries whose group is gone lock to null and match one another.
void GroupManager::setData(const GroupManagerData& newData)
{
    const auto& selected = data.selectedGroups;
    const auto& wanted = newData.selectedGroups;
    const bool same = wanted.size() == selected.size()
                      && std::all_of(selected.begin(), selected.end(), [&wanted](const auto& entry) {
                             const auto group = entry.lock();
                             return std::any_of(wanted.begin(), wanted.end(),
                                                [&group](const auto& other) { return other.lock() == group; });
                         });
    if (!same) {
        applySelection(wanted);
        GroupManagerActionObserveable::notify(GroupManagerAction::SELECT_GROUP);
    }
    Refresh();
}

// Must not be handed data.selectedGroups itself, since clearSelection empties that list before the
// argument is read. Groups without a label are kept in the selection all the same. Notifies
// nobody; that is left to the caller.
void GroupManager::applySelection(const std::list<std::weak_ptr<Group>>& groups)
{
    clearSelection();
    data.selectedGroups = groups;
    for (const auto& entry : groups)
        if (GroupLabel* label = findLabel(entry.lock()))
            label->setHighlighted(true, true);
}

// ---- Selection ----------------------------------------------------------------

void GroupManager::clearSelection()
{
    // Goes over the labels rather than the selected entries, because an entry may have expired and
    // would no longer lead to its label. No notice is fired, so callers that need one send it
    // themselves.
    for (GroupLabel* label : getLabels())
        label->setHighlighted(false, true);
    data.selectedGroups.clear();
    Refresh();
}

// Returns whether the group was in the selection, which lets groupRemoving stay silent for
// unselected groups. The highlight is taken off in either case.
bool GroupManager::deselectGroup(const Group* group)
{
    auto& selected = data.selectedGroups;
    const auto found =
        std::find_if(selected.begin(), selected.end(), [group](const auto& entry) { return sameGroup(entry, group); });
    const bool removed = found != selected.end();
    if (removed)
        selected.erase(found);
    for (GroupLabel* label : getLabels())
        if (sameGroup(label->getGroup(), group))
            label->setHighlighted(false, true);
    return removed;
}

void GroupManager::selectGroup(const std::shared_ptr<Group>& group, bool exclusive, bool open)
{
    // Sent while data still holds the old selection; observers that need the new one must wait for
    // SELECT_GROUP.
    if (open)
        GroupManagerActionObserveable::notify(GroupManagerAction::OPEN_GROUP);
    GroupLabel* label = findLabel(group);
    auto& selected = data.selectedGroups;
    const auto found = std::find_if(selected.begin(), selected.end(),
                                    [&group](const auto& entry) { return sameGroup(entry, group.get()); });
    // The toggle touches this one entry only. With A and B selected, a plain request for B leaves
    // A.
    if (group && found != selected.end() && isSelectionEnabled() && !exclusive) {
        selected.erase(found);
        if (label)
            label->setHighlighted(false, true);
    } else {
        // With singleSelection and A selected, a request for B clears A and then adds B. With
        // multiSelection the clearing is skipped and both stay. A null group adds nothing, so
        // outside multiSelection it simply empties the selection.
        if (!(state.flags & multiSelection) || exclusive)
            clearSelection();
        if (group && isSelectionEnabled()) {
            selected.push_back(group);
            if (label)
                label->setHighlighted(true, true);
        }
    }
    toolPopup->adaptToLabelColour();
    GroupManagerActionObserveable::notify(GroupManagerAction::SELECT_GROUP);
    // Paints the invalidated areas now instead of at the next idle moment.
    Update();
}

void GroupManager::onLabelEvent(wxCommandEvent& event)
{
    // The event was queued: its label may be gone. Only a live label of this
    // manager is looked at, found by address without touching the object.
    GroupLabel* label = nullptr;
    for (GroupLabel* candidate : getLabels())
        if (event.GetEventObject() == candidate)
            label = candidate;
    // IsThisEnabled looks at the label's own state and ignores a disabled parent.
    if (label == nullptr || !label->IsThisEnabled())
        return;
    const auto group = label->getGroup().lock();
    switch (event.GetInt()) {
    case LABEL_CLICK:
        // Not exclusive, so a click on a selected group deselects it. A double click asks for an
        // exclusive selection, which skips the toggle and leaves the group selected.
        if (state.flags & selectOnClick)
            selectGroup(group, false, false);
        Refresh();
        break;
    case LABEL_DOUBLE_CLICK:
        if (state.flags & openOnDoubleClick)
            selectGroup(group, true, true);
        break;
    case LABEL_ENTER:
        if (group)
            toolPopup->showOn(label, group);
        break;
    default:
        break;
    }
}

// ---- The list -------------------------------------------------------------------

std::vector<GroupLabel*> GroupManager::getLabels() const
{
    return labelsInSizer<GroupLabel>(listSizer);
}

GroupLabel* GroupManager::findLabel(const std::shared_ptr<Group>& group) const
{
    for (GroupLabel* label : getLabels())
        if (label->showsGroup(group))
            return label;
    return nullptr;
}

// A preference of zero or less still gives one line.
int GroupManager::lineCount() const
{
    return std::max(1, PreferenceManager::preferences().getInt(LINES_GROUPS));
}

// The group must already stand at its place in the registry, because the label's position is asked
// from there. The caller lays the list out afterwards, which lets rebuildLabels add many labels
// for one layout.
GroupLabel* GroupManager::addGroupLabel(const std::shared_ptr<Group>& group)
{
    // The marker stands among the labels only while a drag shows it; the
    // group's index counts labels alone.
    hideDropMarker();
    auto* label = new GroupLabel(group, contentPanel, lineCount(), wxDefaultPosition, wxDefaultSize, labelFlags);
    insertManagerLabel(*this, listSizer, size_t(GroupRegistry::indexOf(group)), label,
                       contentPanel->GetClientSize().x);
    return label;
}

void GroupManager::removeGroupLabel(const std::shared_ptr<Group>& group)
{
    GroupLabel* label = findLabel(group);
    if (label == nullptr)
        return;
    // The popup was opened over this label; it goes before the label does.
    if (toolPopup->getGroup() == group)
        toolPopup->dismiss();
    hideDropMarker();
    retireLabel(label);
}

// Leaving the sizer comes first: from then on getLabels and findLabel no longer return the label,
// and events it still has queued are ignored by onLabelEvent.
void GroupManager::retireLabel(GroupLabel* label)
{
    detachManagerLabel(*this, listSizer, label);
    // The drag holds a plain pointer to the label, which would dangle after the destruction.
    if (isActiveDragOfType(groupDragType) && getCurrentDrag() == label)
        clearCurrentDrag();
    label->Hide();
    // Destroyed once the event that led here is done with it: a drop ends
    // in the release that the dragged label itself received. A call dropped
    // with the pending events of a closing project is made up by the next;
    // a manager that goes first takes its labels with it.
    retiredLabels.push_back(label);
    CallAfter(&GroupManager::destroyRetiredLabels);
}

// One call is queued per retired label. After a reset of three labels the first call destroys all
// three, and the other two find the vector empty.
void GroupManager::destroyRetiredLabels()
{
    for (GroupLabel* label : retiredLabels)
        label->Destroy();
    retiredLabels.clear();
}

void GroupManager::relayoutList()
{
    relayoutManagerList(scrollPanel);
}

void GroupManager::rebuildLabels()
{
    // Ahead of the freeze, so an exception thrown here leaves nothing to thaw.
    reset();
    scrollPanel->Freeze();
    try {
        const auto project = ProjectRegistry::getCurrentProject();
        if (project)
            for (const auto& group : GroupRegistry::getGroups(project))
                if (group)
                    addGroupLabel(group);
    } catch (...) {
        // Every Freeze needs its Thaw, or the list would stay unpainted after a failed rebuild.
        scrollPanel->Thaw();
        throw;
    }
    Layout();
    scrollPanel->updateLayout();
    scrollPanel->Thaw();
}

void GroupManager::reset()
{
    clearSelection();
    toolPopup->dismiss();
    hideDropMarker();
    // getLabels returns a copy, so retireLabel may take labels out of the sizer during the loop.
    for (GroupLabel* label : getLabels())
        retireLabel(label);
    relayoutList();
}

// ---- Notices --------------------------------------------------------------------

void GroupManager::groupAdded(const Group::WeakPtr& group)
{
    // A group that already has a label is skipped, so a repeated notice, or one that follows a
    // rebuild, does not show it twice.
    const auto added = group.lock();
    if (!added || findLabel(added))
        return;
    addGroupLabel(added);
    relayoutList();
}

void GroupManager::groupChanged(const Group::WeakPtr& group, int kind)
{
    if (kind != GroupRegistryObserver::NAME && kind != GroupRegistryObserver::MEMBERS)
        return;
    GroupLabel* label = findLabel(group.lock());
    if (label == nullptr)
        return;
    if (kind == GroupRegistryObserver::MEMBERS)
        label->updateCount();
    // Another name or count may wrap to another number of lines, so the label is measured again
    // before the list is laid out.
    label->fitToWidth(wxSize(contentPanel->GetSize().x, -1));
    label->updateToolTip();
    label->Refresh();
    relayoutList();
}

void GroupManager::groupRemoving(const Group::WeakPtr& group)
{
    const auto removed = group.lock();
    if (!removed)
        return;
    // The selection is corrected before the label goes, and observers hear of it only if the group
    // was selected.
    if (deselectGroup(removed.get()))
        GroupManagerActionObserveable::notify(GroupManagerAction::SELECT_GROUP);
    removeGroupLabel(removed);
    relayoutList();
}

void GroupManager::groupMoved(const Group::WeakPtr& group)
{
    const auto moved = group.lock();
    if (!moved)
        return;
    const GroupLabel* old = findLabel(moved);
    // Kept from the old label because the new one starts without it. The selection data is not
    // touched, so no notice is needed.
    const bool highlighted = old && old->isHighlighted();
    // The old label must be out before the new one goes in, as the index counts each group once.
    // When A moves to the end of A, B, C its index is 2: inserted into B, C that gives B, C, A,
    // but with the old label still there the new one would land before C.
    removeGroupLabel(moved);
    addGroupLabel(moved)->setHighlighted(highlighted, true);
    relayoutList();
}

void GroupManager::refitLabels()
{
    refitManagerLabels(getLabels(), lineCount(), contentPanel->GetClientSize().x);
    relayoutList();
}

void GroupManager::onContentSize(wxSizeEvent& event)
{
    event.Skip();
    // Another width wraps the names anew; their heights are laid out once
    // this size has settled.
    if (event.GetSize().x != contentWidth) {
        // Starts at -1, so the first size event triggers a refit. Changes of height alone, such as
        // those a relayout causes, queue nothing, which keeps refit and resize from chasing each
        // other.
        contentWidth = event.GetSize().x;
        CallAfter(&GroupManager::refitLabels);
    }
}

void GroupManager::preferenceChanged(const wxString& key, PreferenceChange)
{
    if (key == LINES_GROUPS)
        refitLabels();
}

// Clears the list whichever project is named. Like every reset, it leaves SELECT_GROUP unsent.
void GroupManager::projectWillBeRemoved(Project*)
{
    reset();
}
