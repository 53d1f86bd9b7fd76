// Global event catchers: calling order, consumption, catchers that change the
// registry while an event is dispatched, nested dispatches and the modal
// restriction.
#include "FilterEventHarness.h"
#include "CallbackScope.h"
#include "GuiTest.h"
#include "gui/GlobalEventCatcher.h"

#include <wx/panel.h>

#include <functional>
#include <memory>

namespace {

// A catcher that logs its name and then does what the test asks.
class Recorder : public GlobalEventCatcher {
public:
    Recorder(std::string& log, char name) : m_log(log), m_name(name) {}
    bool catchGlobalEvent(wxEvent& event) override
    {
        // The letter is written before the action runs, so a catcher that consumes the event, or
        // is destroyed by its action, still shows in the log.
        m_log += m_name;
        return action ? action(event) : true;
    }
    // True lets the event go on to the next catcher and false consumes it. Left empty, the catcher
    // logs its name and lets the event go on.
    std::function<bool(wxEvent&)> action;

private:
    // The recorders of a test write into one shared string, which is what makes their calling
    // order visible. The string must outlive them.
    std::string& m_log;
    char m_name;
};

// A fresh event type per use, so no other catcher of the process interferes.
wxEventType freshType()
{
    return wxNewEventType();
}

// Calls the dispatcher directly, so the result is its own answer: true when the event may go on,
// false when it was consumed or refused.
bool dispatch(wxEventType type, wxWindow* restriction = nullptr, wxObject* source = nullptr)
{
    wxCommandEvent event(type);
    event.SetEventObject(source);
    return GlobalEventCatcher::dispatchEvent(event, restriction);
}

TEST(GlobalEventCatcher, OrderAndChangesDuringDispatch)
{
    // Each case: catchers A, B, C registered at the back in that order, one
    // behaviour given to one of them, the log of one dispatch and its result.
    struct Case {
        const char* what;
        // Runs after A, B and C are registered and before the dispatch. It gets the log so that it
        // can build further recorders that write to the same string.
        std::function<void(std::vector<std::unique_ptr<Recorder>>&, std::string&, wxEventType)> arrange;
        std::string log;
        bool result;
    };
    const Case cases[] = {
        {"all let it go on", [](auto&, auto&, wxEventType) {}, "ABC", true},
        {"B consumes",
         [](auto& r, auto&, wxEventType) { r[1]->action = [](wxEvent&) { return false; }; }, "AB", false},
        {"B removes itself",
         [](auto& r, auto&, wxEventType type) {
             Recorder* b = r[1].get();
             // B leaves the list while it is the current entry. A dispatch that simply counted
             // positions would find C moved into B's place, step past it and log AB.
             b->action = [b, type](wxEvent&) {
                 GlobalEventCatcher::unregisterCatcher(b, type);
                 return true;
             };
         },
         "ABC", true},
        {"A is destroyed during its call",
         [](auto& r, auto&, wxEventType) {
             // The vector lives in the test loop, beyond this lambda's return, so its address is
             // still good when the action runs during the dispatch.
             auto* owner = &r;
             r[0]->action = [owner](wxEvent&) {
                 (*owner)[0].reset();
                 return true;
             };
         },
         "ABC", true},
        {"B removes A, which ran already",
         [](auto& r, auto&, wxEventType type) {
             Recorder* a = r[0].get();
             // Removing an entry before the current one shifts the rest as well: from A, B, C with
             // B at position 1, the list becomes B, C, and a plain step to position 2 would miss
             // C.
             r[1]->action = [a, type](wxEvent&) {
                 GlobalEventCatcher::unregisterCatcher(a, type);
                 return true;
             };
         },
         "ABC", true},
        {"A appends D at the back: D runs in the same dispatch",
         [](auto& r, std::string& log, wxEventType type) {
             // The vector may reallocate here, but that moves just the owning pointers. The
             // recorders stay at their addresses, so the registered pointers remain valid.
             r.push_back(std::make_unique<Recorder>(log, 'D'));
             Recorder* d = r.back().get();
             // D exists before the dispatch but enters the list only when A is called, behind C,
             // which has not had its turn yet.
             r[0]->action = [d, type](wxEvent&) {
                 GlobalEventCatcher::registerCatcher(d, type, false);
                 return true;
             };
         },
         "ABCD", true},
        {"B inserts D at the front: D runs before C, nobody twice",
         [](auto& r, std::string& log, wxEventType type) {
             r.push_back(std::make_unique<Recorder>(log, 'D'));
             Recorder* d = r.back().get();
             // The list becomes D, A, B, C while B is running. D still gets its turn before C, and
             // the shifted A and B are not called again.
             r[1]->action = [d, type](wxEvent&) {
                 GlobalEventCatcher::registerCatcher(d, type, true);
                 return true;
             };
         },
         "ABDC", true},
        {"A removes itself, then a nested dispatch runs: B is not passed over",
         [](auto& r, auto&, wxEventType type) {
             Recorder* a = r[0].get();
             a->action = [a, type](wxEvent&) {
                 GlobalEventCatcher::unregisterCatcher(a, type);
                 // Nobody catches the inner type, so it adds nothing to the log. The point is that
                 // the outer dispatch still finds B next, although A left the list before the
                 // inner one began and ended.
                 dispatch(freshType()); // a nested event loop's dispatch of another event
                 return true;
             };
         },
         "ABC", true},
        {"a nested dispatch of the same type inside B",
         [](auto& r, auto&, wxEventType type) {
             bool nested = false;
             // The flag is captured by copy because arrange returns before the action runs;
             // mutable lets the stored action keep the change between calls.
             r[1]->action = [type, nested](wxEvent&) mutable {
                 if (!nested) {
                     // Set before the inner dispatch, because that calls B again and would
                     // otherwise recurse without end. The outer run logs AB, the inner one ABC,
                     // then the outer one finishes with C: ABABCC.
                     nested = true;
                     dispatch(type);
                 }
                 return true;
             };
         },
         "ABABCC", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxEventType type = freshType();
        // Declared before the recorders so that it is destroyed after them.
        std::string log;
        std::vector<std::unique_ptr<Recorder>> recorders;
        for (const char name : {'A', 'B', 'C'})
            recorders.push_back(std::make_unique<Recorder>(log, name));
        // Other catchers of the process may be registered too, so the counts are compared with
        // this starting value and not with zero.
        const int before = GlobalEventCatcher::countCatchers();
        for (auto& recorder : recorders)
            GlobalEventCatcher::registerCatcher(recorder.get(), type, false);
        c.arrange(recorders, log, type);
        EXPECT_EQ(dispatch(type), c.result);
        EXPECT_EQ(log, c.log);
        // No case unregisters all its catchers, so the count returns to its start only if
        // destruction takes the remaining registrations out, including that of a D added during
        // the dispatch.
        recorders.clear();
        EXPECT_EQ(GlobalEventCatcher::countCatchers(), before);
    }
}

TEST(GlobalEventCatcher, Registry)
{
    const int before = GlobalEventCatcher::countCatchers();
    // Nobody registered: the event goes on.
    EXPECT_TRUE(dispatch(freshType()));
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), before);

