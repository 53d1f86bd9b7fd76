#include "filters/SearchFilterEditorController.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "commands/GroupedRun.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/PassageOrder.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "filters/SearchFilter.h"
#include "filters/data/SearchFilterData.h"
#include "filters/PanelTexts.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

namespace {
namespace search_controller_detail {

// How long each progress message stays unless a newer one replaces it.
constexpr int progressDurationMs = 1000;

int currentWordRange()
{
    return searchWordRange(PreferenceManager::preferences().getString(SEARCHRESULT_WORDRANGE));
}

// Moves the item to the end of the list (appending it when it is not there).
template <class T>
void moveToEnd(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item)
{
    std::erase(list, item);
    list.push_back(item);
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
    resultsChanged = true;
    panel->setAborted(false);
    searching = true;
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
    for (const auto& entry : request.getCodes(request.withSubcodes)) {
        if (auto code = entry.lock()) {
            targets.push_back(code);
            search_controller_detail::moveToEnd(codeOrder, code);
        }
    }
    auto takeText = [&](const std::shared_ptr<Text>& text) {
        targets.push_back(text);
        search_controller_detail::moveToEnd(textOrder, text);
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
    std::vector<std::shared_ptr<Memoable>> sortList(textOrder.begin(), textOrder.end());
    sortList.insert(sortList.end(), codeOrder.begin(), codeOrder.end());

    const int options = (request.caseSensitive ? Document::SEARCH_MATCH_CASE : 0)
                        | (request.wholeWords ? Document::SEARCH_WHOLE_WORDS : 0);
    const auto matches = DocumentRegistry::search(targets, request.searchTerm, options, project);
    results->clear();
    // Each hit's key is found once, not at every comparison.
    const PassageOrder order(sortList);
    std::vector<std::pair<PassageOrderKey, Passage::Ptr>> keyed;
    for (const DocumentMatches& match : matches)
        for (const Range& range : match.ranges) {
            Passage::Ptr hit = std::make_shared<DocRange>(match.document, range);
            keyed.emplace_back(order.getOrderKey(hit), std::move(hit));
        }
    panel->setHitCount(static_cast<int>(keyed.size()));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Passage::Ptr> hits;
    hits.reserve(keyed.size());
    for (auto& [key, hit] : keyed)
        hits.push_back(std::move(hit));

    int shownPercent = 0;
    const int wordRange = search_controller_detail::currentWordRange();
    auto lastPass = clock();
    for (std::size_t index = 0; index < hits.size(); ++index) {
        if (escapeHeld && escapeHeld()) {
            panel->setAborted(true);
            break;
        }
        const Passage::Ptr& hit = hits[index];
        Range range = hit->getRange();
        if (request.resultContext == SearchResultContext::CONTEXT_WORD_RANGE)
            range = hit->getDocument()->expandByWords(range, wordRange);
        else if (request.resultContext == SearchResultContext::CONTEXT_PARAGRAPH)
            range = hit->getDocument()->expandToParagraphs(range);
        results->addRange(hit->getDocument(), range);
        // The status line repaints at most once per percentage point; between
        // its updates the loop lets the panel's abort button through every
        // 50 hits, so long result lists are not slowed by repainting, and
        // whenever it has worked for the yield interval, so the window never
        // stands still for longer.
        const int percent = static_cast<int>(100.0 / static_cast<double>(hits.size()) * double(index + 1));
        const bool raised = percent > shownPercent;
        if (raised) {
            shownPercent = percent;
            if (progress)
                progress->showSearchProgress(progressText, search_controller_detail::progressDurationMs, percent);
        }
        if (yield && ((!raised && index % 50 == 0) || clock() - lastPass >= yieldInterval)) {
            yield();
            lastPass = clock();
        }
        // Aborted, reset, or the project went away while the loop yielded.
        if (!searching || ProjectRegistry::getCurrentProject() != project)
            break;
    }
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
    GroupedRun group;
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
