// Typed action signals: a widget announces a user action by its number, and
// the handlers connected to that action run in connection order until one of
// them consumes it.
//
// Every action signal class of the system (ActionObserveables.h) is a thin
// class over the template ActionObserveable, so each is a distinct polymorphic
// type that listeners can downcast from, with its own slot data type and its
// own action enumeration.
#pragma once

#include "components/EnumNames.h"

#include <array>
#include <memory>
#include <type_traits>
#include <utility>

#include <boost/signals2/signal.hpp>

// The result of every handler and of every notification.
QV_NAMED_ENUM(SlotResult, RESTART_HANDLING, BREAK_HANDLING, NEXT_SLOT);

// How often one notification may start again from its first handler before it
// is given up. No handler is meant to restart for ever; the bound turns one
// that does into a stopped notification instead of a hung program.
inline constexpr int maxHandlingRestarts = 100;

// Combiner of every action signal: calls the slots in order and stops at the
// first that breaks or asks for a restart, handing that result back. The
// restart itself is done by ActionObserveable::notify with a fresh call of the
// signal: the slot iterators cache the last result, so walking them again from
// the first position would read the cached restart and never call a slot.
struct break_slot_handling_on_false {
    using result_type = SlotResult;

    template <class SlotIterator>
    SlotResult operator()(SlotIterator first, SlotIterator last) const
    {
        for (; first != last; ++first) {
            const SlotResult result = *first;
            if (result == SlotResult::BREAK_HANDLING || result == SlotResult::RESTART_HANDLING)
                return result;
        }
        return SlotResult::NEXT_SLOT;
    }
};

// What a handler receives: the object that fired, seen through its action
// signal base. Handlers reach the owner with as<Owner>().
template <class Observeable>
struct ActionSlotData {
    Observeable* observeable = nullptr;

    // The firing owner, or null when there is none or it is not an Owner.
    template <class Owner>
    Owner* as() const
    {
        return dynamic_cast<Owner*>(observeable);
    }
};

// Base of every object that connects handlers to action signals: each of its
// connections ends when it is destroyed, so a listener that dies before the
// object it listens to is never called afterwards, whether or not it
// disconnected. A copy is a new listener with no connections.
class ActionListener {
public:
    // The token the signals watch: it expires with the listener.
    std::weak_ptr<void> listenerLifetime() const { return lifetime; }

    ActionListener() = default;
    ActionListener(const ActionListener&) {}
    ActionListener& operator=(const ActionListener&) { return *this; }

private:
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

// A member function bound to its observer: the function of every connection.
// Two are equal when they name the same member function of the same object,
// which is how disconnect finds a connection. The observer's lifetime is
// tracked by the slot made around it (ActionObserveable::makeSlot).
template <class T, class SlotData>
struct BoundHandler {
    SlotResult (T::*handler)(SlotData);
    T* observer;

    SlotResult operator()(SlotData data) const { return (observer->*handler)(std::move(data)); }
    bool operator==(const BoundHandler&) const = default;
};

namespace action_signal_detail {
// A caller passed an action number the class does not have.
void reportBadAction(int action, int actionCount);
// A notification kept restarting; it was stopped.
void reportRestartLimit(int action);
} // namespace action_signal_detail

// One signal per action of ActionEnum, all built with the object. Derived is
// the named action signal class (CRTP), so slot data points to it.
template <class Derived, class ActionEnum>
class ActionObserveable {
public:
    using Action = ActionEnum;
    using SlotData = ActionSlotData<Derived>;
    using Signal = boost::signals2::signal<SlotResult(SlotData), break_slot_handling_on_false>;

    static constexpr int actionCount = enumCount<Action>();
    static constexpr std::string_view actionNames = EnumNames<Action>::text;

    // An action given by its enumerator or by its plain number.
    class ActionNumber {
    public:
        constexpr ActionNumber(int number) : value(number) {}
        constexpr ActionNumber(Action action) : value(static_cast<int>(action)) {}
        int value;
    };

