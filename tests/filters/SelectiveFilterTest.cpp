// The selective view's filter panel: columns, hints, captions, the operator
// between the first two codes, its buttons, and the announcements of each
// change.
#include <functional>

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "PanelFixture.h"
#include "data/CodeRegistry.h"
#include "filters/FilterItem.h"
#include "filters/FilterRowCanvas.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterContext.h"
#include "gui/DropDownCtrl.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/QvLabel.h"

namespace {
namespace selective_filter_test {

// A column top to bottom: "hint" while its hint shows, else the row titles,
// with "dropdown" where the operator's choice stands.
std::wstring column(const SelectiveFilter& filter, bool codes)
{
    // The pointer may be null once the column has rows, hence the check before IsShown().
    QvLabel* hint = codes ? filter.getCodesHint() : filter.getTextsHint();
    if (hint && hint->IsShown())
        return L"hint";
    const FilterRowCanvas* rows = codes ? filter.getCodeRows() : filter.getTextRows();
    const int list = codes ? FilterRowCanvas::codeList : FilterRowCanvas::itemList;
    // The texts column has no operator, so the null pointer keeps "dropdown" out of its result.
    DropDownCtrl* choice = codes ? filter.getOperatorChoice() : nullptr;
    std::wstring result;
    // For rows P and Q with the choice between them, the first pass gives "P,dropdown" and the
    // second adds ",Q". A choice still shown below a single row would read "P,dropdown", so one
    // that was left over cannot go unnoticed.
    for (std::size_t i = 0; i < rows->getRowCount(list); ++i) {
        if (!result.empty())
            result += L",";
        const auto entity = rows->getRowItem(list, i).lock();
        // The row holds a weak reference: an entity that no longer exists shows up as "x" and
        // makes the comparison fail.
        result += entity ? FilterItem::shownText(*entity).ToStdWstring() : L"x";
        // The choice lies between the first row and the second.
        if (i == 0 && choice && choice->IsShown() && choice->GetParent() == rows->getCanvas()
            && choice->GetPosition().y >= rows->getRowRect(list, 0).GetBottom()
            && (rows->getRowCount(list) < 2 || choice->GetRect().GetBottom() < rows->getRowRect(list, 1).y))
            result += L",dropdown";
    }
    return result;
}

// A click on the remove button of a row, as the mouse gives it.
void clickRemove(FilterRowCanvas* rows, int list, std::size_t index)
{
    const wxRect button = rows->getRemoveButtonRect(list, index);
    // Leaves just this helper when the row has no button. The calling step goes on and fails on
    // its missing announcement as well.
    ASSERT_FALSE(button.IsEmpty());
    qvtest::click(rows->getCanvas(), button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    qvtest::pumpEvents();
}

} // namespace selective_filter_test
} // namespace

using selective_filter_test::clickRemove;
using selective_filter_test::column;

class SelectiveFilterTest : public PanelTest {
public:
    void SetUp() override
    {
        PanelTest::SetUp();
        // `filterContext` is a member, so the controllers already exist when the panel is created
        // here, and they last until the fixture itself is destroyed.
        filter = SelectiveFilter::create(frame->frame(), L"Selection A ...");
        frame->frame()->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->frame()->GetSizer()->Add(filter, 1, wxEXPAND);
        frame->show();
        // Connected last, so the record begins empty, without anything from building and showing
        // the panel.
        recorder.follow(*filter);
    }
    CodeFilterData codes(const Codes& list, CodeFilterOperator op = CodeFilterOperator::OR)
    {
        // Starts from the panel's present data, so the sub-codes switch keeps its value. The
        // operator is replaced each time: a call without one goes back to OR.
        CodeFilterData data = filter->getCodes();
        data.codes = list;
        data.codeOperator = op;
        return data;
    }
    std::string shown() const
    {
        // Three digits: passages as codings, with sub-codes, Clear. "011" means that the last two
        // are shown.
        return std::to_string(filter->getPassagesAsCodingsButton()->IsShown()) +
               std::to_string(filter->getWithSubcodesButton()->IsShown()) +
               std::to_string(filter->getResetButton()->IsShown());
    }

