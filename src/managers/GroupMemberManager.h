// The member list of the group view: a head line with the shown group's
// name, a hint when no group or an empty group is shown, and one row per
// text of the group in member order. A row's remove button takes its text
// out of the group; dragging a row to another place moves its member there,
// with a grey indicator between the rows where it would land. Every change
// runs as a command; the list only follows the model's notices.
//
// The shown group is set from outside (setData); controllers read it and the
// active flag, and hear the actions.
#pragma once

#include "components/ManagerSignals.h"
#include "components/Component.h"
#include "data/GroupRegistry.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

#include <memory>
#include <vector>

class Dragable;
class GroupMemberItem;
class QvExtendedLabel;
class QvLabel;
class QvScrollPanel;
class wxBoxSizer;

struct GroupMemberManagerData {
    // Empty: no group.
    std::weak_ptr<Group> group;
};

struct GroupMemberManagerState {
    // The list belongs to the active view; only the controllers read it.
    bool active = false;
};

class GroupMemberManager : public wxPanel,
                           public GlobalEventCatcher,
                           public GroupMemberManagerActionObserveable,
                           public PPISupport,
                           public DataTransceiver<GroupMemberManagerData, GroupMemberManagerState>,
                           public GroupRegistryObserver {
public:
    static constexpr int windowId = 287;
    static constexpr int scrollBarId = 117;
    static constexpr int dropIndicatorId = 110;

    // Builds the list and runs its component steps.
    static GroupMemberManager* create(wxWindow* parent, wxWindowID id = windowId,
                                      const wxPoint& position = wxDefaultPosition,
                                      const wxSize& size = wxDefaultSize);
    ~GroupMemberManager() override;

    // ---- Component.
    // Shows another group (or none); the group already shown changes nothing.
    void setData(const GroupMemberManagerData& newData) override;
    const GroupMemberManagerState& getState() const { return state; }
    // Fires ACTIVATE_MANAGER or DEACTIVATE_MANAGER on every call.
    void setActive(bool active);

    // ---- Rows.
    // Takes the indicator out of the rows and forgets the drag it showed.
    void removeDropIndicator();
    // Deletes every row, leaving the data and the head line.
    void clearItems();
    std::vector<GroupMemberItem*> getItems() const;
    QvLabel* getHeadLabel() const { return headLabel; }
    QvExtendedLabel* getInfoLabel() const { return infoLabel; }
    wxPanel* getDropIndicator() const { return dropIndicator; }
    wxWindow* getContentPanel() const { return contentPanel; }
    bool isDropIndicatorShown() const;
    // The row the indicator stands in front of; null at the end or when hidden.
    GroupMemberItem* getDropBeforeItem() const { return dropBeforeItem; }

    // ---- Model notices and the member drag.
    void groupChanged(const Group::WeakPtr& group, int kind) override;
    void groupRemoving(const Group::WeakPtr& group) override;
    bool catchGlobalEvent(wxEvent& event) override;

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    void postInit() override { rescale(); }

private:
    GroupMemberManager(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    void layoutElements();
    void updateInfoLabel(const std::shared_ptr<Group>& group);
    void showHead(const std::shared_ptr<Group>& group);
    void rebuildItems();
    void deleteItems();
    void addItem(const std::shared_ptr<Text>& text);
    void relayout();
    void updateDropIndicator(wxMouseEvent& event);
    // Moves the tracked row's member in front of the member before which the
    // indicator stood; false when it took the release.
    bool dropTrackedMember(const std::shared_ptr<Groupable>& before);
    bool isPointerInside() const;
    // The live row that sent a queued request, checked against the entity id
    // it carries; null when that row is gone.
    GroupMemberItem* findRequestingItem(const wxCommandEvent& event) const;
    void onItemRequest(wxCommandEvent& event);

    QvScrollPanel* scrollPanel = nullptr;
    wxWindow* contentPanel = nullptr;
    wxPanel* innerPanel = nullptr;
    QvLabel* headLabel = nullptr;
    QvExtendedLabel* infoLabel = nullptr;
    wxPanel* dropIndicator = nullptr;
    wxBoxSizer* rowSizer = nullptr;
    // Not owned: rows of this list, cleared whenever the indicator goes.
    GroupMemberItem* dropBeforeItem = nullptr;
    Dragable* trackedDrag = nullptr;
};
