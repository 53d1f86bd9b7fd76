// The comment selector on a display: what it announces, the tabs it paints,
// the overflow popup (its sizes, the anchor kept while scrolled, a chosen
// entry becoming the first tab), and the filter controller that feeds it.
#include "PanelFixture.h"
#include "filters/data/TableFilter.h"
#include "entities/PaintedEntities.h"
#include "gui/PaintedEntity.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"
#include "panels/CommentPopup.h"
#include "panels/CommentSelector.h"
#include "panels/FilterCommentSelectorController.h"

#include <wx/sizer.h>

namespace {

// The tests build a selector of a chosen width, give it entities and read back tabs, popup and
// announcements. Tab rectangles are recorded by painting, so picture has to run before getTabRect
// is asked.
class CommentSelectorTest : public PanelTest {
protected:
    CommentSelector* makeSelector(wxSize size)
    {
        keepSizes();
        auto* selector = new CommentSelector(frame->frame(), wxID_ANY);
        selector->SetSize(size);
        selector->Layout();
        return selector;
    }
    // A frame with one child sizes it to its client area: a second child
    // keeps the sizes the tests give.
    void keepSizes() { new wxPanel(frame->frame(), wxID_ANY, wxPoint(0, 390), wxSize(5, 5)); }
    // The data refers to the entities weakly; the fixture's texts, codes and group keep them
    // alive. The order matters, since the last entity becomes the selected one and the first tab.
    static CommentSelectorData entities(std::initializer_list<std::shared_ptr<Memoable>> list)
    {
        CommentSelectorData data;
        for (const auto& entity : list)
            data.entities.emplace_back(entity);
        return data;
    }
    static wxBitmap picture(CommentSelector* selector)
    {
        return qvtest::renderPaint(selector->GetClientSize(), [&](wxDC& dc) { selector->drawIntoDC(dc); });
    }
};

// A popup whose content is taller by a fixed amount, to reach a chosen height.
class PaddedPopup : public CommentPopup {
public:
    using CommentPopup::CommentPopup;
    // Setting extra does nothing by itself; it counts when the height is next asked for, so the
    // test calls relayout after changing it.
    int contentHeight() override { return CommentPopup::contentHeight() + extra; }
    int extra = 0;
};

} // namespace

TEST_F(CommentSelectorTest, AnnouncesSelectionClicksAndClearing)
{
    CommentSelector* selector = makeSelector(wxSize(900, 44));
    int selected = 0, clicks = 0, cleared = 0;
    struct Counter : ActionListener {
        int* count;
        // The comma operator raises the counter and then yields NEXT_SLOT, so other listeners are
        // still called. One handler serves three actions because each object points to its own
        // counter.
        SlotResult on(CommentSelectorActionSlotData) { return ++*count, SlotResult::NEXT_SLOT; }
    } onSelected{{}, &selected}, onClick{{}, &clicks}, onCleared{{}, &cleared};
    selector->CommentSelectorActionObserveable::connect(CommentSelectorAction::COMMENT_SELECTED, &Counter::on,
                                                        &onSelected);
    selector->CommentSelectorActionObserveable::connect(CommentSelectorAction::CLICK, &Counter::on, &onClick);
    selector->CommentSelectorActionObserveable::connect(CommentSelectorAction::CLEARED, &Counter::on, &onCleared);

    selector->setData(entities({texts[0], codes["P"]}));
    // Two entities arrive but one announcement is made, for P, the last of the list.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(selector->getSelected().lock(), codes["P"]);
    picture(selector); // records the tabs' rectangles
    const wxRect first = selector->getTabRect(codes["P"]);
    const wxRect second = selector->getTabRect(texts[0]);
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_EQ(first.x, 0);
    // GetRight is the last column inside the tab, so 1 leads past it and 4 is the gap: a first tab
    // 100 pixels wide ends at 99 and the second starts at 104.
    EXPECT_EQ(second.x, first.GetRight() + 1 + 4);

    // The selected tab again: nothing; the other tab: selected, not moved.
    qvtest::sendMouse(selector, wxEVT_LEFT_DOWN, first.GetPosition() + wxPoint(10, 10));
    EXPECT_EQ(selected, 1);
    qvtest::sendMouse(selector, wxEVT_LEFT_DOWN, second.GetPosition() + wxPoint(10, 10));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(selector->getShown().front().lock(), codes["P"]);
    // Beside every tab: CLICK.
    qvtest::sendMouse(selector, wxEVT_LEFT_DOWN, wxPoint(880, 10));
    EXPECT_EQ(clicks, 1);

    selector->setData(CommentSelectorData{});
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(selector->getShown().empty());
    EXPECT_FALSE(selector->getMenuButton()->IsShown());
}

