// The controllers of the main window's views, with the text list and the
// tool bars as they see them; the main window owns them.
#pragma once

#include "app/MainFrame.h"
#include "base/Subscription.h"
#include "controllers/FilterManagerLinks.h"
#include "controllers/GroupCreatorController.h"
#include "controllers/ToolBarStateControllers.h"
#include "data/Group.h"
#include "data/Text.h"
#include "filters/SelectiveFilter.h"
#include "tables/TableData.h"
#include "textmanager/TextManager.h"
#include "textmanager/TextManagerLinkAdapter.h"
#include "toolbars/ToolBar.h"
#include "views/ManagerViewSelectorControllers.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "views/ViewSelectorControllers.h"
#include "views/ViewSelectorViewAreaController.h"

#include <memory>

// The text list and the tool bars as the view controllers see them.
class TextListOfTheViews : public ViewTextList {
public:
    explicit TextListOfTheViews(TextManager* list) : list(list) {}
    void setMultipleSelectionMode() override { list->setMultipleSelection(); }
    void setSingleSelectionMode() override { list->setSingleSelection(); }
    bool hasSelectedTexts() const override { return !list->getSelectedTexts().empty(); }
    TextManagerActionObserveable& getTextListActions() override { return *list; }

private:
    TextManager* list;
};

class ToolBarOfTheViews : public ViewToolBar {
public:
    explicit ToolBarOfTheViews(ToolBar* bar) : bar(bar) {}
    void setViewId(int id) override { bar->setCurrentViewId(id); }
    void setXhtmlExportEnabled(bool enabled) override { bar->setXhtmlExportEnabled(enabled); }

private:
    ToolBar* bar;
};

// The text list's selection reaches the active filters (the text view's
// among them), and theirs is shown in the list.
class TextManagerFilterLink : public FilterSelectionHolder<Text>, public ActionListener {
public:
    TextManagerFilterLink(TextManager* list, FilterManagerController<Text>& controller)
        : list(list), controller(controller)
    {
        list->TextManagerActionObserveable::connect(TextManagerAction::SELECT_TEXT,
                                                    &TextManagerFilterLink::onSelectText, this);
        controller.setManager(this);
    }
    ~TextManagerFilterLink() override
    {
        if (controller.getManager() == this)
            controller.setManager(nullptr);
    }
    List getSelection() const override
    {
        const auto selected = list->getSelectedTexts();
        return List(selected.begin(), selected.end());
    }
    void setSelection(const List& selection) override
    {
        TextManagerData next = list->getData();
        next.selectedTexts.assign(selection.begin(), selection.end());
        list->setData(next);
    }

private:
    SlotResult onSelectText(TextManagerActionSlotData)
    {
        controller.managerSelectionChanged();
        return SlotResult::NEXT_SLOT;
    }

    TextManager* list;
    FilterManagerController<Text>& controller;
};

// What the tool bars' "Current view..." entry asks of the window: the view in
// front, whether the window exports it, and the table view's current table.
class CurrentViewOfTheWindow : public CurrentViewSource {
public:
    explicit CurrentViewOfTheWindow(MainFrame* frame) : frame(frame) {}
    int getCurrentViewId() const override { return frame->getCurrentViewId(); }
    bool hasViewExport(int viewId) const override
    {
        // The table view goes to Excel; every other view that hands over a
        // record goes to Word or RTF.
        if (viewId == view_id::TABLE)
            return true;
        ViewPanelArea* area = frame->getViewPanelArea();
        return area && dynamic_cast<ViewRTFExportable*>(area->getViewArea(viewId));
    }
    size_t getCurrentTableCellCount() const override
    {
        const TableData* table = frame->getViewPanelArea() ? frame->getViewPanelArea()->getCurrentTable() : nullptr;
        return table ? table->getCellCount() : 0;
    }
    ViewSelectorActionObserveable& getViewSelectorActions() override { return *frame->getViewSelector(); }

private:
    MainFrame* frame;
};

// The group manager's "new group from selection A/B" entries follow the
// selective view's two filters; a view switch tells the creator its open
// dialog no longer selects its group.
class GroupCreatorLink : public ActionListener {
public:
    void connect(GroupCreatorController* creator, SelectiveFilter* a, SelectiveFilter* b, ViewSelector* selector)
    {
        this->creator = creator;
        for (const auto& [entry, filter] : {std::pair{GroupCreatorController::fromA, a},
                                            std::pair{GroupCreatorController::fromB, b}}) {
            creator->setTextSource(entry, [filter] { return textsOf(*filter); });
            filters.emplace_back(entry, filter);
            filter->FilterActionObserveable::connect(FilterAction::FILTER_CHANGED, &GroupCreatorLink::onFilter, this);
            creator->sourceChanged(entry, !textsOf(*filter).empty());
        }
        selector->ViewSelectorActionObserveable::connect(ViewSelectorAction::VIEW_SELECTED, &GroupCreatorLink::onViewSelected, this);
    }

private:
    // The filter's texts, then the texts among its groups' members.
    static std::vector<std::weak_ptr<Text>> textsOf(const SelectiveFilter& filter)
    {
        const FilterData data = filter.getFilterData();
        std::vector<std::weak_ptr<Text>> texts = data.getTexts();
        for (const auto& weakGroup : data.getGroups())
            if (const auto group = weakGroup.lock())
                for (const auto& member : group->getMembers())
                    if (auto text = std::dynamic_pointer_cast<Text>(member.lock()))
                        texts.push_back(text);
        return texts;
    }
    SlotResult onFilter(FilterActionSlotData)
    {
        for (const auto& [entry, filter] : filters)
            creator->sourceChanged(entry, !textsOf(*filter).empty());
        return SlotResult::NEXT_SLOT;
    }
    SlotResult onViewSelected(ViewSelectorActionSlotData)
    {
        creator->viewSwitched();
        return SlotResult::NEXT_SLOT;
    }

    GroupCreatorController* creator = nullptr;
    std::vector<std::pair<int, SelectiveFilter*>> filters;
};

struct MainFrame::ViewControllers {
    ViewControllers(MainFrame* frame, TextManager* list, ToolBar* horizontal, ToolBar* vertical)
        : textList(list), groupViewTexts(list), horizontalBar(horizontal), verticalBar(vertical), currentView(frame)
    {
    }
    TextListOfTheViews textList;
    // The text list as the group view's member controllers see it.
    TextManagerLinkAdapter groupViewTexts;
    ToolBarOfTheViews horizontalBar;
    ToolBarOfTheViews verticalBar;
    ViewSelectorViewAreaController viewSwitch;
    ViewSelectorSearchFilterStatusCtrlController searchStatus;
    ViewSelectorToolBarController toolBarViewIds;
    ViewSelectorToolBarTextManagerController xhtmlEntry;
    TextManagerViewSelectorController textListModes;
    GroupManagerViewSelectorController groupModes;
    CodeManagerViewSelectorController codeModes;
    std::unique_ptr<TextManagerFilterLink> textFilterLink;
    CurrentViewOfTheWindow currentView;
    GroupCreatorLink groupCreatorLink;
    // The export entry's and the memo switches' hold on the views' filters
    // and editors: they end before the views go.
    std::vector<Subscription> toolBarLinks;
};