    // The panel registers with this test's controllers.
    FilterContext filterContext;
    SelectiveFilter* filter = nullptr;
    FilterRecorder recorder;
};

TEST_F(SelectiveFilterTest, AFreshPanelShowsItsHints)
{
    EXPECT_EQ(filter->getTextsCaption()->getFullText(), "Texts");
    EXPECT_EQ(filter->getCodesCaption()->getFullText(), "Codes");
    // Stops the test here if a hint is missing, because the next lines use both pointers.
    ASSERT_TRUE(filter->getTextsHint() && filter->getCodesHint());
    EXPECT_EQ(filter->getTextsHint()->getFullText(), "Click on texts or");
    EXPECT_EQ(filter->getCodesHint()->getFullText(), "Click on codes or");
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(filter->isActive());
    filter->setActive(true);
    // The second call changes nothing and must stay silent: one ACTIVATE for two calls.
    filter->setActive(true);
    EXPECT_EQ(recorder.take(), "ACTIVATE");
}

// Each step, what it announces, and what the columns show afterwards.
TEST_F(SelectiveFilterTest, StepsAnnouncementsAndColumns)
{
    struct Step {
        const char* name;
        std::function<void(SelectiveFilterTest&)> run;
        std::string announced;
        std::wstring texts;
        std::wstring codes;
        std::string buttons; // passages, +subcodes, Clear shown
    };
    // The steps share one panel and depend on their order. The codes are compared as a set: giving
    // Q, P after P, Q announces nothing and leaves the rows as they were.
    const std::vector<Step> steps = {
        {"one code", [](SelectiveFilterTest& f) { f.filter->setCodes(f.codes(Codes{f.p})); }, "CODE CHANGED",
         L"hint", L"P", "011"},
        {"a second code brings the operator between them",
         [](SelectiveFilterTest& f) { f.filter->setCodes(f.codes(Codes{f.p, f.q})); }, "CODE CHANGED", L"hint",
         L"P,dropdown,Q", "011"},
        {"the same codes in another order", [](SelectiveFilterTest& f) { f.filter->setCodes(f.codes(Codes{f.q, f.p})); },
         "", L"hint", L"P,dropdown,Q", "011"},
        {"a text and a group", [](SelectiveFilterTest& f) {
             // Two calls and two announcements, and each names both TEXT and GROUP, whichever of
             // the two was set.
             f.filter->setTexts(Texts{f.t1});
             f.filter->setGroups(Groups{f.g});
         },
         "TEXT GROUP CHANGED TEXT GROUP CHANGED", L"Anna,G", L"P,dropdown,Q", "011"},
        {"texts again in another order", [](SelectiveFilterTest& f) { f.filter->setTexts(Texts{f.t1}); }, "",
         L"Anna,G", L"P,dropdown,Q", "011"},
        {"the code passages may be made", [](SelectiveFilterTest& f) {
             // The button needs the permission and an available result. Both are set in one step,
             // and neither is announced, as the selection stays the same.
             f.filter->setPassagesAsCodingsAllowed(true);
             f.filter->setResultAvailable(true);
         },
         "", L"Anna,G", L"P,dropdown,Q", "111"},
        {"removing a code row", [](SelectiveFilterTest& f) {
             // The last row is Q's. With one code left there is nothing to join, so the drop-down
             // goes with it.
             FilterRowCanvas* rows = f.filter->getCodeRows();
             clickRemove(rows, FilterRowCanvas::codeList, rows->getRowCount(FilterRowCanvas::codeList) - 1);
         },
         "CODE CHANGED", L"Anna,G", L"P", "111"},
        {"deleting an unselected text", [](SelectiveFilterTest& f) { DocumentRegistry::removeDocument(f.t3); }, "",
         L"Anna,G", L"P", "111"},
        {"deleting a selected text", [](SelectiveFilterTest& f) { DocumentRegistry::removeDocument(f.t1); },
         "TEXT GROUP CHANGED", L"G", L"P", "111"},
        {"Clear", [](SelectiveFilterTest& f) { f.filter->getResetButton()->click(); }, "TEXT GROUP CODE CHANGED",
         L"hint", L"hint", "000"},
        {"reset when empty", [](SelectiveFilterTest& f) { f.filter->reset(); }, "", L"hint", L"hint", "000"},
    };
    for (const Step& step : steps) {
        step.run(*this);
        qvtest::pumpEvents();
        // take() empties the record, so an announcement that came twice or too late shows up in
        // the step where it arrives.
        EXPECT_EQ(recorder.take(), step.announced) << step.name;
        EXPECT_EQ(column(*filter, false), step.texts) << step.name;
        // After Clear both columns must be back to their hints, and the buttons to "000", although
        // the permission for code passages is still set.
        EXPECT_EQ(column(*filter, true), step.codes) << step.name;
        EXPECT_EQ(shown(), step.buttons) << step.name;
    }
}

TEST_F(SelectiveFilterTest, TheOperatorIsChosenWithoutRebuildingTheRows)
{
    filter->setCodes(codes(Codes{p, q}));
    recorder.take();
    DropDownCtrl* choice = filter->getOperatorChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getText(), "Or ...");
    // Remembers the number of builds, to prove further down that choosing an operator leaves the
    // code rows alone.
    const int builds = filter->getCodeRowsBuilds();
    // The third option. at() throws if the list is shorter, and the text check below guards
    // against a changed order.
    DropDownOption* nand = choice->getOptions().at(2);
    EXPECT_EQ(nand->getText(), "And not");
    choice->selectOption(nand, true);
    qvtest::pumpEvents();
    EXPECT_EQ(recorder.take(), "CODE CHANGED");
    EXPECT_EQ(filter->getCodes().codeOperator, CodeFilterOperator::NAND);
    EXPECT_EQ(filter->getCodeRowsBuilds(), builds);

