// The text and group labels: what they show of their item, how they look,
// the events they send, and their part in a drag.
#include "ManagerFixture.h"
#include "managers/GroupLabel.h"
#include "managers/TextLabel.h"

#include <wx/panel.h>

#include <functional>
#include <vector>

namespace {

// The label events that reached the parent, in order.
class EventParent : public wxPanel {
public:
    // The label tests use this panel as the labels' parent, so its colour and its event handler
    // decide what they can observe.
    explicit EventParent(wxWindow* parent) : wxPanel(parent)
    {
        // An enabled, unselected label is expected to paint its parent's background. The looks
        // test repeats this colour as its parentColour, so the two values have to change together.
        SetBackgroundColour(wxColour(71, 71, 71));
        // Only the event's number is kept, so a test can tell a click (1) from a double click (2)
        // but not which label sent it, except by the order of arrival.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { values.push_back(event.GetInt()); });
    }
    std::vector<int> values;
};

// The labels are children of parent, and parent is a child of the frame, so resetting the frame in
// the base TearDown destroys whatever labels a test left behind.
class ItemLabelTest : public ManagerTest {
protected:
    void SetUp() override
    {
        // The base class creates the frame that the next line uses, so it has to run first.
        ManagerTest::SetUp();
        parent = new EventParent(frame->frame());
        parent->SetSize(wxSize(300, 200));
    }
    void TearDown() override
    {
        // The drag state lives outside the fixture and would be seen by the next test. A drag left
        // by a test that stopped early is ended here, while its label still exists; the base
        // TearDown then destroys the windows.
        if (getCurrentDrag())
            clearCurrentDrag();
        ManagerTest::TearDown();
    }
    // Hides the base helper of the same name. The members have no default here, so a caller passes
    // {} for an empty group.
    Group::Ptr newGroup(const std::wstring& name, const std::vector<Text::Ptr>& members)
    {
        CommandStack::execute(Command::createNewGroupCommand(name, project, -1));
        // The new group is fetched from the registry as the last one, so this must come before
        // another group is created.
        const Group::Ptr group = GroupRegistry::getLastGroup(project);
        for (const auto& member : members)
            CommandStack::execute(Command::createAddGroupMemberCommand(group, member));
        return group;
    }
    GroupLabel* groupLabel(const Group::Ptr& group, int flags)
    {
        auto* label = new GroupLabel(group, parent, 1, wxDefaultPosition, wxSize(200, 44), flags);
        label->SetSize(wxSize(200, 44));
        return label;
    }
    // The bitmap takes the label's current size, so the label must have been given one before.
    // Drawing goes straight to drawIntoDC and needs no shown window.
    static wxBitmap paint(EntityLabel* label)
    {
        return qvtest::renderPaint(label->GetSize(), [&](wxDC& dc) { label->drawIntoDC(dc); });
    }

    EventParent* parent = nullptr;
};

} // namespace

