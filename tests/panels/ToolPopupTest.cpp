// The tool popups: geometry of the rows, attaching to and leaving a label,
// the layout each popup chooses from the drag under way, the code menu, and
// the managers' popups.
#include "PanelFixture.h"
#include "CallbackScope.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"
#include "managers/ManagerSupport.h"
#include "managers/TextLabel.h"
#include "panels/EntityToolPopups.h"

#include <wx/sizer.h>

#include <cstdlib>

namespace {

constexpr int treeFlags = EntityLabel::draggable | EntityLabel::dropTarget | EntityLabel::showCount;

class ToolPopupTest : public PanelTest {
protected:
    template <class Label, class Entity>
    Label* makeLabel(const std::shared_ptr<Entity>& entity, int flags = treeFlags, int y = 0)
    {
        Label* label = nullptr;
        if constexpr (std::is_same_v<Label, GroupLabel>)
            label = new GroupLabel(entity, frame->frame(), 1, wxPoint(0, y), wxSize(300, 40), flags);
        else
            label = new Label(entity, frame->frame(), 1, flags);
        label->createMeasureDC();
        label->SetSize(wxRect(0, y, 300, 40));
        return label;
    }
    static wxRect screenRect(const wxWindow* window)
    {
        return wxRect(window->GetScreenPosition(), window->GetSize());
    }
    static bool motion()
    {
        wxMouseEvent event(wxEVT_MOTION);
        return GlobalEventCatcher::dispatchEvent(event, nullptr);
    }
    static QvButton* button(wxWindow* popup, int id)
    {
        for (wxWindow* child : popup->GetChildren())
            if (child->GetId() == id)
                return dynamic_cast<QvButton*>(child);
        return nullptr;
    }
    static bool menuEntryEnabled(CodeToolPopup* popup, int id)
    {
        for (wxWindow* entry : popup->getMenu()->getEntries())
            if (entry->GetId() == id)
                return entry->IsEnabled();
        ADD_FAILURE() << "no entry " << id;
        return false;
    }
    static std::string layoutOf(ToolPopup* popup)
    {
        if (!popup->IsShown())
            return "hidden";
        return popup->isExpanded() ? "expanded" : "compact";
    }
};

} // namespace

TEST_F(ToolPopupTest, ButtonsSitEightPixelsApartWithNoGapBeforeTheFirst)
{
    ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
    const int original = registry.getStyle();
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        registry.distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
        auto* popup = new GroupToolPopup(frame->frame());
        popup->addPinboardButton();
        popup->addEditButton();
        popup->addDeleteButton();
        popup->addTextButton("FUSION", GroupToolPopup::fusionId, "", true);
        popup->addTextButton("ADD", GroupToolPopup::addId, "", true);
        popup->Layout();
        const int border = style == 0 ? 2 : 4;
        const int icon = style == 0 ? 16 : 18;
        std::vector<wxWindow*> row;
        for (wxSizerItem* item : popup->getFirstRow()->GetChildren())
            if (item->GetWindow())
                row.push_back(item->GetWindow());
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[0]->GetPosition().x, border);
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_EQ(row[i]->GetPosition().x, row[i - 1]->GetRect().GetRight() + 1 + 8);
        EXPECT_EQ(dynamic_cast<QvButton*>(row[0])->getIconSize(), wxSize(icon, icon));
        // The compact popup ends in a 12-pixel space after the last button.
        EXPECT_EQ(popup->GetSize().x, row.back()->GetRect().GetRight() + 1 + 12);
        // The second row: again 8 pixels between its buttons, and none first.
        popup->setExpanded(true);
        const wxRect fusion = button(popup, GroupToolPopup::fusionId)->GetRect();
        const wxRect add = button(popup, GroupToolPopup::addId)->GetRect();
        EXPECT_EQ(fusion.x, 0);
        EXPECT_EQ(add.x, fusion.GetRight() + 1 + 8);
        popup->Destroy();
    }
    registry.distribute(ElementStyleChange(original, ElementStyleChange::WIDTH_BREAKPOINT));
}

