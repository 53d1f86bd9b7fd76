#include "filters/SearchFilterEditorController.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/PassageOrder.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "data/WordSearch.h"
#include "filters/SearchFilter.h"
#include "filters/data/SearchFilterData.h"
#include "filters/PanelTexts.h"

#include <wx/utils.h>

#include <algorithm>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {
namespace search_controller_detail {

// How long each progress message stays unless a newer one replaces it.
constexpr int progressDurationMs = 1000;

int currentWordRange()
{
    return searchWordRange(PreferenceManager::preferences().getString(SEARCHRESULT_WORDRANGE));
}

// Between two readings of the clock while the texts are searched: a small
// selection is searched without asking it at all.
constexpr std::size_t charactersPerClockReading = 16384;

// Moves the chosen items to the end of the list (appending those that are not
// there), each after the others in the order it was chosen last, as moving
// them one by one would.
template <class T>
void moveToEnd(std::vector<std::shared_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& chosen)
{
    std::unordered_map<const T*, std::size_t> lastChoice;
    for (std::size_t index = 0; index < chosen.size(); ++index)
        lastChoice[chosen[index].get()] = index;
    std::erase_if(list, [&](const std::shared_ptr<T>& item) { return lastChoice.count(item.get()) != 0; });
    for (std::size_t index = 0; index < chosen.size(); ++index)
        if (lastChoice[chosen[index].get()] == index)
            list.push_back(chosen[index]);
}

} // namespace search_controller_detail
} // namespace

using filter_texts::textOf;

// What one run holds between its stretches.
struct SearchFilterEditorController::Run {
    std::shared_ptr<Project> project;
    SearchFilterData request;
    int options = 0;
    std::wstring progressText;
    std::unique_ptr<WordSearch> compiled;
    std::unique_ptr<PassageOrder> order;
    std::vector<SearchTarget> targets;
    std::size_t nextTarget = 0;
    std::size_t sinceReading = 0;
    std::size_t characters = 0;
    std::size_t searchedCharacters = 0;
    std::vector<std::pair<PassageOrderKey, Passage::Ptr>> keyed;
    bool showing = false;
    std::size_t nextHit = 0;
    int wordRange = 0;
    // Where the bar starts for the hits: half-way when the texts took
    // passes of their own.
    int showBase = 0;
    std::chrono::steady_clock::time_point lastPass;
    // The first stretch goes on from the start's clock reading: the set-up
    // (ordering the texts and codes, finding the targets) counts towards its
    // interval.
    bool resumed = false;
    std::chrono::steady_clock::time_point lastShown;
    int shownPercent = 0;
    int percent = 0;
    int stepPercent = 0;
    bool escaped = false;
    // Its stretches come from the event loop: the panel waits for the end.
    bool later = false;
    // The cursor is busy until the run ends.
    std::optional<BusyCursorHold> busy;
};

SearchFilterEditorController::SearchFilterEditorController()
    : escapeHeld([asked = std::chrono::steady_clock::time_point(), held = false]() mutable {
          // Each question is a round trip to the X server: a run of thousands
          // of hits asks at most once per few milliseconds.
          const auto now = std::chrono::steady_clock::now();
          if (now - asked >= std::chrono::milliseconds(4)) {
              held = wxGetKeyState(WXK_ESCAPE);
              asked = now;
          }
          return held;
      }),
      clock([] { return std::chrono::steady_clock::now(); })
{
    CommandStack::addCommandObserver(this, true);
}

SearchFilterEditorController::~SearchFilterEditorController() = default;

void SearchFilterEditorController::setSearchFilter(SearchFilter* searchPanel)
{
    panel = searchPanel;
    using Self = SearchFilterEditorController;
    panel->SearchFilterActionObserveable::connect(SearchFilterAction::START_SEARCH, &Self::onStartSearch, this);
    panel->SearchFilterActionObserveable::connect(SearchFilterAction::AUTOCODE, &Self::onAutocode, this);
    panel->SearchFilterActionObserveable::connect(SearchFilterAction::ABORT_SEARCH, &Self::onAbortSearch, this);
    panel->SearchFilterActionObserveable::connect(SearchFilterAction::RESET_SEARCH, &Self::onResetSearch, this);
    panel->SearchFilterActionObserveable::connect(SearchFilterAction::DATA_CHANGED, &Self::onDataChanged, this);
    panel->FilterActionObserveable::connect(FilterAction::FILTER_CHANGED, &Self::onFilterChanged, this);
}

