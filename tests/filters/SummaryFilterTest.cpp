// The summary view's panel: one entity at most, its row, the three toggles,
// and the announcements of each change.
#include <functional>

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "PanelFixture.h"
#include "data/CodeRegistry.h"
#include "filters/FilterItem.h"
#include "filters/SummaryFilter.h"
#include "gui/QvButton.h"

// Puts a fresh filter into a visible frame for each test, with a recorder listening to it. The
// step lambdas get the fixture as a parameter and reach its texts, codes and group through it.
class SummaryFilterTest : public PanelTest {
public:
    void SetUp() override
    {
        // Has to run first, because the following lines use the inherited frame.
        PanelTest::SetUp();
        filter = SummaryFilter::create(frame->frame());
        frame->frame()->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->frame()->GetSizer()->Add(filter, 1, wxEXPAND);
        frame->show();
        // Listening starts only after the filter is built, so the first take() of a test holds
        // just what the test itself caused.
        recorder.follow(*filter);
    }
    // Wraps a plain code list in the form setCodes takes, with the sub-code switch off and the OR
    // operator.
    CodeFilterData codes(const Codes& list) { return CodeFilterData{list, false, CodeFilterOperator::OR}; }
    // Which buttons show (memos, codings, comments), toggled or not.
    std::string buttons() const
    {
        std::string result;
        // "T" is shown and toggled, "u" shown and untoggled, "-" hidden. For example, "uT-" means
        // memos off, codings on and no comments button.
        for (QvButton* b : {filter->getMemosButton(), filter->getCodingsButton(), filter->getCommentsButton()})
            result += std::string(b->IsShown() ? (b->isToggled() ? "T" : "u") : "-");
        return result;
    }

    SummaryFilter* filter = nullptr;
    FilterRecorder recorder;
};

TEST_F(SummaryFilterTest, StepsAnnouncementsAndControls)
{
    struct Step {
        const char* name;
        std::function<void(SummaryFilterTest&)> run;
        std::string announced;
        std::wstring row; // "*": not looked at
        std::string buttons;
        std::string commentsLabel;
    };
    // All steps act on the same filter, so toggles carry over. The all-memo code shows "T--", yet
    // the next text is back at "uT-". The codings click with nothing selected gives "uuu", and the
    // text chosen after it shows "uu-". The label is compared even while the comments button is
    // hidden, which is why "Comments of group" stays through the two steps after the group.
    const std::vector<Step> steps = {
        {"a text", [](SummaryFilterTest& f) { f.filter->setTexts(Texts{f.t1}); },
         "CHANGED TEXT GROUP CODE CHANGED", L"Anna", "uT-", "Comments"},
        {"the same text", [](SummaryFilterTest& f) { f.filter->setTexts(Texts{f.t1}); }, "", L"Anna", "uT-",
         "Comments"},
        {"a code replaces the text", [](SummaryFilterTest& f) { f.filter->setCodes(f.codes(Codes{f.q})); },
         "CHANGED TEXT GROUP CODE CHANGED", L"Q", "uT-", "Comments"},
        {"a code with sub-codes", [](SummaryFilterTest& f) { f.filter->setCodes(f.codes(Codes{f.p})); },
         "CHANGED TEXT GROUP CODE CHANGED", L"P", "uTu", "Comments of subcodes"},
        {"a group", [](SummaryFilterTest& f) { f.filter->setGroups(Groups{f.g}); },
         "CHANGED TEXT GROUP CODE CHANGED", L"G", "uTu", "Comments of group"},
        {"the all-memo code", [](SummaryFilterTest& f) { f.filter->setCodes(f.codes(Codes{ProjectRegistry::getCurrentProject()->getAllMemoCode()})); },
         "CHANGED TEXT GROUP CODE CHANGED", L"*", "T--", "Comments of group"},
        {"a text restores the memo choice", [](SummaryFilterTest& f) { f.filter->setTexts(Texts{f.t2}); },
         "CHANGED TEXT GROUP CODE CHANGED", L"Ben", "uT-", "Comments of group"},
        {"the row's remove request", [](SummaryFilterTest& f) {
             f.filter->getFromItem()->getRemoveButton()->click();
             qvtest::pumpEvents();
         },
         "CHANGED TEXT GROUP CODE CHANGED", L"", "uTu", "Comments"},
        {"toggling with nothing selected announces nothing", [](SummaryFilterTest& f) {
             f.filter->getCodingsButton()->click();
         },
         "", L"", "uuu", "Comments"},
        {"the toggle holds for the next selection", [](SummaryFilterTest& f) { f.filter->setTexts(Texts{f.t3}); },
         "CHANGED TEXT GROUP CODE CHANGED", L"Clara", "uu-", "Comments"},
        {"toggling memos with a selection", [](SummaryFilterTest& f) { f.filter->getMemosButton()->click(); },
         "CHANGED", L"Clara", "Tu-", "Comments"},
        {"removing the shown text", [](SummaryFilterTest& f) { DocumentRegistry::removeDocument(f.t3); },
         "CHANGED TEXT GROUP CODE CHANGED", L"", "Tuu", "Comments"},
    };
    for (const Step& step : steps) {
        step.run(*this);
        qvtest::pumpEvents();
        // take() has to hand out only what came in since the last call. That is how selecting the
        // same text again can expect an empty string.
        EXPECT_EQ(recorder.take(), step.announced) << step.name;
        const bool rowShown = filter->getFromItem()->IsShown();
        // A hidden row reads as an empty title, so L"" in the table stands for a filter with
        // nothing selected.
        const std::wstring row = rowShown ? filter->getFromItem()->getTitle().ToStdWstring() : std::wstring();
        if (step.row != L"*") {
            EXPECT_EQ(row, step.row) << step.name;
        }
        EXPECT_EQ(buttons(), step.buttons) << step.name;
        EXPECT_EQ(filter->getCommentsButton()->getLabel(), step.commentsLabel) << step.name;
    }
    // The last step emptied the selection, but the toggles stay: memos were switched on by their
    // click, codings off by theirs.
    const SummaryFilterData data = filter->getData();
    EXPECT_TRUE(data.showMemos);
    EXPECT_FALSE(data.showCodings);
}

TEST_F(SummaryFilterTest, SubcodesAddedAndRemoved)
{
    filter->setCodes(codes(Codes{q}));
    EXPECT_FALSE(filter->getCommentsButton()->IsShown());
    // The filter is not set again after this. The button has to appear because the registry
    // changed below the shown code, and without events being pumped.
    CodeRegistry::createCode(q, L"Q1", -1, true);
    EXPECT_TRUE(filter->getCommentsButton()->IsShown());
    EXPECT_EQ(filter->getCommentsButton()->getLabel(), "Comments of subcodes");
    // Drops what creating the sub-code announced, so that the log below covers the deletion alone.
    recorder.take();
    CodeRegistry::deleteCode(CodeRegistry::getLastCode());
    // Announced while the sub-code goes, and once more when it is gone.
    const std::string log = recorder.take();
    // At least two announcements are required, 15 characters with the blank between them. More are
    // allowed, as long as the last one is again "CHANGED".
    EXPECT_GE(log.size(), std::string("CHANGED CHANGED").size()) << log;
    EXPECT_EQ(log.substr(log.size() - 7), "CHANGED");
    // Removing the shown code empties the filter.
    CodeRegistry::deleteCode(q);
    EXPECT_TRUE(filter->getFilterData().isEmpty());
}
