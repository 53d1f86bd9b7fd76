/*
 * Keeps a list of pinned items, paints one element for each in a scrollable canvas and sizes the
 * dialog to fit them. The entries own the painted elements while the canvas points to them through
 * its scopes, so whatever removes an entry empties the canvas first and then lets relayout() build
 * the scopes anew. Additions, removals, registry notifications and rescaling all meet in
 * relayout(). A click goes the other way: from the clicked scope back to the entry that owns the
 * element, and from there to the observers of the popup's actions.
 */
#include "pinboard/PinPopup.h"

#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "entities/PaintedEntities.h"
#include "gui/PaintedEntity.h"
#include "entities/PaintedTableSelection.h"
#include "gui/QvCanvas.h"
#include "gui/QvPaintedContainer.h"
#include "gui/ScrollBar.h"

#include <wx/sizer.h>

namespace popup_sizes {

const wxColour background(94, 94, 94);
constexpr int border = 5;
// The widths add up to popupWidth(). With a bar that is 5 + 267 + 13 (the bar thickness set in the
// constructor) + 5 = 290, without one 5 + 280 + 5 = 290. The setStyle0 values do the same: 5 + 229
// + 11 + 5 and 5 + 240 + 5 both give 250. Changing one number means changing its partners.
BaseSize<int> widthWithBar() { return BaseSize<int>(267).setStyle0(229); }
BaseSize<int> widthNoBar() { return BaseSize<int>(280).setStyle0(240); }
BaseSize<int> popupWidth() { return BaseSize<int>(290).setStyle0(250); }

} // namespace popup_sizes

PinPopup::PinPopup(wxWindow* board)
    : QvDialog(board, wxID_ANY, wxDefaultSize, false, 0)
{
    using namespace popup_sizes;
    setDialogBackgroundColour(background);
    setCancelOnClickOutside(true);
    disableCancelOnMouseLeave();
    setHideOnFrameMove(true);

    wxPanel* content = getContentPanel();
    canvas = new QvCanvas(content, wxID_ANY, wxTAB_TRAVERSAL);
    canvas->SetBackgroundColour(background);
    scrollBar = new ScrollBar(content, wxID_ANY);
    scrollBar->setScrollable(canvas, true);
    scrollBar->registerBar();
    scrollBar->setAutoShowDisabled(false);
    scrollBar->SetBackgroundColour(background);

    // relayout() reads both sizes through these pointers, so they must be set before anything can
    // start a layout.
    maxHeight = createScaledInt(BaseSize<int>(400));
    entryGap = createScaledInt(BaseSize<int>(4).setStyle0(2));
    auto* column = new wxBoxSizer(wxVERTICAL);
    addSpacer(column, BaseSize<int>(border));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 1, wxEXPAND);
    addSpacer(column, BaseSize<int>(border));
    addSpacer(row, BaseSize<int>(border));
    row->Add(canvas, 1, wxEXPAND);
    row->Add(scrollBar, 0, wxEXPAND);
    addSpacer(row, BaseSize<int>(border));
    content->SetSizer(column);
    scrollBar->setThickness(BaseSize<int>(13).setStyle0(11), BaseSize<int>(8).setStyle0(6));
    scrollBar->setAlignment(wxALIGN_RIGHT);

    scrollBar->Bind(wxEVT_SCROLLBAR, &PinPopup::onScroll, this, scrollBar->GetId());
    canvas->connect(QvCanvasAction::LEFT_CLICK, &PinPopup::onCanvasClick, this);
    rescale();
    // Observers are added last: a change notification runs relayout(), which dereferences canvas,
    // scrollBar, maxHeight and entryGap.
    DocumentRegistry::addObserver(this, true);
    CodeRegistry::addObserver(this, true);
    GroupRegistry::addObserver(this, true);
}

PinPopup::~PinPopup()
{
    endSubscriptions(*this);
    scrollBar->unregisterBar();
    // The entries are destroyed right after this body, earlier than the child windows, which the
    // window base class deletes. Without this call the canvas would point to dead elements in
    // between.
    canvas->setScopes({});
}

