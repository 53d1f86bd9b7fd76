/*
 * Paints two ordered lists of entities as rows on one scrolled canvas and turns mouse actions on
 * them into queued events. syncLive matches the live entities against the rows held; a real change
 * goes through placeRows, which stacks the rows, hands their scopes to the canvas and settles the
 * scroll bar, the offset and the embedded windows. The rows maps own the rows, while the order
 * vectors and the canvas's scopes only point at them, so the scopes have to be emptied before a
 * row is deleted. A row holds its entity weakly and reads it afresh at each draw, so a registry
 * notice needs no more than a repaint.
 */
#include "filters/FilterRowCanvas.h"

#include "data/Code.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/Memoable.h"
#include "filters/FilterItem.h"
#include "filters/data/RegistryObservation.h"
#include "gui/DrawingUtils.h"
#include "gui/PaintedEntity.h"
#include "gui/QvCanvas.h"
#include "gui/ShapedTextCache.h"
#include "gui/ScrollBar.h"
#include "gui/SvgIcon.h"

#include <wx/sizer.h>

#include <algorithm>

// One row: the bar of a FilterItem as a painted element, its remove button a
// scope of id removeScopeId. Sizes and the icon are the canvas's.
class PaintedFilterRow : public Painted {
public:
    PaintedFilterRow(FilterRowCanvas& owner, std::weak_ptr<Memoable> item)
        : Painted(owner.getScale(), owner.getElementStyle(), 0), owner(owner), item(std::move(item))
    {
        // The scope starts with an empty rectangle because its place depends on the row's width;
        // calcSize fills it in. Without the flag removeScope stays null, which the other methods
        // take to mean that there is no button.
        if (owner.getFlags() & FilterItem::withRemoveButton)
            removeScope = createScope(BaseSize<wxRect>(), removeScopeId);
    }

    const std::weak_ptr<Memoable>& getItem() const { return item; }
    std::shared_ptr<Memoable> entity() const { return item.lock(); }

    wxColour background() const
    {
        // An expired entity gives a null pointer, which dynamic_cast passes on as null, so the row
        // then falls back to rowBackground.
        return dynamic_cast<const Group*>(entity().get()) ? FilterItem::groupRowBackground : FilterItem::rowBackground;
    }

    // Adds up what the title may not use. With an indent of 8, a button of 20 and a strip of 5, a
    // code with a button reserves 8 + 20 + 5 = 33, and a text without one 8 + 8 = 16.
    int reservedWidth() const
    {
        const bool code = dynamic_cast<const Code*>(entity().get()) != nullptr;
        return owner.getTextIndent() + (removeScope ? owner.getButtonWidth() : owner.getTextIndent())
               + (code ? owner.getStripWidth() : 0);
    }

    // Measures no text: the size is the one placeAtWidth has set. Its real work is to keep the
    // button at the right end, so at width 200 with a button of 20 the scope begins at x = 180.
    wxSize calcSize(wxDC*) override
    {
        const wxSize size(getWidth(), getHeight());
        if (removeScope)
            removeScope->setRect(wxRect(size.x - owner.getButtonWidth(), 0, owner.getButtonWidth(), size.y));
        return size;
    }

    void draw() override
    {
        wxDC* dc = getCurrentDC();
        // The shared pointer keeps the entity alive until the drawing is done.
        const auto shown = entity();
        if (dc == nullptr || !shown)
            return;
        const wxColour colour = background();
        const wxSize size = getDefaultSize();
        FilterItem::drawRow(*this, *dc, getOffset(), *shown, size, colour, owner.getStripWidth(),
                            owner.getTextIndent(), reservedWidth(), &fitted);
        if (!removeScope)
            return;
        const wxRect button = removeScope->getRect();
        const wxColour buttonColour = isHovered(*removeScope) ? getShadedColour(colour) : colour;
        fillRectangle(button, buttonColour);
        const wxSize icon = scaleSize(entity_sizes::closeIcon());
        // Centred in the button: an icon 10 wide in a button 20 wide at x = 180 starts at 185.
        drawBitmap(owner.getCloseIcon(), icon, 100, buttonColour,
                   wxPoint(button.x + (button.width - icon.x) / 2, button.y + (button.height - icon.y) / 2), false);
    }

