// How one action's handlers run: their order, the results that stop or restart
// the handling, and connections that change while an action is being fired.
#include "components/ManagerSignals.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Some other base first, so that the signal base sits inside the owner and a
// downcast has to adjust the pointer.
struct WidgetPart {
    // Makes this base polymorphic, so it brings its own virtual table pointer into the owner ahead
    // of the signal base.
    virtual ~WidgetPart() = default;
    int widgetField = 7;
};

struct FakeCodeManager : WidgetPart, CodeManagerActionObserveable {};
// Fires the same signals but is unrelated to FakeCodeManager, which lets a test see the owner cast
// fail.
struct OtherCodeManager : CodeManagerActionObserveable {};

constexpr int selectCode = static_cast<int>(CodeManagerAction::SELECT_CODE);
constexpr int clickCode = static_cast<int>(CodeManagerAction::CLICK_CODE);

// A handler that writes its name into a shared list, answers from a script
// (then with its default), and may run a side effect on its first call.
class Listener : public ActionListener {
public:
    // The list is kept by reference and must outlive the listener. In the initialiser,
    // std::move(name) moves from the parameter, which hides the member of the same name.
    Listener(std::string name, Calls& calls) : name(std::move(name)), calls(calls) {}
    virtual ~Listener() = default;

    // The name is recorded before the side effect runs, so calls caused by the effect appear after
    // it in the list. The scripted answer is taken last.
    SlotResult onAction(CodeManagerActionSlotData data)
    {
        calls.push_back(name);
        // Becomes null when the firing owner is not a FakeCodeManager.
        lastOwner = data.as<FakeCodeManager>();
        if (sideEffect) {
            // The effect is taken out and the member cleared before it runs. An effect that fires
            // the same action enters this method again and would otherwise recurse without end;
            // one that throws is also gone by the next call. The explicit nullptr is needed
            // because a moved-from std::function has an unspecified state.
            auto effect = std::move(sideEffect);
            sideEffect = nullptr;
            effect();
        }
        if (script.empty())
            return defaultResult;
        const SlotResult result = script.front();
        script.pop_front();
        return result;
    }

    SlotResult onOther(CodeManagerActionSlotData)
    {
        calls.push_back(name + "-other");
        return SlotResult::NEXT_SLOT;
    }

    // Connected as &Listener::onVirtual, yet a DerivedListener must answer with its override, as
    // calls through a pointer to a virtual member dispatch at run time.
    virtual SlotResult onVirtual(CodeManagerActionSlotData)
    {
        calls.push_back(name + "-base");
        return SlotResult::NEXT_SLOT;
    }

    std::string name;
    // As a reference, it is shared by copies of a listener: a copy writes into the same list as
    // its source.
    Calls& calls;
    std::deque<SlotResult> script;
    SlotResult defaultResult = SlotResult::NEXT_SLOT;
    std::function<void()> sideEffect;
    FakeCodeManager* lastOwner = nullptr;
};

class DerivedListener : public Listener {
public:
    using Listener::Listener;
    SlotResult onVirtual(CodeManagerActionSlotData) override
    {
        calls.push_back(name + "-derived");
        return SlotResult::NEXT_SLOT;
    }
};

// An owner with listeners A, B and C connected to SELECT_CODE in this order.
struct Wiring {
    // D is left unconnected on purpose of the tests that add it later or disconnect a handler that
    // was not there.
    Wiring()
    {
        for (Listener* listener : {&a, &b, &c})
            owner.connect(selectCode, &Listener::onAction, listener);
    }

    // Fires SELECT_CODE and returns who ran, in order.
    Calls fire(SlotResult* result = nullptr)
    {
        // Cleared only here, so the list covers one firing. Side effects that fire again call
        // owner.notify directly and therefore add to the same list.
        calls.clear();
        const SlotResult got = owner.notify(CodeManagerAction::SELECT_CODE);
        if (result)
            *result = got;
        return calls;
    }

