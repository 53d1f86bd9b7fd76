// Writes down every announcement of a filter, by action name, in order.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "components/FilterSignals.h"
#include "TakeLog.h"

// Each slot adds one word to a shared log, so a test can compare a whole sequence, for instance
// "TEXT hook CHANGED", as one string. The slot data is ignored, so an entry does not tell which
// filter sent it.
class FilterRecorder : public ActionListener {
public:
    // Connects to every signal the filter has.
    template <class Filter>
    void follow(Filter& filter)
    {
        // The base is named in each call because a filter with several signal bases inherits a
        // connect from each, and a plain call would be ambiguous.
        filter.FilterActionObserveable::connect(FilterAction::FILTER_CHANGED, &FilterRecorder::onChanged, this);
        filter.FilterActionObserveable::connect(FilterAction::ACTIVATE, &FilterRecorder::onActivate, this);
        filter.FilterActionObserveable::connect(FilterAction::DEACTIVATE, &FilterRecorder::onDeactivate, this);
        // A discarded branch is not instantiated, so a filter without this base still compiles.
        if constexpr (std::is_base_of_v<TextFilterActionObserveable, Filter>)
            filter.TextFilterActionObserveable::connect(0, &FilterRecorder::onTexts, this);
        if constexpr (std::is_base_of_v<GroupFilterActionObserveable, Filter>)
            filter.GroupFilterActionObserveable::connect(0, &FilterRecorder::onGroups, this);
        if constexpr (std::is_base_of_v<CodeFilterActionObserveable, Filter>)
            filter.CodeFilterActionObserveable::connect(0, &FilterRecorder::onCodes, this);
    }

    // The log since the last take, joined by spaces.
    std::string take() { return qvtest::takeLog(log); }

    void note(const std::string& entry) { log.push_back(entry); }

    std::vector<std::string> log;

private:
    SlotResult onChanged(FilterActionSlotData) { return record("CHANGED"); }
    SlotResult onActivate(FilterActionSlotData) { return record("ACTIVATE"); }
    SlotResult onDeactivate(FilterActionSlotData) { return record("DEACTIVATE"); }
    SlotResult onTexts(TextFilterActionSlotData) { return record("TEXT"); }
    SlotResult onGroups(GroupFilterActionSlotData) { return record("GROUP"); }
    SlotResult onCodes(CodeFilterActionSlotData) { return record("CODE"); }
    SlotResult record(const char* name)
    {
        log.emplace_back(name);
        // NEXT_SLOT lets slots connected later still run; BREAK_HANDLING would hide the
        // notification from them.
        return SlotResult::NEXT_SLOT;
    }
};