SlotResult SearchFilterEditorController::onStartSearch(SearchFilterActionSlotData)
{
    const auto project = ProjectRegistry::getCurrentProject();
    if (!panel || !results || !project || run)
        return SlotResult::NEXT_SLOT;
    run = std::make_unique<Run>();
    run->project = project;
    run->busy.emplace(this);
    // The run's first stretch starts here: the status line below is drawn at
    // once, with whatever else the window has to draw by then.
    run->lastPass = clock();
    resultsChanged = true;
    panel->setAborted(false);
    // What this run shows is counted at its end; until then it has none.
    panel->setPassageCount(-1);
    searching = true;
    resetRequested = false;
    run->request = panel->getData();
    const SearchFilterData& request = run->request;
    run->progressText = textOf("PROCESSING_SEARCH").ToStdWstring();
    if (progress)
        progress->showSearchProgress(run->progressText, search_controller_detail::progressDurationMs, 0);

    // The sort order: the project's texts and codes, the chosen ones moved to
    // the end in the order they were chosen; the targets are the chosen ones.
    std::vector<std::shared_ptr<Code>> codeOrder = project->getCodes();
    codeOrder.push_back(project->getAllMemoCode());
    std::vector<std::shared_ptr<Text>> textOrder = DocumentRegistry::getDocuments(project);
    std::vector<std::shared_ptr<Memoable>> targets;
    std::vector<std::shared_ptr<Code>> chosenCodes;
    std::vector<std::shared_ptr<Text>> chosenTexts;
    for (const auto& entry : request.getCodes(request.withSubcodes)) {
        if (auto code = entry.lock()) {
            targets.push_back(code);
            chosenCodes.push_back(code);
        }
    }
    auto takeText = [&](const std::shared_ptr<Text>& text) {
        targets.push_back(text);
        chosenTexts.push_back(text);
    };
    for (const auto& entry : request.itemsRef()) {
        auto item = entry.lock();
        if (auto text = std::dynamic_pointer_cast<Text>(item))
            takeText(text);
        else if (auto group = std::dynamic_pointer_cast<Group>(item))
            for (const auto& member : group->getMembers())
                if (auto memberText = std::dynamic_pointer_cast<Text>(member.lock()))
                    takeText(memberText);
    }
    search_controller_detail::moveToEnd(codeOrder, chosenCodes);
    search_controller_detail::moveToEnd(textOrder, chosenTexts);
    std::vector<std::shared_ptr<Memoable>> sortList(textOrder.begin(), textOrder.end());
    sortList.insert(sortList.end(), codeOrder.begin(), codeOrder.end());

    run->options = (request.caseSensitive ? Document::SEARCH_MATCH_CASE : 0)
                   | (request.wholeWords ? Document::SEARCH_WHOLE_WORDS : 0);
    results->clear();
    run->compiled = std::make_unique<WordSearch>(request.searchTerm, run->options);
    run->order = std::make_unique<PassageOrder>(sortList);
    run->targets = DocumentRegistry::searchTargets(targets, project);
    for (const SearchTarget& target : run->targets)
        run->characters += static_cast<std::size_t>(std::max(target.range.getLength(), 0));
    run->lastShown = run->lastPass;

    if (yield) {
        // The caller's passes of the event loop come between the stretches.
        while (stretch())
            yield();
        // After an abort no later handler of the start runs.
        return endedAborted ? SlotResult::BREAK_HANDLING : SlotResult::NEXT_SLOT;
    } else {
        // Each stretch from the event loop, so that input, painting and
        // timers go on between them; the panel waits for the end.
        if (stretch()) {
            run->later = true;
            panel->continueSearchLater();
            scheduleStretch();
        } else if (endedAborted) {
            return SlotResult::BREAK_HANDLING;
        }
    }
    return SlotResult::NEXT_SLOT;
}

void SearchFilterEditorController::scheduleStretch()
{
    stretches.schedule([this] { return run && stretch(); });
}

void SearchFilterEditorController::showProgressIfDue()
{
    // The status line is drawn at once, and each drawing costs about as much
    // as searching a few texts: the bar moves between stretches, and at most
    // once per progress interval.
    if (progress && run->percent > run->shownPercent && run->lastPass - run->lastShown >= progressInterval) {
        run->shownPercent = run->percent;
        run->lastShown = run->lastPass;
        progress->showSearchProgress(run->progressText, search_controller_detail::progressDurationMs, run->percent);
    }
}