    // One code left: no drop-down; a second code returns with the operator kept.
    filter->setCodes(codes(Codes{p}, CodeFilterOperator::NAND));
    EXPECT_EQ(filter->getOperatorChoice(), nullptr);
    filter->setCodes(codes(Codes{p, k}, CodeFilterOperator::NAND));
    // The drop-down is fetched again: with a single code the panel had none, so `choice` from
    // above must not be used any more.
    ASSERT_NE(filter->getOperatorChoice(), nullptr);
    EXPECT_EQ(filter->getOperatorChoice()->getText(), "And not");

    // The same codes with another operator rebuild and announce.
    recorder.take();
    // The list is the same and just the operator differs, from NAND to AND, which is enough for an
    // announcement.
    filter->setCodes(codes(Codes{p, k}, CodeFilterOperator::AND));
    EXPECT_EQ(recorder.take(), "CODE CHANGED");
    EXPECT_EQ(filter->getOperatorChoice()->getText(), "And ...");
}

// A click adds one code to the list: the rows of the codes already listed stay,
// and the list keeps the selection's order, the drop-down after the first row.
TEST_F(SelectiveFilterTest, AChangedSelectionMakesOnlyTheNewRows)
{
    filter->setCodes(codes(Codes{p, q}));
    const int made = filter->getCodeRowsMade();
    FilterRowCanvas* rows = filter->getCodeRows();
    const int list = FilterRowCanvas::codeList;
    // Keeps the addresses of the painted rows. Comparing them later tells a row that was kept from
    // one that was made again with the same text.
    std::vector<const Painted*> before;
    for (std::size_t i = 0; i < rows->getRowCount(list); ++i)
        before.push_back(rows->getRowElement(list, i));
    ASSERT_EQ(before.size(), 2u);

    filter->setCodes(codes(Codes{k, p, q}));
    // K is the one new code, so one row is made, though it goes in front of the two others.
    EXPECT_EQ(filter->getCodeRowsMade(), made + 1);
    const std::wstring listed = column(*filter, true);
    filter->setCodes(codes(Codes{p, k}));
    // Q has gone and K has moved behind P, but no row is made: the existing ones are put in the
    // new order.
    EXPECT_EQ(filter->getCodeRowsMade(), made + 1);
    const std::wstring shortened = column(*filter, true);
    int kept = 0;
    for (std::size_t i = 0; i < rows->getRowCount(list); ++i)
        kept += std::count(before.begin(), before.end(), rows->getRowElement(list, i));
    // Of the first two rows just P's is left. Q's was removed, and K's was made after the
    // addresses were taken.
    EXPECT_EQ(kept, 1);

    filter->setCodes(codes(Codes{}));
    filter->setCodes(codes(Codes{q}));
    // One row for K earlier and one for Q now: emptying the list gave up the old rows, so Q's has
    // to be made again.
    EXPECT_EQ(filter->getCodeRowsMade(), made + 2);
    // The texts were read while each list was on the panel. The drop-down follows the first row in
    // both, whichever code stands there.
    EXPECT_EQ(listed, L"P \u2014 K,dropdown,P,Q");
    EXPECT_EQ(shortened, L"P,dropdown,P \u2014 K");
}

