// The tab selector: one tab per element, exactly one toggled, every change
// announced once.
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "GuiTest.h"
#include "filters/Selector.h"

namespace {
namespace selector_test {

// Records the id selected at the moment of each announcement, so a test can check how many came
// and in what order. An announcement without a selector or a selected element is logged as -1,
// which shows up as a mismatch instead of a null access.
class SelectionLog : public ActionListener {
public:
    SlotResult onSelected(SelectorActionSlotData data)
    {
        auto* selector = data.as<Selector>();
        // The id is read back from the selector, so the selector has to store its new selection
        // before it announces it. Announcing first would log the previous id.
        ids.push_back(selector && selector->getSelectedElement() ? selector->getSelectedElement()->getId() : -1);
        return SlotResult::NEXT_SLOT;
    }
    std::vector<int> ids;
};

// One character per tab in tab order, so a single comparison covers both the number of tabs and
// which are toggled: "001" means three tabs with only the last toggled.
std::string toggles(const Selector& selector)
{
    std::string result;
    for (const auto* tab : selector.getTabs())
        result += tab->isToggled() ? '1' : '0';
    return result;
}

} // namespace selector_test
} // namespace

using selector_test::SelectionLog;
using selector_test::toggles;

TEST(SelectorTest, TabsSelectionAndAnnouncements)
{
    // The elements outlive the selector, as the views' do.
    SelectorElement a, b, c, frequencies, intersections;
    qvtest::TestFrame frame(wxSize(600, 100));
    // The selector is a child window, and wxWidgets deletes it together with its parent, so there
    // is no delete here.
    auto* selector = new Selector(frame.frame(), wxID_ANY);
    frame.show();
    SelectionLog log;
    // Connected before setData, because filling the selector already selects the first element,
    // and that announcement (278) is checked below.
    selector->SelectorActionObserveable::connect(SelectorAction::SELECTED, &SelectionLog::onSelected, &log);
    EXPECT_EQ(selector->getSelectedElement(), nullptr);
    EXPECT_TRUE(selector->getElementIds().empty());

    a.id = 278, a.label = L"Selection A";
    b.id = 279, b.label = L"Selection B";
    c.id = 280, c.label = L"Comparison A/B";
    selector->setData({{&a, &b, &c}});
    EXPECT_EQ(log.ids, std::vector<int>{278});
    EXPECT_EQ(toggles(*selector), "100");
    EXPECT_EQ(selector->getElementIds(), (std::vector<int>{278, 279, 280}));
    EXPECT_EQ(selector->getTabs()[2]->getLabel(), "Comparison A/B");

    struct Step {
        const char* name;
        std::function<void()> run;
        std::vector<int> announced;
        std::string toggled;
    };
    // The steps share one selector, and each starts from the selection the previous one left, so
    // their order matters. The second click on the last tab announces nothing only because 280 is
    // already selected.
    const std::vector<Step> steps = {
        {"an id no element has", [&] { selector->selectElementById(999); }, {}, "100"},
        {"the selected element", [&] { selector->selectElement(&a); }, {}, "100"},
        {"a click on the last tab", [&] { selector->getTabs()[2]->click(); }, {280}, "001"},
        {"a second click on it", [&] { selector->getTabs()[2]->click(); }, {}, "001"},
        // Every tab knows the whole group: a click on the first untoggles the last.
        {"a click on the first tab", [&] { selector->getTabs()[0]->click(); }, {278}, "100"},
        {"the same list again", [&] { selector->setData({{&a, &b, &c}}); }, {}, "100"},
    };
    for (const Step& step : steps) {
        log.ids.clear();
        step.run();
        // Anything the step left in the event queue has to be handled before the log and the
        // toggles are read.
        qvtest::pumpEvents();
        EXPECT_EQ(log.ids, step.announced) << step.name;
        EXPECT_EQ(toggles(*selector), step.toggled) << step.name;
    }

    // Another list replaces the tabs.
    frequencies.id = 270, frequencies.label = L"Frequencies";
    intersections.id = 271, intersections.label = L"Intersections";
    log.ids.clear();
    // The selected element is not in the new list, so the selection moves to the new first element
    // and is announced once: 270, with toggles "10".
    selector->setData({{&frequencies, &intersections}});
    EXPECT_EQ(selector->getTabs().size(), 2u);
    EXPECT_EQ(selector->getElementIds(), (std::vector<int>{270, 271}));
    EXPECT_EQ(log.ids, std::vector<int>{270});
    EXPECT_EQ(toggles(*selector), "10");
    selector->getTabs()[1]->click();
    qvtest::pumpEvents();
    EXPECT_EQ(toggles(*selector), "01");
    EXPECT_EQ(selector->getSelectedElement(), &intersections);
}

TEST(SelectorTest, ATabButtonEventSelectsTheFirstElementOfItsId)
{
    SelectorElement first, twin, other;
    first.id = 270, first.label = L"First";
    twin.id = 270, twin.label = L"Twin";
    other.id = 271, other.label = L"Other";
    qvtest::TestFrame frame(wxSize(600, 100));
    auto* selector = new Selector(frame.frame(), wxID_ANY);
    // The element other comes first and is therefore selected from the start, which makes the
    // first step, id 270, a real change.
    selector->setData({{&other, &first, &twin}});
    frame.show();
    SelectionLog log;
    selector->SelectorActionObserveable::connect(SelectorAction::SELECTED, &SelectionLog::onSelected, &log);
    EXPECT_EQ(selector->getElementIds(), (std::vector<int>{271, 270, 270}));
    struct Step {
        const char* name;
        int id;
        // Compared as a pointer, because first and twin share id 270 and the logged ids could not
        // tell them apart.
        SelectorElement* selected;
        std::vector<int> announced;
    };
    const std::vector<Step> steps = {
        {"an id two elements carry", 270, &first, {270}},
        {"the same id again", 270, &first, {}},
        {"an id no element carries", 999, &first, {}},
        {"another element", 271, &other, {271}},
    };
    for (const Step& step : steps) {
        log.ids.clear();
        wxCommandEvent press(wxEVT_BUTTON, step.id);
        press.SetEventObject(selector);
        // ProcessEvent runs the handlers before it returns, so the checks can follow without
        // pumping events.
        selector->GetEventHandler()->ProcessEvent(press);
        EXPECT_EQ(selector->getSelectedElement(), step.selected) << step.name;
        EXPECT_EQ(log.ids, step.announced) << step.name;
    }
    EXPECT_EQ(toggles(*selector), "100");
}
