/*
 * Shows one text, code or group as a row and keeps the row in step with it. The row holds the
 * entity weakly and registers with the registry for that kind of entity; change notices arrive in
 * documentChanged, codeChanged and groupChanged, which compare identities before they relabel,
 * remeasure or repaint. Clicks do not touch the entity: they are queued as requests to the parent
 * window.
 */
#include "filters/FilterItem.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/Memoable.h"
#include "data/Text.h"
#include "entities/EntityTexts.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/PaintedEntity.h"
#include "gui/QvButton.h"
#include "gui/RgbColours.h"

#include <wx/dc.h>
#include <wx/sizer.h>

namespace {
namespace filter_item_detail {

// The cast to const void* gives the address of the whole object, so pointers to different base
// classes of one entity compare equal.
const void* identity(const std::shared_ptr<Memoable>& entity)
{
    return entity ? dynamic_cast<const void*>(entity.get()) : nullptr;
}

// What the row shows of its entity: a text's title, a code's path, a group's
// name.
wxString displayText(const Memoable& entity)
{
    if (const auto* code = dynamic_cast<const Code*>(&entity))
        return code->getPath();
    if (dynamic_cast<const Group*>(&entity))
        return entity.getName();
    return entity.getTitle();
}

const char* kindKey(const Memoable& entity)
{
    if (dynamic_cast<const Code*>(&entity))
        return "CODE";
    if (dynamic_cast<const Group*>(&entity))
        return "GROUP";
    return "TEXT";
}

} // namespace filter_item_detail
} // namespace

using filter_item_detail::displayText;
using filter_item_detail::identity;

wxString FilterItem::shownText(const Memoable& entity)
{
    return displayText(entity);
}

wxString FilterItem::labelOf(const Memoable& entity)
{
    return PreferenceManager::texts().getString(filter_item_detail::kindKey(entity)) + " " + displayText(entity);
}

const wxColour FilterItem::rowBackground(71, 71, 71);
// Group rows keep this colour whatever setColour() was given.
const wxColour FilterItem::groupRowBackground(91, 91, 91);

FilterItem::FilterItem(wxWindow* parent, int flags, std::weak_ptr<Memoable> entity)
    : wxPanel(parent, windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(this), flags(flags), background(rowBackground), currentBackground(rowBackground),
      stripWidth(createScaledInt(entity_sizes::colourBarWidth())),
      buttonWidth(createScaledInt(entity_sizes::removeButton())),
      textIndent(createScaledInt(entity_sizes::labelPadding())), rowHeight(createScaledInt(entity_sizes::height()))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    bindPaint(this);
    setItem(std::move(entity));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    if (flags & withRemoveButton) {
        removeButton = new QvButton(this, removeButtonId, entity_sizes::closeIcon(), WHITE_CLOSE_ICON,
                                    wxALIGN_CENTER);
        removeButton->SetToolTip(removeToolTip());
        // The button scales its own area: the button width by the row height.
        removeButton->setMinWidth(entity_sizes::removeButton());
        removeButton->setMinHeight(entity_sizes::height());
        row->Add(removeButton, 0);
        Bind(wxEVT_BUTTON, &FilterItem::onRemoveButton, this, removeButtonId);
    }
    SetSizer(row);
    Bind(wxEVT_LEFT_UP, &FilterItem::onLeftUp, this);
    Bind(wxEVT_SIZE, &FilterItem::onSize, this);
    // setItem() ran before the remove button existed, so the button gets its colours here.
    updateBackground();
    createMeasureDC();
    rescale();
}

// A null entity matches none of the casts, so nothing is registered or removed.
void FilterItem::observe(const std::shared_ptr<Memoable>& entity, bool on)
{
    if (dynamic_cast<const Text*>(entity.get()))
        on ? DocumentRegistry::addObserver(this, true) : DocumentRegistry::removeObserver(this);
    else if (dynamic_cast<const Code*>(entity.get()))
        on ? CodeRegistry::addObserver(this, true) : CodeRegistry::removeObserver(this);
    else if (dynamic_cast<const Group*>(entity.get()))
        on ? GroupRegistry::addObserver(this, true) : GroupRegistry::removeObserver(this);
}

