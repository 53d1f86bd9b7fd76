/*
 * Builds the preferences window from the preference tree and switches its pages. The constructor
 * makes one tab for each category and hands the same tree to the page panel, so tabs and pages
 * share the category ids. A click on a tab reaches onTabButton, which recolours the old and new
 * tabs and has the panel show the page with the tab's id. Widths are worked out in afterRescale
 * from the captions of tabs and buttons.
 */
#include "dialogs/PreferenceDlg.h"

#include "dialogs/PrefDataFactory.h"
#include "dialogs/PrefTexts.h"
#include "dialogs/PreferencePanel.h"

#include <wx/sizer.h>

#include <algorithm>

PreferenceTabButton::PreferenceTabButton(wxWindow* parent, int id, const wxString& label, int alignment)
    : QvButton(parent, id, label, alignment)
{
}

void PreferenceTabButton::select()
{
    // The colours of the button's normal state are replaced, so the tab keeps the look of its page
    // being shown when the mouse is elsewhere; Refresh repaints it with them.
    setNormalBackground(selectedBackground);
    setNormalBorderColour(selectedBorder);
    selected = true;
    Refresh();
}

void PreferenceTabButton::deselect()
{
    setNormalBackground(unselectedBackground);
    setNormalBorderColour(unselectedBorder);
    selected = false;
    Refresh();
}

void PreferenceTabButton::setSelected(bool value)
{
    if (value)
        select();
    else
        deselect();
}

PreferenceDlg::PreferenceDlg(wxWindow* parent) : QvDialog(parent, dialogId, wxDefaultSize, true, 0)
{
    dialogSize = createScaledSize(BaseSize<wxSize>(900, 500));
    minimumSize = createScaledSize(BaseSize<wxSize>(800, 500));
    // Only the width is used, as the least width of the tab column in afterRescale.
    tabColumnSize = createScaledSize(BaseSize<wxSize>(170, -1));
    SetTitle(prefText("PREFERENCES"));
    setDialogBackgroundColour(wxColour(94, 94, 94));
    disableCancelOnMouseLeave();
    disableCancelOnClickOutside();
    centreOnShow = true;

    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    tabSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer = new wxBoxSizer(wxVERTICAL);

    tabPanel = new wxPanel(getContentPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    tabPanel->SetBackgroundColour(*wxWHITE);
    tabPanel->SetSizer(tabSizer);
    // The white column runs the full height, its tabs stacked from the top.
    mainSizer->Add(tabPanel, 0, wxEXPAND, 0);

    itemTree = PrefDataFactory::getInstance().createRoot();
    int firstPage = -1;
    for (const PrefData::Ptr& category : itemTree->getChildren()) {
        if (category->getKind() != PrefKind::CATEGORY)
            continue;
        auto* tab = new PreferenceTabButton(tabPanel, category->getId(), category->getCaption(),
                                            wxALIGN_CENTER_VERTICAL);
        tab->setPaddingHorizontal(BaseSize<int>(32));
        tab->setPaddingVertical(BaseSize<int>(16));
        // The border disappears into the hover background.
        tab->setHoverBorderColour(tab->getHoverBackground());
        // The tab's window id is the category's id, so onTabButton can pass the event's id to
        // showPage unchanged.
        Bind(wxEVT_BUTTON, &PreferenceDlg::onTabButton, this, category->getId());
        tabSizer->Add(tab, 0, wxEXPAND, 0);
        tabs.push_back(tab);
        if (firstPage == -1) {
            tab->setSelected(true);
            tab->SetFocus();
            selectedTab = tab;
            firstPage = category->getId();
        }
    }

    mainSizer->Add(pageSizer, 1, wxEXPAND, 0);
    pagePanel = new PreferencePanel(getContentPanel());
    pageSizer->Add(pagePanel, 1, wxEXPAND, 0);
    pagePanel->Layout();
    // The tree comes first: showPage returns at once while the panel has no root.
    pagePanel->setRoot(itemTree);
    pagePanel->showPage(firstPage);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->AddSpacer(1);
    outer->Add(mainSizer, 1, wxEXPAND, 0);
    getContentPanel()->SetSizer(outer);

    rescale();
    close();
}

void PreferenceDlg::afterRescale()
{
    // The tab column and the dialog widen for captions longer than they
    // are, as translations have.
    int tabWidth = tabColumnSize->x;
    for (PreferenceTabButton* tab : tabs) {
        tab->InvalidateBestSize();
        tabWidth = std::max(tabWidth, tab->GetBestSize().x);
    }
    // With tabs of 170 and a page needing 700 the sum is 870, so a dialog 900 wide stays as it is;
    // a page needing 800 widens it to 970. Once the dialog has been shown, only its minimum size
    // follows.
    const int neededWidth = tabWidth + (pagePanel ? pagePanel->getNeededWidth() : 0);
    if (!wasShown())
        setDialogSize(wxSize(std::max(dialogSize->x, neededWidth), dialogSize->y));
    SetMinSize(wxSize(std::max(minimumSize->x, neededWidth), minimumSize->y));
    if (tabPanel) {
        tabPanel->SetSize(wxSize(tabWidth, tabPanel->GetSize().y));
        tabPanel->SetMinSize(wxSize(tabWidth, -1));
    }
}

void PreferenceDlg::onTabButton(wxCommandEvent& event)
{
    auto* tab = dynamic_cast<PreferenceTabButton*>(event.GetEventObject());
    if (!tab || tab == selectedTab)
        return;
    // selectedTab still names the old tab here. It may change only after that tab is deselected,
    // or the new tab would lose its colours again.
    tab->setSelected(true);
    pagePanel->showPage(event.GetId());
    if (selectedTab)
        selectedTab->setSelected(false);
    selectedTab = tab;
    Layout();
    getContentPanel()->Layout();
    Refresh();
}
