/*
 * Builds the tool popups for text, code, group and coding labels, and the links through which the
 * code and group managers steer theirs. A link sets the entity and then attaches the popup to a
 * label. For the popups that follow drags, attaching runs chooseLayout, which looks at the drag in
 * progress and picks the compact row, the expanded one or hiding; they then listen to the label's
 * drags until detach. The install functions create a popup with its link and hand the link to the
 * manager.
 */
#include "panels/EntityToolPopups.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Passage.h"
#include "data/Group.h"
#include "data/Text.h"
#include "gui/DrawingUtils.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "gui/ScrollBar.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/DragState.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"
#include "managers/TextLabel.h"
#include "panels/PanelIcons.h"

#include <wx/weakref.h>

namespace {

wxString popupText(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

// Two missing entities count as the same.
template <class T>
bool sameEntity(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b)
{
    return a.lock() == b.lock();
}

} // namespace

// ---- Following the label's drags ---------------------------------------------

void FollowingToolPopup::attach(EntityLabel* label)
{
    // Attaching again to the same label must stop here, or the drag slots would be connected
    // twice. Before a move to another label, detach drops the connections to the old one.
    if (GetParent() == label)
        return;
    if (GetParent())
        detach();
    ToolPopup::attach(label);
    // Runs once the label is the parent, as canFuse takes the label from GetParent.
    chooseLayout();
    label->ExtendedMouseActionObserveable::connect(ExtendedMouseAction::BEGIN_DRAG,
                                                   &FollowingToolPopup::onLabelDragStarted, this);
    label->ExtendedMouseActionObserveable::connect(ExtendedMouseAction::END_DRAG,
                                                   &FollowingToolPopup::onLabelDragEnded, this);
}

void FollowingToolPopup::detach()
{
    // The slots are disconnected before the base class detaches, while getLabel still gives the
    // label. There may be a parent but no label, as with a popup still sitting in its manager.
    if (EntityLabel* label = getLabel()) {
        label->ExtendedMouseActionObserveable::disconnect(ExtendedMouseAction::BEGIN_DRAG,
                                                          &FollowingToolPopup::onLabelDragStarted, this);
        label->ExtendedMouseActionObserveable::disconnect(ExtendedMouseAction::END_DRAG,
                                                          &FollowingToolPopup::onLabelDragEnded, this);
    }
    ToolPopup::detach();
}

SlotResult FollowingToolPopup::onLabelDragStarted(ExtendedMouseActionSlotData)
{
    Hide();
    return SlotResult::NEXT_SLOT;
}

SlotResult FollowingToolPopup::onLabelDragEnded(ExtendedMouseActionSlotData)
{
    // The drag is over and there is no drop left to offer, so the popup returns in its compact
    // row.
    setExpanded(false);
    Show();
    relayoutParents(this, 1);
    return SlotResult::NEXT_SLOT;
}

// ---- Text popup ------------------------------------------------------------------

TextToolPopup::TextToolPopup(wxWindow* parent, wxWindowID id) : FollowingToolPopup(parent, id) {}

void TextToolPopup::chooseLayout()
{
    // The label's class and the type of the active drag must both match. A text dragged over its
    // own label hides the popup, another text expands it, and without a text drag it is compact.
    auto* dragged = dynamic_cast<TextLabel*>(getCurrentDrag());
    if (dragged && isActiveDragOfType(textDragType)) {
        if (sameEntity(dragged->getText(), text))
            Hide();
        else
            setExpanded(true);
    } else {
        setExpanded(false);
    }
}

// ---- Code popup ------------------------------------------------------------------

CodeToolPopup::CodeToolPopup(wxWindow* parent, wxWindowID id) : FollowingToolPopup(parent, id)
{
    addPinboardButton();
    addButton(whitePlusIconSvg(), newSubcodeId, popupText("NEW_SUBCODE"), false);
    addButton(whiteKebabIconSvg(), menuButtonId, wxString(), false);
    addTextButton(popupText("FUSION"), fusionId, wxString(), true);
    menu = new QvMenuPopup(this);
    menu->addIconButton(popupText("EDIT_CODE"), darkPencilIconSvg(), editId, popupText("EDIT_CODE"));
    // Shares its id with the plus button above, so one handler can serve both; updateMenuEntries
    // enables or disables this entry, not the button.
    menu->addIconButton(popupText("NEW_SUBCODE"), darkPlusIconSvg(), newSubcodeId, popupText("NEW_SUBCODE"));
    menu->addIconButton(popupText("COMMENT"), whiteCommentIconSvg(), commentId, popupText("COMMENT_OF_CODE"));
    menu->addSeparator(QvMenuPopup::separatorId);
    menu->addIconButton(popupText("CLEAR_CODE"), darkEraserIconSvg(), clearId, popupText("CLEAR_CODE"));
    menu->addIconButton(popupText("DELETE_CODE"), redDeleteIconSvg(), deleteId, popupText("DELETE_CODE"));
    for (wxWindow* entry : menu->getEntries())
        if (entry->GetId() == deleteId)
            if (auto* button = dynamic_cast<QvButton*>(entry))
                button->setNormalTextColour(wxColour(255, 0, 0));
    menu->fit();
    ScrollBar::registerWindow(menu);
    // Bound on the popup itself: the kebab opens the menu, and its click goes
    // no further.
    Bind(wxEVT_BUTTON, &CodeToolPopup::toggleMenu, this, menuButtonId);
}

CodeToolPopup::~CodeToolPopup()
{
    // Undoes registerWindow from the constructor while the menu still exists.
    ScrollBar::unregisterWindow(menu);
    // A top-level window of its own: it does not go with the popup.
    menu->Destroy();
}

bool CodeToolPopup::isMenuShown() const
{
    return menu->IsShown();
}

void CodeToolPopup::toggleMenu(wxCommandEvent& event)
{
    event.Skip(false);
    if (menu->IsShown()) {
        menu->close();
        return;
    }
    // The menu hangs from the popup's lower edge, overlapping it by one pixel, with the right
    // edges in line: a popup at (100, 200) sized 120 by 30 puts a menu 180 wide at (40, 229).
    const wxRect own(GetScreenPosition(), GetSize());
    menu->moveInsideDisplay(wxPoint(own.x + own.width - menu->GetSize().x, own.y + own.height - 1));
    menu->popup();
}

void CodeToolPopup::updateMenuEntries()
{
    const auto shown = code.lock();
    if (!shown)
        return;
    if (EntityLabel* label = getLabel())
        menu->enableEntry(clearId, label->getCount() > 0);
    // A subcode would lie one level below the shown code, so the depth to test is its own plus
    // one.
    menu->enableEntry(newSubcodeId, fitsMaxCodeDepth(shown->getDepth() + 1));
    enableButton(fusionId, canFuse());
}

bool CodeToolPopup::canFuse() const
{
    auto* label = dynamic_cast<CodeLabel*>(GetParent());
    // Fusion needs a parent label marked as drop target, an active code drag from a different
    // label, and codes that still exist on both sides.
    if (!label || !label->hasFlag(EntityLabel::dropTarget))
        return false;
    auto* dragged = dynamic_cast<CodeLabel*>(getCurrentDrag());
    if (!isActiveDragOfType(codeDragType) || !dragged || dragged == label)
        return false;
    const auto target = label->getCode().lock();
    const auto moved = dragged->getCode().lock();
    if (!target || !moved)
        return false;
    // The moved code brings its subtree along, so its height counts on top of the target's depth:
    // depth 2 and height 3 are tested as 5. The second test keeps a code from being fused into its
    // own descendant.
    return fitsMaxCodeDepth(target->getDepth() + moved->getSubtreeHeight()) && !target->isDescendantOf(moved.get());
}

void CodeToolPopup::chooseLayout()
{
    updateMenuEntries();
    auto* dragged = dynamic_cast<CodeLabel*>(getCurrentDrag());
    if (dragged && isActiveDragOfType(codeDragType)) {
        // A code that cannot be fused here hides the popup too, instead of expanding it with the
        // fusion button disabled.
        if (sameEntity(dragged->getCode(), code) || !canFuse())
            Hide();
        else
            setExpanded(true);
    } else {
        setExpanded(false);
    }
}

bool CodeToolPopup::catchGlobalEvent(wxEvent& event)
{
    // While the menu is open or the popup has no parent, the base class does not see the event and
    // cannot react to it.
    if (!GetParent() || menu->IsShown())
        return true;
    return ToolPopup::catchGlobalEvent(event);
}

// ---- Group popup -----------------------------------------------------------------

GroupToolPopup::GroupToolPopup(wxWindow* parent, wxWindowID id) : FollowingToolPopup(parent, id) {}

void GroupToolPopup::chooseLayout()
{
    bool fusion = false;
    bool add = false;
    bool expanded = false;
    Dragable* current = getCurrentDrag();
    if (auto* dragged = dynamic_cast<GroupLabel*>(current)) {
        expanded = isActiveDragOfType(groupDragType);
        // A group dragged over its own label ends here, with the buttons left as they were.
        if (expanded && sameEntity(dragged->getGroup(), group)) {
            Hide();
            return;
        }
        fusion = true;
    } else if (dynamic_cast<TextLabel*>(current)) {
        expanded = isActiveDragOfType(textDragType);
        add = true;
    }
    // The layout first: it shows every item of the row it chooses.
    setExpanded(expanded);
    // A dragged group offers fusion, a dragged text adding; with another drag, or none, both
    // buttons are hidden.
    enableButton(fusionId, fusion);
    showButton(fusionId, fusion);
    enableButton(addId, add);
    showButton(addId, add);
    // Hiding buttons changes the size the popup needs, so it is fitted again and the parents
    // follow.
    Layout();
    Fit();
    relayoutParents(this, 1);
}

// ---- Coding popup ----------------------------------------------------------------

CodingToolPopup::CodingToolPopup(wxWindow* parent, wxWindowID id) : ToolPopup(parent, id)
{
    // Built on ToolPopup directly, so the drag handling of FollowingToolPopup does not apply here.
    addButton(whiteCommentIconSvg(), commentId, popupText("COMMENT"), false);
    addButton(redDeleteIconSvg(), deleteId, popupText("DELETE"), false);
    setCompactMargins(0, 0);
}

// ---- The managers' links ---------------------------------------------------------

namespace {

// The manager keeps a plain pointer to its link, so the link lives as long as
// the manager window (its client object) and asks whether the popup is still
// there.
class CodeManagerPopupLink : public CodeToolPopupLink, public wxClientData {
public:
    explicit CodeManagerPopupLink(CodeToolPopup* popup) : popup(popup) {}