    wxString getToolTip(const wxPoint& position) const override
    {
        if (removeScope && removeScope->getRect().Contains(position))
            return removeToolTip();
        const auto shown = entity();
        return shown ? FilterItem::shownText(*shown) : wxString();
    }

private:
    FilterRowCanvas& owner;
    std::weak_ptr<Memoable> item;
    PaintedScope* removeScope = nullptr;
    // Lives as long as the row, so a row that syncLive keeps also keeps its fitted title.
    FilterItem::FittedText fitted;
};

// The canvas hands clicks and releases on rows to its owner.
class FilterRowCanvas::RowCanvas : public QvCanvas {
public:
    RowCanvas(FilterRowCanvas& owner) : QvCanvas(&owner, wxID_ANY, wxTAB_TRAVERSAL), owner(owner)
    {
        // The rows' titles repaint with every change of state (a running
        // search greys them): shaped once, and drawn from their shapes.
        keepTextShapes(&titles, nullptr);
    }

protected:
    void paintedReleased(const PaintedScope& scope) override
    {
        if (auto* row = dynamic_cast<PaintedFilterRow*>(scope.getPainted()))
            owner.rowReleased(*row);
    }
    void paintedClicked(const PaintedScope& scope) override
    {
        if (auto* row = dynamic_cast<PaintedFilterRow*>(scope.getPainted()))
            owner.rowClicked(*row, scope.getId());
    }

private:
    FilterRowCanvas& owner;
    ShapedTextCache titles;
};

FilterRowEvent::FilterRowEvent(int request, std::weak_ptr<Memoable> entity)
    : wxCommandEvent(wxEVT_BUTTON, FilterItem::windowId), item(std::move(entity))
{
    SetInt(request);
    // The weak pointer is carried even if the entity has expired; the extra long then stays at its
    // default of 0.
    if (const auto shown = item.lock())
        SetExtraLong(shown->getId());
}

std::weak_ptr<Memoable> filterRowEntity(const wxCommandEvent& event)
{
    // The event's own type is asked first, because the event object of a FilterRowEvent is the
    // canvas and not a FilterItem. An event from neither kind of row gives an empty pointer.
    if (const auto* rowEvent = dynamic_cast<const FilterRowEvent*>(&event))
        return rowEvent->getItem();
    if (const auto* row = dynamic_cast<const FilterItem*>(event.GetEventObject()))
        return row->getItem();
    return {};
}

FilterRowCanvas::FilterRowCanvas(wxWindow* parent, int flags, const wxColour& background)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE), PPISupport(this),
      flags(flags), closeIcon(std::make_unique<SvgIcon>(WHITE_CLOSE_ICON)),
      stripWidth(createScaledInt(entity_sizes::colourBarWidth())),
      buttonWidth(createScaledInt(entity_sizes::removeButton())),
      textIndent(createScaledInt(entity_sizes::labelPadding())), rowHeight(createScaledInt(entity_sizes::height())),
      gap(createScaledInt(BaseSize<int>(4).setStyle0(2)))
{
    SetBackgroundColour(background);
    canvas = new RowCanvas(*this);
    canvas->SetBackgroundColour(background);
    scrollBar = new ScrollBar(this, wxID_ANY);
    scrollBar->SetBackgroundColour(background);
    scrollBar->setScrollable(canvas, true);
    scrollBar->registerBar();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(canvas, 1, wxEXPAND);
    row->Add(scrollBar, 0, wxEXPAND);
    SetSizer(row);
    canvas->Bind(wxEVT_SIZE, &FilterRowCanvas::onCanvasSize, this);
    scrollBar->Bind(wxEVT_SCROLLBAR, &FilterRowCanvas::onScrollBar, this, scrollBar->GetId());
    observation = std::make_unique<RegistryObservation>(static_cast<CodeRegistryObserver*>(this),
                                                        static_cast<DocumentRegistryObserver*>(this),
                                                        static_cast<GroupRegistryObserver*>(this));
    // Comes last because afterRescale places the rows, which needs the canvas and the scroll bar
    // to exist.
    rescale();
}

