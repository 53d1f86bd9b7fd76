// The preferences window: a native frame with a column of tabs, one per
// category of the preference tree, beside the page showing the chosen one.
// There is no OK or Cancel: every control stores its change at once, so
// closing the window only hides it.
#pragma once

#include "dialogs/PrefData.h"
#include "gui/QvButton.h"
#include "gui/QvDialog.h"

class PreferencePanel;
class wxBoxSizer;

// A tab of the column: white while its page is shown, otherwise in the
// button's normal colours.
class PreferenceTabButton : public QvButton {
public:
    PreferenceTabButton(wxWindow* parent, int id, const wxString& label, int alignment);

    void select();
    void deselect();
    void setSelected(bool selected);
    bool isSelected() const { return selected; }

private:
    wxColour selectedBackground{255, 255, 255};
    wxColour selectedBorder{255, 255, 255};
    wxColour unselectedBackground{236, 236, 236};
    wxColour unselectedBorder{207, 205, 210};
    bool selected = false;
};

class PreferenceDlg : public QvDialog {
public:
    static constexpr int dialogId = 258;

    // Built hidden; the main window shows it.
    explicit PreferenceDlg(wxWindow* parent);

    PreferencePanel* getPagePanel() const { return pagePanel; }
    PreferenceTabButton* getSelectedTab() const { return selectedTab; }
    const std::vector<PreferenceTabButton*>& getTabs() const { return tabs; }
    wxPanel* getTabPanel() const { return tabPanel; }
    const PrefData::Ptr& getItemTree() const { return itemTree; }

protected:
    void afterRescale() override;
    void onTabButton(wxCommandEvent& event);

private:
    PrefData::Ptr itemTree;
    PreferencePanel* pagePanel = nullptr;
    PreferenceTabButton* selectedTab = nullptr;
    wxPanel* tabPanel = nullptr;
    wxBoxSizer* tabSizer = nullptr;
    wxBoxSizer* pageSizer = nullptr;
    wxSize* dialogSize;
    wxSize* minimumSize;
    wxSize* tabColumnSize;
    std::vector<PreferenceTabButton*> tabs;
};
