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

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <list>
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
      yield([] {
          if (wxTheApp)
              wxTheApp->Yield(true);
      }),
      clock([] { return std::chrono::steady_clock::now(); })
{
    CommandStack::addCommandObserver(this, true);
}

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
    if (!panel || !results || !project)
        return SlotResult::NEXT_SLOT;
    // The run's first stretch starts here: the status line below is drawn at
    // once, with whatever else the window has to draw by then.
    auto lastPass = clock();
    resultsChanged = true;
    panel->setAborted(false);
    searching = true;
    resetRequested = false;
    const SearchFilterData request = panel->getData();
    const std::wstring progressText = textOf("PROCESSING_SEARCH").ToStdWstring();
    if (progress)
        progress->showSearchProgress(progressText, search_controller_detail::progressDurationMs, 0);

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

    const int options = (request.caseSensitive ? Document::SEARCH_MATCH_CASE : 0)
                        | (request.wholeWords ? Document::SEARCH_WHOLE_WORDS : 0);
    results->clear();

    // The event loop gets a pass whenever the run has worked for the yield
    // interval, while the texts are searched as while the hits are shown.
    auto lastShown = lastPass;
    int shownPercent = 0;
    int percent = 0;
    auto giveAPass = [&] {
        // The status line is drawn at once, and each drawing costs about as
        // much as searching a few texts: the bar moves when the window gets
        // its pass, and at most once per progress interval.
        if (progress && percent > shownPercent && lastPass - lastShown >= progressInterval) {
            shownPercent = percent;
            lastShown = lastPass;
            progress->showSearchProgress(progressText, search_controller_detail::progressDurationMs, percent);
        }
        yield();
        lastPass = clock();
    };
    // Aborted, reset, or the project went away while the loop yielded.
    auto stillWanted = [&] { return searching && ProjectRegistry::getCurrentProject() == project; };

    // Each text on its own, so the window is never held for longer than the
    // search of the longest one; each hit's key is found once, not at every
    // comparison.
    const WordSearch compiled(request.searchTerm, options);
    const PassageOrder order(sortList);
    std::vector<std::pair<PassageOrderKey, Passage::Ptr>> keyed;
    std::list<Range> found;
    std::size_t sinceReading = 0;
    for (const SearchTarget& target : DocumentRegistry::searchTargets(targets, project)) {
        compiled.findIn(target.document->getContent(), target.range, found);
        for (const Range& range : found) {
            Passage::Ptr hit = std::make_shared<DocRange>(target.document, range);
            keyed.emplace_back(order.getOrderKey(hit), std::move(hit));
        }
        found.clear();
        sinceReading += static_cast<std::size_t>(target.range.getLength());
        if (sinceReading < search_controller_detail::charactersPerClockReading)
            continue;
        sinceReading = 0;
        // An abort takes effect when the hits are shown, so the count stays
        // that of every hit; a reset or the project's removal ends the run.
        if (yield && clock() - lastPass >= yieldInterval) {
            giveAPass();
            if (resetRequested || ProjectRegistry::getCurrentProject() != project)
                break;
        }
    }
    panel->setHitCount(static_cast<int>(keyed.size()));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!stillWanted() || panel->isAborted())
        keyed.clear();

    const int wordRange = search_controller_detail::currentWordRange();
    int stepPercent = 0;
    for (std::size_t index = 0; index < keyed.size(); ++index) {
        if (escapeHeld && escapeHeld()) {
            panel->setAborted(true);
            break;
        }
        const Passage::Ptr& hit = keyed[index].second;
        Range range = hit->getRange();
        if (request.resultContext == SearchResultContext::CONTEXT_WORD_RANGE)
            range = hit->getDocument()->expandByWords(range, wordRange);
        else if (request.resultContext == SearchResultContext::CONTEXT_PARAGRAPH)
            range = hit->getDocument()->expandToParagraphs(range);
        results->addRange(hit->getDocument(), range);
        // While the percentage stands still the loop lets the panel's abort
        // button through every 50 hits, and whenever it has worked for the
        // yield interval, so the window never stands still for longer.
        percent = static_cast<int>(100.0 / static_cast<double>(keyed.size()) * double(index + 1));
        const bool raised = percent > stepPercent;
        stepPercent = std::max(stepPercent, percent);
        if (yield && ((!raised && index % 50 == 0) || clock() - lastPass >= yieldInterval))
            giveAPass();
        if (!stillWanted())
            break;
    }
    if (progress && percent > shownPercent && stillWanted())
        progress->showSearchProgress(progressText, search_controller_detail::progressDurationMs, percent);
    const bool aborted = !searching;
    searching = false;
    if (ProjectRegistry::getCurrentProject() != project)
        return SlotResult::BREAK_HANDLING;
    results->showSearchText(request.searchTerm, options);
    panel->setPassageCount(static_cast<int>(results->getShownRanges().size()));
    return aborted ? SlotResult::BREAK_HANDLING : SlotResult::NEXT_SLOT;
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
