// Ties the code system and the group list to the filter-manager controllers:
// a user's selection there reaches the active filters, and the active
// filters' selections are shown there. The main window keeps one link per
// manager; destroying a link detaches its manager from the controller.
#pragma once

#include "components/ManagerSignals.h"
#include "filters/data/FilterManagerController.h"

class CodeManager;
class GroupManager;

class CodeManagerFilterLink : public FilterSelectionHolder<Code>, public ActionListener {
public:
    CodeManagerFilterLink(CodeManager* manager, FilterManagerController<Code>& controller);
    ~CodeManagerFilterLink() override;

    List getSelection() const override;
    void setSelection(const List& selection) override;

private:
    SlotResult onSelectCode(CodeManagerActionSlotData data);

    CodeManager* manager;
    FilterManagerController<Code>& controller;
};

class GroupManagerFilterLink : public FilterSelectionHolder<Group>, public ActionListener {
public:
    GroupManagerFilterLink(GroupManager* manager, FilterManagerController<Group>& controller);
    ~GroupManagerFilterLink() override;

    List getSelection() const override;
    void setSelection(const List& selection) override;

private:
    SlotResult onSelectGroup(GroupManagerActionSlotData data);

    GroupManager* manager;
    FilterManagerController<Group>& controller;
};