FilterRowCanvas::~FilterRowCanvas()
{
    // Observation ends first, so that no registry notice arrives during the teardown. The canvas
    // is a child window, which the base class destroys only after this class's members, so it
    // outlives the rows and must give up its pointers to them here.
    observation.reset();
    canvas->setScopes({});
    scrollBar->unregisterBar();
}

void FilterRowCanvas::setScrollBarThickness(const BaseSize<int>& bar, const BaseSize<int>& thumb)
{
    scrollBar->setThickness(bar, thumb);
    Layout();
}

void FilterRowCanvas::setScrollBarColour(const wxColour& colour)
{
    scrollBar->setColour(colour);
}

bool FilterRowCanvas::empty() const
{
    return order[itemList].empty() && order[codeList].empty();
}

void FilterRowCanvas::clear()
{
    if (empty())
        return;
    canvas->setScopes({});
    for (int list : {itemList, codeList}) {
        order[list].clear();
        rows[list].clear();
    }
    // With both lists empty this hides the embedded windows, whose slots become empty, and brings
    // the scroll offset back to 0.
    placeRows();
}

// Moves each row still wanted from rows[list] to kept, so that what remains in rows[list] belongs
// to entities that left. With rows for A, B and C and the live entries C, A, A, placed becomes C,
// A and B remains. The keys compare by ownership, not by address, so a key keeps its place in the
// map after its entity has expired.
void FilterRowCanvas::syncLive(int list, const std::vector<std::shared_ptr<Memoable>>& live)
{
    Rows kept;
    std::vector<PaintedFilterRow*> placed;
    placed.reserve(live.size());
    for (const auto& entity : live) {
        const Key key(entity);
        if (kept.count(key))
            continue;
        std::unique_ptr<PaintedFilterRow> row;
        if (auto found = rows[list].find(key); found != rows[list].end()) {
            row = std::move(found->second);
            rows[list].erase(found);
        } else {
            row = std::make_unique<PaintedFilterRow>(*this, key);
            ++rowsMade;
        }
        placed.push_back(row.get());
        kept.emplace(key, std::move(row));
    }
    // Comparing pointers is enough: the old rows are all still alive here, so a new row cannot
    // have the address of one of them.
    if (placed == order[list]) {
        // The same rows in the same order: none is left over to delete.
        rows[list] = std::move(kept);
        return;
    }
    // The canvas lets go of the rows before the ones that left are deleted.
    canvas->setScopes({});
    rows[list] = std::move(kept);
    // Between the assignment to rows and this one, order can still point at deleted rows, so
    // nothing that reads order may be put between them.
    order[list] = std::move(placed);
    placeRows();
}

void FilterRowCanvas::placeRows()
{
    // Layout below can resize the canvas, and its size handler would otherwise start another
    // placement inside this one.
    if (placing)
        return;
    placing = true;
    placeAtWidth();
    // The bar shows or hides with the content, which changes the rows' width.
    const bool barShown = scrollBar->IsShown();
    scrollBar->updateShown();
    if (barShown != scrollBar->IsShown()) {
        Layout();
        // If the bar appears and takes 12 of 300, the rows are placed again at 288. The bar's
        // visibility is not updated again after that, so one call makes two passes at most and
        // cannot flip back and forth.
        if (canvas->GetClientSize().x != placedWidth)
            placeAtWidth();
    }
    placing = false;
    canvas->Refresh();
}

