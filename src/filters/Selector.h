// A row of tabs, one per element, of which exactly one is selected; every
// change of the selection is announced (SELECTED). The selective view switches
// between its selections and their comparison with it, the table view between
// its tables. The element id is also the window id of its tab.
#pragma once

#include "components/ControlSignals.h"
#include "components/Component.h"
#include "gui/PPISupport.h"
#include "gui/QvButton.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

class SelectorElement {
public:
    virtual ~SelectorElement() = default;
    virtual int getId() const { return id; }
    virtual std::wstring getLabel() const { return label; }

    int id = -1;
    std::wstring label;
};

template <class Element>
struct SelectorData {
    // In tab order; the owner keeps the elements alive.
    std::vector<Element*> elements;
    bool operator==(const SelectorData&) const = default;
};

template <class Element>
struct SelectorState {
    Element* selected = nullptr;
};

// The tab of the selective and the table view: a grouped button with the
// element's label on a pill, dark while chosen and white otherwise, so only
// the chosen tab stands out against the white panel behind the row.
class SelectiveViewSelectorTab : public QvGroupedButton {
public:
    SelectiveViewSelectorTab(wxWindow* parent, int id, const wxString& label);

    void draw(wxDC& dc, int unused) override;
    const wxFont& getFont() const;
    // The tab's width for a label of that width.
    int computeWidth(int textWidth) const;
    wxColour getCurrentBackground() const { return isToggled() ? toggledBackground : background; }
    wxColour getCurrentTextColour() const { return isToggled() ? toggledTextColour : textColour; }
    int getCornerRadius() const { return *cornerRadius; }
    int getTabHeight() const { return *tabHeight; }

protected:
    wxSize DoGetBestSize() const override;
    void afterRescale() override;

private:
    int* horizontalPadding = nullptr;
    int* tabHeight = nullptr;
    int* cornerRadius = nullptr;
    wxColour toggledBackground{36, 36, 36};
    wxColour background{*wxWHITE};
    wxColour toggledTextColour{*wxWHITE};
    wxColour textColour{36, 36, 36};
};

// The one selector class; its tabs are SelectiveViewSelectorTab buttons.
class Selector : public wxPanel,
                 public DataTransceiver<SelectorData<SelectorElement>, SelectorState<SelectorElement>>,
                 public SelectorActionObserveable,
                 public PPISupport {
public:
    using Data = SelectorData<SelectorElement>;

    Selector(wxWindow* parent, int id = wxID_ANY, const wxPoint& position = wxDefaultPosition);
    ~Selector() override;

    // Builds a tab per element and selects the first; the same list again
    // changes nothing. Another list replaces the old tabs.
    void setData(const Data& newData) override;
    // Selects the element, toggles its tab alone and announces the change;
    // the selected element again, or a selector without tabs, does nothing.
    virtual void selectElement(SelectorElement* element);
    // The first element with the id; none: nothing.
    virtual void selectElementById(int id);
    void selectById(int id) { selectElementById(id); }
    virtual std::vector<int> getElementIds() const;
    virtual SelectorElement* getSelectedElement() const { return state.selected; }
    const std::vector<SelectiveViewSelectorTab*>& getTabs() const { return tabs; }

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override {}

private:
    // A tab's click; it goes no further.
    void onTabButton(wxCommandEvent& event);
    void removeTabs();

    std::vector<SelectiveViewSelectorTab*> tabs;
    wxBoxSizer* tabRowSizer = nullptr;
};