    void attach(CodeLabel* label, const std::shared_ptr<Code>& code) override
    {
        if (!popup)
            return;
        // The code is set first, because attach runs chooseLayout, which compares it with the
        // dragged code and sets the menu entries by it.
        popup->setCode(code);
        popup->attach(label);
    }
    void hide() override
    {
        if (popup)
            popup->detach();
    }
    bool isMenuShown() const override { return popup && popup->isMenuShown(); }
    bool isAttachedTo(const Code* code) const override
    {
        // The popup can still hold a code without sitting on a label, so a label is required as
        // well.
        return popup && popup->getLabel() && popup->getCode().lock().get() == code;
    }
    void updateButtons() override
    {
        if (popup)
            popup->updateMenuEntries();
    }
    void adaptToLabelColour() override
    {
        if (popup)
            popup->adaptToLabelColour();
    }
    bool containsScreenPoint(wxPoint point) const override
    {
        // A hidden window still has a position and a size, so IsShown is asked first.
        return popup && popup->IsShown() && wxRect(popup->GetScreenPosition(), popup->GetSize()).Contains(point);
    }
    std::shared_ptr<Code> getCode() const override { return popup ? popup->getCode().lock() : nullptr; }

private:
    // Becomes null when the popup window is destroyed, which is why the methods above test it
    // before use.
    wxWeakRef<CodeToolPopup> popup;
};

class GroupManagerPopupLink : public GroupToolPopupLink, public wxClientData {
public:
    explicit GroupManagerPopupLink(GroupToolPopup* popup) : popup(popup) {}

