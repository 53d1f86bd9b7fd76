// The drop-down popup: its height and scroll bar, where it opens, marking,
// moving and clicking rows, and how a row paints itself.
#include "DropDownFixture.h"
#include "GuiTest.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownPopup.h"
#include "gui/Fonts.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>
#include <vector>

namespace {

struct SelectCounter : ActionListener {
    SlotResult onHard(DropDownPopupActionSlotData)
    {
        ++hard;
        return SlotResult::NEXT_SLOT;
    }
    SlotResult onSoft(DropDownPopupActionSlotData)
    {
        ++soft;
        return SlotResult::NEXT_SLOT;
    }
    void listenTo(DropDownPopup* popup)
    {
        popup->DropDownPopupActionObserveable::connect(DropDownPopupAction::HARD_SELECT, &SelectCounter::onHard, this);
        popup->DropDownPopupActionObserveable::connect(DropDownPopupAction::SOFT_SELECT, &SelectCounter::onSoft, this);
    }
    int hard = 0;
    int soft = 0;
};

class DropDownPopupTest : public qvtest::DropDownHostTest {
protected:
    // A control 300 x 44 at (20, 20) in the frame with `count` options.
    DropDownPopup* build(int count, int selectedIndex)
    {
        for (int i = 0; i < count; ++i)
            owned.add(wxString::Format("Option %d", i));
        control = qvtest::buildDropDown(host, wxID_ANY, owned, selectedIndex >= 0 ? owned[selectedIndex] : nullptr,
                                        BaseSize<int>(44));
        control->SetSize(wxRect(20, 20, 300, 44));
        qvtest::pumpEvents();
        counter.listenTo(control->getPopup());
        return control->getPopup();
    }

    static PaintedDropDownOption* row(const PaintedScope& entry)
    {
        return static_cast<PaintedDropDownOption*>(entry.getPainted());
    }