TEST_F(ItemLabelTest, GroupLabelShowsNameMembersAndTooltip)
{
    const Text::Ptr second = DocumentRegistry::createText(L"T2", {L"x"}, project);
    CommandStack::execute(Command::createAddDocumentCommand(second, project));
    const Group::Ptr group = newGroup(L"Interviews 2019", {text, second});
    struct Row {
        const char* what;
        int flags;
        const char* countText;
    };
    const Row rows[] = {
        {"with showCount the number of members", EntityLabel::showCount, "2"},
        {"without it no count column", EntityLabel::draggable, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GroupLabel* label = groupLabel(group, row.flags);
        EXPECT_EQ(label->getLabelText(), "Interviews 2019");
        EXPECT_EQ(label->getCountText(), row.countText);
        EXPECT_EQ(label->GetToolTipText(), "Interviews 2019");
        // A child window is deleted at once by Destroy, so the pointer is not used after this.
        // Each row builds its own label because the flags are given at construction.
        label->Destroy();
    }
    // A third member is counted once the label is told.
    GroupLabel* label = groupLabel(group, EntityLabel::showCount);
    const Text::Ptr third = DocumentRegistry::createText(L"T3", {L"x"}, project);
    CommandStack::execute(Command::createAddDocumentCommand(third, project));
    CommandStack::execute(Command::createAddGroupMemberCommand(group, third));
    label->updateCount();
    EXPECT_EQ(label->getCountText(), "3");
}

TEST_F(ItemLabelTest, LooksOfTheGroupAndTextLabels)
{
    const Group::Ptr group = newGroup(L"G", {});
    GroupLabel* groups = groupLabel(group, EntityLabel::showCount);
    auto* texts = new TextLabel(text, parent, 1, EntityLabel::draggable);
    texts->SetSize(wxSize(200, 44));
    // Two labels serve all six rows, so each row states both enabled and highlighted and nothing
    // carries over from the row before.
    struct Row {
        const char* what;
        EntityLabel* label;
        bool enabled, highlighted;
        wxColour background, textColour;
    };
    const wxColour parentColour(71, 71, 71);
    const Row rows[] = {
        {"group, normal: the parent's background", groups, true, false, parentColour, wxColour(179, 178, 178)},
        {"group, disabled", groups, false, false, wxColour(204, 213, 224), wxColour(107, 107, 107)},
        {"group, selected", groups, true, true, wxColour(36, 36, 36), *wxWHITE},
        {"text, normal", texts, true, false, parentColour, wxColour(179, 178, 178)},
        {"text, disabled: the parent's colour stays", texts, false, false, parentColour, wxColour(107, 107, 107)},
        {"text, selected", texts, true, true, wxColour(36, 36, 36), *wxWHITE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.label->Enable(row.enabled);
        row.label->setHighlighted(row.highlighted, false);
        EXPECT_EQ(row.label->getTextColour(), row.textColour);
        // The pixel at (2, 2), close to the corner, stands for the background.
        EXPECT_TRUE(qvtest::colourNear(paint(row.label), wxPoint(2, 2), row.background));
    }
}

// A label whose item is gone shows nothing, counts nothing and sends no
// click; a double click still goes out.
TEST_F(ItemLabelTest, ExpiredItemsSendNoClicks)
{
    // The group holds one text, so a count of 0 further down cannot come from a group that was
    // empty from the start.
    const Group::Ptr group = newGroup(L"G", {text});
    GroupLabel* groups = groupLabel(group, EntityLabel::showCount);
    auto* texts = new TextLabel(text, parent, 1, EntityLabel::draggable);
    EXPECT_EQ(texts->GetToolTipText(), "T");
    for (EntityLabel* label : std::vector<EntityLabel*>{groups, texts}) {
        label->postClick();
        label->postDoubleClick();
    }
    // The labels post their events, so nothing reaches the parent until the queue is pumped. Two
    // labels with a click and a double click each give 1, 2, 1, 2.
    qvtest::pumpEvents();
    EXPECT_EQ(parent->values, (std::vector<int>{1, 2, 1, 2}));

    parent->values.clear();
    CommandStack::execute(Command::createRemoveGroupCommand(group));
    // The local shared pointers still hold the group and the text, so weak pointers to them would
    // not expire. The labels get empty weak pointers instead, which lock to null in the same way.
    groups->setGroup(std::weak_ptr<Group>());
    texts->setText(std::weak_ptr<Text>());
    for (EntityLabel* label : std::vector<EntityLabel*>{groups, texts}) {
        label->updateCount();
        EXPECT_EQ(label->getLabelText(), "");
        EXPECT_EQ(label->getCount(), 0);
        label->postClick();
        label->postDoubleClick();
    }
    qvtest::pumpEvents();
    // Of the four posts only the double clicks arrive, one from each label.
    EXPECT_EQ(parent->values, (std::vector<int>{2, 2}));
    // The tooltip of a label whose item went stays what it was.
    EXPECT_EQ(texts->GetToolTipText(), "T");
}

// The hover look lasts as long as the drag, taken or not; destroying the
// dragged label, active or released, empties the drag state.
TEST_F(ItemLabelTest, DraggedLabelsHoverAndLeaveTheDragState)
{
    const Group::Ptr group = newGroup(L"G", {});
    // Each row makes a fresh label, starts its drag, ends it in its own way and destroys it.
    // Clearing the drag ends both the hover and the drag state, finishing ends only the hover, and
    // doing nothing leaves both until the label is destroyed.
    struct Row {
        const char* what;
        std::function<EntityLabel*()> make;
        int type;
        std::function<void()> end;
        bool stillCurrent; // the label is still the current drag when destroyed
        bool hoveredAfter;
    };
    const Row rows[] = {
        {"group label, taken by a target", [&] { return groupLabel(group, 31); }, groupDragType,
         [] { clearCurrentDrag(); }, false, false},
        {"text label, released and untaken", [&] { return new TextLabel(text, parent, 1, EntityLabel::draggable); },
         textDragType, [] { finishCurrentDrag(); }, true, false},
        {"group label destroyed while dragged", [&] { return groupLabel(group, 31); }, groupDragType, [] {},
         true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EntityLabel* label = row.make();
        label->SetSize(wxSize(200, 44));
        wxMouseEvent motion(wxEVT_MOTION);
        // The handler is called directly with a blank motion event, so the test depends on no real
        // mouse movement.
        label->onDragStart(motion);
        EXPECT_EQ(getCurrentDrag(), label);
        EXPECT_TRUE(isActiveDragOfType(row.type));
        // The hover background is the same dark colour that the looks test expects for a selected
        // label.
        EXPECT_TRUE(qvtest::colourNear(paint(label), wxPoint(2, 2), wxColour(36, 36, 36)));
        row.end();
        EXPECT_EQ(label->isHovered(), row.hoveredAfter);
        EXPECT_EQ(getCurrentDrag(), row.stillCurrent ? label : nullptr);
        label->Destroy();
        // Only the drag state is read here, as the label is already deleted. In the first row it
        // was empty before; in the other two the destruction has to empty it.
        EXPECT_EQ(getCurrentDrag(), nullptr);
    }
    // Without the draggable flag no drag starts.
    auto* still = new TextLabel(text, parent, 1, 0);
    wxMouseEvent motion(wxEVT_MOTION);
    still->onDragStart(motion);
    EXPECT_EQ(getCurrentDrag(), nullptr);
    EXPECT_FALSE(still->isHovered());
}
