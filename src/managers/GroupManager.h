// The group panel: a title, the new-group button with its menu, and a
// scrolled list with one GroupLabel per group of the current project, in the
// project's order. Clicks select groups as the flags allow; the selection is
// the component's data. The list follows the model; every change the panel
// makes (delete, reorder by drag, merge by drag, add a dragged text) runs as
// one undoable command step.
#pragma once

#include "base/PreferenceManager.h"
#include "components/ManagerSignals.h"
#include "components/Component.h"
#include "data/GroupRegistry.h"
#include "data/ProjectRegistry.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

#include <list>
#include <memory>
#include <vector>

class Dragable;
class GroupEditDlg;
class GroupLabel;
class QvButton;
class QvLabel;
class QvMenuPopup;
class QvScrollPanel;
class wxBoxSizer;

struct GroupManagerData {
    // In the order they were selected; entries of groups that are gone stay
    // until the next clear.
    std::list<std::weak_ptr<Group>> selectedGroups;
};

struct GroupManagerState {
    // Selection bits (GroupManager::singleSelection...).
    int flags = 24;
    // Window id of the new-group menu entry chosen last; -1 before any.
    int newGroupSource = -1;
};

// What the manager needs of the tool popup that opens over a hovered group
// label. The defaults do nothing: without a popup no button reaches the
// manager.
class GroupToolPopupLink {
public:
    virtual ~GroupToolPopupLink() = default;
    virtual void showOn(GroupLabel*, const std::shared_ptr<Group>&) {}
    // The group whose label the popup was last shown on.
    virtual std::shared_ptr<Group> getGroup() const { return nullptr; }
    virtual void dismiss() {}
    // The second button row (FUSION and ADD) instead of the first.
    virtual void setExpanded(bool) {}
    virtual void adaptToLabelColour() {}
    virtual bool containsScreenPoint(wxPoint) const { return false; }
};

// Where PINBOARD puts a group. The default keeps nothing.
class GroupPinBoardLink {
public:
    virtual ~GroupPinBoardLink() = default;
    virtual void pinGroup(const std::shared_ptr<Group>&) {}
};