void FilterItem::setItem(std::weak_ptr<Memoable> newItem)
{
    const auto old = item.lock();
    const auto next = newItem.lock();
    if (old && old == next)
        return;
    // The old entity goes first: both may be of one kind, and removing this row after adding it
    // could undo the new registration in the shared registry.
    observe(old, false);
    observe(next, true);
    item = std::move(newItem);
    if (next)
        updateLabel();
    updateBackground();
    remeasure();
    Refresh();
}

wxString FilterItem::getTitle() const
{
    const auto entity = item.lock();
    return entity ? displayText(*entity) : wxString();
}

void FilterItem::updateLabel()
{
    const auto entity = item.lock();
    if (!entity)
        return;
    const wxString shown = displayText(*entity);
    SetToolTip(shown);
    SetLabel(labelOf(*entity));
}

void FilterItem::setColour(const wxColour& value)
{
    background = value;
    updateBackground();
    Refresh();
}

void FilterItem::updateBackground()
{
    const bool group = dynamic_cast<const Group*>(item.lock().get()) != nullptr;
    currentBackground = group ? groupRowBackground : background;
    SetBackgroundColour(currentBackground);
    if (removeButton) {
        // The button takes the row's colour in normal and focused state and for its borders, so
        // only hovering sets it off.
        removeButton->setNormalBackground(currentBackground);
        removeButton->setHoverBackground(getShadedColour(currentBackground));
        removeButton->setNormalBorderColour(currentBackground);
        removeButton->setFocusBackground(currentBackground);
        removeButton->setFocusBorderColour(currentBackground);
        removeButton->Refresh();
    }
}

// Width the text cannot use: the indent, the button or else a second indent, and a code's strip.
// With indent 8, button 20 and strip 6, a code with its button reserves 34, a group without one
// 16.
int FilterItem::getReservedWidth() const
{
    const bool code = dynamic_cast<const Code*>(item.lock().get()) != nullptr;
    const bool button = removeButton && removeButton->IsShown();
    return *textIndent + (button ? *buttonWidth : *textIndent) + (code ? *stripWidth : 0);
}

void FilterItem::remeasure()
{
    // wxDefaultSize marks the size as not measured; wx keeps a best size of its own, which has to
    // go too.
    measured = wxDefaultSize;
    InvalidateBestSize();
}

wxSize FilterItem::DoGetBestSize() const
{
    if (measured != wxDefaultSize)
        return measured;
    const auto entity = item.lock();
    wxDC* dc = getMeasureDC();
    // Without an entity or a measuring DC nothing is cached, so a later call tries again.
    if (!entity || dc == nullptr)
        return wxDefaultSize;
    dc->SetFont(Fonts::getFont(ENTITY_FONT));
    const wxSize text = dc->GetTextExtent(displayText(*entity));
    // Asks for the width of the full text; shortening is left to drawRow(), for when the row ends
    // up narrower.
    measured = wxSize(getReservedWidth() + text.x, std::max(*rowHeight, text.y));
    return measured;
}

void FilterItem::afterRescale()
{
    remeasure();
    Refresh();
}

void FilterItem::draw()
{
    const auto entity = item.lock();
    if (getCurrentDC() == nullptr || !entity)
        return;
    drawRow(*this, *getCurrentDC(), getOffset(), *entity, GetClientSize(), currentBackground, *stripWidth,
            *textIndent, getReservedWidth());
}

