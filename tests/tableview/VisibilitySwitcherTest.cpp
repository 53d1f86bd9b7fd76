/*
 * Registers windows, a spacer and a nested sizer under three group ids, then shows one group after
 * another and checks which items stay visible. The switcher carries its state from step to step,
 * so each check also covers hiding what the previous step showed.
 */
#include "tableview/VisibilitySwitcher.h"

#include "GuiTest.h"

#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

TEST(VisibilitySwitcherTest, ShowingAGroupHidesTheOthersAndTheLaterGroupWins)
{
    qvtest::TestFrame frame;
    VisibilitySwitcher switcher;
    const int first = VisibilitySwitcher::newGroupId();
    const int second = VisibilitySwitcher::newGroupId();
    const int third = VisibilitySwitcher::newGroupId();
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);

    auto* onlyFirst = new wxPanel(frame.frame());
    auto* both = new wxPanel(frame.frame());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxSizerItem* spacer = sizer->AddSpacer(10);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    auto* innerWindow = new wxPanel(frame.frame());
    inner->Add(innerWindow);
    sizer->Add(inner);
    // The frame now owns the sizer tree and, as parent, the panels, so nothing here is deleted by
    // hand.
    frame->SetSizer(sizer);
    switcher.addWindow(first, onlyFirst);
    switcher.addWindow(first, both);
    // Two groups share this panel: showing first still leaves it hidden, because third comes later
    // and has the last say.
    switcher.addWindow(third, both);
    switcher.addSizerItem(second, spacer);
    switcher.addSizer(third, inner);

    struct Case {
        int shown;
        bool onlyFirst, both, spacer, inner;
    };
    for (const Case& c : {Case{first, true, false, false, false}, Case{second, false, false, true, false},
                          Case{third, false, true, false, true}, Case{9999, false, false, false, false}}) {
        switcher.showGroup(c.shown);
        EXPECT_EQ(onlyFirst->IsShown(), c.onlyFirst) << c.shown;
        EXPECT_EQ(both->IsShown(), c.both) << c.shown;
        EXPECT_EQ(spacer->IsShown(), c.spacer) << c.shown;
        // A sizer has no visibility of its own to read here, so its panel stands in for it.
        EXPECT_EQ(innerWindow->IsShown(), c.inner) << c.shown;
    }
    switcher.showAll(true);
    EXPECT_TRUE(onlyFirst->IsShown() && both->IsShown() && spacer->IsShown() && innerWindow->IsShown());
    switcher.hideAll();
    EXPECT_FALSE(onlyFirst->IsShown() || both->IsShown() || spacer->IsShown() || innerWindow->IsShown());
}

} // namespace