TEST_F(CommentSelectorTest, PaintsTheTabsInTheirColours)
{
    CommentSelector* selector = makeSelector(wxSize(900, 44));
    selector->setData(entities({texts[0], codes["Q"], group}));
    const wxBitmap strip = picture(selector);
    const wxRect chosen = selector->getTabRect(group);
    const wxRect other = selector->getTabRect(texts[0]);
    const wxRect code = selector->getTabRect(codes["Q"]);
    EXPECT_TRUE(qvtest::colourNear(strip, chosen.GetPosition() + wxPoint(3, 3), wxColour(255, 252, 206)));
    EXPECT_TRUE(qvtest::colourNear(strip, other.GetPosition() + wxPoint(3, 3), wxColour(230, 228, 221)));
    EXPECT_TRUE(qvtest::colourNear(strip, wxPoint(880, 20), wxColour(71, 71, 71)));
    // A code's tab starts with the code's colour.
    EXPECT_TRUE(qvtest::colourNear(strip, code.GetPosition() + wxPoint(2, 20), wxColour(40, 80, 220)));
    // Column 12 is past the band in the code's colour, and there the tab has the same ground as a
    // text's.
    EXPECT_TRUE(qvtest::colourNear(strip, code.GetPosition() + wxPoint(12, 3), wxColour(230, 228, 221)));
}

// A code's tab shows its path in front of its name where it fits: a sub-code
// of a sub-code takes a wider tab than a top code of a name as short.
TEST_F(CommentSelectorTest, ACodesTabShowsItsPathAsFarAsItFits)
{
    CommentSelector* selector = makeSelector(wxSize(900, 44));
    selector->setData(entities({codes["L"], codes["Q"]}));
    picture(selector);
    const wxRect deep = selector->getTabRect(codes["L"]);
    const wxRect top = selector->getTabRect(codes["Q"]);
    ASSERT_FALSE(deep.IsEmpty());
    // Both names have one letter, so the 10 pixels on top of the other tab's width rule out a mere
    // difference between the letters; the path through P and K has to account for them.
    EXPECT_GT(deep.width, top.width + 10) << "the path of L stands in front of its name";
}

TEST_F(CommentSelectorTest, TabsThatDoNotFitGoToThePopup)
{
    CommentSelector* selector = makeSelector(wxSize(300, 44));
    frame->show();
    selector->setData(entities({texts[0], texts[1], texts[2], codes["P"], codes["Q"], group}));
    picture(selector);
    CommentPopup* popup = selector->getPopup();
    ASSERT_FALSE(popup->isEmpty());
    // The leading tabs fit; from the first that does not, all go to the popup.
    bool overflow = false;
    // Once a tab has not fitted, overflow stays true for the rest. If the third is too wide, the
    // fourth goes to the popup as well, even where it would have fitted, so tabs and popup
    // together follow the order of getShown.
    for (const auto& entity : selector->getShown()) {
        const bool fits = !selector->getTabRect(entity).IsEmpty();
        if (!fits)
            overflow = true;
        EXPECT_EQ(fits, !overflow);
        EXPECT_EQ(popup->contains(entity), overflow);
    }
    qvtest::pumpEvents();
    EXPECT_TRUE(selector->getMenuButton()->IsShown());

    // Choosing an entry makes it the first tab and the selected one.
    const auto last = selector->getShown().back();
    selector->getMenuButton()->click();
    qvtest::pumpEvents();
    ASSERT_TRUE(popup->IsShown());
    QvCanvas* canvas = popup->getCanvas();
    wxRect target;
    // The rectangle is meant to exceed the popup's content, so that entries scrolled out of view
    // are found too.
    for (const PaintedScope& scope : canvas->findScopesIn(wxRect(0, 0, 1000, 10000)))
        if (auto* text = dynamic_cast<PaintedEntity*>(scope.getPainted()); text && scope.getId() == -1) {
            const auto* painted = dynamic_cast<PaintedText*>(text);
            const auto* grouped = dynamic_cast<PaintedGroup*>(text);
            if ((painted && painted->getText().lock() == last.lock())
                || (grouped && grouped->getGroup().lock() == last.lock()))
                target = scope.getRect();
        }
    ASSERT_FALSE(target.IsEmpty());
    // Scope rectangles count from the top of the content, the hover from the top of the view,
    // hence the conversion. The click that follows carries no position and acts on the hovered
    // entry, so the hover must come first.
    canvas->updateHover(canvas->toScrolledPosition(target.GetPosition() + wxPoint(5, 5)));
    canvas->QvCanvasActionObserveable::notify(QvCanvasAction::LEFT_CLICK);
    EXPECT_EQ(selector->getShown().front().lock(), last.lock());
    EXPECT_EQ(selector->getSelected().lock(), last.lock());
}