    ActionObserveable() = default;
    ActionObserveable(const ActionObserveable&) = delete;
    ActionObserveable& operator=(const ActionObserveable&) = delete;
    virtual ~ActionObserveable() = default;

    // Fires the action: its handlers run in connection order until one returns
    // BREAK_HANDLING, which is returned; RESTART_HANDLING starts them again from
    // the first (at most maxHandlingRestarts times, then BREAK_HANDLING).
    // Otherwise NEXT_SLOT, also when nothing is connected. A number outside the
    // class's actions is a caller error: reported, and nothing runs.
    virtual SlotResult notify(int action);
    SlotResult notify(Action action) { return notify(static_cast<int>(action)); }

    // Appends handler, bound to observer, to the action's handlers. The
    // connection ends by itself when the observer (an ActionListener) is
    // destroyed. A slot connected while the action is being fired runs from the
    // next notification on.
    template <class T, class Observer>
    void connect(ActionNumber action, SlotResult (T::*handler)(SlotData), Observer* observer)
    {
        if (Signal* signal = signalAt(action.value))
            signal->connect(makeSlot(handler, observer));
    }

    // Removes every connection of the action whose handler is this member
    // function bound to this observer; other handlers, observers and actions
    // keep theirs. A removed slot is not called again, even by a notification
    // that is running.
    template <class T, class Observer>
    void disconnect(ActionNumber action, SlotResult (T::*handler)(SlotData), Observer* observer)
    {
        if (Signal* signal = signalAt(action.value))
            signal->disconnect(bindHandler(handler, observer));
    }

    // The function that connect binds of handler and observer; disconnect
    // compares connections with it.
    template <class T, class Observer>
    static BoundHandler<T, SlotData> bindHandler(SlotResult (T::*handler)(SlotData), Observer* observer)
    {
        return {handler, static_cast<T*>(observer)};
    }

    // The slot that connect makes: the bound handler, tracking the observer's
    // lifetime.
    template <class T, class Observer>
    static typename Signal::slot_type makeSlot(SlotResult (T::*handler)(SlotData), Observer* observer)
    {
        static_assert(std::is_base_of_v<ActionListener, Observer>,
                      "a listener derives from ActionListener, so that its connections end with it");
        typename Signal::slot_type slot(bindHandler(handler, observer));
        slot.track_foreign(static_cast<const ActionListener*>(observer)->listenerLifetime());
        return slot;
    }

    // The signal of one action, for listeners that connect a slot themselves.
    // A slot made by makeSlot is removed by disconnect like a connected one.
    Signal& getSignal(Action action) { return actionSignals.at(static_cast<std::size_t>(action)); }

private:
    Signal* signalAt(int action)
    {
        if (action < 0 || action >= actionCount) {
            action_signal_detail::reportBadAction(action, actionCount);
            return nullptr;
        }
        return &actionSignals[static_cast<std::size_t>(action)];
    }

    std::array<Signal, actionCount> actionSignals;
};

template <class Derived, class ActionEnum>
SlotResult ActionObserveable<Derived, ActionEnum>::notify(int action)
{
    Signal* signal = signalAt(action);
    if (!signal)
        return SlotResult::NEXT_SLOT;
    const SlotData data{static_cast<Derived*>(this)};
    for (int restarts = 0;; ++restarts) {
        const SlotResult result = (*signal)(data);
        if (result != SlotResult::RESTART_HANDLING)
            return result;
        if (restarts == maxHandlingRestarts) {
            action_signal_detail::reportRestartLimit(action);
            return SlotResult::BREAK_HANDLING;
        }
    }
}

// Declares one action signal class: its action enumeration with the name text,
// the class owners derive from, and its slot data type.
#define QV_ACTION_SIGNAL_CLASS(ClassName, SlotDataName, ActionEnum, ...)                           \
    QV_NAMED_ENUM(ActionEnum, __VA_ARGS__);                                                        \
    class ClassName : public ActionObserveable<ClassName, ActionEnum> {};                          \
    using SlotDataName = ClassName::SlotData