bool SearchFilterEditorController::stretch()
{
    Run& r = *run;
    // Aborted, reset, the project gone or its material changed since the
    // last stretch.
    auto projectStays = [&] { return ProjectRegistry::getCurrentProject() == r.project; };
    auto stillWanted = [&] { return searching && projectStays(); };
    if (r.resumed)
        r.lastPass = clock();
    r.resumed = true;
    // Whether this stretch searched or showed anything: the end of the run
    // (the counts, the marks in the view, the panel's inputs back) then waits
    // for a stretch of its own if this one has worked for half its interval.
    bool worked = false;

    if (!r.showing) {
        // Each text on its own, so a stretch is never longer than the search
        // of the longest text; each hit's key is found once, not at every
        // comparison. An abort takes effect when the hits are shown, so the
        // count stays that of every hit; a reset or the project's removal
        // ends the search of the texts.
        std::list<Range> found;
        bool pass = false;
        while (!pass && r.nextTarget < r.targets.size() && !resetRequested && projectStays()) {
            worked = true;
            const SearchTarget& target = r.targets[r.nextTarget++];
            r.compiled->findIn(target.document->getContent(), target.range, found);
            for (const Range& range : found) {
                Passage::Ptr hit = std::make_shared<DocRange>(target.document, range);
                r.keyed.emplace_back(r.order->getOrderKey(hit), std::move(hit));
            }
            found.clear();
            const auto length = static_cast<std::size_t>(std::max(target.range.getLength(), 0));
            r.searchedCharacters += length;
            r.sinceReading += length;
            if (r.sinceReading < search_controller_detail::charactersPerClockReading)
                continue;
            r.sinceReading = 0;
            // Escape pressed while the texts are searched ends the run when
            // the hits would be shown.
            if (escapeHeld && escapeHeld())
                r.escaped = true;
            if (clock() - r.lastPass >= yieldInterval) {
                r.showBase = 50;
                r.percent = static_cast<int>(50.0 * double(r.searchedCharacters) /
                                             double(std::max<std::size_t>(r.characters, 1)));
                showProgressIfDue();
                pass = true;
            }
        }
        if (pass)
            return true;
        panel->setHitCount(static_cast<int>(r.keyed.size()));
        std::stable_sort(r.keyed.begin(), r.keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (r.escaped)
            panel->setAborted(true);
        if (!stillWanted() || resetRequested || panel->isAborted())
            r.keyed.clear();
        r.wordRange = search_controller_detail::currentWordRange();
        r.showing = true;
        r.stepPercent = r.showBase;
    } else if (!stillWanted()) {
        r.keyed.clear();
    }

    const SearchFilterData& request = r.request;
    const double span = 100.0 - r.showBase;
    while (r.nextHit < r.keyed.size()) {
        if (escapeHeld && escapeHeld()) {
            panel->setAborted(true);
            break;
        }
        worked = true;
        const std::size_t index = r.nextHit++;
        const Passage::Ptr& hit = r.keyed[index].second;
        Range range = hit->getRange();
        if (request.resultContext == SearchResultContext::CONTEXT_WORD_RANGE)
            range = hit->getDocument()->expandByWords(range, r.wordRange);
        else if (request.resultContext == SearchResultContext::CONTEXT_PARAGRAPH)
            range = hit->getDocument()->expandToParagraphs(range);
        results->addRange(hit->getDocument(), range);
        // While the percentage stands still the run lets the panel's abort
        // button through every 50 hits, and whenever it has worked for the
        // yield interval, so the window never stands still for longer.
        r.percent = r.showBase + static_cast<int>(span / static_cast<double>(r.keyed.size()) * double(index + 1));
        const bool raised = r.percent > r.stepPercent;
        r.stepPercent = std::max(r.stepPercent, r.percent);
        if ((!raised && index % 50 == 0) || clock() - r.lastPass >= yieldInterval) {
            showProgressIfDue();
            return true;
        }
        if (!stillWanted())
            break;
    }
    if (worked && clock() - r.lastPass >= yieldInterval / 2)
        return true;
    finishRun(stillWanted());
    return false;
}

void SearchFilterEditorController::finishRun(bool wanted)
{
    std::unique_ptr<Run> ended = std::move(run);
    endedAborted = !searching || ProjectRegistry::getCurrentProject() != ended->project;
    if (progress && ended->percent > ended->shownPercent && wanted)
        progress->showSearchProgress(ended->progressText, search_controller_detail::progressDurationMs,
                                     ended->percent);
    searching = false;
    if (ProjectRegistry::getCurrentProject() == ended->project) {
        results->showSearchText(ended->request.searchTerm, ended->options);
        panel->setPassageCount(static_cast<int>(results->getShownRanges().size()));
    } else if (ended->later) {
        // Closed while the run went on: nothing of it may stay.
        panel->resetSearch();
    }
    if (ended->later)
        panel->finishSearch();
}

SlotResult SearchFilterEditorController::onAbortSearch(SearchFilterActionSlotData)
{
    searching = false;
    return SlotResult::NEXT_SLOT;
}

SlotResult SearchFilterEditorController::onResetSearch(SearchFilterActionSlotData)
{
    // A reset ends a running search too: its results are no longer wanted.
    searching = false;
    resetRequested = true;
    resultsChanged = true;
    if (results)
        results->clear();
    return SlotResult::NEXT_SLOT;
}

SlotResult SearchFilterEditorController::onDataChanged(SearchFilterActionSlotData)
{
    if (panel)
        panel->resetSearch();
    return SlotResult::NEXT_SLOT;
}

SlotResult SearchFilterEditorController::onFilterChanged(FilterActionSlotData)
{
    if (panel)
        panel->resetSearch();
    return SlotResult::NEXT_SLOT;
}

std::wstring SearchFilterEditorController::autocodeMemo(const SearchFilterData& request, int wordRange)
{
    wxString memo = textOf("SEARCH_TERM") + ": " + wxString(request.searchTerm);
    if (request.caseSensitive || request.wholeWords) {
        memo += "(";
        if (request.caseSensitive)
            memo += textOf("CASE_SENSE");
        if (request.caseSensitive && request.wholeWords)
            memo += ", ";
        if (request.wholeWords)
            memo += textOf("WHOLE_WORD");
        memo += ")";
    }
    memo += "\n" + textOf("SEARCH_RANGE") + ": ";
    bool listed = false;
    for (const auto& entry : request.textsRef())
        if (auto text = entry.lock()) {
            memo += wxString(text->getTitle()) + "; ";
            listed = true;
        }
    for (const auto& entry : request.codesRef())
        if (auto code = entry.lock()) {
            memo += wxString(code->getPath()) + "; ";
            listed = true;
        }
    if (!listed)
        memo += textOf("WHOLE_PROJECT");
    memo += "\n" + textOf("VIEW_AS") + ": ";
    switch (request.resultContext) {
    case SearchResultContext::CONTEXT_WORD_RANGE:
        memo += wxString::Format(textOf("WORD_COUNT"), wordRange);
        break;
    case SearchResultContext::CONTEXT_PARAGRAPH:
        memo += textOf("PARAGRAPH");
        break;
    case SearchResultContext::CONTEXT_WORD:
        memo += textOf("WORD");
        break;
    }
    return memo.ToStdWstring();
}

SlotResult SearchFilterEditorController::onAutocode(SearchFilterActionSlotData)
{
    const auto project = ProjectRegistry::getCurrentProject();
    if (!panel || !results || !project)
        return SlotResult::NEXT_SLOT;
    const SearchFilterData request = panel->getData();
    const Code::Ptr root = project->getRootCode();
    CommandBundle group(project);
    group.run(Command::createSetContextCommand(CommandContext::SEARCH_FILTER_CODING, project));
    if (PreferenceManager::preferences().getInt(CODEMANAGER_INSERT_BOTTOM) != 0)
        group.run(Command::createNewCodeCommand(request.searchTerm, root, root->getChildCount()));
    else
        group.run(Command::createNewTopCodeCommand(request.searchTerm, root));
    const Code::Ptr code = CodeRegistry::getLastCode();
    group.run(Command::createSetCodeColourCommand(code, RgbColour(239, 124, 0), false));
    // The memo is made with its owner inside the group, so undo and redo keep
    // it on its code.
    group.run(Command::createNewDocumentCommand(
        code, autocodeMemo(request, search_controller_detail::currentWordRange()), {0}));
    for (const ShownRange& shown : results->getShownRanges())
        group.run(Command::createNewPassageCommand(shown.document, shown.range, code));
    group.run(Command::createClearContextCommand(CommandContext::SEARCH_FILTER_CODING, project));
    resultsChanged = false;
    return SlotResult::NEXT_SLOT;
}

void SearchFilterEditorController::commandEvent(CommandEvent* event)
{
    // A command while the run goes on from the event loop changes what it
    // searches: its hits would point into text that is no longer there.
    if (run && (event->getKind() == CommandEvent::EXECUTED || event->getKind() == CommandEvent::UNDONE ||
                event->getKind() == CommandEvent::REDONE) && panel)
        panel->resetSearch();
    const int context = CommandStack::getContextOf(ProjectRegistry::getCurrentProject());
    if (event->getKind() == CommandEvent::UNDONE && context == CommandContext::SEARCH_FILTER_CODING)
        undoPending = true;
    if (event->getKind() == CommandEvent::CONTEXT_CLEARED && undoPending && !resultsChanged) {
        if (panel)
            panel->updateAutocodeButton();
        undoPending = false;
    }
    if (event->getKind() == CommandEvent::REDONE && context == CommandContext::SEARCH_FILTER_CODING)
        redoPending = true;
    if (event->getKind() == CommandEvent::CONTEXT_CLEARED && redoPending && !resultsChanged) {
        if (panel)
            panel->hideAutocodeButton();
        redoPending = false;
    }
}
