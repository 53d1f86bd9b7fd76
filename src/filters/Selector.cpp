#include "filters/Selector.h"

#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"

SelectiveViewSelectorTab::SelectiveViewSelectorTab(wxWindow* parent, int id, const wxString& label)
    : QvGroupedButton(parent, id)
{
    setLabel(label, BUTTON_FONT, wxNullColour);
}

Selector::Selector(wxWindow* parent, int id, const wxPoint& position)
    : wxPanel(parent, id, position, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"), PPISupport(this)
{
    init();
}

Selector::~Selector() = default;

void Selector::initElements()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    tabRowSizer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(tabRowSizer, 1, wxEXPAND);
    SetSizer(outer);
    tabRowSizer->Layout();
}

void Selector::removeTabs()
{
    for (SelectiveViewSelectorTab* tab : tabs) {
        Unbind(wxEVT_BUTTON, &Selector::onTabButton, this, tab->GetId());
        tab->Destroy();
    }
    tabs.clear();
    tabRowSizer->Clear(false);
    state.selected = nullptr;
}

void Selector::setData(const Data& newData)
{
    if (newData == data)
        return;
    removeTabs();
    data = newData;
    for (SelectorElement* element : data.elements) {
        auto* tab = new SelectiveViewSelectorTab(this, element->getId(), element->getLabel());
        tab->rescale();
        tabs.push_back(tab);
        Bind(wxEVT_BUTTON, &Selector::onTabButton, this, element->getId());
        if (tabs.size() > 1)
            addSpacer(tabRowSizer, 16);
        tabRowSizer->Add(tab, 0, wxALIGN_BOTTOM);
    }
    // Every tab knows the whole group, so a click on any one untoggles all others.
    for (SelectiveViewSelectorTab* tab : tabs)
        tab->setGroup(std::vector<QvGroupedButton*>(tabs.begin(), tabs.end()));
    rescale();
    if (!tabs.empty()) {
        selectElement(data.elements.front());
        relayoutParents(tabs.front(), 2);
    }
}

void Selector::selectElement(SelectorElement* element)
{
    if (tabs.empty() || element == state.selected)
        return;
    state.selected = element;
    for (std::size_t i = 0; i < tabs.size() && i < data.elements.size(); ++i)
        tabs[i]->setToggled(data.elements[i] == element);
    tabRowSizer->Layout();
    SelectorActionObserveable::notify(SelectorAction::SELECTED);
}

void Selector::selectElementById(int id)
{
    for (SelectorElement* element : data.elements)
        if (element->getId() == id) {
            selectElement(element);
            return;
        }
}

std::vector<int> Selector::getElementIds() const
{
    std::vector<int> ids;
    for (const SelectorElement* element : data.elements)
        ids.push_back(element->getId());
    return ids;
}

void Selector::onTabButton(wxCommandEvent& event)
{
    selectElementById(event.GetId());
    Layout();
}
