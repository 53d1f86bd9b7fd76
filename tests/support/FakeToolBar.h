// A tool bar as its controllers see it: switches and export entries as plain
// flags, and its signals fired by hand.
#pragma once

#include "controllers/ControlledToolBar.h"

namespace qvtest {

class FakeToolBar : public ToolBarActionObserveable, public ControlledToolBar {
public:
    ToolBarActionObserveable& getToolBarActions() override { return *this; }
    double getIconWidth() const override { return iconWidth; }
    bool isMemoButtonActive() const override { return memo; }
    void setMemoButtonActive(bool value) override
    {
        memo = value;
        ++memoSets;
    }
    bool isSearchButtonActive() const override { return search; }
    void setSearchButtonActive(bool value) override { search = value; }
    void setExportCurrentViewEnabled(bool value) override { currentView = value; }
    void setExportDistributionEnabled(bool value) override { distribution = value; }

    // A click on a switch: flipped, then announced, as the tool bar does.
    void clickMemo()
    {
        memo = !memo;
        notify(ToolBarAction::ON_MEMO_BUT);
    }
    void clickSearch()
    {
        search = !search;
        notify(ToolBarAction::ON_SEARCH_BUT);
    }

    double iconWidth = 0;
    bool memo = true;
    bool search = false;
    bool currentView = false;
    bool distribution = false;
    int memoSets = 0;
};

} // namespace qvtest
