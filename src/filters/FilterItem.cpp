#include "filters/FilterItem.h"

#include "data/Code.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/Memoable.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/PaintedEntity.h"
#include "gui/QvButton.h"

#include <wx/dc.h>
#include <wx/sizer.h>

namespace {

// The row looks like the painted entity bars of the views: the dark scheme,
// and the same height, padding and remove button.
const wxColour groupColour = entity_colours::darkBackground;

const void* identity(const std::shared_ptr<Memoable>& entity)
{
    return entity ? dynamic_cast<const void*>(entity.get()) : nullptr;
}

} // namespace

FilterItem::FilterItem(wxWindow* parent, int flags, std::weak_ptr<Memoable> entity)
    : wxPanel(parent, windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(this), flags(flags), item(std::move(entity)), colour(entity_colours::darkBackground),
      padding(createScaledInt(entity_sizes::labelPadding()))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    bindPaint(this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    if (flags & withRemoveButton) {
        removeButton = new QvButton(this, removeButtonId, entity_sizes::closeIcon(), WHITE_CLOSE_ICON,
                                    wxALIGN_CENTER);
        removeButton->setMinWidth(entity_sizes::removeButton());
        removeButton->setMinHeight(entity_sizes::removeButton());
        removeButton->SetToolTip(removeToolTip());
        row->Add(removeButton, 0, wxEXPAND);
        Bind(wxEVT_BUTTON, &FilterItem::onRemoveButton, this, removeButtonId);
    }
    SetSizer(row);
    setWindowSize(this, BaseSize<wxSize>(-1, 44).setStyle0(-1, 32));
    if (flags & reportRelease)
        Bind(wxEVT_LEFT_UP, &FilterItem::onLeftUp, this);
    applyColours();
    SetToolTip(getTitle());
    DocumentRegistry::addObserver(this, true);
    CodeRegistry::addObserver(this, true);
    GroupRegistry::addObserver(this, true);
}

FilterItem::~FilterItem()
{
    DocumentRegistry::removeObserver(this);
    CodeRegistry::removeObserver(this);
    GroupRegistry::removeObserver(this);
}

wxString FilterItem::getTitle() const
{
    const auto entity = item.lock();
    return entity ? wxString(entity->getTitle()) : wxString();
}

void FilterItem::setColour(const wxColour& value)
{
    colour = value;
    applyColours();
    Refresh();
}

void FilterItem::applyColours()
{
    const bool group = dynamic_cast<const Group*>(item.lock().get()) != nullptr;
    const wxColour background = group ? groupColour : colour;
    SetBackgroundColour(background);
    if (removeButton) {
        removeButton->setNormalBackground(background);
        removeButton->setHoverBackground(getShadedColour(background));
        removeButton->setNormalBorderColour(background);
        removeButton->setFocusBackground(background);
        removeButton->setFocusBorderColour(background);
        removeButton->Refresh();
    }
}

wxSize FilterItem::DoGetBestSize() const
{
    // The sizer's width is that of the button; the title takes what the
    // list gives the row.
    return wxSize(wxPanel::DoGetBestSize().x, GetMinSize().y);
}

void FilterItem::draw()
{
    wxDC* dc = getCurrentDC();
    if (dc == nullptr)
        return;
    const wxSize size = GetClientSize();
    fillRectangle(wxRect(size), GetBackgroundColour());
    const int buttonWidth = removeButton ? removeButton->GetSize().x : *padding;
    const int width = size.x - *padding - buttonWidth;
    if (width <= 0)
        return;
    dc->SetFont(Fonts::getFont(FILTER_NORMAL_FONT));
    wxSize extent;
    const wxString shown = shortenText(*dc, getTitle(), width, extent);
    if (shown.empty())
        return;
    const wxColour text = isDarkColour(GetBackgroundColour()) ? entity_colours::darkText : entity_colours::lightText;
    dc->SetTextForeground(text);
    dc->DrawText(shown, getOffset() + wxPoint(*padding, (size.y - extent.y) / 2));
}

void FilterItem::postRequest(int request)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    auto* event = new wxCommandEvent(wxEVT_BUTTON, windowId);
    event->SetEventObject(this);
    event->SetInt(request);
    if (const auto entity = item.lock())
        event->SetExtraLong(entity->getId());
    wxQueueEvent(parent->GetEventHandler(), event);
}

void FilterItem::onRemoveButton(wxCommandEvent& event)
{
    if (event.GetEventObject() == removeButton)
        postRequest(removeRequest);
}

void FilterItem::onLeftUp(wxMouseEvent& event)
{
    postRequest(releaseRequest);
    event.Skip();
}

bool FilterItem::showsEntity(const void* entity) const
{
    return entity != nullptr && entity == identity(item.lock());
}

void FilterItem::documentChanged(DocumentChange change)
{
    if ((change.getWhat() & DocumentChange::TITLE) && change.getDocument()
        && showsEntity(dynamic_cast<const void*>(change.getDocument()))) {
        SetToolTip(getTitle());
        Refresh();
    }
}

void FilterItem::codeChanged(Code* code, int kind)
{
    if (kind == CodeRegistryObserver::NAME && code && showsEntity(dynamic_cast<const void*>(code))) {
        SetToolTip(getTitle());
        Refresh();
    }
}

void FilterItem::groupChanged(const Group::WeakPtr& group, int kind)
{
    const auto changed = group.lock();
    if (kind == GroupRegistryObserver::NAME && changed && showsEntity(dynamic_cast<const void*>(changed.get()))) {
        SetToolTip(getTitle());
        Refresh();
    }
}
