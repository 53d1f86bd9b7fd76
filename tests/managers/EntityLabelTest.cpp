// The label base: its count column, fitting, looks and the label events it
// queues to its parent.
#include "GuiTest.h"
#include "gui/Fonts.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/GuiContext.h"
#include "managers/EntityLabel.h"

#include <wx/dcmemory.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

namespace {

class TestLabel : public EntityLabel {
public:
    TestLabel(wxWindow* parent, int maxLines, int flags)
        : EntityLabel(parent, 900, maxLines, wxDefaultPosition, wxDefaultSize, flags)
    {
        setHighlightBackground(wxColour(36, 36, 36));
        setDisabledBackground(wxColour(200, 200, 200));
        setHighlightTextColour(wxColour(250, 250, 250));
        setDisabledTextColour(wxColour(131, 136, 139));
        setTextColour(wxColour(10, 20, 30));
        setCountColour(wxColour(131, 136, 139));
        createMeasureDC();
    }
    wxString getLabelText() override { return text; }
    wxString getCountText() override { return countText; }
    int getDragType() override { return textDragType; }

    wxString text = "Label";
    wxString countText;
};

// The label events that reached the parent, in order.
class EventParent : public wxPanel {
public:
    explicit EventParent(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            values.push_back(event.GetInt());
            sources.push_back(event.GetEventObject());
        });
    }
    std::vector<int> values;
    std::vector<wxObject*> sources;
};

class EntityLabelTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<qvtest::TestFrame>();
        parent = new EventParent(frame->frame());
    }
    void TearDown() override
    {
        frame.reset();
        qvtest::pumpEvents();
    }
    int textWidth(const wxString& text)
    {
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        dc.SetFont(Fonts::getFont(ENTITY_FONT));
        return dc.GetTextExtent(text).x;
    }

    std::unique_ptr<qvtest::TestFrame> frame;
    EventParent* parent = nullptr;
};

} // namespace

TEST_F(EntityLabelTest, CountColumnIsAtLeastMinDigitsWide)
{
    auto* label = new TestLabel(parent, 1, EntityLabel::showCount);
    struct Row {
        const char* count;
        const char* widthOf; // the text whose width the column takes
    };
    const Row rows[] = {
        {"", nullptr},       // no count: no column at all
        {"7", "000"},        // narrower than three zeros
        {"1234", "1234"},    // wider: its own width
    };
    wxDC& dc = *label->getMeasuringDC();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        label->countText = row.count;
        const wxSize size = label->drawCount(dc, true, wxSize(300, 44));
        EXPECT_EQ(size.x, row.widthOf ? textWidth(row.widthOf) : 0);
    }
    // The best size has no count part for the empty text.
    label->countText = "";
    const int withoutCount = label->GetBestSize().x;
    label->countText = "1234";
    label->InvalidateBestSize();
    EXPECT_EQ(label->GetBestSize().x, withoutCount + textWidth("1234") + 16);
}

TEST_F(EntityLabelTest, OneLineFitKeepsTheMinimumWidth)
{
    auto* label = new TestLabel(parent, 1, 0);
    label->text = "A rather long label text that would wrap";
    label->SetMinSize(wxSize(77, 5));
    EXPECT_TRUE(label->fitToWidth(wxSize(50, 10)));
    EXPECT_EQ(label->GetMinSize(), wxSize(77, 44));
}

TEST_F(EntityLabelTest, MultiLineFitTakesTheWrappedHeight)
{
    auto* label = new TestLabel(parent, 3, 0);
    label->text = "one two three four five six seven eight nine ten";
    label->SetSize(wxSize(400, 44));
    const bool unchanged = label->fitToWidth(wxSize(80, 44));
    EXPECT_FALSE(unchanged);
    EXPECT_GT(label->GetMinSize().y, 44);
}

TEST_F(EntityLabelTest, LooksFollowHighlightHoverAndEnabled)
{
    auto* label = new TestLabel(parent, 1, 0);
    label->SetBackgroundColour(wxColour(94, 94, 94));
    struct Row {
        bool enabled, highlighted, hovered;
        wxColour background, text;
    };
    const Row rows[] = {
        {true, false, false, wxColour(94, 94, 94), wxColour(10, 20, 30)},
        {false, false, false, wxColour(200, 200, 200), wxColour(131, 136, 139)},
        // Highlight and hover win over disabled.
        {false, true, false, wxColour(36, 36, 36), wxColour(250, 250, 250)},
        {true, false, true, wxColour(36, 36, 36), wxColour(250, 250, 250)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.enabled << row.highlighted << row.hovered);
        label->Enable(row.enabled);
        label->setHighlighted(row.highlighted, false);
        label->setHovered(row.hovered);
        EXPECT_EQ(label->getDisplayColour(), row.background);
        EXPECT_EQ(label->getTextColour(), row.text);
        // What the label paints: its background at a corner.
        label->SetSize(wxSize(120, 44));
        const wxBitmap picture =
            qvtest::renderPaint(wxSize(120, 44), [&](wxDC& dc) { label->drawIntoDC(dc); });
        EXPECT_TRUE(qvtest::colourNear(picture, wxPoint(2, 2), row.background));
    }
}

