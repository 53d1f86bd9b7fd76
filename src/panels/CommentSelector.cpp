/*
 * Draws tabs for the entities as far as they fit, passes the rest to the popup, and turns clicks
 * in either place into a selection. The list in tabs holds the entities, the shown order and the
 * selected one; after it changes, syncState copies it into data and state, then the repaint and
 * the notification follow. Layout happens in draw, which measures the labels, fills hitRects and
 * hands the popup its list, so hit tests answer for the last paint. Registry callbacks repaint
 * when a listed entity changes.
 */
#include "panels/CommentSelector.h"

#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "gui/RgbColours.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "entities/EntityTexts.h"
#include "entities/PaintedEntities.h"
#include "gui/PaintedEntity.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "panels/CommentPopup.h"
#include "panels/PanelIcons.h"

#include <wx/sizer.h>

namespace {

int entityId(const std::weak_ptr<Memoable>& entity)
{
    const auto alive = entity.lock();
    return alive ? alive->getId() : -1;
}

} // namespace

CommentSelector::CommentSelector(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this)
{
    // With this style wxWidgets does not erase the background, so draw fills the whole client area
    // first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    bindPaint(this);
    SetBackgroundColour(background);
    tabHeight = createScaledInt(BaseSize<int>(44).setStyle0(32));
    labelMargin = createScaledInt(24);
    tabGap = createScaledInt(BaseSize<int>(4).setStyle0(2));
    colourBarWidth = createScaledInt(8);
    menuButtonMinHeight = createScaledInt(BaseSize<int>(60).setStyle0(48));
    // init makes the menu button and the popup; rescale comes after it, since afterRescale gives
    // the button its minimum height. The measuring DC has to exist before the first draw.
    init();
    createMeasureDC();
    rescale();
}

CommentSelector::~CommentSelector()
{
    endSubscriptions(*this);
    // A top-level window of its own: it does not go with the strip.
    popup->Destroy();
}

void CommentSelector::initElements()
{
    menuButton = new QvButton(this, menuButtonId, wxSize(22, 22), whiteKebabIconSvg(), wxALIGN_CENTER);
    menuButton->SetSize(wxSize(32, 32));
    menuButton->setNormalBackground(background);
    menuButton->setIconSize(BaseSize<wxSize>(22, 22).setStyle0(20, 20));
    menuButton->Hide();
    popup = new CommentPopup(this, menuButton);
    // A click on the button then does not count as outside the popup, so onMenuButton still finds
    // it shown and closes it instead of opening it again.
    popup->addInsideWindow(menuButton);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // This spacer has to stay the first item: draw reads its width as the room left for tabs
    // beside the menu button.
    row->AddStretchSpacer(1);
    wxSizerItem* item = row->Add(menuButton, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 0);
    setBorder(item, 2);
    SetSizer(row);
}

void CommentSelector::initConnections()
{
    Bind(wxEVT_SIZE, &CommentSelector::onSize, this);
    Bind(wxEVT_LEFT_DOWN, &CommentSelector::onLeftDown, this);
    Bind(wxEVT_MOTION, &CommentSelector::onMotion, this);
    Bind(wxEVT_BUTTON, &CommentSelector::onMenuButton, this, menuButtonId);
    popup->getCanvas()->connect(QvCanvasAction::LEFT_CLICK, &CommentSelector::onPopupClick, this);
    DocumentRegistry::addObserver(this, true);
    CodeRegistry::addObserver(this, true);
    GroupRegistry::addObserver(this, true);
}

void CommentSelector::afterRescale()
{
    if (menuButton)
        menuButton->SetMinSize(wxSize(-1, *menuButtonMinHeight));
}

wxSize CommentSelector::DoGetBestSize() const
{
    return wxSize(-1, *tabHeight);
}

// ---- Data -----------------------------------------------------------------------

void CommentSelector::syncState()
{
    // Runs after a change of tabs and before the notification, so that listeners reading the state
    // meet the new selection.
    data.entities = tabs.getData();
    state.selected = tabs.getSelected();
    state.shown = tabs.getShown();
}

void CommentSelector::setData(const CommentSelectorData& newData)
{
    const CommentTabList::Update update = tabs.setData(newData.entities);
    if (update.unchanged)
        return;
    syncState();
    popup->removeEntities(update.removed);
    // clear sends CLEARED, and the return keeps COMMENT_SELECTED from following it.
    if (update.cleared) {
        clear();
        return;
    }
    repaint();
    if (update.selectionChanged)
        CommentSelectorActionObserveable::notify(CommentSelectorAction::COMMENT_SELECTED);
}

CommentSelectorData CommentSelector::getData() const
{
    return CommentSelectorData{tabs.getData()};
}