TEST_F(ToolPopupTest, AttachesAtTheLabelsRightEndAndLeavesWhenThePointerLeavesItsRectangle)
{
    auto* label = makeLabel<CodeLabel>(codes["Q"]);
    auto* other = makeLabel<CodeLabel>(codes["P"], treeFlags, 60);
    auto* home = new wxPanel(frame->frame(), wxID_ANY, wxPoint(0, 200), wxSize(50, 50));
    auto* popup = new CodeToolPopup(home);
    popup->Hide();
    label->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->show();
    wxPoint pointer = screenRect(label).GetPosition() + wxPoint(5, 5);
    desktop.pointerPosition = [&pointer] { return pointer; };

    popup->setCode(codes["Q"]);
    popup->attach(label);
    qvtest::pumpEvents();
    ASSERT_EQ(popup->GetParent(), label);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetContainingSizer(), label->GetSizer());
    const wxRect box = popup->GetRect();
    EXPECT_EQ(box.GetRight(), label->GetClientSize().x - 1);
    EXPECT_LE(std::abs((box.y + box.height / 2) - label->GetClientSize().y / 2), 1);

    // Onto the popup's buttons (inside the label) keeps it; every motion goes on.
    pointer = screenRect(popup).GetPosition() + wxPoint(3, 3);
    EXPECT_TRUE(motion());
    EXPECT_EQ(popup->GetParent(), label);
    // Outside the label: the next motion anywhere takes it home.
    pointer = screenRect(other).GetPosition() + wxPoint(5, 5);
    EXPECT_TRUE(motion());
    EXPECT_EQ(popup->GetParent(), home);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(label->GetSizer(), nullptr);
    EXPECT_TRUE(motion());

    // The label's own leave event detaches too (GTK sends no motion after the
    // pointer left the window), but not while the pointer is still inside.
    popup->attach(other);
    pointer = screenRect(other).GetPosition() + wxPoint(5, 5);
    qvtest::sendMouse(other, wxEVT_LEAVE_WINDOW, wxPoint(5, 5));
    EXPECT_EQ(popup->GetParent(), other);
    pointer = wxPoint(-100, -100);
    qvtest::sendMouse(other, wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
    EXPECT_EQ(popup->GetParent(), home);

    // Without a parent, detach only hides.
    popup->detach();
    EXPECT_EQ(popup->GetParent(), home);
}