class GroupManager : public wxPanel,
                     public GlobalEventCatcher,
                     public GroupManagerActionObserveable,
                     public DataTransceiver<GroupManagerData, GroupManagerState>,
                     public PPISupport,
                     public PreferenceObserver,
                     public ProjectRegistryObserver,
                     public GroupRegistryObserver {
public:
    static constexpr int windowId = 108;
    static constexpr int dropMarkerId = 110;
    static constexpr int scrollBarId = 117;
    static constexpr int newGroupButtonId = 119;
    static constexpr int toolPopupId = 164;
    // The tool popup's buttons.
    static constexpr int editButtonId = 165;
    static constexpr int deleteButtonId = 166;
    static constexpr int pinBoardButtonId = 167;
    static constexpr int fusionButtonId = 115;
    static constexpr int addButtonId = 116;
    // The new-group menu's entries.
    static constexpr int groupEmptyId = 180;
    static constexpr int groupFromAId = 181;
    static constexpr int groupFromBId = 182;

    // Selection bits of the state's flags; the controllers set them by value.
    static constexpr int singleSelection = 0x02;
    static constexpr int multiSelection = 0x04;
    static constexpr int selectOnClick = 0x08;
    static constexpr int openOnDoubleClick = 0x10;

    // A built manager: background, component steps, scaled.
    static GroupManager* create(wxWindow* parent, wxWindowID id = windowId, const wxPoint& position = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize);
    ~GroupManager() override;

    // ---- Component.
    std::list<std::weak_ptr<Group>> getSelectedGroups() const { return data.selectedGroups; }
    void setData(const GroupManagerData& newData) override;
    bool hasFlags(int mask) const { return (state.flags & mask) == mask; }
    void setFlags(int mask, bool on);
    void clearFlags(int mask) { setFlags(mask, false); }
    int getNewGroupSource() const { return state.newGroupSource; }

    // ---- Selection.
    // Open fires OPEN_GROUP first; a non-exclusive request for a selected
    // group deselects it; SELECT_GROUP last.
    void selectGroup(const std::shared_ptr<Group>& group, bool exclusive, bool open);
    void clearSelection();
    bool deselectGroup(const Group* group);

    // ---- The list.
    // Refills the list from the current project; labels left from before go
    // first, so a load that announced its groups shows each once.
    void rebuildLabels();
    // Clears the list, the selection, the popup and the marker; fires nothing.
    void reset();
    GroupLabel* findLabel(const std::shared_ptr<Group>& group) const;
    // The labels, top to bottom.
    std::vector<GroupLabel*> getLabels() const;

    // ---- Actions.
    void setGroupFromAEnabled(bool on);
    void setGroupFromBEnabled(bool on);
    // Places the edit dialog level with the label (or, without one, with the
    // new-group button) and shows it.
    void showEditDialog(const std::shared_ptr<Group>& group, GroupLabel* label, bool newGroup);
    // Removes the group in one undoable step; a group with members is removed
    // only after the user agreed to the question that names them.
    void deleteGroup(const std::shared_ptr<Group>& group);
    // Built on first use: building it is a noticeable part of start-up.
    GroupEditDlg* getEditDialog();
    QvButton* getNewGroupButton() const { return newGroupButton; }
    QvMenuPopup* getNewGroupMenu() const { return newGroupMenu; }

    // ---- Dragging.
    void updateDropMarker(wxMouseEvent& event);
    void hideDropMarker();
    bool isDropMarkerShown() const;
    wxPanel* getDropMarker() const { return dropMarker; }
    // The label the marker stands before; null at the end or when hidden.
    GroupLabel* getDropBeforeLabel() const { return dropBeforeLabel; }
    // The popup's second row while a group or text label is dragged over it.
    void updateToolPopupRow();

    // Not owned; null puts back the one that does nothing.
    void setToolPopup(GroupToolPopupLink* popup);
    void setPinBoard(GroupPinBoardLink* board);

    // ---- Notices.
    void groupAdded(const Group::WeakPtr& group) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;
    void groupRemoving(const Group::WeakPtr& group) override;
    void groupMoved(const Group::WeakPtr& group) override;
    void preferenceChanged(const wxString& key, PreferenceChange kind) override;
    void projectWillBeRemoved(Project* project) override;
    bool catchGlobalEvent(wxEvent& event) override;

protected:
    GroupManager(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    void postInit() override;

private:
    void layoutElements();
    GroupLabel* addGroupLabel(const std::shared_ptr<Group>& group);
    void removeGroupLabel(const std::shared_ptr<Group>& group);
    void retireLabel(GroupLabel* label);
    void destroyRetiredLabels();
    void relayoutList();
    void applySelection(const std::list<std::weak_ptr<Group>>& groups);
    bool isSelectionEnabled() const { return (state.flags & (singleSelection | multiSelection)) != 0; }
    int lineCount() const;
    void refitLabels();
    void onContentSize(wxSizeEvent& event);

    void onLabelEvent(wxCommandEvent& event);
    void onNewGroupMenu(wxCommandEvent& event);
    void onToolButton(wxCommandEvent& event);
    void onPaintContent(wxPaintEvent& event);
    bool dropDraggedGroup();
    void fuseDraggedGroup(const std::shared_ptr<Group>& target);
    void addDraggedText(const std::shared_ptr<Group>& group);

    QvScrollPanel* scrollPanel = nullptr;
    wxWindow* contentPanel = nullptr;
    wxBoxSizer* listSizer = nullptr;
    QvButton* newGroupButton = nullptr;
    QvMenuPopup* newGroupMenu = nullptr;
    GroupEditDlg* groupEditDlg = nullptr;
    QvLabel* titleLabel = nullptr;
    wxPanel* dropMarker = nullptr;
    GroupLabel* dropBeforeLabel = nullptr;
    Dragable* trackedDrag = nullptr;
    int contentWidth = -1;
    // Out of the list, hidden, waiting to be destroyed.
    std::vector<GroupLabel*> retiredLabels;
    GroupToolPopupLink noPopup;
    GroupToolPopupLink* toolPopup = &noPopup;
    GroupPinBoardLink noPinBoard;
    GroupPinBoardLink* pinBoard = &noPinBoard;
};
