// The controllers of the main window's views, with the text list and the
// tool bars as they see them; the main window owns them.
#pragma once

#include "app/MainFrame.h"
#include "controllers/FilterManagerLinks.h"
#include "textmanager/TextManager.h"
#include "textmanager/TextManagerLinkAdapter.h"
#include "toolbars/ToolBar.h"
#include "views/ManagerViewSelectorControllers.h"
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

struct MainFrame::ViewControllers {
    ViewControllers(TextManager* list, ToolBar* horizontal, ToolBar* vertical)
        : textList(list), groupViewTexts(list), horizontalBar(horizontal), verticalBar(vertical)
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
};