void CommentSelector::select(const std::weak_ptr<Memoable>& entity, bool toFront)
{
    if (!tabs.select(entity, toFront))
        return;
    syncState();
    repaint();
    CommentSelectorActionObserveable::notify(CommentSelectorAction::COMMENT_SELECTED);
}

void CommentSelector::clear()
{
    tabs.clear();
    syncState();
    hitRects.clear();
    popup->clearEntities();
    repaint();
    CommentSelectorActionObserveable::notify(CommentSelectorAction::CLEARED);
}

void CommentSelector::addEntity(const std::weak_ptr<Memoable>& entity)
{
    // Works on a copy and goes through setData, so selection, popup and notifications take the
    // same path as for a list handed in.
    auto list = tabs.getData();
    list.push_back(entity);
    setData(CommentSelectorData{list});
}

void CommentSelector::removeEntity(const std::weak_ptr<Memoable>& entity)
{
    const auto gone = entity.lock();
    auto list = tabs.getData();
    // An expired argument erases nothing. Without the check on gone, its null would equal that of
    // each expired entry and remove those.
    std::erase_if(list, [&](const auto& entry) { return gone && entry.lock() == gone; });
    setData(CommentSelectorData{list});
}

wxRect CommentSelector::getTabRect(const std::weak_ptr<Memoable>& entity) const
{
    const auto found = hitRects.find(entityId(entity));
    return found == hitRects.end() ? wxRect() : found->second;
}

// ---- Painting ---------------------------------------------------------------------

void CommentSelector::repaint()
{
    ++repaints;
    Refresh();
}

void CommentSelector::draw()
{
    const wxSize size = GetClientSize();
    fillRectangle(wxRect(wxPoint(0, 0), size), GetBackgroundColour());
    // A single tab may take the strip less a margin at each side; several get at most a third
    // each, after two gaps. Unscaled, a strip 608 wide gives (608 - 2 * 4) / 3 = 200 per tab and
    // 200 - 2 * 24 = 152 for its label.
    const int tabLimit = tabs.getData().size() <= 1 ? size.x - 2 * *labelMargin : (size.x - 2 * *tabGap) / 3;
    const int labelLimit = tabLimit - 2 * *labelMargin;
    // size_t(0) picks the overload that takes an index; a plain 0 could also mean a null window or
    // sizer.
    wxSizerItem* spacer = GetSizer() && !GetSizer()->IsEmpty() ? GetSizer()->GetItem(size_t(0)) : nullptr;
    const int available = spacer ? spacer->GetSize().x : size.x;
    wxDC* dc = getMeasureDC();
    dc->SetFont(Fonts::getFont(MAIN_FONT));
    const auto chosen = tabs.getSelected().lock();
    int x = 0;
    bool overflowed = false;
    std::vector<std::weak_ptr<Memoable>> overflow;
    for (const auto& entity : tabs.getShown()) {
        const auto alive = entity.lock();
        if (!alive)
            continue;
        // Past the first tab that did not fit every tab goes to the popup,
        // unmeasured.
        if (overflowed) {
            hitRects[alive->getId()] = wxRect();
            overflow.push_back(entity);
            continue;
        }
        const bool isSelected = alive == chosen;
        wxString label;
        auto code = std::dynamic_pointer_cast<Code>(alive);
        if (auto text = std::dynamic_pointer_cast<Text>(alive))
            label = text->getTitle();
        else if (auto group = std::dynamic_pointer_cast<Group>(alive))
            label = group->getName();
        wxSize extent;
        // A code shows as much of its path as fits in front of its name.
        if (code)
            label = shortenCodePath(*dc, *code, dc->GetFont(), std::max(labelLimit, 0), extent);
        else
            label = shortenText(*dc, label, std::max(labelLimit, 0), extent);
        // A tab that ends exactly at the limit still fits: with 500 available and x at 300, a
        // label of 152 and margins of 48 reach 500, while a label of 153 goes over.
        if (available < x + extent.x + 2 * *labelMargin)
            overflowed = true;
        if (overflowed) {
            // An empty rectangle replaces that of an earlier paint, so clicks and tips no longer
            // find the entity there.
            hitRects[alive->getId()] = wxRect();
            overflow.push_back(entity);
            continue;
        }
        const wxRect tab(x, 0, extent.x + 2 * *labelMargin, *tabHeight);
        fillRectangle(tab, isSelected ? selectedTabBackground : tabBackground);
        hitRects[alive->getId()] = tab;
        drawText(label, MAIN_FONT, isSelected ? selectedTabLabel : tabLabel,
                 wxPoint(tab.x + (tab.width - extent.x) / 2, tab.y + (tab.height - extent.y) / 2));
        if (code)
            fillRectangle(wxRect(tab.x, tab.y, *colourBarWidth, tab.height),
                          IsThisEnabled() ? toWxColour(code->getColour()) : disabledCodeBar);
        x += tab.width + *tabGap;
    }
    popup->setEntities(overflow);
    const bool wanted = overflowed && !popup->isEmpty();
    // Showing or hiding the button changes the spacer's width and so which tabs fit, hence the new
    // paint. It is posted only when the button's state differs; otherwise each paint would cause
    // the next.
    if (wanted != menuButton->IsShown()) {
        // Not inside the paint handler: the strip lays out after it.
        CallAfter([this, wanted] {
            menuButton->Show(wanted);
            Layout();
            Refresh();
        });
    }
    if (popup->IsShown() && !wanted)
        popup->close();
}