// Returns null when the item holds none of the five kinds; addPinable() and replace() then leave
// the list as it is.
std::unique_ptr<Painted> PinPopup::createElement(const Pinable& item)
{
    const double s = getScale();
    const int e = getElementStyle();
    std::unique_ptr<PaintedEntity> entity;
    if (item.hasText())
        entity = std::make_unique<PaintedText>(s, e, item.getText(), true);
    else if (item.hasGroup())
        entity = std::make_unique<PaintedGroup>(s, e, item.getGroup(), true);
    else if (item.hasCode())
        entity = std::make_unique<PaintedCode>(s, e, item.getCode(), true);
    else if (item.hasDocRange())
        entity = std::make_unique<PaintedDocRange>(s, e, item.getDocRange(), true);
    if (entity) {
        entity->createScopes();
        return entity;
    }
    if (item.hasTableCell()) {
        const TableCell& cell = item.getTableCell();
        TableSelectionItems items;
        items.rowText = cell.getRow()->getText();
        items.rowGroup = cell.getRow()->getGroup();
        items.rowCode = cell.getRow()->getCode();
        items.columnCode = cell.getColumn()->getCode();
        return PaintedTableSelection::create(items, s, e, true);
    }
    return nullptr;
}

bool PinPopup::contains(const Pinable& item) const
{
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.pinable == item; });
}

bool PinPopup::containsHighlightable(const Highlightable* element) const
{
    // An element that is not Highlightable casts to null, so a null argument would match it
    // without the first check.
    return element && std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
               return dynamic_cast<const Highlightable*>(entry.element.get()) == element;
           });
}

std::vector<Pinable> PinPopup::getItems() const
{
    std::vector<Pinable> items;
    for (const Entry& entry : entries)
        items.push_back(entry.pinable);
    return items;
}

// An item equal to one already listed is ignored. New items go to the back, where takeLast()
// fetches them first: after adding A, B and C it returns C.
void PinPopup::addPinable(const Pinable& item)
{
    if (contains(item))
        return;
    auto element = createElement(item);
    if (!element)
        return;
    entries.push_back({item, std::move(element)});
    relayout();
}

void PinPopup::erase(std::list<Entry>::iterator entry)
{
    // The canvas points to the element: it lets go before the element goes.
    canvas->setScopes({});
    entries.erase(entry);
    chosen.reset();
}

// Needs a non-empty list, since back() is undefined on an empty one. The item is copied out before
// erase() destroys its entry.
Pinable PinPopup::takeLast()
{
    Pinable last = entries.back().pinable;
    erase(std::prev(entries.end()));
    relayout();
    return last;
}

void PinPopup::replace(const Pinable& oldItem, const Pinable& newItem)
{
    const Pinable old = oldItem;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.pinable == old; });
    if (found == entries.end())
        return;
    // Built before anything is removed, so an item that yields no element leaves the old entry in
    // place.
    auto element = createElement(newItem);
    if (!element)
        return;
    // Erasing from a std::list leaves iterators to other entries valid, so the successor marks the
    // gap: replacing B by D in A, B, C gives A, D, C. For the last entry it is end(), and the
    // insertion appends.
    const auto place = std::next(found);
    erase(found);
    entries.insert(place, {newItem, std::move(element)});
    relayout();
}

void PinPopup::clear()
{
    canvas->setScopes({});
    entries.clear();
    chosen.reset();
    relayout();
}

// Returns the element of the matching entry, or null if no entry matches or its element is not
// Highlightable.
Highlightable* PinPopup::highlight(const Pinable& item, bool on)
{
    for (Entry& entry : entries)
        if (entry.pinable == item) {
            auto* highlightable = dynamic_cast<Highlightable*>(entry.element.get());
            if (highlightable) {
                highlightable->setHighlighted(on);
                Refresh(true);
                canvas->Refresh(true);
            }
            return highlightable;
        }
    return nullptr;
}

