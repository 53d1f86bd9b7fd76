// Components: the four building steps, and data that a controller moves from
// a transmitter to a receiver when it hears an action.
#include "components/ManagerSignals.h"
#include "components/Component.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;

struct Item {
    std::string name;
};

// A data record as the managers keep one: weak references to model items in
// selection order, and a value.
struct SelectionData {
    std::list<std::weak_ptr<Item>> items;
    int mode = 0;
};

struct SelectionState {
    bool active = false;
    int refreshes = 0;
};

std::vector<std::string> namesOf(const SelectionData& data)
{
    std::vector<std::string> names;
    for (const auto& weak : data.items)
        names.push_back(weak.expired() ? "<gone>" : weak.lock()->name);
    return names;
}

// Records its steps; leaves postInit at its default.
class PlainPart : public Component<SelectionData, SelectionState> {
public:
    Steps steps;

protected:
    void initControllers() override { steps.push_back("controllers"); }
    void initElements() override { steps.push_back("elements"); }
    void initConnections() override
    {
        steps.push_back(isInitialised() ? "connections (initialised?)" : "connections");
    }
};

class PartWithPostInit : public PlainPart {
protected:
    void postInit() override { steps.push_back("postInit"); }
};

// A manager-like part: hands out its selection and announces changes of it.
class Manager : public DataTransceiver<SelectionData, SelectionState>,
                public CodeManagerActionObserveable {
public:
    Manager() { init(); }

    void select(std::vector<std::shared_ptr<Item>> items)
    {
        data.items.assign(items.begin(), items.end());
        CodeManagerActionObserveable::notify(CodeManagerAction::SELECT_CODE);
    }

    void setData(const SelectionData& newData) override
    {
        data = newData;
        ++state.refreshes;
    }

    const SelectionState& viewState() const { return state; }

protected:
    void initControllers() override {}
    void initElements() override {}
    void initConnections() override {}
};

// A filter-like part that only receives.
class FilterPanel : public DataReceiver<SelectionData, SelectionState> {
public:
    FilterPanel() { init(); }

    void setData(const SelectionData& newData) override
    {
        data = newData;
        ++state.refreshes;
    }

    const SelectionData& shown() const { return data; }
    const SelectionState& viewState() const { return state; }

protected:
    void initControllers() override {}
    void initElements() override {}
    void initConnections() override {}
};

// Moves the manager's selection into the filter when the manager announces it.
class ManagerFilterController : public ActionListener {
public:
    explicit ManagerFilterController(FilterPanel& filter) : filter(filter) {}

    SlotResult onSelect(CodeManagerActionSlotData slotData)
    {
        const Manager* manager = slotData.as<Manager>();
        if (!manager)
            return SlotResult::NEXT_SLOT;
        filter.setData(manager->getData());
        return SlotResult::NEXT_SLOT;
    }

private:
    FilterPanel& filter;
};

} // namespace

TEST(ComponentTest, InitRunsTheOwnersStepsInOrderOnce)
{
    struct Case {
        const char* what;
        std::unique_ptr<PlainPart> part;
        Steps expected;
    };
    Case cases[] = {
        {"postInit left at its default", std::make_unique<PlainPart>(),
         {"controllers", "elements", "connections"}},
        {"postInit overridden further down", std::make_unique<PartWithPostInit>(),
         {"controllers", "elements", "connections", "postInit"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.part->isInitialised());
        c.part->init();
        EXPECT_EQ(c.part->steps, c.expected);
        EXPECT_TRUE(c.part->isInitialised());

        c.part->init();
        EXPECT_EQ(c.part->steps, c.expected) << "a second init builds nothing again";
    }
}

TEST(ComponentTest, GetDataHandsOutACopy)
{
    auto first = std::make_shared<Item>(Item{"Anger"});
    auto second = std::make_shared<Item>(Item{"Joy"});
    Manager manager;
    manager.select({first, second});

    SelectionData copy = manager.getData();
    copy.items.pop_front();
    copy.mode = 5;
    EXPECT_EQ(namesOf(manager.getData()), (std::vector<std::string>{"Anger", "Joy"}));
    EXPECT_EQ(manager.getData().mode, 0);

    // The copy holds weak references: it keeps no item alive.
    second.reset();
    EXPECT_EQ(namesOf(copy), std::vector<std::string>{"<gone>"});
}

TEST(ComponentTest, TransceiverHoldsOneDataReachedThroughBothBases)
{
    auto item = std::make_shared<Item>(Item{"Hope"});
    Manager manager;
    DataReceiver<SelectionData, SelectionState>& receiver = manager;
    const DataTransmitter<SelectionData, SelectionState>& transmitter = manager;

    receiver.setData(SelectionData{{item}, 3});
    EXPECT_EQ(namesOf(transmitter.getData()), std::vector<std::string>{"Hope"});
    EXPECT_EQ(transmitter.getData().mode, 3);
    EXPECT_EQ(manager.viewState().refreshes, 1);
}

TEST(ComponentTest, ControllerMovesDataFromTransmitterToReceiverOnAnAction)
{
    auto anger = std::make_shared<Item>(Item{"Anger"});
    auto joy = std::make_shared<Item>(Item{"Joy"});
    Manager manager;
    FilterPanel filter;
    ManagerFilterController controller(filter);

    // Without a controller the parts do not reach each other.
    manager.select({anger});
    EXPECT_TRUE(filter.shown().items.empty());
    EXPECT_EQ(filter.viewState().refreshes, 0);

    manager.CodeManagerActionObserveable::connect(CodeManagerAction::SELECT_CODE,
                                                  &ManagerFilterController::onSelect, &controller);
    manager.select({joy, anger});
    EXPECT_EQ(namesOf(filter.shown()), (std::vector<std::string>{"Joy", "Anger"}));
    EXPECT_EQ(filter.viewState().refreshes, 1);
    // The sender's own records are untouched by the hand-over.
    EXPECT_EQ(namesOf(manager.getData()), (std::vector<std::string>{"Joy", "Anger"}));
    EXPECT_EQ(manager.viewState().refreshes, 0);
    EXPECT_FALSE(manager.viewState().active);

    // The receiver keeps its own copy.
    manager.select({});
    manager.CodeManagerActionObserveable::disconnect(CodeManagerAction::SELECT_CODE,
                                                     &ManagerFilterController::onSelect, &controller);
    EXPECT_TRUE(filter.shown().items.empty());
    manager.select({anger});
    EXPECT_TRUE(filter.shown().items.empty());
    EXPECT_EQ(filter.viewState().refreshes, 2);
}