TEST_F(ToolPopupTest, CodePopupChoosesItsLayoutFromTheDraggedCode)
{
    auto* popup = new CodeToolPopup(frame->frame());
    popup->Hide();
    struct Case {
        const char* what;
        const char* target;
        int flags;
        const char* dragged; // nullptr: no drag; "self": the target label itself
        bool active;
        const char* layout;
        bool fusion;
    };
    const Case cases[] = {
        {"no drag", "P", treeFlags, nullptr, false, "compact", false},
        {"onto itself", "P", treeFlags, "self", true, "hidden", false},
        {"onto another label of its code", "P", treeFlags, "P", true, "hidden", true},
        {"onto a descendant", "K", treeFlags, "P", true, "hidden", false},
        {"depth 6 + height 2 = 8", "D6", treeFlags, "P", true, "expanded", true},
        {"depth 6 + height 3 = 9", "D6", treeFlags, "R", true, "hidden", false},
        {"label refuses merges", "Q", EntityLabel::draggable, "P", true, "hidden", false},
        {"drag released, not yet cleared", "Q", treeFlags, "P", false, "compact", false},
        {"a code onto another", "Q", treeFlags, "R", true, "expanded", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* target = makeLabel<CodeLabel>(codes[c.target], c.flags);
        const bool self = c.dragged && std::string(c.dragged) == "self";
        CodeLabel* dragged = self ? target
                             : c.dragged ? makeLabel<CodeLabel>(codes[c.dragged], treeFlags, 100)
                                         : nullptr;
        if (dragged) {
            setCurrentDrag(dragged);
            if (!c.active)
                finishCurrentDrag();
        }
        popup->setCode(codes[c.target]);
        popup->attach(target);
        EXPECT_EQ(layoutOf(popup), c.layout);
        EXPECT_EQ(button(popup, CodeToolPopup::fusionId)->IsEnabled(), c.fusion);
        EXPECT_EQ(popup->canFuse(), c.fusion);
        popup->detach();
        clearCurrentDrag();
        target->Destroy();
        if (dragged && !self)
            dragged->Destroy();
    }
}

TEST_F(ToolPopupTest, CodeMenuEntriesFollowDepthAndCodings)
{
    auto* popup = new CodeToolPopup(frame->frame());
    popup->Hide();
    struct Case {
        const char* code;
        bool newSubcode;
        bool clear;
    };
    // D7 and D8 have no codings; P has one, K one.
    const Case cases[] = {{"D7", true, false}, {"D8", false, false}, {"P", true, true}, {"L", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto* label = makeLabel<CodeLabel>(codes[c.code]);
        label->updateCount();
        popup->setCode(codes[c.code]);
        popup->attach(label);
        EXPECT_EQ(menuEntryEnabled(popup, CodeToolPopup::newSubcodeId), c.newSubcode);
        EXPECT_EQ(menuEntryEnabled(popup, CodeToolPopup::clearId), c.clear);
        popup->detach();
        label->Destroy();
    }
    // A code that has gone leaves the entries as they were (after L: enabled).
    auto* label = makeLabel<CodeLabel>(codes["D8"]);
    popup->setCode(std::weak_ptr<Code>());
    popup->attach(label);
    EXPECT_TRUE(menuEntryEnabled(popup, CodeToolPopup::newSubcodeId));
}

TEST_F(ToolPopupTest, GroupPopupDecisionTable)
{
    auto* popup = new GroupToolPopup(frame->frame());
    popup->addPinboardButton();
    popup->addEditButton();
    popup->addDeleteButton();
    popup->addTextButton("FUSION", GroupToolPopup::fusionId, "", true);
    popup->addTextButton("ADD", GroupToolPopup::addId, "", true);
    popup->Hide();
    CommandStack::execute(Command::createNewGroupCommand(L"H", project, -1));
    const Group::Ptr other = GroupRegistry::getLastGroup(project);
    enum Dragged { OWN_GROUP, OTHER_GROUP, TEXT, CODE, NOTHING };
    struct Case {
        const char* what;
        Dragged dragged;
        bool active;
        const char* expected; // "115 enabled/shown 116 enabled/shown layout"
    };
    const Case cases[] = {
        {"own group dragged", OWN_GROUP, true, "hidden"},
        {"other group dragged", OTHER_GROUP, true, "115 1/1 116 0/0 expanded"},
        {"group released", OTHER_GROUP, false, "115 1/0 116 0/0 compact"},
        {"text dragged", TEXT, true, "115 0/0 116 1/1 expanded"},
        {"text released", TEXT, false, "115 0/0 116 1/0 compact"},
        {"a code dragged", CODE, true, "115 0/0 116 0/0 compact"},
        {"nothing", NOTHING, false, "115 0/0 116 0/0 compact"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* target = makeLabel<GroupLabel>(group);
        EntityLabel* dragged = nullptr;
        switch (c.dragged) {
        case OWN_GROUP: dragged = makeLabel<GroupLabel>(group, treeFlags, 100); break;
        case OTHER_GROUP: dragged = makeLabel<GroupLabel>(other, treeFlags, 100); break;
        case TEXT: dragged = makeLabel<TextLabel>(texts[2], treeFlags, 100); break;
        case CODE: dragged = makeLabel<CodeLabel>(codes["Q"], treeFlags, 100); break;
        case NOTHING: break;
        }
        if (dragged) {
            setCurrentDrag(dragged);
            if (!c.active)
                finishCurrentDrag();
        }
        popup->setGroup(group);
        popup->attach(target);
        std::string seen = layoutOf(popup);
        if (popup->IsShown()) {
            auto state = [&](int id) {
                QvButton* b = button(popup, id);
                return std::to_string(id) + " " + std::to_string(b->IsEnabled()) + "/"
                       + std::to_string(b->IsShown()) + " ";
            };
            seen = state(GroupToolPopup::fusionId) + state(GroupToolPopup::addId) + seen;
        }
        EXPECT_EQ(seen, c.expected);
        popup->detach();
        clearCurrentDrag();
        target->Destroy();
        if (dragged)
            dragged->Destroy();
    }
}

TEST_F(ToolPopupTest, ExpandedTextPopupWithoutSecondRowShowsNoButton)
{
    auto* popup = new TextToolPopup(frame->frame());
    popup->addPinboardButton();
    popup->addEditButton();
    popup->addDeleteButton();
    popup->Hide();
    auto* target = makeLabel<TextLabel>(texts[0]);
    auto* dragged = makeLabel<TextLabel>(texts[1], treeFlags, 100);
    setCurrentDrag(dragged);
    popup->setText(texts[0]);
    popup->attach(target);
    EXPECT_EQ(layoutOf(popup), "expanded");
    int visible = 0;
    for (wxWindow* child : popup->GetChildren())
        visible += child->IsShown();
    EXPECT_EQ(visible, 0);
    // Back on the dragged label itself: hidden.
    popup->detach();
    popup->setText(texts[1]);
    popup->attach(dragged);
    EXPECT_EQ(layoutOf(popup), "hidden");
}

TEST_F(ToolPopupTest, FollowsTheDragsOfItsLabelUntilDetached)
{
    auto* popup = new CodeToolPopup(frame->frame());
    popup->Hide();
    auto* label = makeLabel<CodeLabel>(codes["Q"]);
    popup->setCode(codes["Q"]);
    popup->attach(label);
    label->ExtendedMouseActionObserveable::notify(ExtendedMouseAction::BEGIN_DRAG);
    EXPECT_FALSE(popup->IsShown());
    label->ExtendedMouseActionObserveable::notify(ExtendedMouseAction::END_DRAG);
    EXPECT_EQ(layoutOf(popup), "compact");
    popup->detach();
    label->ExtendedMouseActionObserveable::notify(ExtendedMouseAction::END_DRAG);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(ToolPopupTest, TextDroppedOnAddClicksIt)
{
    auto* popup = new GroupToolPopup(frame->frame());
    popup->addTextButton("FUSION", GroupToolPopup::fusionId, "", true);
    popup->addTextButton("ADD", GroupToolPopup::addId, "", true);
    popup->Hide();
    auto* target = makeLabel<GroupLabel>(group);
    auto* dragged = makeLabel<TextLabel>(texts[2], treeFlags, 100);
    std::vector<int> clicked;
    qvtest::CallbackScope scope;
    scope.bind(frame->frame(), wxEVT_BUTTON, [&](wxCommandEvent& event) { clicked.push_back(event.GetId()); });
    frame->show();
    setCurrentDrag(dragged);
    popup->setGroup(group);
    popup->attach(target);
    QvButton* add = button(popup, GroupToolPopup::addId);
    ASSERT_TRUE(add->IsShown());
    // The press was on the dragged label; the release comes over ADD.
    qvtest::sendMouse(add, wxEVT_ENTER_WINDOW, wxPoint(2, 2));
    wxMouseEvent release(wxEVT_LEFT_UP);
    GlobalEventCatcher::dispatchEvent(release, nullptr);
    qvtest::pumpEvents();
    EXPECT_EQ(clicked, std::vector<int>{GroupToolPopup::addId});
}

// The drop row's text buttons stay readable on the label they sit in, a
// highlighted (selected) one too.
TEST_F(ToolPopupTest, DropRowTextReadsOnPlainAndHighlightedLabels)
{
    auto* popup = new GroupToolPopup(frame->frame());
    popup->addTextButton("FUSION", GroupToolPopup::fusionId, "", true);
    popup->addTextButton("ADD", GroupToolPopup::addId, "", true);
    popup->Hide();
    auto* dragged = makeLabel<TextLabel>(texts[2], treeFlags, 100);
    frame->show();
    for (bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted ? "highlighted label" : "plain label");
        auto* target = makeLabel<GroupLabel>(group);
        // On the managers' ground, as in the group manager.
        target->SetBackgroundColour(managerBackground);
        target->setHighlighted(highlighted, true);
        setCurrentDrag(dragged);
        popup->setGroup(group);
        popup->attach(target);
        QvButton* add = button(popup, GroupToolPopup::addId);
        ASSERT_TRUE(add->IsShown());
        const wxImage picture =
            qvtest::renderPaint(add->GetSize(), [add](wxDC& dc) { add->draw(dc, 0); }).ConvertToImage();
        const wxColour background = target->getDisplayColour();
        int strong = 0;
        // Inside the button's frame.
        for (int y = 3; y < picture.GetHeight() - 3; ++y)
            for (int x = 3; x < picture.GetWidth() - 3; ++x) {
                const int difference = std::abs(picture.GetRed(x, y) - background.Red())
                                       + std::abs(picture.GetGreen(x, y) - background.Green())
                                       + std::abs(picture.GetBlue(x, y) - background.Blue());
                strong += difference > 240 ? 1 : 0;
            }
        // The glyphs of "ADD", well apart from the ground they stand on.
        EXPECT_GT(strong, 20);
        popup->detach();
        clearCurrentDrag();
        target->Destroy();
    }
}

TEST_F(ToolPopupTest, KebabOpensTheMenuAtThePopupsCornerAndKeepsThePopup)
{
    auto* label = makeLabel<CodeLabel>(codes["P"]);
    auto* popup = new CodeToolPopup(frame->frame());
    popup->Hide();
    frame->show();
    wxPoint pointer = screenRect(label).GetPosition() + wxPoint(5, 5);
    desktop.pointerPosition = [&pointer] { return pointer; };
    popup->setCode(codes["P"]);
    popup->attach(label);
    qvtest::pumpEvents();
    button(popup, CodeToolPopup::menuButtonId)->click();
    qvtest::pumpEvents();
    QvMenuPopup* menu = popup->getMenu();
    ASSERT_TRUE(menu->IsShown());
    const wxRect own = screenRect(popup);
    EXPECT_EQ(menu->GetScreenPosition(),
              wxPoint(own.x + own.width - menu->GetSize().x, own.y + own.height - 1));
    // With the menu open, leaving the label keeps the popup.
    pointer = wxPoint(1500, 900);
    EXPECT_TRUE(motion());
    EXPECT_EQ(popup->GetParent(), label);
    // The kebab again closes the menu; the next motion outside detaches.
    button(popup, CodeToolPopup::menuButtonId)->click();
    qvtest::pumpEvents();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_TRUE(motion());
    EXPECT_NE(popup->GetParent(), label);
}

TEST_F(ToolPopupTest, ManagersShowTheirPopupsOnHoverAndActOnTheButtons)
{
    struct PinSpy : CodeManagerServices {
        void pinCode(const std::shared_ptr<Code>& code) override { pinned.push_back(code); }
        std::wstring getSelectedText() const override { return {}; }
        std::vector<std::shared_ptr<Code>> pinned;
    } pins;
    auto* manager = new CodeManager(frame->frame(), CodeManager::windowId);
    manager->SetSize(wxSize(400, 380));
    manager->setServices(&pins);
    CodeToolPopup* popup = installCodeToolPopup(manager);
    manager->rebuildLabels();
    frame->show();
    qvtest::pumpEvents();
    CodeLabel* label = nullptr;
    for (CodeLabel* row : manager->getRowLabels())
        if (row->getCode().lock() == codes["Q"])
            label = row;
    ASSERT_NE(label, nullptr);
    desktop.pointerPosition = [label] { return label->GetScreenPosition() + wxPoint(3, 3); };
    wxCommandEvent enter(wxEVT_BUTTON, CodeLabel::windowId);
    enter.SetEventObject(label);
    enter.SetInt(LABEL_ENTER);
    manager->GetEventHandler()->ProcessEvent(enter);
    ASSERT_EQ(popup->GetParent(), label);
    EXPECT_EQ(popup->getCode().lock(), codes["Q"]);

    // The pin button reaches the manager, which takes the popup home first.
    button(popup, ToolPopup::pinboardButtonId)->click();
    qvtest::pumpEvents();
    EXPECT_EQ(popup->GetParent(), manager);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(pins.pinned, std::vector<std::shared_ptr<Code>>{codes["Q"]});
}

TEST_F(ToolPopupTest, GroupManagerPinsThroughItsPopup)
{
    struct PinSpy : GroupPinBoardLink {
        void pinGroup(const std::shared_ptr<Group>& pinned) override { groups.push_back(pinned); }
        std::vector<std::shared_ptr<Group>> groups;
    } pins;
    GroupManager* manager = GroupManager::create(frame->frame());
    manager->SetSize(wxSize(400, 380));
    GroupToolPopup* popup = installGroupToolPopup(manager);
    manager->setPinBoard(&pins);
    manager->rebuildLabels();
    frame->show();
    qvtest::pumpEvents();
    GroupLabel* label = manager->findLabel(group);
    ASSERT_NE(label, nullptr);
    desktop.pointerPosition = [label] { return label->GetScreenPosition() + wxPoint(3, 3); };
    wxCommandEvent enter(wxEVT_BUTTON, GroupLabel::windowId);
    enter.SetEventObject(label);
    enter.SetInt(LABEL_ENTER);
    manager->GetEventHandler()->ProcessEvent(enter);
    ASSERT_EQ(popup->GetParent(), label);
    EXPECT_EQ(layoutOf(popup), "compact");
    button(popup, ToolPopup::pinboardButtonId)->click();
    qvtest::pumpEvents();
    EXPECT_EQ(pins.groups, std::vector<std::shared_ptr<Group>>{group});
    EXPECT_EQ(popup->GetParent(), manager);
}