// Stacks both lists from y = 0 with a gap between neighbours. With rows of 20 and a gap of 4,
// three items stand at 0, 24 and 48, and the codes follow at 72 and 96.
void FilterRowCanvas::placeAtWidth()
{
    const int width = std::max(canvas->GetClientSize().x, 1);
    placedWidth = width;
    std::vector<PaintedScope> scopes;
    scopes.reserve(order[itemList].size() + order[codeList].size());
    int y = 0;
    for (int list : {itemList, codeList}) {
        if (list == codeList && !order[itemList].empty() && !order[codeList].empty())
            y += *gap;
        afterFirstRect[list] = wxRect();
        for (std::size_t i = 0; i < order[list].size(); ++i) {
            PaintedFilterRow* row = order[list][i];
            if (i > 0)
                y += *gap;
            const wxSize size(width, *rowHeight);
            // A row already sized so at this scale keeps its scopes.
            if (row->getDefaultSize() == size && row->getScale() == getScale()
                && row->getElementStyle() == getElementStyle()) {
                // Only the position can differ here, so a new scope at the new y is enough and the
                // row is not laid out again.
                scopes.emplace_back(row, wxRect(wxPoint(0, y), size), placementScopeId);
            } else {
                row->setSize(size);
                scopes.push_back(row->placeAt(wxPoint(0, y), getScale(), getElementStyle()));
            }
            y += *rowHeight;
            // Makes room for the embedded window. With rows of 20, a gap of 4 and a window 30
            // high, the window stands at 24, y moves on to 54 and the second row starts at 58.
            // Otherwise the slot stays empty, which hides the window.
            if (i == 0 && afterFirst[list] && order[list].size() > 1) {
                const int height = afterFirst[list]->GetBestSize().y;
                afterFirstRect[list] = wxRect(0, y + *gap, width, height);
                y += *gap + height;
            }
        }
    }
    canvas->setScopes(scopes);
    scrollBar->onContentResized();
    // Read after setScopes, since the content's height follows from the scopes. With 500 of
    // content in a view of 200 the last offset is 300, so an offset of 400 left from a longer list
    // is pulled back to 300; content shorter than the view gives 0.
    const int last = std::max(0, canvas->getContentSize().y - canvas->getViewSize().y);
    const int offset = std::clamp(canvas->getScrollOffset().y, 0, last);
    if (offset != canvas->getScrollOffset().y)
        canvas->setScrollOffsetY(offset);
    // The bar repaints at once when told, so only a real change tells it.
    if (offset != scrollBar->getPosition())
        scrollBar->setPosition(offset);
    // Has to follow the change of offset, because the windows' positions are worked out from it.
    placeWindows();
}

// The embedded windows are real child windows and not painted content, so their slots, kept in
// content coordinates, are turned into window coordinates after each placement and each scroll
// made through the bar.
void FilterRowCanvas::placeWindows()
{
    for (int list : {itemList, codeList}) {
        wxWindow* window = afterFirst[list];
        if (!window)
            continue;
        const wxRect& slot = afterFirstRect[list];
        window->Show(!slot.IsEmpty());
        if (!slot.IsEmpty())
            window->SetSize(wxRect(canvas->toScrolledPosition(slot.GetPosition()), slot.GetSize()));
    }
}

void FilterRowCanvas::setWindowAfterFirst(int list, wxWindow* window)
{
    if (afterFirst[list] == window)
        return;
    afterFirst[list] = window;
    // Hidden until placeWindows finds a slot for it, so it does not show at a stale position. The
    // window it replaces is no longer moved, shown or hidden from here.
    if (window)
        window->Hide();
    placeRows();
}

void FilterRowCanvas::onCanvasSize(wxSizeEvent& event)
{
    event.Skip();
    // Rows have a fixed height, so only a new width calls for placing them again; a change of
    // height can only alter whether the bar is needed.
    if (!placing && canvas->GetClientSize().x != placedWidth)
        placeRows();
    else if (!placing)
        scrollBar->updateShown();
}