    std::string log;
    const wxEventType type = freshType(), other = freshType();
    {
        Recorder a(log, 'A'), b(log, 'B');
        GlobalEventCatcher::registerCatcher(&a, type, false);
        GlobalEventCatcher::registerCatcher(&b, type, true);
        // A second registration keeps the first place, also when the front is asked for.
        GlobalEventCatcher::registerCatcher(&a, type, true);
        GlobalEventCatcher::registerCatcher(&a, other, false);
        // Registrations are counted, not catchers: a counts once for each of its two types and b
        // once, while the repeated registration adds nothing.
        EXPECT_EQ(GlobalEventCatcher::countCatchers(), before + 3);
        EXPECT_TRUE(dispatch(type));
        // B went in at the front, before A. Had the repeated registration moved A to the front,
        // the log would be AB.
        EXPECT_EQ(log, "BA");
        Recorder stranger(log, 'S');
        // The stranger was never registered, so this must change nothing. Removing a then takes
        // out two of the three entries and leaves b's.
        GlobalEventCatcher::unregisterFromAll(&stranger);
        GlobalEventCatcher::unregisterFromAll(&a);
        EXPECT_EQ(GlobalEventCatcher::countCatchers(), before + 1);
    }
    // Destroyed catchers are in no list.
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), before);
}

TEST(GlobalEventCatcher, ModalRestriction)
{
    qvtest::TestFrame frame;
    auto* modal = new wxPanel(frame.frame());
    auto* inside = new wxPanel(modal);
    auto* outside = new wxPanel(frame.frame());
    const wxEventType type = freshType();
    // Has no catcher, which shows that the restriction refuses an event by itself.
    const wxEventType empty = freshType();
    std::string log;
    Recorder a(log, 'A');
    GlobalEventCatcher::registerCatcher(&a, type, false);

    struct Case {
        const char* what;
        wxEventType type;
        wxObject* source;
        bool result;
        std::string log;
    };
    // An object that is no window has no place in the window tree, so the restriction does not
    // hold its event back.
    wxObject plainObject;
    const Case cases[] = {
        {"from outside", type, outside, false, ""},
        {"from outside, nobody catches the type", empty, outside, false, ""},
        {"from inside", type, inside, true, "A"},
        {"from the modal window itself", type, modal, true, "A"},
        {"without a source", type, nullptr, true, "A"},
        {"from no window", type, &plainObject, true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // A false result with an empty log means the event was refused before the catcher was
        // asked.
        EXPECT_EQ(dispatch(c.type, modal, c.source), c.result);
        EXPECT_EQ(log, c.log);
    }
}

TEST(GlobalEventCatcher, TheFilterKeepsConsumedEventsFromTheirWindow)
{
    qvtest::TestFrame frame;
    auto* panel = new wxPanel(frame.frame());
    int delivered = 0;
    qvtest::CallbackScope scope;
    scope.bind(panel, wxEVT_LEFT_DOWN, [&delivered](wxMouseEvent&) { ++delivered; });
    FilterEventHarness filter;
    std::string log;
    Recorder gate(log, 'G');
    // Captured by reference, so the test can switch the gate between the clicks without
    // registering it again.
    bool open = false;
    gate.action = [&open](wxEvent&) { return open; };
    GlobalEventCatcher::registerCatcher(&gate, wxEVT_LEFT_DOWN, false);
    qvtest::sendMouse(panel, wxEVT_LEFT_DOWN, {5, 5});
    EXPECT_EQ(delivered, 0);
    open = true;
    qvtest::sendMouse(panel, wxEVT_LEFT_DOWN, {5, 5});
    EXPECT_EQ(delivered, 1);
    // The gate was asked both times, so the first click was held back by it and not simply lost.
    EXPECT_EQ(log, "GG");
}

} // namespace