// ---- Input ------------------------------------------------------------------------

std::weak_ptr<Memoable> CommentSelector::entityAt(wxPoint point) const
{
    // Overflowed and never drawn entities have empty rectangles and are passed over. Entities that
    // left the list are not asked about, even if hitRects still has them.
    for (const auto& entity : tabs.getData())
        if (const wxRect rect = getTabRect(entity); !rect.IsEmpty() && rect.Contains(point))
            return entity;
    return {};
}

void CommentSelector::onSize(wxSizeEvent& event)
{
    event.Skip();
    repaint();
}

void CommentSelector::onLeftDown(wxMouseEvent& event)
{
    event.Skip();
    const auto hit = entityAt(event.GetPosition());
    if (hit.lock())
        select(hit, false);
    else
        CommentSelectorActionObserveable::notify(CommentSelectorAction::CLICK);
}

void CommentSelector::onMotion(wxMouseEvent& event)
{
    event.Skip();
    // For a group the tip stays empty. A code gives its full path, as its tab may show a shortened
    // one.
    wxString tip;
    const auto alive = entityAt(event.GetPosition()).lock();
    if (auto text = std::dynamic_pointer_cast<Text>(alive))
        tip = text->getTitle();
    else if (auto code = std::dynamic_pointer_cast<Code>(alive))
        tip = code->getPath();
    // A changed tip takes two motion events: the first removes the old one, the next sets the new.
    if (!GetToolTip())
        SetToolTip(tip);
    else if (GetToolTipText() != tip)
        UnsetToolTip();
}

void CommentSelector::onMenuButton(wxCommandEvent&)
{
    if (popup->IsShown()) {
        popup->close();
        return;
    }
    // Laid out while still hidden: relayout makes the pending elements and places the popup by the
    // button's current position.
    popup->relayout();
    popup->Show();
    popup->SetFocus();
}

SlotResult CommentSelector::onPopupClick(QvCanvasActionSlotData data)
{
    QvCanvas* canvas = popup->getCanvas();
    if (data.observeable != canvas)
        return SlotResult::NEXT_SLOT;
    const auto& hovered = canvas->getHoveredScopes();
    if (hovered.empty() || hovered.front().isEmpty())
        return SlotResult::NEXT_SLOT;
    // Holds the entity apart from its painted element, which removeEntity destroys; element must
    // not be used after that call.
    std::weak_ptr<Memoable> entity;
    Painted* element = hovered.front().getPainted();
    if (auto* text = dynamic_cast<PaintedText*>(element))
        entity = text->getText();
    else if (auto* group = dynamic_cast<PaintedGroup*>(element))
        entity = group->getGroup();
    else if (auto* code = dynamic_cast<PaintedCode*>(element))
        entity = code->getCode();
    if (entity.expired())
        return SlotResult::NEXT_SLOT;
    popup->removeEntity(entity);
    select(entity, true);
    return SlotResult::NEXT_SLOT;
}

// ---- Registry ---------------------------------------------------------------------

bool CommentSelector::lists(const void* item) const
{
    // Compares addresses, so callers convert to Memoable first: a pointer to the derived class or
    // to another base can have a different address in the same object.
    for (const auto& entity : tabs.getData())
        if (const auto alive = entity.lock(); alive && static_cast<const void*>(alive.get()) == item)
            return true;
    return false;
}

void CommentSelector::codeChanged(Code* code, int kind)
{
    if ((kind == 1 || kind == 2) && lists(static_cast<const Memoable*>(code)))
        repaint();
}

void CommentSelector::documentChanged(DocumentChange change)
{
    auto* text = dynamic_cast<Text*>(change.getDocument());
    // getWhat is a set of bits. A text's tab shows just its title, so other changes need no
    // repaint.
    if (text && (change.getWhat() & DocumentChange::TITLE) && lists(static_cast<const Memoable*>(text)))
        repaint();
}

void CommentSelector::groupChanged(const Group::WeakPtr& group, int kind)
{
    const auto alive = group.lock();
    if (kind == 1 && alive && lists(static_cast<const Memoable*>(alive.get())))
        repaint();
}