    // Declared first because the listeners bind to it; members are destroyed in reverse, so the
    // listeners go before the owner and the list goes last.
    Calls calls;
    FakeCodeManager owner;
    Listener a{"A", calls}, b{"B", calls}, c{"C", calls}, d{"D", calls};
};

// Inheriting the wiring lets test bodies use owner, a, b, c, d and fire() directly. GoogleTest
// builds a new fixture for each test, so no connection carries over.
class ActionHandlingTest : public ::testing::Test, protected Wiring {};

// Collects what is logged while it lives.
class LogCapture : public wxLog {
public:
    LogCapture() : previous(wxLog::SetActiveTarget(this)) {}
    // Puts the earlier target back before this object is gone, as wxLog would otherwise keep a
    // pointer to a destroyed target.
    ~LogCapture() override { wxLog::SetActiveTarget(previous); }
    std::vector<wxString> messages;

protected:
    // Overridden at the record level, so the text is stored as passed in, without the time stamp
    // or prefix of the standard output.
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        messages.push_back(message);
    }

private:
    wxLog* previous;
};

} // namespace

TEST(SlotResultTest, NumbersAndNameText)
{
    EXPECT_EQ(static_cast<int>(SlotResult::RESTART_HANDLING), 0);
    EXPECT_EQ(static_cast<int>(SlotResult::BREAK_HANDLING), 1);
    EXPECT_EQ(static_cast<int>(SlotResult::NEXT_SLOT), 2);
    EXPECT_EQ(EnumNames<SlotResult>::text, "RESTART_HANDLING, BREAK_HANDLING, NEXT_SLOT");
    EXPECT_EQ(enumName(SlotResult::BREAK_HANDLING), "BREAK_HANDLING");
}