// The first pass sums the heights to decide whether a bar is needed; the second sets the width
// that follows from this and places the entries. With unscaled sizes, 3 entries of height 30 need
// 10 + 90 + 8 = 108 and no bar; 12 entries need 10 + 360 + 44 = 414, so the bar appears and the
// height stays at 400.
void PinPopup::relayout()
{
    using namespace popup_sizes;
    const double s = getScale();
    const int e = getElementStyle();
    int need = scale(BaseSize<int>(2 * border));
    for (Entry& entry : entries) {
        entry.element->setScaling(s, e);
        need += entry.element->getHeight();
    }
    if (entries.size() > 1)
        need += *entryGap * static_cast<int>(entries.size() - 1);
    const bool bar = need > *maxHeight;
    const int height = bar ? *maxHeight : need;

    // Read before the scopes are replaced, to find the entry at the top edge again afterwards.
    const PaintedScope top = canvas->getScopeAt(canvas->getScrollOffset());
    std::vector<PaintedScope> scopes;
    int y = 0;
    int newPosition = -1;
    for (Entry& entry : entries) {
        entry.element->setDefaultWidth(bar ? widthWithBar() : widthNoBar());
        entry.element->setScaling(s, e);
        const wxSize size(entry.element->getWidth(), entry.element->getHeight());
        if (newPosition < 0 && !top.isEmpty() && top.getPainted() == entry.element.get()) {
            // Keeps the same share of the top entry scrolled out. An entry at 100 with height 40
            // and offset 110 gives t = -10, a quarter; if it now lies at 60 with height 20, the
            // new position is 60 + 5 = 65. The max() avoids a division by zero.
            const int t = top.getRect().y - canvas->getScrollOffset().y;
            newPosition = y - static_cast<int>(static_cast<double>(t) / std::max(1, top.getRect().height) * size.y);
        }
        scopes.emplace_back(entry.element.get(), wxRect(wxPoint(0, y), size), -1);
        y += size.y + *entryGap;
    }
    canvas->setScopes(scopes);
    setDialogSize(wxSize(scale(popupWidth()), height));
    scrollBar->updateShown();
    // The position is still -1 if the canvas had no scope at the top edge, as after erase() has
    // emptied it.
    if (newPosition >= 0)
        scrollBar->scrollTo(std::max(0, newPosition), ScrollBar::SCROLL_PLAIN);
    scrollBar->Refresh();
}

SlotResult PinPopup::onCanvasClick(QvCanvasActionSlotData)
{
    const PaintedScope clicked = canvas->getClickedScope();
    if (clicked.isEmpty())
        return SlotResult::NEXT_SLOT;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        if (entry.element.get() == clicked.getPainted())
            return true;
        // The click may have hit a child inside a composite element, which then counts as a click
        // on the whole entry.
        const auto* container = dynamic_cast<const QvPaintedContainer*>(entry.element.get());
        return container && clicked.getPainted() && container->containsChild(clicked.getPainted());
    });
    if (found == entries.end())
        return SlotResult::NEXT_SLOT;
    if (clicked.getId() == removeScopeId) {
        erase(found);
        relayout();
        if (entries.empty()) {
            PinPopupActionObserveable::notify(PinPopupAction::LAST_REMOVED);
            close();
        }
        return SlotResult::NEXT_SLOT;
    }
    // Set before the notification so that observers can read it through getChosen(). The iterator
    // is not used afterwards, because an observer may call replace() and so erase this entry.
    chosen = found->pinable;
    PinPopupActionObserveable::notify(PinPopupAction::ON_ITEM_SELECT);
    return SlotResult::NEXT_SLOT;
}

void PinPopup::onScroll(wxCommandEvent& event) { canvas->setScrollOffsetY(event.GetInt()); }

void PinPopup::removeIf(const std::function<bool(const Pinable&)>& predicate)
{
    // A deleted code may be the column of several waiting cells.
    bool removed = false;
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (predicate(entry->pinable)) {
            // erase() invalidates the iterator of the entry it removes, so the successor is
            // fetched first. The layout waits for the end of the loop and runs once, however many
            // entries went.
            const auto next = std::next(entry);
            erase(entry);
            entry = next;
            removed = true;
        } else {
            ++entry;
        }
    }
    if (removed)
        relayout();
}

void PinPopup::codeRemoving(Code* code)
{
    removeIf([code](const Pinable& item) {
        return (item.hasCode() && item.getCode().get() == code) ||
               (item.hasTableCell() && item.getTableCell().hasCode(code));
    });
}

void PinPopup::documentRemoving(Document* document)
{
    auto* text = dynamic_cast<Text*>(document);
    removeIf([document, text](const Pinable& item) {
        // text is null for a document that is not a Text; testing it keeps two null pointers from
        // counting as a match.
        return (item.hasText() && item.getText().get() == text && text) ||
               (item.hasDocRange() && item.getDocRange().getDocument().get() == document) ||
               (item.hasTableCell() && item.getTableCell().hasText(text));
    });
}

void PinPopup::groupRemoving(const Group::WeakPtr& weak)
{
    // The locked pointer keeps the group alive while the entries are compared with it.
    const auto group = weak.lock();
    if (!group)
        return;
    removeIf([&group](const Pinable& item) {
        return (item.hasGroup() && item.getGroup() == group) ||
               (item.hasTableCell() && item.getTableCell().hasGroup(group.get()));
    });
}
