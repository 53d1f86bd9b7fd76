// Runs the search of the search panel and autocodes its results. On
// START_SEARCH it works out what the selection covers, collects and orders the
// hits, and shows each (alone, with words of context, or with its paragraphs)
// in the search view's results, with its progress (SearchProgress); Escape or
// a reset, a command or the project's close ends the run. On AUTOCODE it codes what the results show with a new
// code whose memo records the search, as one undo step.
//
// The results are reached through SearchResultView, which the search view's
// editor implements; tests put a recorder there.
#pragma once

#include "commands/CommandEvent.h"
#include "components/FilterSignals.h"
#include "filters/SearchProgress.h"
#include "filters/SelectiveFilterEditorController.h"
#include "gui/StretchedWork.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Project;
class SearchFilter;
struct SearchFilterData;

class SearchResultView {
public:
    virtual ~SearchResultView() = default;
    virtual void clear() = 0;
    // Shows the range; overlapping or touching ranges of a document form one block.
    virtual void addRange(const std::shared_ptr<Document>& document, const Range& range) = 0;
    // Marks the term's occurrences in what is shown.
    virtual void showSearchText(const std::wstring& term, int options) = 0;
    // One entry per shown block, in the view's order.
    virtual std::vector<ShownRange> getShownRanges() const = 0;
};

class SearchFilterEditorController : public CommandObserver, public ActionListener {
public:
    SearchFilterEditorController();
    ~SearchFilterEditorController() override;
    SearchFilterEditorController(const SearchFilterEditorController&) = delete;
    SearchFilterEditorController& operator=(const SearchFilterEditorController&) = delete;

    void setSearchFilter(SearchFilter* panel);
    void setResultView(SearchResultView* view) { results = view; }
    // The run's progress goes there; without one it is not shown.
    void setProgress(SearchProgress* display) { progress = display; }
    // Seams of the run: whether Escape is held, a pass of the event loop, and
    // the clock that says when the run has worked long enough to yield.
    // Without a pass given, the run works in stretches of about the yield
    // interval, each called from the event loop, and the slot returns at
    // once; with one, the stretches follow each other inside the slot with
    // that pass between them.
    void setEscapeTest(std::function<bool()> test) { escapeHeld = std::move(test); }
    void setYield(std::function<void()> yield) { this->yield = std::move(yield); }
    void setClock(std::function<std::chrono::steady_clock::time_point()> now) { clock = std::move(now); }

    // The longest the run works between two passes of the event loop.
    static constexpr std::chrono::milliseconds yieldInterval = StretchedWork::yieldInterval;
    // The shortest time between two steps of the progress bar.
    static constexpr std::chrono::milliseconds progressInterval{50};

    SlotResult onStartSearch(SearchFilterActionSlotData data);
    SlotResult onAutocode(SearchFilterActionSlotData data);
    SlotResult onAbortSearch(SearchFilterActionSlotData data);
    SlotResult onResetSearch(SearchFilterActionSlotData data);
    SlotResult onDataChanged(SearchFilterActionSlotData data);
    SlotResult onFilterChanged(FilterActionSlotData data);
    void commandEvent(CommandEvent* event) override;

    // The memo of an autocoded search: the term and its options, where it
    // searched, and how the results were shown.
    static std::wstring autocodeMemo(const SearchFilterData& request, int wordRange);

private:
    struct Run;
    // One stretch of the run: true when it stopped for a pass of the event
    // loop, false when the run ended.
    bool stretch();
    void scheduleStretch();
    void showProgressIfDue();
    void finishRun(bool wanted);

    SearchFilter* panel = nullptr;
    SearchResultView* results = nullptr;
    SearchProgress* progress = nullptr;
    std::function<bool()> escapeHeld;
    std::function<void()> yield;
    std::function<std::chrono::steady_clock::time_point()> clock;
    bool searching = false;
    bool resetRequested = false;
    bool undoPending = false;
    bool redoPending = false;
    bool resultsChanged = true;
    std::unique_ptr<Run> run;
    // How the last run ended: aborted, reset or its project gone.
    bool endedAborted = false;
    StretchedWork stretches;
};