// A double click is one event 2 (never a 1 first); entering and leaving
// are 3 and 4; all are queued, not sent at once.
TEST_F(EntityLabelTest, LabelEventsAreQueuedToTheParent)
{
    auto* label = new TestLabel(parent, 1, 0);
    label->SetSize(wxSize(120, 44));
    frame->show();
    for (int i = 0; i < 2; ++i) {
        qvtest::sendMouse(label, wxEVT_LEFT_DOWN, wxPoint(20, 20));
        qvtest::sendMouse(label, wxEVT_LEFT_UP, wxPoint(20, 20));
    }
    label->fireClicks();
    EXPECT_TRUE(parent->values.empty());
    qvtest::pumpEvents();
    EXPECT_EQ(parent->values, (std::vector<int>{LABEL_DOUBLE_CLICK}));

    parent->values.clear();
    qvtest::click(label, wxPoint(20, 20));
    label->fireClicks();
    qvtest::sendMouse(label, wxEVT_ENTER_WINDOW, wxPoint(5, 5));
    qvtest::sendMouse(label, wxEVT_LEAVE_WINDOW, wxPoint(-5, 5));
    qvtest::pumpEvents();
    EXPECT_EQ(parent->values, (std::vector<int>{LABEL_CLICK, LABEL_ENTER, LABEL_LEAVE}));
}

// While a drag holds the pointer, the motions tell the label under the
// pointer that it was entered: once per visit, never the dragged label
// itself, not a label scrolled out of the panel that shows it, and only while
// the drag is active.
TEST_F(EntityLabelTest, DuringADragTheLabelUnderThePointerHearsAnEnterOncePerVisit)
{
    wxPoint pointer;
    GuiContext desktop;
    desktop.pointerPosition = [&pointer] { return pointer; };
    auto* dragged = new TestLabel(parent, 1, EntityLabel::draggable);
    auto* other = new TestLabel(parent, 1, 0);
    auto* below = new TestLabel(parent, 1, 0);
    // A list showing 40 pixels: its label lies below them, over `below`.
    auto* list = new wxPanel(parent, wxID_ANY, wxPoint(0, 100), wxSize(200, 40));
    auto* hidden = new TestLabel(list, 1, 0);
    dragged->SetSize(0, 0, 200, 40);
    other->SetSize(0, 50, 200, 40);
    below->SetSize(0, 150, 200, 40);
    hidden->SetSize(0, 50, 200, 40);
    parent->SetSize(0, 0, 400, 300);
    frame->show();
    const auto on = [](wxWindow* window) { return window->GetScreenPosition() + wxPoint(30, 20); };
    const wxPoint empty = parent->GetScreenPosition() + wxPoint(300, 20);

    struct Step {
        const char* what;
        wxPoint at;
        const char* op; // before the motion: "", "start" or "finish"
        wxObject* entered;
    };
    const Step steps[] = {
        {"on the dragged label", on(dragged), "start", nullptr},
        {"onto another label", on(other), "", other},
        {"further on it", on(other) + wxPoint(50, 5), "", nullptr},
        {"off every label", empty, "", nullptr},
        {"back onto it", on(other), "", other},
        {"where a scrolled-out label lies", on(below), "", below},
        {"onto the other once more", on(other), "", other},
        {"after the release", on(below), "finish", nullptr},
        {"a new drag, still on the label entered last", on(other), "start", other},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        parent->values.clear();
        parent->sources.clear();
        if (std::string(step.op) == "start")
            setCurrentDrag(dragged);
        else if (std::string(step.op) == "finish")
            finishCurrentDrag();
        pointer = step.at;
        wxMouseEvent motion(wxEVT_MOTION);
        EXPECT_TRUE(GlobalEventCatcher::dispatchEvent(motion, nullptr)) << "the motion goes on";
        qvtest::pumpEvents();
        if (step.entered) {
            EXPECT_EQ(parent->values, std::vector<int>{LABEL_ENTER});
            EXPECT_EQ(parent->sources, std::vector<wxObject*>{step.entered});
        } else {
            EXPECT_TRUE(parent->values.empty());
        }
    }
    clearCurrentDrag();
}