TEST_F(SelectiveFilterTest, CaptionsHintsAndTheSubcodeSwitch)
{
    filter->setTexts(Texts{t1});
    filter->setGroups(Groups{g});
    // Anna directly and Ben through the group: two texts.
    EXPECT_EQ(filter->getTextsCaption()->getFullText(), "Texts (2)");
    ASSERT_NE(filter->getCodesHint(), nullptr);
    EXPECT_EQ(filter->getCodesHint()->getFullText(), "All codes - select code to filter");

    // Q has no sub-codes; L's removal leaves K childless.
    filter->setCodes(codes(Codes{q}));
    EXPECT_EQ(filter->getCodesCaption()->getFullText(), "Codes (1)");
    EXPECT_FALSE(filter->getWithSubcodesButton()->IsShown());
    filter->setCodes(codes(Codes{k}));
    EXPECT_TRUE(filter->getWithSubcodesButton()->IsShown());
    recorder.take();
    // The switch changes which codings count, so it is announced as a change of the codes although
    // the list stays {K}.
    filter->getWithSubcodesButton()->click();
    qvtest::pumpEvents();
    EXPECT_EQ(recorder.take(), "CODE CHANGED");
    EXPECT_TRUE(filter->getCodes().withSubcodes);
    // No events are pumped before the next check: the button has to go while the registry reports
    // the deletion.
    CodeRegistry::deleteCode(l);
    EXPECT_FALSE(filter->getWithSubcodesButton()->IsShown());
    // A single code with texts offers the code passages; a single code alone does not.
    filter->setPassagesAsCodingsAllowed(true);
    filter->setResultAvailable(true);
    EXPECT_TRUE(filter->getPassagesAsCodingsButton()->IsShown());
    // Texts and groups are both emptied, because either of them would still leave the code with a
    // choice of texts.
    filter->setTexts(Texts{});
    filter->setGroups(Groups{});
    EXPECT_FALSE(filter->getPassagesAsCodingsButton()->IsShown());
}

TEST_F(SelectiveFilterTest, ADestroyedPanelLeavesTheControllers)
{
    auto& codesController = CodeFilterManagerController::getInstance();
    EXPECT_EQ(&codesController, filterContext.codes.get());
    // The controller knows the panel by this interface. The pointer is taken while the panel
    // exists and afterwards serves just as a key to look up.
    CodeFilterDataInterface* side = filter;
    EXPECT_TRUE(codesController.isRegistered(side));
    filter->setActive(true);
    // A child window is deleted at once by Destroy(), so its registration must be gone by the next
    // check. The member is set to null as it would point to a deleted panel.
    filter->Destroy();
    filter = nullptr;
    EXPECT_FALSE(codesController.isRegistered(side));
    // No registry notice reaches it any more.
    CodeRegistry::deleteCode(q);
    DocumentRegistry::removeDocument(t2);
}
