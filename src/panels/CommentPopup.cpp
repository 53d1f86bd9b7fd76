/*
 * Stacks painted entries on a scrolled canvas and keeps elements, canvas scopes and window size in
 * step. A list handed in while the window is hidden waits in pending; takePending turns it into
 * elements when the popup is shown, measured or asked for its entries. Once elements exist,
 * additions and removals change the entries map and end in relayout, which rebuilds the scopes
 * from it. The canvas refers to elements the map owns, so an element may be destroyed only after
 * the canvas has got new scopes.
 */
#include "panels/CommentPopup.h"

#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "entities/PaintedEntities.h"
#include "gui/PaintedEntity.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"

#include <wx/sizer.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

const wxColour popupBackground(94, 94, 94);
const wxColour groupEntryBackground(84, 84, 84);
constexpr int popupMargin = 5;

// 8, or 6 in style 0. The narrow entry widths in the constructor and in relayout write the same
// numbers out, so all three change together.
BaseSize<int> thumbThickness()
{
    return BaseSize<int>(8).setStyle0(6);
}

BaseSize<int> entryWidthSize()
{
    return BaseSize<int>(280).setStyle0(240);
}

} // namespace

CommentPopup::CommentPopup(wxWindow* parent, wxWindow* anchorButton)
    : QvDialog(parent, wxID_ANY, wxDefaultSize, false, wxTAB_TRAVERSAL), anchorButton(anchorButton)
{
    SetBackgroundColour(popupBackground);
    setDialogBackgroundColour(popupBackground);
    setCancelOnClickOutside(true);
    disableCancelOnMouseLeave();
    setHideOnFrameMove(true);
    maxHeight = createScaledInt(400);
    entryWidth = createScaledInt(entryWidthSize());
    narrowEntryWidth = createScaledInt(BaseSize<int>(280 - (8 + popupMargin)).setStyle0(240 - (6 + popupMargin)));
    // The full entry width plus a margin on both sides: 280 + 2 * 5 = 290, or 250 in style 0. The
    // popup keeps this width when it scrolls; the entries give way instead, to 280 - (8 + 5) =
    // 267, or 229.
    popupWidth = createScaledInt(BaseSize<int>(280 + 2 * popupMargin).setStyle0(240 + 2 * popupMargin));
    gap = createScaledInt(BaseSize<int>(4).setStyle0(2));
    margin = createScaledInt(popupMargin);

    wxPanel* content = getContentPanel();
    canvas = new QvCanvas(content, wxID_ANY, wxTAB_TRAVERSAL, wxEmptyString, true);
    canvas->SetBackgroundColour(popupBackground);
    scrollBar = new ScrollBar(content, wxID_ANY);
    scrollBar->setScrollable(canvas, true);
    scrollBar->registerBar();
    scrollBar->SetBackgroundColour(popupBackground);
    scrollBar->setAutoShowDisabled(false);
    scrollBar->setThickness(thumbThickness() + BaseSize<int>(popupMargin), thumbThickness());
    scrollBar->setAlignment(wxALIGN_RIGHT);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(row, popupMargin);
    row->Add(canvas, 1, wxEXPAND);
    row->Add(scrollBar, 0, wxEXPAND);
    addSpacer(row, popupMargin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    addSpacer(column, popupMargin);
    column->Add(row, 1, wxEXPAND);
    addSpacer(column, popupMargin);
    content->SetSizer(column, true);
    scrollBar->Bind(wxEVT_SCROLLBAR, &CommentPopup::onScroll, this, scrollBar->GetId());
    // afterRescale runs relayout, which uses the canvas, the scroll bar and the scaled sizes, so
    // this has to come last.
    rescale();
}

CommentPopup::~CommentPopup()
{
    // The elements are destroyed with the members, before the base class takes down the child
    // windows, so the canvas must let go of them here.
    canvas->setScopes({});
    scrollBar->unregisterBar();
}

void CommentPopup::onScroll(wxCommandEvent& event)
{
    canvas->setScrollOffsetY(event.GetInt());
}

bool CommentPopup::contains(const std::weak_ptr<Memoable>& entity) const
{
    // While a list is pending the map is out of date, so pending is searched by identity;
    // otherwise the id decides. An expired entity is never contained.
    const auto alive = entity.lock();
    if (alive && hasPending)
        return std::any_of(pending.begin(), pending.end(), [&](const auto& entry) { return entry.lock() == alive; });
    return alive && entries.count(alive->getId()) != 0;
}

bool CommentPopup::isEmpty() const
{
    // Answers for a pending list without making its elements, so the strip can ask during a paint
    // at little cost. Entities that died meanwhile do not count.
    if (hasPending)
        return std::none_of(pending.begin(), pending.end(), [](const auto& entry) { return !entry.expired(); });
    return entries.empty();
}

bool CommentPopup::Show(bool show)
{
    if (show)
        takePending();
    return QvDialog::Show(show);
}

void CommentPopup::takePending()
{
    if (!hasPending)
        return;
    // Cleared before placeEntities, whose relayout calls takePending again: with the flag still
    // set, that call would place the now empty list and drop the entries just made.
    hasPending = false;
    placeEntities(std::exchange(pending, {}));
}

void CommentPopup::addEntity(const std::weak_ptr<Memoable>& entity)
{
    if (hasPending) {
        if (!contains(entity))
            pending.push_back(entity);
        return;
    }
    if (entity.expired() || addElement(entity))
        relayout();
}

void CommentPopup::setEntities(const std::vector<std::weak_ptr<Memoable>>& list)
{
    // A list of thousands (every code of a project) is handed in at each
    // change of the strip; its entries are made only to be shown.
    if (!IsShown()) {
        pending = list;
        hasPending = true;
        return;
    }
    hasPending = false;
    pending.clear();
    placeEntities(list);
}

void CommentPopup::placeEntities(const std::vector<std::weak_ptr<Memoable>>& list)
{
    // Ids of the living entities; entries with other ids are removed below. An entity listed twice
    // gets one entry, since addElement refuses an id already in the map.
    std::set<int> wanted;
    bool changed = false;
    for (const auto& entity : list)
        if (const auto alive = entity.lock()) {
            wanted.insert(alive->getId());
            // addElement stands first: behind an already true changed the short circuit would skip
            // it, and the entity would get no entry.
            changed = addElement(entity) || changed;
        }
    // The canvas still holds the leaving elements: they go once it has the
    // new entries.
    std::vector<std::unique_ptr<Painted>> leaving;
    for (auto it = entries.begin(); it != entries.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        leaving.push_back(std::move(it->second.element));
        it = entries.erase(it);
        changed = true;
    }
    if (changed)
        relayout();
}

bool CommentPopup::addElement(const std::weak_ptr<Memoable>& entity)
{
    const auto alive = entity.lock();
    if (!alive || entries.count(alive->getId()))
        return false;
    const int style = getElementStyle();
    std::unique_ptr<PaintedEntity> element;
    if (auto text = std::dynamic_pointer_cast<Text>(alive)) {
        element = std::make_unique<PaintedText>(getScale(), style, text, false);
    } else if (auto group = std::dynamic_pointer_cast<Group>(alive)) {
        element = std::make_unique<PaintedGroup>(getScale(), style, group, false);
        element->setBackgroundColour(groupEntryBackground);
    } else if (auto code = std::dynamic_pointer_cast<Code>(alive)) {
        element = std::make_unique<PaintedCode>(getScale(), style, code, false);
    } else {
        return false;
    }
    element->createScopes();
    entries[alive->getId()] = Entry{entity, std::move(element)};
    return true;
}

void CommentPopup::removeEntity(const std::weak_ptr<Memoable>& entity)
{
    if (hasPending) {
        removeEntities({entity});
        return;
    }
    const auto alive = entity.lock();
    if (!alive) {
        relayout();
        return;
    }
    const auto found = entries.find(alive->getId());
    if (found == entries.end())
        return;
    // The canvas still holds the element: it goes once the canvas has the
    // new entries.
    const std::unique_ptr<Painted> leaving = std::move(found->second.element);
    entries.erase(found);
    relayout();
}

void CommentPopup::removeEntities(const std::vector<std::weak_ptr<Memoable>>& list)
{
    if (hasPending) {
        std::set<const Memoable*> gone;
        for (const auto& entity : list)
            if (const auto alive = entity.lock())
                gone.insert(alive.get());
        // Expired entries are dropped along with the named ones. No layout is needed, as the
        // pending list has no elements yet.
        std::erase_if(pending, [&](const auto& entry) {
            const auto alive = entry.lock();
            return !alive || gone.count(alive.get()) != 0;
        });
        return;
    }
    std::vector<std::unique_ptr<Painted>> leaving;
    bool changed = false;
    for (const auto& entity : list) {
        const auto alive = entity.lock();
        const auto found = alive ? entries.find(alive->getId()) : entries.end();
        if (found != entries.end()) {
            leaving.push_back(std::move(found->second.element));
            entries.erase(found);
        }
        changed = changed || !alive || !leaving.empty();
    }
    if (changed)
        relayout();
}

void CommentPopup::clearEntities()
{
    pending.clear();
    hasPending = false;
    // The canvas lets go of the elements before the map destroys them.
    canvas->setScopes({});
    entries.clear();
    relayout();
}

std::vector<Painted*> CommentPopup::getEntries()
{
    takePending();
    std::vector<Painted*> result;
    for (const auto& [id, entry] : entries)
        result.push_back(entry.element.get());
    return result;
}

int CommentPopup::contentHeight()
{
    takePending();
    // Margins at top and bottom plus a gap between neighbours: three entries 30 high with gap 4
    // and margin 5 give 10 + 8 + 90 = 108. With no entries the gaps are skipped, as the unsigned
    // size less one would wrap around.
    int height = 2 * *margin;
    if (!entries.empty())
        height += int(entries.size() - 1) * *gap;
    for (auto& [id, entry] : entries) {
        entry.element->setScaling(getScale(), getElementStyle());
        height += entry.element->getDefaultSize().y;
    }
    return height;
}

void CommentPopup::relayout()
{
    takePending();
    int height = contentHeight();
    // Content taller than maxHeight is cut to it and scrolls, and its entries become narrower to
    // leave room for the scroll bar.
    const bool narrow = *maxHeight < height;
    if (narrow)
        height = *maxHeight;
    const BaseSize<int> width = narrow ? BaseSize<int>(280 - (8 + popupMargin)).setStyle0(240 - (6 + popupMargin))
                                       : entryWidthSize();
    for (auto& [id, entry] : entries)
        entry.element->setDefaultWidth(width);

    const wxPoint offset = canvas->getScrollOffset();
    const PaintedScope anchor = canvas->getScopeAt(offset);
    const int anchorId = anchor.isEmpty() ? -1 : anchor.getPainted()->getId();
    // Only the element id is read from the old scope: its element may be one
    // that is leaving.
    const double ratio = anchor.isEmpty() || anchor.getRect().height == 0
                             ? 0.0
                             : double(canvas->toScrolledPosition(anchor.getRect().GetPosition()).y)
                                   / anchor.getRect().height;
    // -1 means no scrolling: no entry was at the top, or it has left. Otherwise the same share of
    // the entry stays above the view's edge: with its top at -20 and a height of 50 the ratio is
    // -0.4, and at a new y of 80 with height 100 the view starts at 80 + 40 = 120.
    int newPosition = -1;
    std::vector<PaintedScope> scopes;
    // Scopes start at 0, not at the margin: the sizer's spacers already keep the margins free
    // around the canvas.
    int y = 0;
    for (auto& [id, entry] : entries) {
        Painted* element = entry.element.get();
        element->setScaling(getScale(), getElementStyle());
        const wxSize size = element->getDefaultSize();
        if (newPosition < 0 && element->getId() == anchorId)
            newPosition = int(y - ratio * size.y);
        scopes.emplace_back(element, wxRect(0, y, size.x, size.y), -1);
        y += size.y + *gap;
    }
    canvas->setScopes(scopes);
    setDialogSize(wxSize(*popupWidth, height));
    Layout();
    // The old position is restored once the new scopes, size and layout are in place, since the
    // scroll range depends on them.
    scrollBar->updateShown();
    if (newPosition >= 0)
        scrollBar->scrollTo(newPosition, ScrollBar::SCROLL_PLAIN);
    scrollBar->Refresh();
    if (anchorButton) {
        // Right edges line up and the popup stands on top of the button: a button at x 500, 32
        // wide, and a popup 290 wide give a left edge of 242.
        const wxPoint at = anchorButton->GetScreenPosition();
        moveInsideDisplay(wxPoint(at.x + anchorButton->GetSize().x - *popupWidth, at.y - height));
    }
}