// While hidden the popup keeps the overflow as a list: removals and
// additions edit that list, and the entries made when it shows are exactly it.
TEST_F(CommentSelectorTest, AHiddenPopupMakesTheEntriesOfItsListWhenShown)
{
    CommentSelector* selector = makeSelector(wxSize(300, 44));
    frame->show();
    selector->setData(entities({texts[0], texts[1], texts[2], codes["P"], codes["Q"], group}));
    picture(selector);
    CommentPopup* popup = selector->getPopup();
    ASSERT_FALSE(popup->IsShown());
    std::vector<std::weak_ptr<Memoable>> overflow;
    for (const auto& entity : selector->getShown())
        if (selector->getTabRect(entity).IsEmpty())
            overflow.push_back(entity);
    // The first entity is removed alone and the rest as a list, so both calls need something to
    // remove.
    ASSERT_GE(overflow.size(), 2u);
    popup->removeEntity(overflow[0]);
    EXPECT_FALSE(popup->contains(overflow[0]));
    EXPECT_TRUE(popup->contains(overflow[1]));
    popup->removeEntities(std::vector<std::weak_ptr<Memoable>>(overflow.begin() + 1, overflow.end()));
    EXPECT_TRUE(popup->isEmpty());
    popup->addEntity(overflow[0]);
    EXPECT_TRUE(popup->contains(overflow[0]));

    popup->Show();
    const std::vector<Painted*> shown = popup->getEntries();
    // A single entry shows that the removed entities left nothing behind and that adding one back
    // did not double it.
    ASSERT_EQ(shown.size(), 1u);
    // The kind of the entry depends on which tabs fitted, so three kinds are tried. If none
    // matches, entity stays null and the comparison below fails.
    std::shared_ptr<Memoable> entity;
    if (auto* text = dynamic_cast<PaintedText*>(shown[0]))
        entity = text->getText().lock();
    else if (auto* code = dynamic_cast<PaintedCode*>(shown[0]))
        entity = code->getCode().lock();
    else if (auto* grouped = dynamic_cast<PaintedGroup*>(shown[0]))
        entity = grouped->getGroup().lock();
    EXPECT_EQ(entity, overflow[0].lock());
    popup->Show(false);
}

