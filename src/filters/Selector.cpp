/*
 * Builds a row of pill-shaped tabs from a list of elements and keeps track of the selected one.
 * setData tears down the old row, makes and binds a button per element and selects the first. A
 * click arrives in onTabButton with the window id, which is the element id, and ends in
 * selectElement, where state, toggles and announcement are brought in line. The tabs and
 * data.elements run in parallel, the same index meaning the same element, so both must change
 * together.
 */
#include "filters/Selector.h"

#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <memory>

namespace {
// The font of the pill tabs' labels.
constexpr int PILL_FONT = 12;
} // namespace

SelectiveViewSelectorTab::SelectiveViewSelectorTab(wxWindow* parent, int id, const wxString& label)
    : QvGroupedButton(parent, id)
{
    setToggleable(true);
    // afterRescale, the size calculation and draw read through these three pointers, so they must
    // be set before rescale() runs.
    horizontalPadding = createScaledInt(BaseSize<int>(1).setStyle0(9));
    tabHeight = createScaledInt(BaseSize<int>(44).setStyle0(32));
    cornerRadius = createScaledInt(BaseSize<int>(22).setStyle0(16));
    setLabel(label, BUTTON_FONT, wxNullColour);
    rescale();
}

const wxFont& SelectiveViewSelectorTab::getFont() const
{
    return Fonts::getFont(PILL_FONT);
}

int SelectiveViewSelectorTab::computeWidth(int textWidth) const
{
    // A label 50 wide with padding 9 and radius 16 gives 50 + 18 + 32 + 2 = 102.
    return textWidth + 2 * *horizontalPadding + 2 * *cornerRadius + 2;
}

wxSize SelectiveViewSelectorTab::DoGetBestSize() const
{
    int textWidth = 0;
    if (wxDC* dc = getMeasureDC()) {
        dc->SetFont(getFont());
        textWidth = dc->GetTextExtent(getLabel()).x;
    }
    return wxSize(computeWidth(textWidth), *tabHeight);
}

void SelectiveViewSelectorTab::afterRescale()
{
    InvalidateBestSize();
    SetMinSize(DoGetBestSize());
    Refresh();
}

void SelectiveViewSelectorTab::draw(wxDC& target, int)
{
    const wxSize size = GetSize();
    // GTK buffers by itself, so the paint context is never the toolkit's
    // buffered one: always draw, anti-aliased through a graphics context.
    std::unique_ptr<wxGCDC> smooth;
    // The wxGCDC takes over the context and ends with this method; when no context can be made,
    // the pill is drawn straight on the target.
    if (wxGraphicsContext* context = wxGraphicsContext::CreateFromUnknownDC(target))
        smooth = std::make_unique<wxGCDC>(context);
    wxDC& dc = smooth ? static_cast<wxDC&>(*smooth) : target;
    dc.SetFont(getFont());
    const wxSize text = dc.GetTextExtent(getLabel());
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxWHITE, 1));
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxColour fill = getCurrentBackground();
    dc.SetBrush(wxBrush(fill));
    dc.SetPen(wxPen(fill, 1));
    dc.SetTextForeground(getCurrentTextColour());
    const int r = *cornerRadius;
    // Two circles form the round ends and a rectangle fills the middle: with r 16 and width 102
    // the circles start at x 0 and 69, the rectangle at 16.
    dc.DrawEllipse(0, 0, 2 * r, 2 * r);
    dc.DrawEllipse(size.x - 2 * r - 1, 0, 2 * r, 2 * r);
    dc.DrawRectangle(r, 0, size.x - 2 * r - 2, 2 * r + 1);
    dc.DrawText(getLabel(), (size.x - text.x) / 2, (size.y - text.y) / 2);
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
    // The destroyed tabs have already left the sizer, so this takes out the spacers between them.
    tabRowSizer->Clear(false);
    state.selected = nullptr;
}

void Selector::setData(const Data& newData)
{
    // The lists compare by element pointer, so a new label on the same elements does not rebuild
    // the tabs.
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
        // removeTabs has emptied the selection, so the first element is announced even if it was
        // selected before.
        selectElement(data.elements.front());
        relayoutParents(tabs.front(), 2);
    }
}

void Selector::selectElement(SelectorElement* element)
{
    if (tabs.empty() || element == state.selected)
        return;
    // Set before the notification, so that observers asking for the selected element get the new
    // one.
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