    qvtest::DropDownOptions owned{{}};
    SelectCounter counter;
};

TEST_F(DropDownPopupTest, HeightShowsUpToTheVisibleRowsAndTheBarBeyond)
{
    struct Case {
        int options;
        int height;
        bool bar;
    };
    for (const Case c : {Case{3, 3 * 44 + 2, false}, Case{12, 10 * 44 + 2, true}}) {
        SCOPED_TRACE(c.options);
        owned = qvtest::DropDownOptions({});
        DropDownPopup* popup = build(c.options, 0);
        popup->open();
        EXPECT_EQ(popup->GetSize(), wxSize(300, c.height));
        EXPECT_EQ(popup->getScrollBar()->IsShown(), c.bar);
        const int rowWidth = popup->getEntries().front().getRect().width;
        if (c.bar)
            EXPECT_EQ(rowWidth, popup->getCanvas()->GetClientSize().x);
        else
            EXPECT_EQ(rowWidth, 300);
        const int barWidth = c.bar ? popup->getScrollBar()->GetSize().x : 0;
        EXPECT_EQ(popup->getCanvas()->GetClientSize().x + barWidth, 300 - 2) << "inside the 1-pixel border";
        destroyControl();
    }
}

TEST_F(DropDownPopupTest, OpensAboveWhenItWouldReachTheWorkAreaBottom)
{
    DropDownPopup* popup = build(3, 0);
    const int height = 3 * 44 + 2;
    const wxRect area = wxDisplay(unsigned(wxDisplay::GetFromWindow(frame.frame()))).GetClientArea();
    struct Case {
        const char* what;
        int controlY;
        bool above;
    };
    const int lastBelow = area.GetBottom() + 1 - 44 - height - 1;
    const Case cases[] = {
        {"room below", 300, false},
        {"one pixel of room left", lastBelow, false},
        {"popup would end exactly at the bottom", lastBelow + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popup->close();
        const int shift = c.controlY - control->GetScreenPosition().y;
        frame->Move(frame->GetPosition() + wxPoint(0, shift));
        ASSERT_TRUE(qvtest::pumpUntil([&] { return control->GetScreenPosition().y == c.controlY; }));
        popup->open();
        qvtest::pumpUntil([&] { return popup->GetScreenPosition().y != 0; });
        EXPECT_EQ(popup->GetPosition().y, c.above ? c.controlY - height : c.controlY + 44);
        EXPECT_EQ(popup->GetPosition().x, control->GetScreenPosition().x);
    }
}

TEST_F(DropDownPopupTest, OpenMarksTheSelectedRowAndScrollsToItSilently)
{
    DropDownPopup* popup = build(12, 11);
    popup->open();
    qvtest::pumpEvents();
    EXPECT_EQ(popup->getCurrentOption(), owned[11]);
    for (size_t i = 0; i < popup->getEntries().size(); ++i)
        EXPECT_EQ(row(popup->getEntries()[i])->isSelected(), i == 11) << i;
    EXPECT_TRUE(popup->getCanvas()->getVisibleRect().Contains(popup->getEntries()[11].getRect().GetBottomLeft()));
    EXPECT_GT(popup->getCanvas()->getScrollOffset().y, 0);
    EXPECT_EQ(counter.hard + counter.soft, 0);

    // Down on the last row wraps to the first and scrolls to the top.
    popup->move(true);
    qvtest::pumpEvents();
    EXPECT_EQ(popup->getCurrentOption(), owned[0]);
    EXPECT_EQ(popup->getCanvas()->getScrollOffset().y, 0);
    popup->move(false);
    EXPECT_EQ(popup->getCurrentOption(), owned[11]);
    EXPECT_EQ(counter.soft, 2);
    EXPECT_EQ(counter.hard, 0);

    // An option that has no row leaves every row unmarked and fires nothing.
    DropDownOption stranger("not in the list");
    popup->highlight(&stranger, true, true, true);
    EXPECT_EQ(popup->getCurrentOption(), owned[11]);
    for (const PaintedScope& entry : popup->getEntries())
        EXPECT_FALSE(row(entry)->isSelected());
    EXPECT_EQ(counter.hard, 0);
}

TEST_F(DropDownPopupTest, ClickOnARowChoosesItOnceAndCloses)
{
    DropDownPopup* popup = build(3, 0);
    popup->open();
    qvtest::pumpEvents();
    const wxRect second = popup->getEntries()[1].getRect();
    qvtest::click(popup->getCanvas(), second.GetTopLeft() + wxPoint(20, second.height / 2));
    EXPECT_EQ(counter.hard, 1);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(control->getSelectedOption(), owned[1]);
    EXPECT_EQ(control->getText(), "Option 1");
}

TEST(PaintedDropDownOptionTest, RowColoursForSelectedHoveredAndPlain)
{
    DropDownOption option("Row");
    struct Case {
        const char* what;
        bool selected;
        bool hovered;
        wxColour background;
    };
    const Case cases[] = {
        {"plain", false, false, wxColour(255, 255, 255)},
        {"hovered", false, true, wxColour(232, 232, 232)},
        {"selected", true, false, wxColour(250, 122, 32)},
        {"selected wins over hovered", true, true, wxColour(250, 122, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaintedDropDownOption row(1.0, 1, &option, BaseSize<int>(44));
        row.setEntryWidth(200);
        row.update();
        row.setSelected(c.selected);
        if (c.hovered)
            row.updateHover(wxPoint(5, 5));
        const wxBitmap picture = qvtest::renderPaint(wxSize(200, 44), [&](wxDC& dc) { row.drawIntoDC(dc); },
                                                     *wxBLACK);
        EXPECT_TRUE(qvtest::colourNear(picture, {190, 40}, c.background));
    }
}

TEST(PaintedDropDownOptionTest, DetailsMakeTheRowTallerAndLongTextStaysInside)
{
    DropDownOption plain(wxString('W', 80));
    DropDownOption detailed("Title", "Details that run long enough to wrap onto more than one line "
                                     "and then some more words, and more, and more, and more, and more, "
                                     "and more, and more, and more, and more, and more, and more, and more");
    PaintedDropDownOption plainRow(1.0, 1, &plain, BaseSize<int>(44));
    PaintedDropDownOption detailedRow(1.0, 1, &detailed, BaseSize<int>(44));
    for (PaintedDropDownOption* r : {&plainRow, &detailedRow}) {
        r->setPadding(BaseSize<int>(7));
        r->setEntryWidth(200);
        r->update();
    }
    EXPECT_EQ(plainRow.getDefaultSize(), wxSize(200, 44));
    EXPECT_GT(detailedRow.getDefaultSize().y, 44);
    EXPECT_EQ(detailedRow.getDetailsPosition().x, detailedRow.getTextPosition().x + 8);
    EXPECT_EQ(detailedRow.getTextPosition().x, 7);
    // At most five lines of details, whatever their length.
    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    dc.SetFont(Fonts::getFont(24));
    const int lineHeight = dc.GetCharHeight();
    EXPECT_LE(detailedRow.getDefaultSize().y, 44 + detailedRow.getTextPosition().y + 5 * lineHeight + 5);

    // The too long text is cut with an ellipsis before the right padding.
    const wxBitmap picture = qvtest::renderPaint(wxSize(200, 44), [&](wxDC& out) { plainRow.drawIntoDC(out); });
    bool inkInText = false;
    for (int x = 7; x < 193; ++x)
        inkInText = inkInText || !qvtest::colourNear(picture, {x, 22}, *wxWHITE, 60);
    EXPECT_TRUE(inkInText);
    for (int x = 194; x < 200; ++x)
        for (int y = 0; y < 44; ++y)
            ASSERT_TRUE(qvtest::colourNear(picture, {x, y}, *wxWHITE)) << x << "," << y;
}

class FocusProbe : public ScrollPanelWindow {
public:
    using ScrollPanelWindow::ScrollPanelWindow;
    using ScrollPanelWindow::ShouldScrollToChildOnFocus;
};

// A drop-down far down a scrolled list: focus inside its open list leaves the
// list below where it is.
TEST(DropDownPopupInScrollPanelTest, FocusInsideTheListScrollsNothing)
{
    qvtest::TestFrame frame;
    auto* bar = new ScrollBar(frame.frame(), wxID_ANY);
    auto* probe = new FocusProbe(frame.frame(), bar, wxID_ANY, wxPoint(0, 0), wxSize(280, 200));
    probe->SetScrollRate(0, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    probe->SetSizer(column);
    for (int i = 0; i < 15; ++i)
        column->Add(new wxPanel(probe, wxID_ANY, wxDefaultPosition, wxSize(100, 30)), 0, wxEXPAND);
    qvtest::DropDownOptions options({"one", "two"});
    DropDownCtrl* control = qvtest::buildDropDown(probe, wxID_ANY, options, options[0], BaseSize<int>(32));
    column->Add(control, 0, wxEXPAND);
    frame.show();
    probe->FitInside();
    probe->Layout();
    qvtest::pumpEvents();
    control->getPopup()->open();
    EXPECT_FALSE(probe->ShouldScrollToChildOnFocus(control->getPopup()->getCanvas()));
    EXPECT_EQ(probe->GetViewStart().y, 0);
    control->getPopup()->close();
}

} // namespace