// Works from its arguments alone. A FittedText that the caller keeps between calls saves fitting
// the text again; without one a local stands in and nothing is remembered.
void FilterItem::drawRow(DrawingSupport& target, wxDC& dc, const wxPoint& offset, const Memoable& entity,
                         const wxSize& size, const wxColour& background, int stripWidth, int textIndent,
                         int reservedWidth, FittedText* fitted)
{
    target.fillRectangle(wxRect(size), background);
    const wxFont font = Fonts::getFont(ENTITY_FONT);
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    const int maxWidth = size.x - reservedWidth;
    FittedText local;
    FittedText& text = fitted ? *fitted : local;
    const wxString full = displayText(entity);
    // Width and full text decide whether the kept result still holds; the font is not part of the
    // comparison.
    const bool again = text.width != maxWidth || text.full != full;
    int x = textIndent;
    if (const auto* code = dynamic_cast<const Code*>(&entity)) {
        // The strip is not part of the kept result and is painted each time, so a new colour shows
        // without fitting the text again.
        target.fillRectangle(wxRect(0, 0, stripWidth, size.y), toWxColour(code->getColour()));
        if (again)
            text.shown = shortenCodePath(dc, *code, font, maxWidth, text.extent);
        x += stripWidth;
    } else if (again) {
        text.shown = shortenText(dc, full, maxWidth, text.extent);
    }
    text.full = full;
    text.width = maxWidth;
    const wxString& shown = text.shown;
    const wxSize& extent = text.extent;
    // By now background and strip are painted, so a row narrower than its reserved width still
    // shows those.
    if (maxWidth <= 0 || shown.empty())
        return;
    // Centred by height: text 16 high in a row of 30 starts at 7.
    target.drawShapedText(dc, shown, font, *wxWHITE, offset + wxPoint(x, (size.y - extent.y) / 2));
}

void FilterItem::postRequest(int request)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    auto* event = new wxCommandEvent(wxEVT_BUTTON, windowId);
    event->SetEventObject(this);
    event->SetInt(request);
    event->ResumePropagation(wxEVENT_PROPAGATE_MAX);
    // Without a living entity the event's extra long stays 0.
    if (const auto entity = item.lock())
        event->SetExtraLong(entity->getId());
    // Queued rather than sent, so the parent's handler runs after the row's own event code has
    // returned. wxQueueEvent takes ownership of the event.
    wxQueueEvent(parent->GetEventHandler(), event);
}

void FilterItem::onRemoveButton(wxCommandEvent& event)
{
    // There is no Skip(), so the button's own click ends here and the parent gets only the queued
    // request.
    if (event.GetEventObject() == removeButton)
        postRequest(removeRequest);
}

void FilterItem::onLeftUp(wxMouseEvent& event)
{
    if (flags & reportRelease)
        postRequest(releaseRequest);
    event.Skip();
}

void FilterItem::onSize(wxSizeEvent& event)
{
    // The width decides where the text is cut, so the whole row is repainted.
    Refresh();
    event.Skip();
}

// The argument has to be a whole-object address as identity() gives it. The null test keeps a null
// from matching a row without an entity, whose identity is null too.
bool FilterItem::showsEntity(const void* entity) const
{
    return entity != nullptr && entity == identity(item.lock());
}

void FilterItem::documentChanged(DocumentChange change)
{
    if ((change.getWhat() & DocumentChange::TITLE) && change.getDocument()
        && showsEntity(dynamic_cast<const void*>(change.getDocument()))) {
        updateLabel();
        // The old size has to go before the parents lay out again, or they would place the row by
        // the old title's width.
        remeasure();
        relayoutParents(this, 2);
        Refresh();
    }
}

void FilterItem::codeChanged(Code* code, int kind)
{
    if (!code || !showsEntity(dynamic_cast<const void*>(code)))
        return;
    // A colour leaves the text's width alone, so a repaint will do; a new name needs measuring and
    // layout as well.
    if (kind == CodeRegistryObserver::COLOUR) {
        updateLabel();
        Refresh();
    } else if (kind == CodeRegistryObserver::NAME) {
        updateLabel();
        remeasure();
        relayoutParents(this, 2);
        Refresh();
    }
}

void FilterItem::groupChanged(const Group::WeakPtr& group, int kind)
{
    // Locked once and held, so the group cannot vanish between the test and the comparison.
    const auto changed = group.lock();
    if (kind == GroupRegistryObserver::NAME && changed && showsEntity(dynamic_cast<const void*>(changed.get()))) {
        updateLabel();
        remeasure();
        relayoutParents(this, 2);
        Refresh();
    }
}