void FilterRowCanvas::onScrollBar(wxCommandEvent& event)
{
    canvas->setScrollOffsetY(event.GetInt());
    placeWindows();
}

void FilterRowCanvas::afterRescale()
{
    placeRows();
}

QvCanvas* FilterRowCanvas::getCanvas() const
{
    return canvas;
}

std::weak_ptr<Memoable> FilterRowCanvas::getRowItem(int list, std::size_t index) const
{
    // As in the other row getters, at() throws std::out_of_range for a bad index, while list
    // itself is not checked and must be itemList or codeList.
    return order[list].at(index)->getItem();
}

const Painted* FilterRowCanvas::getRowElement(int list, std::size_t index) const
{
    return order[list].at(index);
}

wxString FilterRowCanvas::getRowLabel(int list, std::size_t index) const
{
    const auto entity = order[list].at(index)->entity();
    return entity ? FilterItem::labelOf(*entity) : wxString();
}

// A row does not store where it stands, so its scope is looked up among all those of the canvas.
// The result may lie outside the visible part when the row is scrolled away, and is empty if no
// scope belongs to the row.
wxRect FilterRowCanvas::getRowRect(int list, std::size_t index) const
{
    const PaintedFilterRow* row = order[list].at(index);
    for (const PaintedScope& scope : canvas->findScopesIn(canvas->getContentRect()))
        if (scope.getPainted() == row)
            return wxRect(canvas->toScrolledPosition(scope.getRect().GetPosition()), scope.getRect().GetSize());
    return {};
}

wxRect FilterRowCanvas::getRemoveButtonRect(int list, std::size_t index) const
{
    const wxRect row = getRowRect(list, index);
    const PaintedScope scope = order[list].at(index)->getScope(removeScopeId);
    if (row.IsEmpty() || scope.isEmpty() || scope.getId() != removeScopeId)
        return {};
    // The button's rectangle is relative to its row: a row at (0, 48) with its button at (180, 0)
    // gives (180, 48).
    return wxRect(row.GetPosition() + scope.getRect().GetPosition(), scope.getRect().GetSize());
}

void FilterRowCanvas::postRequest(PaintedFilterRow& row, int request)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    // Queued instead of handled at once, since the receiver may sync the lists and delete the very
    // row whose click is still being processed. The event therefore takes a weak pointer to the
    // entity and none to the row, and wxQueueEvent takes ownership of it.
    auto* event = new FilterRowEvent(request, row.getItem());
    event->SetEventObject(this);
    event->ResumePropagation(wxEVENT_PROPAGATE_MAX);
    wxQueueEvent(parent->GetEventHandler(), event);
}

void FilterRowCanvas::rowClicked(PaintedFilterRow& row, int scopeId)
{
    if (scopeId == removeScopeId)
        postRequest(row, FilterItem::removeRequest);
}

void FilterRowCanvas::rowReleased(PaintedFilterRow& row)
{
    // The part of the row is not looked at, so a release over the remove button is reported too.
    if (flags & FilterItem::reportRelease)
        postRequest(row, FilterItem::releaseRequest);
}

// Renames and recolourings only repaint the rows in view: a row's text, a
// code's path with its parents' names, is fitted as it is drawn.
void FilterRowCanvas::documentChanged(DocumentChange change)
{
    // The change is a set of bits, so a new title is noticed even when it comes together with
    // other changes.
    if (change.getWhat() & DocumentChange::TITLE)
        canvas->Refresh();
}

void FilterRowCanvas::codeChanged(Code*, int kind)
{
    if (kind == CodeRegistryObserver::COLOUR || kind == CodeRegistryObserver::NAME)
        canvas->Refresh();
}

void FilterRowCanvas::groupChanged(const Group::WeakPtr&, int kind)
{
    if (kind == GroupRegistryObserver::NAME)
        canvas->Refresh();
}
