// The windows and spacers filed under a selector's tabs: exactly those of the
// chosen tab show, shared ones stay, late ones wait for their tab.
#include "views/SelectorVisibilityController.h"

#include "GuiTest.h"
#include "filters/Selector.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

// Files windows and spacers under numeric ids in one controller, then runs a table of steps and
// compares visibility and the current id after each. Early steps call showElement directly; later
// ones select an element in the selector, and the controller has to follow because setSelector
// connected the two. The steps share one controller and run in order, so each starts from the
// state the previous one left.
TEST(SelectorVisibilityControllerTest, ShowsWhatIsFiledUnderTheChosenTab)
{
    qvtest::TestFrame frame(wxSize(600, 300));
    auto* area = new wxPanel(frame.frame());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    area->SetSizer(sizer);
    SelectorElement a, b, both;
    a.id = 278, b.id = 279, both.id = 280;
    auto* selector = new Selector(area, wxID_ANY);
    selector->setData({{&a, &b, &both}});
    sizer->Add(selector);
    auto* onlyA = new wxPanel(area);
    auto* onlyB = new wxPanel(area);
    auto* shared = new wxPanel(area);
    auto* gap = new wxPanel(area);
    for (wxWindow* window : {onlyA, onlyB, shared, gap})
        sizer->Add(window);
    wxSizerItem* spacerB = sizer->AddSpacer(10);
    // A tab that only has spacers.
    wxSizerItem* spacerOnly = sizer->AddSpacer(10);

    SelectorVisibilityController controller(area);
    controller.setSelector(selector);
    controller.addWindow(278, onlyA);
    controller.addWindow(278, shared);
    controller.addWindow(279, onlyB);
    controller.addSizerItem(279, spacerB);
    controller.addWindow(280, shared);
    controller.addWindow(280, gap);
    // No selector element has id 281 and no window is filed under it, so showing it must leave
    // both the display and the current id at 278.
    controller.addSizerItem(281, spacerOnly);
    // Filing alone hides an item: no tab has been shown yet.
    EXPECT_FALSE(onlyA->IsShown());
    EXPECT_FALSE(spacerB->IsShown());

    // One digit per item, in the order onlyA, onlyB, shared, gap, spacerB, spacerOnly. Tab 279
    // thus gives "010010": onlyB and spacerB.
    auto shown = [&] {
        std::string result;
        for (wxWindow* window : {onlyA, onlyB, shared, gap})
            result += window->IsShown() ? '1' : '0';
        result += spacerB->IsShown() ? '1' : '0';
        result += spacerOnly->IsShown() ? '1' : '0';
        return result;
    };
    struct Step {
        const char* name;
        std::function<void()> run;
        std::string shown;
        int current;
    };
    // Declared outside the table because one step creates the panel and the check after the loop
    // reads it; shown() does not cover it.
    wxPanel* lateA = nullptr;
    const std::vector<Step> steps = {
        {"first show", [&] { controller.showElement(278); }, "101000", 278},
        {"an id with spacers only", [&] { controller.showElement(281); }, "101000", 278},
        {"an unknown id", [&] { controller.showElement(999); }, "101000", 278},
        {"the comparison keeps the shared window", [&] { selector->selectElement(&both); }, "001100", 280},
        {"back to A", [&] { selector->selectElement(&a); }, "101000", 278},
        {"B with its spacer", [&] { selector->selectElement(&b); }, "010010", 279},
        {"a window filed late waits for its tab",
         [&] {
             lateA = new wxPanel(area);
             controller.addWindow(278, lateA);
             selector->selectElement(&both);
         },
         "001100", 280},
        {"its tab shows it", [&] { selector->selectElement(&a); }, "101000", 278},
        {"the shown tab again", [&] { controller.showElement(278); }, "101000", 278},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(shown(), step.shown) << step.name;
        EXPECT_EQ(controller.getCurrentElementId(), step.current) << step.name;
    }
    EXPECT_TRUE(lateA->IsShown());
}