TEST_F(CommentSelectorTest, PopupSizesAndTheEntryKeptWhileScrolled)
{
    keepSizes();
    auto* anchor = new wxPanel(frame->frame(), wxID_ANY, wxPoint(400, 366), wxSize(32, 32));
    frame->show();
    auto* popup = new PaddedPopup(frame->frame(), anchor);
    popup->relayout();
    // Without entries the height is just the 10 pixels of edge; the width of 290 is the same as
    // with entries.
    EXPECT_EQ(popup->GetSize(), wxSize(290, 10));
    // Eight entries need 10 + 8 * 44 + 7 * 4 = 390 pixels.
    std::vector<Code::Ptr> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(newCode(L"C" + std::to_wstring(i)));
    for (int i = 0; i < 8; ++i)
        popup->addEntity(many[size_t(i)]);
    struct Case {
        int extra;
        int height;
        int entryWidth;
    };
    // An extra of 10 gives 390 + 10 = 400, with entries 280 wide. One pixel more makes 401: the
    // popup stays at 400 and has to scroll, and the entries give up 13 pixels, 280 - 13 = 267.
    for (const Case& c : {Case{10, 400, 280}, Case{11, 400, 267}}) {
        SCOPED_TRACE(c.extra);
        popup->extra = c.extra;
        popup->relayout();
        EXPECT_EQ(popup->GetSize(), wxSize(290, c.height));
        EXPECT_EQ(popup->getEntries().front()->getDefaultSize().x, c.entryWidth);
    }
    // Placed above the anchor, right edges aligned.
    const wxRect button(anchor->GetScreenPosition(), anchor->GetSize());
    ASSERT_GE(button.y, 400) << "the frame sits too high for the popup above the anchor";
    // For a button at (700, 500), 32 pixels wide, GetRight is 731, so the popup covers columns 442
    // to 731 and rows 100 to 499 and touches the button's top edge.
    EXPECT_EQ(popup->GetPosition(), wxPoint(button.GetRight() + 1 - 290, button.y - 400));

    // Scrolled to the fifth entry, another entry coming before it keeps the
    // fifth at the top of the view.
    popup->extra = 0;
    // Twenty entries need 10 + 20 * 44 + 19 * 4 = 966 pixels, which leaves enough to scroll for
    // the fifth entry to reach the top of a view 400 high.
    for (int i = 8; i < 20; ++i)
        popup->addEntity(many[size_t(i)]);
    popup->Show();
    qvtest::pumpEvents();
    const std::vector<Painted*> entries = popup->getEntries();
    // Four entries of 44 pixels, each with its gap of 4, stand before the fifth: 4 * 48 = 192.
    const int fifthTop = 4 * (44 + 4);
    popup->getScrollBar()->scrollTo(fifthTop, ScrollBar::SCROLL_PLAIN);
    qvtest::pumpEvents();
    ASSERT_EQ(popup->getCanvas()->getScrollOffset().y, fifthTop);
    Painted* fifth = entries[4];
    // The fifth entry moves up by 48 pixels when the first goes, so the scroll offset has to fall
    // from 192 to 144 for it to stay at the top.
    popup->removeEntity(many[0]);
    qvtest::pumpEvents();
    const PaintedScope top = popup->getCanvas()->getScopeAt(popup->getCanvas()->getScrollOffset());
    // Pointers are compared, so the removal must keep the painted objects of the remaining entries
    // and not make them anew.
    EXPECT_EQ(top.getPainted(), fifth);
    EXPECT_EQ(popup->getCanvas()->toScrolledPosition(top.getRect().GetPosition()).y, 0);
    popup->Destroy();
}

TEST_F(CommentSelectorTest, RepaintsOnlyForListedEntitiesAndForgetsNothingStale)
{
    CommentSelector* selector = makeSelector(wxSize(900, 44));
    selector->setData(entities({codes["P"], texts[0]}));
    const int before = selector->getRepaints();
    codes["Q"]->setName(L"Q2");
    // Q is not in the list, so its new name must not cost a repaint. The notice for P below costs
    // exactly one, although nothing about P was changed.
    CodeRegistry::notifyCodeChanged(codes["Q"].get(), 2);
    EXPECT_EQ(selector->getRepaints(), before);
    CodeRegistry::notifyCodeChanged(codes["P"].get(), 2);
    EXPECT_EQ(selector->getRepaints(), before + 1);
}

TEST_F(CommentSelectorTest, FilterControllerFillsTheSelector)
{
    CommentSelector* selector = makeSelector(wxSize(900, 44));
    TableFilter filter;
    FilterCommentSelectorController controller;
    controller.setCommentSelector(selector);
    controller.setFilter(&filter);
    // Setting the filter is all the test does; the controller has to carry each change to the
    // selector by itself.
    filter.setTexts({texts[2], texts[0]});
    filter.setCodes(CodeFilterData{{codes["Q"]}, false, CodeFilterOperator::OR});
    std::vector<std::shared_ptr<Memoable>> listed;
    for (const auto& entity : selector->getData().entities)
        listed.push_back(entity.lock());
    // Texts come first, in the filter's own order with T3 before T1, and the code after them. Weak
    // pointers have no equality operator, hence the list of locked ones.
    EXPECT_EQ(listed, (std::vector<std::shared_ptr<Memoable>>{texts[2], texts[0], codes["Q"]}));
    EXPECT_EQ(selector->getSelected().lock(), codes["Q"]);
}
