// The code and group managers' selection modes follow the shown view, and
// opening a code or a group from its manager shows the view that reads it.
#pragma once

#include "components/ManagerSignals.h"
#include "components/ViewSignals.h"

class CodeManager;
class GroupManager;
class ViewSelector;

// A view with tabs of its own that the code manager can choose (the
// selective view's selection A).
class ViewTabSelecting {
public:
    virtual ~ViewTabSelecting() = default;
    virtual void selectTab(int tabId) = 0;
};

// Code manager bits: 0x2 one code at a time, 0x4 several, 0x8 a click selects
// also outside the assignment state.
class CodeManagerViewSelectorController : public ActionListener {
public:
    // The selective view's tab of selection A.
    static constexpr int selectionATabId = 278;

    void setViewSelector(ViewSelector* selector);
    void setCodeManager(CodeManager* manager);
    SlotResult onViewSelected(ViewSelectorActionSlotData data);
    SlotResult onOpenCode(CodeManagerActionSlotData data);

    // The code manager's flags for the view, the other bits kept.
    static int modeForView(int flags, int viewId);

private:
    CodeManager* codeManager = nullptr;
    ViewSelector* viewSelector = nullptr;
};

// Group manager bits: 0x2 one group at a time, 0x4 several, neither none.
class GroupManagerViewSelectorController : public ActionListener {
public:
    void setViewSelector(ViewSelector* selector);
    void setGroupManager(GroupManager* manager);
    SlotResult onViewSelected(ViewSelectorActionSlotData data);
    SlotResult onOpenGroup(GroupManagerActionSlotData data);

private:
    GroupManager* groupManager = nullptr;
    ViewSelector* viewSelector = nullptr;
};
