/*
 * Fills popups with codes and reads the outcome from the scopes painted on their canvas, which
 * give the rectangle of each entry. One test works out the height and the entry width from a
 * measured entry height in two element styles; the other clicks at points taken from those
 * rectangles and records the popup's actions in a listener. The element style is shared state, so
 * TearDown puts it back after each test.
 */
#include "pinboard/PinPopup.h"

#include "GuiTest.h"
#include "TinyProject.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"

namespace {

class PinPopupTest : public testing::Test {
protected:
    void TearDown() override
    {
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(ElementStyleRegistry::initialStyle, 0));
    }

    qvtest::TinyProject tiny;
    qvtest::TestFrame frame;
};

TEST_F(PinPopupTest, HeightAndEntryWidthFollowTheEntriesAndTheStyle)
{
    struct Case {
        int style;
        int entries;
        int widthNoBar;
        int widthWithBar;
    };
    for (const Case& c : {Case{2, 3, 280, 267}, Case{2, 12, 280, 267}, Case{0, 3, 240, 229}, Case{0, 16, 240, 229}}) {
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(c.style, 0));
        auto* popup = new PinPopup(frame.frame());
        std::vector<std::shared_ptr<Code>> codes;
        for (int i = 0; i < c.entries; ++i) {
            codes.push_back(tiny.addCode(L"Code " + std::to_wstring(i)));
            popup->addPinable(Pinable(codes.back()));
        }
        QvCanvas* canvas = popup->getCanvas();
        // The rectangle is far larger than the popup, so that entries below its visible part are
        // found too.
        const auto scopes = canvas->findScopesIn(wxRect(0, 0, 10000, 10000));
        ASSERT_EQ(static_cast<int>(scopes.size()), c.entries);
        const int entryHeight = scopes.front().getRect().height;
        const int gap = c.style == 0 ? 2 : 4;
        // Three entries of height h in style 2 need 10 + 3 * h + 2 * 4 pixels, that is 18 + 3 * h.
        // Above 400 the popup stops growing, and the scroll bar takes 13 pixels from the entries
        // in style 2 (280 to 267) and 11 in style 0 (240 to 229).
        const int need = 10 + c.entries * entryHeight + (c.entries - 1) * gap;
        const bool bar = need > 400;
        EXPECT_EQ(popup->GetSize().y, bar ? 400 : need) << c.style << "/" << c.entries;
        for (const PaintedScope& scope : scopes)
            EXPECT_EQ(scope.getRect().width, bar ? c.widthWithBar : c.widthNoBar) << c.style << "/" << c.entries;
        // The entries stand one under the other, a gap apart.
        int bottom = 0;
        for (const PaintedScope& scope : scopes)
            bottom = std::max(bottom, scope.getRect().GetBottom() + 1);
        EXPECT_EQ(bottom + 10, need);
        popup->Destroy();
        qvtest::pumpEvents();
    }
}

TEST_F(PinPopupTest, TheRemoveIconDropsAnEntryAndTheLastRemovalIsAnnounced)
{
    struct Spy : ActionListener {
        SlotResult onLast(PinPopupActionSlotData)
        {
            ++last;
            return SlotResult::NEXT_SLOT;
        }
        SlotResult onSelect(PinPopupActionSlotData data)
        {
            chosen = data.as<PinPopup>()->getChosen();
            return SlotResult::NEXT_SLOT;
        }
        int last = 0;
        std::optional<Pinable> chosen;
    } spy;
    auto* popup = new PinPopup(frame.frame());
    popup->PinPopupActionObserveable::connect(PinPopupAction::LAST_REMOVED, &Spy::onLast, &spy);
    popup->PinPopupActionObserveable::connect(PinPopupAction::ON_ITEM_SELECT, &Spy::onSelect, &spy);
    popup->addPinable(Pinable(tiny.a));
    popup->addPinable(Pinable(tiny.b));
    popup->addPinable(Pinable(tiny.a));
    ASSERT_EQ(popup->size(), 2u);
    frame.show();
    popup->Show(true);
    qvtest::pumpEvents();
    QvCanvas* canvas = popup->getCanvas();
    // Asks for the scopes anew at each call, since a removal changes them, and sorts by y so that
    // index 0 is the topmost entry.
    const auto entryRect = [canvas](int index) {
        auto scopes = canvas->findScopesIn(wxRect(0, 0, 10000, 10000));
        std::sort(scopes.begin(), scopes.end(),
                  [](const PaintedScope& a, const PaintedScope& b) { return a.getRect().y < b.getRect().y; });
        return scopes.at(static_cast<std::size_t>(index)).getRect();
    };
    // A click on the label chooses; one on the remove icon (right end) drops.
    qvtest::click(canvas, entryRect(1).GetPosition() + wxPoint(20, entryRect(1).height / 2));
    ASSERT_TRUE(spy.chosen);
    EXPECT_EQ(*spy.chosen, Pinable(tiny.b));
    // Emptied so that the check after the next click can tell a removal from a choice.
    spy.chosen.reset();
    const wxRect first = entryRect(0);
    // The click goes half an entry height in from the right edge: with a height of 30 and a right
    // edge of 279, x is 264.
    qvtest::click(canvas, wxPoint(first.GetRight() - first.height / 2, first.y + first.height / 2));
    EXPECT_EQ(popup->getItems(), std::vector<Pinable>{Pinable(tiny.b)});
    EXPECT_EQ(spy.last, 0);
    EXPECT_FALSE(spy.chosen);
    EXPECT_FALSE(popup->getChosen());
    const wxRect only = entryRect(0);
    qvtest::click(canvas, wxPoint(only.GetRight() - only.height / 2, only.y + only.height / 2));
    EXPECT_TRUE(popup->isEmpty());
    EXPECT_EQ(spy.last, 1);
    EXPECT_FALSE(popup->IsShown());
    // The popup goes before spy leaves its scope, because the connections point to that local
    // object.
    popup->Destroy();
    qvtest::pumpEvents();
}

} // namespace