TEST(EnumNamesTest, NameAtPosition)
{
    struct Case {
        const char* what;
        std::string_view names;
        int value;
        std::string expected;
    };
    // Positions count from 0 between commas, and surrounding blanks and tabs are cut. In the list
    // with blanks on both sides, position 1 holds a tab, the word and a blank, and gives just
    // "WORDCOUNT". Positions outside the list give empty text.
    const Case cases[] = {
        {"first of a spaced list", "OR, AND, NAND", 0, "OR"},
        {"last, leading blank trimmed", "OR, AND, NAND", 2, "NAND"},
        {"past the last token", "OR, AND, NAND", 3, ""},
        {"negative value", "OR, AND, NAND", -1, ""},
        {"list without blanks", "COMMENT_SELECTED,CLICK,CLEARED", 1, "CLICK"},
        {"blanks on both sides", " WORD ,\tWORDCOUNT , PARAGRAPH", 1, "WORDCOUNT"},
        {"empty text", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(enumNameAt(c.names, c.value), c.expected);
    }
}

TEST_F(ActionHandlingTest, ResultsOfHandlersDecideWhoRuns)
{
    struct Case {
        const char* what;
        std::deque<SlotResult> scriptA, scriptB, scriptC;
        Calls expectedCalls;
        SlotResult expectedResult;
    };
    constexpr SlotResult next = SlotResult::NEXT_SLOT, stop = SlotResult::BREAK_HANDLING,
                         restart = SlotResult::RESTART_HANDLING;
    // A restart begins again at the first handler, and used answers stay used. In the last case A
    // answers restart twice, then its script is empty and it goes on by default: A, A, A, B, C.
    const Case cases[] = {
        {"all go on: connection order", {}, {}, {}, {"A", "B", "C"}, next},
        {"B stops: C is skipped", {}, {stop}, {}, {"A", "B"}, stop},
        {"the first stops", {stop}, {}, {}, {"A"}, stop},
        {"the last stops", {}, {}, {stop}, {"A", "B", "C"}, stop},
        {"B restarts once: A and B twice, C once", {}, {restart}, {}, {"A", "B", "A", "B", "C"}, next},
        {"C restarts once", {}, {}, {restart}, {"A", "B", "C", "A", "B", "C"}, next},
        {"restart, then stop", {}, {restart, stop}, {}, {"A", "B", "A", "B"}, stop},
        {"A restarts twice", {restart, restart}, {}, {}, {"A", "A", "A", "B", "C"}, next},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.script = c.scriptA;
        b.script = c.scriptB;
        // The loop variable c hides the listener of the same name, hence this->.
        this->c.script = c.scriptC;
        // Value-initialised to 0, which is RESTART_HANDLING. No case expects that result, so a
        // result that was not written would be noticed.
        SlotResult result{};
        EXPECT_EQ(fire(&result), c.expectedCalls);
        EXPECT_EQ(result, c.expectedResult);
        EXPECT_EQ(a.lastOwner, &owner);
    }
}

TEST_F(ActionHandlingTest, EndlessRestartIsStoppedAndReported)
{
    // Set as the default and not in the script, since a script runs out and would end the restarts
    // by itself.
    b.defaultResult = SlotResult::RESTART_HANDLING;
    SlotResult result{};
    {
        LogCapture log;
        const Calls got = fire(&result);
        // One first run plus one per permitted restart: a limit of 3 would give 4 calls of B. The
        // request after that ends the handling with BREAK_HANDLING, so C does not get its turn.
        EXPECT_EQ(std::count(got.begin(), got.end(), "B"), maxHandlingRestarts + 1);
        EXPECT_EQ(std::count(got.begin(), got.end(), "C"), 0);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_TRUE(log.messages[0].StartsWith("ERROR: "));
    }
    EXPECT_EQ(result, SlotResult::BREAK_HANDLING);

    // A later firing must start with a fresh restart count and reach C again.
    b.defaultResult = SlotResult::NEXT_SLOT;
    EXPECT_EQ(fire(&result), (Calls{"A", "B", "C"}));
    EXPECT_EQ(result, SlotResult::NEXT_SLOT);
}

TEST(ActionSignalTest, ActionsAreIndependentAndEmptyOnesGoOn)
{
    Calls calls;
    FakeCodeManager owner;
    Listener listener("L", calls);
    EXPECT_EQ(owner.notify(selectCode), SlotResult::NEXT_SLOT);

    // Connected by enum value but fired by number further down: both must lead to the same signal.
    owner.connect(CodeManagerAction::CLICK_CODE, &Listener::onAction, &listener);
    EXPECT_EQ(owner.notify(selectCode), SlotResult::NEXT_SLOT);
    EXPECT_TRUE(calls.empty());
    owner.notify(clickCode);
    EXPECT_EQ(calls, Calls{"L"});
}

TEST_F(ActionHandlingTest, DisconnectRemovesExactlyThatHandlerOfThatObserver)
{
    owner.connect(selectCode, &Listener::onAction, &a);  // A now twice
    owner.connect(selectCode, &Listener::onOther, &a);   // same observer, other handler
    owner.connect(clickCode, &Listener::onAction, &a);   // same pair, other action
    EXPECT_EQ(fire(), (Calls{"A", "B", "C", "A", "A-other"}));

    // One call removes both connections of this handler and observer pair, turning A, B, C, A,
    // A-other into B, C, A-other. The other handler of A and its connection to the other action
    // remain.
    owner.disconnect(selectCode, &Listener::onAction, &a);
    EXPECT_EQ(fire(), (Calls{"B", "C", "A-other"}));
    calls.clear();
    owner.notify(clickCode);
    EXPECT_EQ(calls, Calls{"A"});

    // Never connected: nothing changes.
    owner.disconnect(selectCode, &Listener::onAction, &d);
    owner.disconnect(selectCode, &Listener::onVirtual, &b);
    EXPECT_EQ(fire(), (Calls{"B", "C", "A-other"}));
}

TEST_F(ActionHandlingTest, DisconnectWorksForInheritedAndVirtualHandlers)
{
    DerivedListener derived("E", calls);
    // The handler is named through the base while the observer is a DerivedListener, so the
    // disconnects below must recognise the pair despite that conversion.
    owner.connect(selectCode, &Listener::onAction, &derived);
    owner.connect(selectCode, &Listener::onVirtual, &derived);
    EXPECT_EQ(fire(), (Calls{"A", "B", "C", "E", "E-derived"}));

    owner.disconnect(selectCode, &Listener::onAction, &derived);
    owner.disconnect(selectCode, &Listener::onVirtual, &derived);
    EXPECT_EQ(fire(), (Calls{"A", "B", "C"}));
}

TEST_F(ActionHandlingTest, SlotBoundDirectlyIntoTheSignalActsLikeAConnectedOne)
{
    // Skips the owner's connect and puts a slot into the signal itself. The slot must still carry
    // handler and observer, or the disconnect below could not find it.
    owner.getSignal(CodeManagerAction::SELECT_CODE)
        .connect(CodeManagerActionObserveable::makeSlot(&Listener::onAction, &d));
    EXPECT_EQ(fire(), (Calls{"A", "B", "C", "D"}));
    EXPECT_EQ(d.lastOwner, &owner);

    owner.disconnect(selectCode, &Listener::onAction, &d);
    EXPECT_EQ(fire(), (Calls{"A", "B", "C"}));
}

TEST(ActionSignalTest, ConnectionsChangedDuringANotification)
{
    // The actor is a pointer to member because each case gets its own Wiring, and the effect is a
    // plain function pointer, to which lambdas without captures convert.
    struct Case {
        const char* what;
        Listener Wiring::*actor;
        void (*effect)(Wiring&);
        Calls during, after;
    };
    // A removed handler is skipped at once, while an added one waits for the next firing. In the
    // nested case the outer run calls A and B, B's effect fires a whole A, B, C, and the outer run
    // then finishes with C: A, B, A, B, C, C.
    const Case cases[] = {
        {"A connects D: D joins from the next notification", &Wiring::a,
         [](Wiring& w) { w.owner.connect(selectCode, &Listener::onAction, &w.d); },
         {"A", "B", "C"}, {"A", "B", "C", "D"}},
        {"A disconnects itself: B and C still run", &Wiring::a,
         [](Wiring& w) { w.owner.disconnect(selectCode, &Listener::onAction, &w.a); },
         {"A", "B", "C"}, {"B", "C"}},
        {"A disconnects C: C is not called any more", &Wiring::a,
         [](Wiring& w) { w.owner.disconnect(selectCode, &Listener::onAction, &w.c); },
         {"A", "B"}, {"A", "B"}},
        {"B disconnects A, which already ran", &Wiring::b,
         [](Wiring& w) { w.owner.disconnect(selectCode, &Listener::onAction, &w.a); },
         {"A", "B", "C"}, {"B", "C"}},
        {"B fires the action again: the inner run is whole, then C", &Wiring::b,
         [](Wiring& w) { w.owner.notify(selectCode); },
         {"A", "B", "A", "B", "C", "C"}, {"A", "B", "C"}},
        {"B connects D and disconnects it again", &Wiring::b,
         [](Wiring& w) {
             w.owner.connect(selectCode, &Listener::onAction, &w.d);
             w.owner.disconnect(selectCode, &Listener::onAction, &w.d);
         },
         {"A", "B", "C"}, {"A", "B", "C"}},
        {"B connects A a second time", &Wiring::b,
         [](Wiring& w) { w.owner.connect(selectCode, &Listener::onAction, &w.a); },
         {"A", "B", "C"}, {"A", "B", "C", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new wiring keeps the cases apart. The effect runs only in the first firing, so the
        // second shows the connections it left behind.
        Wiring w;
        (w.*c.actor).sideEffect = [&w, effect = c.effect] { effect(w); };
        EXPECT_EQ(w.fire(), c.during);
        EXPECT_EQ(w.fire(), c.after);
    }
}

TEST_F(ActionHandlingTest, ExceptionFromAHandlerReachesTheFiringCodeAndTheSignalStaysUsable)
{
    // Thrown after B recorded its name and before it answered, so the first list ends with B. The
    // effect is already cleared, which lets the second firing run through to C.
    b.sideEffect = [] { throw std::runtime_error("handler failed"); };
    calls.clear();
    EXPECT_THROW(owner.notify(selectCode), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"A", "B"}));
    EXPECT_EQ(fire(), (Calls{"A", "B", "C"}));
}

TEST(ActionSignalTest, AListenerDestroyedFirstIsNeverCalled)
{
    Calls calls;
    FakeCodeManager owner;
    Listener a("A", calls);
    auto b = std::make_unique<Listener>("B", calls);
    auto c = std::make_unique<Listener>("C", calls);
    for (Listener* listener : {&a, b.get(), c.get()})
        owner.connect(selectCode, &Listener::onAction, listener);
    // B holds connections to two actions, and its destruction must end both.
    owner.connect(clickCode, &Listener::onOther, b.get());
    b.reset(); // never disconnected
    owner.notify(selectCode);
    owner.notify(clickCode);
    EXPECT_EQ(calls, (Calls{"A", "C"}));

    // A destroyed while the action runs: C is not called after A destroyed it.
    calls.clear();
    // A runs before C, so C is destroyed while its call is still to come in the same notification.
    a.sideEffect = [&c] { c.reset(); };
    owner.notify(selectCode);
    EXPECT_EQ(calls, (Calls{"A"}));

    // A copy of a listener is a new one, with no connection of its own.
    calls.clear();
    // The copy has the same name and writes to the same list, so a connection copied along with it
    // would show as a second "A".
    const Listener copy = a;
    owner.notify(selectCode);
    EXPECT_EQ(calls, (Calls{"A"}));
}

TEST(ActionSignalTest, DestroyingTheOwnerCallsNoHandler)
{
    Calls calls;
    Listener listener("L", calls);
    {
        // The owner dies at the end of this block while the listener lives on, so the listener is
        // later destroyed with its former owner already gone.
        auto owner = std::make_unique<FakeCodeManager>();
        for (int action = 0; action < CodeManagerActionObserveable::actionCount; ++action)
            owner->connect(action, &Listener::onAction, &listener);
    }
    EXPECT_TRUE(calls.empty());
}

TEST(ActionSignalTest, SlotDataCastsOnlyToTheFiringOwnerClass)
{
    // Slot data made without an owner casts to null.
    EXPECT_EQ(CodeManagerActionSlotData{}.as<FakeCodeManager>(), nullptr);

    Calls calls;
    Listener listener("L", calls);
    OtherCodeManager other;
    other.connect(selectCode, &Listener::onAction, &listener);
    other.notify(selectCode);
    // Checked first because lastOwner starts out null: only a handler that ran makes the null
    // below meaningful.
    EXPECT_EQ(calls, Calls{"L"});
    EXPECT_EQ(listener.lastOwner, nullptr);
}

TEST(ActionSignalTest, ActionNumberOutsideTheClassIsRefused)
{
    // Static so that the lambda can count without a capture; wxSetAssertHandler takes a plain
    // function pointer. The reset matters when the test runs more than once in a process.
    static int failures;
    failures = 0;
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) {
            ++failures;
        });
    Calls calls;
    Listener listener("L", calls);
    FakeCodeManager owner;
    // Valid numbers run from 0 to actionCount - 1, so this is the first one too high, and -1 the
    // first one too low.
    owner.connect(CodeManagerActionObserveable::actionCount, &Listener::onAction, &listener);
    owner.connect(-1, &Listener::onAction, &listener);
    const SlotResult result = owner.notify(CodeManagerActionObserveable::actionCount);
    // Restored before the checks, so that later assertions go to the usual handler again.
    wxSetAssertHandler(previous);

    // Two refused connects and one refused notify. Firing each valid action afterwards shows that
    // the refused connections did not land on another signal.
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(result, SlotResult::NEXT_SLOT);
    for (int action = 0; action < CodeManagerActionObserveable::actionCount; ++action)
        owner.notify(action);
    EXPECT_TRUE(calls.empty());
}