    void showOn(GroupLabel* label, const std::shared_ptr<Group>& group) override
    {
        if (!popup)
            return;
        // As with codes, the group comes before attach, since chooseLayout compares it with the
        // dragged one.
        popup->setGroup(group);
        popup->attach(label);
    }
    std::shared_ptr<Group> getGroup() const override { return popup ? popup->getGroup().lock() : nullptr; }
    void dismiss() override
    {
        if (popup)
            popup->detach();
    }
    void setExpanded(bool expanded) override
    {
        // A popup without a label, or already in the wanted state, is left alone, so repeated
        // calls cost no layout.
        if (popup && popup->getLabel() && popup->isExpanded() != expanded)
            popup->setExpanded(expanded);
    }
    void adaptToLabelColour() override
    {
        if (popup)
            popup->adaptToLabelColour();
    }
    bool containsScreenPoint(wxPoint point) const override
    {
        return popup && popup->IsShown() && wxRect(popup->GetScreenPosition(), popup->GetSize()).Contains(point);
    }

private:
    wxWeakRef<GroupToolPopup> popup;
};

} // namespace

CodeToolPopup* installCodeToolPopup(CodeManager* manager)
{
    auto* popup = new CodeToolPopup(manager);
    popup->SetBackgroundColour(manager->GetBackgroundColour());
    popup->Hide();
    auto* link = new CodeManagerPopupLink(popup);
    // SetClientObject takes ownership of the link and deletes a client object set before, so the
    // manager's client object must not be used for anything else.
    manager->SetClientObject(link);
    manager->setToolPopup(link);
    return popup;
}

GroupToolPopup* installGroupToolPopup(GroupManager* manager)
{
    auto* popup = new GroupToolPopup(manager);
    popup->SetBackgroundColour(manager->GetBackgroundColour());
    // chooseLayout addresses buttons by fusionId and addId, so they are added before the popup is
    // first attached.
    popup->addPinboardButton();
    popup->addEditButton();
    popup->addDeleteButton();
    popup->addTextButton(popupText("FUSION"), GroupToolPopup::fusionId, wxString(), true);
    popup->addTextButton(popupText("ADD"), GroupToolPopup::addId, wxString(), true);
    popup->Hide();
    auto* link = new GroupManagerPopupLink(popup);
    manager->SetClientObject(link);
    manager->setToolPopup(link);
    return popup;
}
