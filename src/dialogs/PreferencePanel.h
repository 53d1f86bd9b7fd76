// The page area of the preferences dialog: every item of the preference tree
// drawn once, as one column of item panels in a scroll panel, of which one
// page is shown at a time. Preference rows write their values themselves;
// links open their target; button items report their click through action
// BUTTON_CLICKED, which the page's controller handles; a change of a
// preference that needs a restart announces the restart.
#pragma once

#include "base/PreferenceManager.h"
#include "components/DialogSignals.h"
#include "components/Component.h"
#include "dialogs/PrefData.h"
#include "gui/PPISupport.h"
#include "gui/QvScrollPanel.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class PrefCtrl;
class PreferencePanel;
class QvButton;
class QvLabel;
class wxBoxSizer;
class wxSizer;

struct PreferencePanelData {};
struct PreferencePanelState {};

// What a page needs of the controller of its button items; the controllers
// library provides it and installs a factory for it at start-up.
class PreferencePanelController {
public:
    virtual ~PreferencePanelController() = default;
    virtual void setPreferencePanel(PreferencePanel* panel) = 0;
};

class PreferencePanel : public QvScrollPanel,
                        public PreferenceObserver,
                        public PreferencePanelActionObserveable,
                        public Component<PreferencePanelData, PreferencePanelState>,
                        public PPISupport {
public:
    static constexpr int scrollBarId = 144;

    explicit PreferencePanel(wxWindow* parent);

    // Builds the windows of every item (a second call builds them anew).
    void setRoot(PrefData::Ptr newRoot);
    // Shows the item's subtree, hides the rest and focuses its first control.
    void showPage(int id);
    // The id of the button item clicked last, -1 before any.
    int getClickedId() const { return clickedId; }

    const PrefData::Ptr& getRoot() const { return root; }
    const std::vector<int>& getShownIds() const { return shownIds; }
    // The item's panel, or null when the item has none.
    wxWindow* getItemWindow(int itemId) const;
    // The preference row of the item, or null.
    PrefCtrl* getItemControl(int itemId) const;
    // The button of a link or button item, or null.
    QvButton* getItemButton(int itemId) const;
    // The width every button needs to show its caption whole in the value
    // column, which takes half the page.
    int getNeededWidth();
    const std::vector<QvLabel*>& getInfoCaptions() const { return infoCaptions; }
    PreferencePanelController* getController() const { return controller.get(); }

    // Whether a window of the item's subtree took the focus.
    bool focusFirst(const PrefData::Ptr& item);

    void preferenceChanged(const wxString& key, PreferenceChange kind) override;

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void afterRescale() override;

private:
    void addItem(const PrefData::Ptr& item);
    // The item's panel (its window id is the item's) with a vertical sizer,
    // placed before the bottom spacer.
    wxWindow* createItemPanel(const PrefData& item, bool keyless);
    void addPageHeading(const PrefData& item);
    void addSectionHeading(const PrefData& item);
    void addControlItem(const PrefData& item, PrefCtrl* control);
    void addButtonItem(const PrefData& item);
    void addInfoItem(const PrefData& item);
    void showItem(bool show, const PrefData::Ptr& item);
    void onItemButton(wxCommandEvent& event);
    void openLink(const PrefData& item);

    PrefData::Ptr root;
    std::vector<int> shownIds;
    wxBoxSizer* mainSizer = nullptr;
    wxBoxSizer* itemSizer = nullptr;
    wxColour backgroundColour{255, 255, 255};
    wxColour pageHeadingColour{36, 36, 36};
    wxColour sectionHeadingColour{36, 36, 36};
    std::vector<QvLabel*> infoCaptions;
    int clickedId = -1;
    std::unique_ptr<PreferencePanelController> controller;

    // Every window looked up is one of this page's own.
    std::map<int, wxWindow*> itemPanels;
    std::map<int, PrefCtrl*> itemControls;
    std::map<int, QvButton*> itemButtons;
    // Button window id -> item id; each button has an id of its own.
    std::map<int, int> buttonItems;
};
