#include "data/PassageRegistry.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/ObserverMap.h"
#include "data/PassageHandles.h"
#include "data/PassageOrder.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

namespace {

// A document's passages of one kind. A double-ended queue: passages taken out
// or put back in order from either end, as removals and their undo do in
// bulk, cost no move of the rest.
template <typename T>
using List = std::deque<std::shared_ptr<T>>;

// The passages of one document. The lists are kept in passage order; a range
// changed behind the registry's back (the passages tell of every change, the
// codes of every change of a path) is caught by the check in sorted(), which
// runs only after such a change, so the queries of a long run of commands do
// not each walk the list. The handles by object answer "is it registered"
// without a walk, which the commands ask for every passage they touch.
//
// Passages added or taken out between the ends of a list do not move the
// rest one at a time: an added one waits among those to merge, a taken out
// one stays in the list marked gone, and the next look at the lists (which
// walks them anyway) sweeps and merges them all in one walk. Deleting many
// codes one command each, or a coded half of a transcript and its undo, so
// cost a walk of each list once, not once per passage.
struct Entry {
    Document::Ptr document;
    List<Coding> codings;
    List<Comment> comments;
    std::vector<Coding::Ptr> codingsToMerge;
    std::vector<Comment::Ptr> commentsToMerge;
    std::unordered_set<const Passage*> gone;
    PassageHandles handles;
    // The lists were last found in order at this count of changes.
    std::uint64_t checkedAt = 0;
    // At least the length of the longest coding of each code, so a search
    // for the codings touching a range looks back no further than that; the
    // same for all codings and for all comments, for the search for those
    // overlapping a range.
    std::unordered_map<const Code*, int> longest;
    int longestCoding = 0;
    int longestComment = 0;

    void noteLength(const Coding& coding)
    {
        int& bound = longest[coding.getCode().get()];
        bound = std::max(bound, coding.getLength());
        longestCoding = std::max(longestCoding, coding.getLength());
    }
    void noteLength(const Comment& comment) { longestComment = std::max(longestComment, comment.getLength()); }
    int longestOf(const List<Coding>&) const { return longestCoding; }
    int longestOf(const List<Comment>&) const { return longestComment; }
    std::vector<Coding::Ptr>& toMerge(const List<Coding>&) { return codingsToMerge; }
    std::vector<Comment::Ptr>& toMerge(const List<Comment>&) { return commentsToMerge; }
};

struct State {
    std::map<const Document*, Entry> documents;
    // Every registered coding under its code, so a code's codings are found
    // without a walk of the project's; read through codeIndex(). Each with
    // the number of its registration, which orders codings equal in passage
    // order as the lists do.
    std::unordered_map<const Code*, CodeCodings> byCode;
    // Codings a reader registered in bulk, with the code they were
    // registered under and their registration, not yet in byCode: they go
    // in together at the first question, each code's index grown once.
    struct Unindexed {
        const Code* code;
        Coding::Ptr coding;
        std::uint64_t registration;
    };
    std::vector<Unindexed> unindexed;
    std::uint64_t registrations = 0;
    // Counts the changes that may have put a list out of order; a change of
    // a code's path may reorder every list.
    std::uint64_t changes = 1;
    // Walks of a document's lists to bring them in order, and insertions and
    // removals in their middle: each costs in proportion to the list.
    std::uint64_t reorderings = 0;
    Coding::Ptr lastCoding;
    Comment::Ptr lastComment;
    ObserverMap<PassageRegistryObserver> observers;
};

State& state()
{
    static State instance;
    return instance;
}

bool inPassageOrder(const Passage& a, const Passage& b)
{
    if (a.getRange() != b.getRange())
        return a.getRange() < b.getRange();
    return a.isBefore(&b);
}

template <typename T>
bool lessPtr(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b)
{
    return inPassageOrder(*a, *b);
}

// Codings and comments, each in passage order, as one list in that order; a
// stable merge, so codings come first where a coding and a comment tie.
template <typename Codings, typename Comments>
std::vector<Passage::Ptr> mergeInPassageOrder(const Codings& codings, const Comments& comments)
{
    std::vector<Passage::Ptr> result;
    result.reserve(codings.size() + comments.size());
    std::merge(codings.begin(), codings.end(), comments.begin(), comments.end(), std::back_inserter(result),
               [](const Passage::Ptr& a, const Passage::Ptr& b) { return inPassageOrder(*a, *b); });
    return result;
}

// The list in passage order. Passages the registry saw moving keep their
// relative order where they compare equal.
template <typename T>
void sortList(List<T>& list)
{
    if (!std::is_sorted(list.begin(), list.end(), lessPtr<T>))
        std::stable_sort(list.begin(), list.end(), lessPtr<T>);
}

void bringInOrder(Entry& entry);

template <typename T>
List<T>& sorted(Entry& entry, List<T>& list)
{
    bringInOrder(entry);
    return list;
}

// Behind every passage equal to it, so equal passages stay in the order they
// were added: at an end of a list known in order at once, else among those
// to merge at the next look.
template <typename T>
void insertSorted(Entry& entry, List<T>& list, const std::shared_ptr<T>& passage)
{
    // Still standing in the list, marked gone: swept first, so it is not
    // listed twice.
    if (entry.gone.contains(passage.get()))
        bringInOrder(entry);
    entry.noteLength(*passage);
    auto& waiting = entry.toMerge(list);
    if (waiting.empty() && entry.checkedAt == state().changes) {
        if (list.empty() || !lessPtr(passage, list.back())) {
            list.push_back(passage);
            return;
        }
        if (lessPtr(passage, list.front())) {
            list.push_front(passage);
            return;
        }
    }
    waiting.push_back(passage);
}

// The passages waiting to merge put in their places: in order among
// themselves as they came, behind the equal ones already listed.
template <typename T>
void mergeWaiting(List<T>& list, std::vector<std::shared_ptr<T>>& waiting)
{
    if (waiting.empty())
        return;
    std::stable_sort(waiting.begin(), waiting.end(), lessPtr<T>);
    // A few put in one by one, as a single insertion costs no more than a
    // move of part of the list; more in one walk.
    constexpr std::size_t FEW = 8;
    ++state().reorderings;
    if (waiting.size() <= FEW) {
        for (auto& passage : waiting)
            list.insert(std::upper_bound(list.begin(), list.end(), passage, lessPtr<T>), std::move(passage));
        waiting.clear();
        return;
    }
    List<T> merged;
    std::merge(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()),
               std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()),
               std::back_inserter(merged), lessPtr<T>);
    list.swap(merged);
    waiting.clear();
}

// Takes the passage out of the list, found by halving among the passages of
// its range when the list is known in order; false when it is not there.
template <typename T>
bool eraseOne(const Entry& entry, List<T>& list, const Passage* passage)
{
    auto found = list.end();
    if (entry.checkedAt == state().changes) {
        found = std::lower_bound(list.begin(), list.end(), passage->getRange(),
                                 [](const std::shared_ptr<T>& p, const Range& range) { return p->getRange() < range; });
        found = std::find_if(found, list.end(), [&](const std::shared_ptr<T>& p) {
            return p.get() == passage || passage->getRange() < p->getRange();
        });
        if (found != list.end() && found->get() != passage)
            found = list.end();
    }
    if (found == list.end())
        found = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<T>& p) { return p.get() == passage; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

template <typename T>
bool eraseWaiting(std::vector<std::shared_ptr<T>>& waiting, const Passage* passage)
{
    return std::erase_if(waiting, [&](const std::shared_ptr<T>& p) { return p.get() == passage; }) > 0;
}

// Takes the passages marked gone out of the lists and of those waiting: a
// few one by one, as a single removal costs no more than a move of part of
// the list; more in one walk. Each is held by its list until then.
void sweepGone(Entry& entry)
{
    if (entry.gone.empty())
        return;
    constexpr std::size_t FEW = 8;
    ++state().reorderings;
    if (entry.gone.size() <= FEW) {
        for (const Passage* passage : entry.gone) {
            if (!eraseOne(entry, entry.codings, passage) && !eraseOne(entry, entry.comments, passage)
                && !eraseWaiting(entry.codingsToMerge, passage))
                eraseWaiting(entry.commentsToMerge, passage);
        }
        entry.gone.clear();
        return;
    }
    const auto isGone = [&](const auto& passage) { return entry.gone.contains(passage.get()); };
    std::erase_if(entry.codings, isGone);
    std::erase_if(entry.comments, isGone);
    std::erase_if(entry.codingsToMerge, isGone);
    std::erase_if(entry.commentsToMerge, isGone);
    entry.gone.clear();
}

void bringInOrder(Entry& entry)
{
    sweepGone(entry);
    const bool check = entry.checkedAt != state().changes;
    if (check) {
        ++state().reorderings;
        sortList(entry.codings);
        sortList(entry.comments);
    }
    mergeWaiting(entry.codings, entry.codingsToMerge);
    mergeWaiting(entry.comments, entry.commentsToMerge);
    if (!check)
        return;
    entry.longest.clear();
    entry.longestCoding = 0;
    entry.longestComment = 0;
    for (const auto& coding : entry.codings)
        entry.noteLength(*coding);
    for (const auto& comment : entry.comments)
        entry.noteLength(*comment);
    entry.checkedAt = state().changes;
}

// The index of the codings by code, with every coding registered in bulk.
std::unordered_map<const Code*, CodeCodings>& codeIndex()
{
    State& all = state();
    auto& pending = all.unindexed;
    if (pending.empty())
        return all.byCode;
    std::sort(pending.begin(), pending.end(), [](const State::Unindexed& a, const State::Unindexed& b) {
        return a.code != b.code ? std::less<>()(a.code, b.code) : a.registration < b.registration;
    });
    for (auto from = pending.begin(); from != pending.end();) {
        auto to = std::find_if(from, pending.end(), [&](const State::Unindexed& u) { return u.code != from->code; });
        CodeCodings& codings = all.byCode[from->code];
        codings.reserve(static_cast<std::size_t>(to - from));
        for (; from != to; ++from)
            codings.add(std::move(from->coding), from->registration);
    }
    pending.clear();
    pending.shrink_to_fit();
    return all.byCode;
}

void indexCoding(const Coding::Ptr& coding)
{
    codeIndex()[coding->getCode().get()].add(coding, ++state().registrations);
}

void unindexCoding(const Passage* passage)
{
    if (passage->getPassageType() != Passage::CODING)
        return;
    const auto* coding = static_cast<const Coding*>(passage);
    auto& byCode = codeIndex();
    auto found = byCode.find(coding->getCode().get());
    if (found == byCode.end())
        return;
    found->second.remove(coding);
    if (found->second.empty())
        byCode.erase(found);
}

Entry* entryOf(const Document* document)
{
    auto& documents = state().documents;
    auto found = documents.find(document);
    return found == documents.end() ? nullptr : &found->second;
}

// The entries in the order their documents were made (by id), so that walks
// over many documents answer the same order in every run, whatever the
// addresses of the documents.
std::vector<Entry*> entriesInOrder()
{
    std::vector<Entry*> entries;
    entries.reserve(state().documents.size());
    for (auto& item : state().documents)
        entries.push_back(&item.second);
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->document->getId() < b->document->getId(); });
    return entries;
}

Entry& entryFor(const Document::Ptr& document)
{
    Entry& entry = state().documents[document.get()];
    if (!entry.document)
        entry.document = document;
    return entry;
}

Project::Ptr projectOf(const Passage* passage)
{
    if (!passage || !passage->getDocument())
        return nullptr;
    return passage->getDocument()->getProject();
}

bool belongsTo(const Entry& entry, const Project::Ptr& project)
{
    return entry.document->getProject() == project;
}

template <typename Notice>
void notifyOf(const Project::Ptr& project, Notice notice)
{
    const Project::Ptr current = ProjectRegistry::getCurrentProject();
    state().observers.notify(
        [&](bool currentProjectOnly) { return !currentProjectOnly || project == current; }, notice);
}

template <typename Notice>
void notify(const Passage* passage, Notice notice)
{
    notifyOf(projectOf(passage), notice);
}

bool changeIsSent(const PassageChange& change)
{
    const Passage* passage = change.getPassage();
    return passage && passage->getDocument() && passage->getDocument()->isNotifyingObservers();
}

template <typename T>
std::shared_ptr<T> findShared(const Entry& entry, const T* passage)
{
    const auto* found = entry.handles.find(passage);
    return found ? std::static_pointer_cast<T>(found->item) : nullptr;
}

// The first passage of the list (brought in order) that may reach the
// position or beyond it; every passage before it ends before the position.
template <typename T>
typename List<T>::iterator firstReaching(Entry& entry, List<T>& list, int position)
{
    bringInOrder(entry);
    const long reach = static_cast<long>(position) - std::max(entry.longestOf(list), 1);
    return std::lower_bound(list.begin(), list.end(), reach,
                            [](const std::shared_ptr<T>& p, long start) { return p->getStart() < start; });
}

template <typename T>
std::vector<std::shared_ptr<T>> overlapping(Entry& entry, List<T>& list,
                                            const Range& range)
{
    std::vector<std::shared_ptr<T>> result;
    // Painting asks for every visible paragraph: the walk starts at the
    // first passage long enough to reach the range, not at the text's start.
    for (auto it = firstReaching(entry, list, range.getStart()); it != list.end(); ++it) {
        const auto& passage = *it;
        // Sorted by start: nothing further on can reach into the range.
        if (passage->getStart() >= range.getEnd() && range.getLength() > 0)
            break;
        if (passage->overlaps(range))
            result.push_back(passage);
    }
    return result;
}

// At an end of the list at once; anywhere else marked gone, to be swept at
// the next look.
template <typename T>
void dropFrom(Entry& entry, List<T>& list, const Passage* passage)
{
    if (!list.empty() && list.back().get() == passage)
        list.pop_back();
    else if (!list.empty() && list.front().get() == passage)
        list.pop_front();
    else
        entry.gone.insert(passage);
}

// Takes the passage out of its own list of the document.
void unlink(Entry& entry, const Passage* passage)
{
    if (passage->getPassageType() == Passage::COMMENT)
        dropFrom(entry, entry.comments, passage);
    else
        dropFrom(entry, entry.codings, passage);
    entry.handles.remove(passage);
    unindexCoding(passage);
}

// Whether the list holds `gone` in that order.
template <typename T>
bool holdsInOrder(const List<T>& list, const std::vector<const Passage*>& gone)
{
    std::size_t matched = 0;
    for (const auto& item : list)
        if (matched < gone.size() && item.get() == gone[matched])
            ++matched;
    return matched == gone.size();
}

// Takes `gone`, held in the list's order, out of the list in one walk.
template <typename T>
void eraseInOrder(List<T>& list, const std::vector<const Passage*>& gone)
{
    std::size_t matched = 0;
    std::erase_if(list, [&](const std::shared_ptr<T>& item) {
        const bool match = matched < gone.size() && item.get() == gone[matched];
        matched += match ? 1 : 0;
        return match;
    });
}

using CodeSet = std::unordered_set<const Code*>;

// Takes registered passages out: every removing notice, then one sweep of
// each document's lists, then every removed notice; so many go in linear time
// rather than a walk of the lists per passage. Codings of the codes in
// `unindexed` are in no index already.
template <typename Passages>
void removeInOneSweep(const Passages& passages, const CodeSet& unindexed = {})
{
    for (const auto& passage : passages)
        PassageRegistry::notifyPassageRemoving(passage.get());
    std::vector<const Document*> documents;
    for (const auto& passage : passages)
        documents.push_back(passage->getDocument().get());
    std::sort(documents.begin(), documents.end());
    documents.erase(std::unique(documents.begin(), documents.end()), documents.end());
    // The passages of one document in its lists' order (a document's whole
    // list, as a close removes it) go without a set of them.
    bool swept = false;
    if (Entry* entry = documents.size() == 1 ? entryOf(documents.front()) : nullptr) {
        bringInOrder(*entry);
        std::vector<const Passage*> codings, comments;
        for (const auto& passage : passages)
            (passage->getPassageType() == Passage::CODING ? codings : comments).push_back(passage.get());
        // Both checked before either list changes.
        swept = holdsInOrder(entry->codings, codings) && holdsInOrder(entry->comments, comments);
        if (swept) {
            eraseInOrder(entry->codings, codings);
            eraseInOrder(entry->comments, comments);
        }
    }
    if (!swept) {
        std::unordered_set<const Passage*> gone;
        for (const auto& passage : passages)
            gone.insert(passage.get());
        // The notices may have changed the lists.
        for (const Document* document : documents)
            if (Entry* entry = entryOf(document)) {
                bringInOrder(*entry);
                std::erase_if(entry->codings, [&](const Coding::Ptr& c) { return gone.contains(c.get()); });
                std::erase_if(entry->comments, [&](const Comment::Ptr& c) { return gone.contains(c.get()); });
            }
    }
    for (const auto& passage : passages) {
        if (Entry* entry = entryOf(passage->getDocument().get()))
            entry->handles.remove(passage.get());
        // A look at the index would first index every coding still waiting,
        // of other projects too, only for this one to find nothing.
        const Passage* bare = passage.get();
        if (unindexed.empty() || bare->getPassageType() != Passage::CODING
            || !unindexed.contains(static_cast<const Coding*>(bare)->getCode().get()))
            unindexCoding(bare);
    }
    for (const auto& passage : passages)
        PassageRegistry::notifyPassageRemoved(passage.get());
}

// A close takes every coding of the project's codes: the index of a code
// whose codings all lie in the closing documents goes whole, before their
// sweeps, rather than a look-up and an erase per coding; codings read in bulk
// and not yet indexed are dropped unindexed. Answers the codes dropped.
CodeSet dropCodeIndexesOf(const std::vector<const Document*>& keys)
{
    std::unordered_map<const Code*, std::size_t> going;
    for (const Document* key : keys)
        if (Entry* entry = entryOf(key)) {
            bringInOrder(*entry);
            for (const auto& coding : entry->codings)
                ++going[coding->getCode().get()];
        }
    State& all = state();
    std::unordered_map<const Code*, std::size_t> waiting;
    for (const auto& pending : all.unindexed)
        ++waiting[pending.code];
    CodeSet dropped;
    for (const auto& [code, count] : going) {
        const auto found = all.byCode.find(code);
        const auto pending = waiting.find(code);
        const std::size_t indexed = (found == all.byCode.end() ? 0 : found->second.size())
                                    + (pending == waiting.end() ? 0 : pending->second);
        if (indexed != count)
            continue;
        if (found != all.byCode.end())
            all.byCode.erase(found);
        dropped.insert(code);
    }
    if (!dropped.empty())
        std::erase_if(all.unindexed, [&](const State::Unindexed& pending) { return dropped.contains(pending.code); });
    return dropped;
}

// Removes every passage of the list with its notices, forgetting it as the
// last one.
template <typename T>
void removeAllOf(const Document* key, List<T> Entry::*list, std::shared_ptr<T>& last, const CodeSet& unindexed)
{
    Entry* entry = entryOf(key);
    if (!entry)
        return;
    bringInOrder(*entry);
    // Held apart from the list, which the sweep empties; one block.
    const std::vector<std::shared_ptr<T>> passages((entry->*list).begin(), (entry->*list).end());
    removeInOneSweep(passages, unindexed);
    if (std::find(passages.begin(), passages.end(), last) != passages.end())
        last.reset();
}

} // namespace

// --- Creating and registering ------------------------------------------------

PassageRegistry::CodingPtr PassageRegistry::createCoding(const DocumentPtr& document, const Range& range,
                                                         const CodePtr& code)
{
    auto coding = std::make_shared<Coding>(document, range, code);
    setLastCoding(coding);
    return coding;
}

PassageRegistry::CodingPtr PassageRegistry::createCoding(const DocumentPtr& document, int start, int length,
                                                         const CodePtr& code)
{
    return createCoding(document, Range(start, length), code);
}

PassageRegistry::CommentPtr PassageRegistry::createComment(const DocumentPtr& document, const Range& range,
                                                           const std::shared_ptr<Memo>& memo)
{
    auto comment = std::make_shared<Comment>(document, range, memo);
    state().lastComment = comment;
    state().lastCoding.reset();
    return comment;
}

PassageRegistry::CommentPtr PassageRegistry::createComment(const DocumentPtr& document, int start, int length,
                                                           const std::shared_ptr<Memo>& memo)
{
    return createComment(document, Range(start, length), memo);
}

void PassageRegistry::addCoding(const CodingPtr& coding, bool notify)
{
    Entry& entry = entryFor(coding->getDocument());
    const bool added = entry.handles.add(coding);
    if (added) {
        insertSorted(entry, entry.codings, coding);
        indexCoding(coding);
    }
    setLastCoding(coding);
    if (notify && added)
        notifyPassageAdded(coding.get());
}

void PassageRegistry::addComment(const CommentPtr& comment, bool notify)
{
    Entry& entry = entryFor(comment->getDocument());
    const bool added = entry.handles.add(comment);
    if (added)
        insertSorted(entry, entry.comments, comment);
    state().lastComment = comment;
    state().lastCoding.reset();
    if (notify && added)
        notifyPassageAdded(comment.get());
}

void PassageRegistry::addCodings(const Codings& codings)
{
    if (codings.empty())
        return;
    State& all = state();
    for (std::size_t i = 0; i < codings.size();) {
        // A reader hands over the codings of one document together.
        const Document::Ptr& document = codings[i]->getDocument();
        std::size_t end = i + 1;
        while (end < codings.size() && codings[end]->getDocument() == document)
            ++end;
        Entry& entry = entryFor(document);
        // Pushed at the back below, behind whatever waits.
        bringInOrder(entry);
        entry.handles.reserve(end - i);
        for (; i < end; ++i) {
            const auto& coding = codings[i];
            if (entry.handles.add(coding)) {
                entry.codings.push_back(coding);
                entry.noteLength(*coding);
                all.unindexed.push_back({coding->getCode().get(), coding, ++all.registrations});
                // Pushed at the back: the list is looked at again before use.
                entry.checkedAt = 0;
            }
        }
    }
    setLastCoding(codings.back());
}

void PassageRegistry::indexCodings()
{
    codeIndex();
}

void PassageRegistry::setLastCoding(const CodingPtr& coding)
{
    state().lastCoding = coding;
    state().lastComment.reset();
}

PassageRegistry::CodingPtr PassageRegistry::getLastCoding()
{
    return state().lastCoding;
}

PassageRegistry::CommentPtr PassageRegistry::getLastComment()
{
    return state().lastComment;
}

Passage::Ptr PassageRegistry::getLastPassage()
{
    if (state().lastCoding)
        return state().lastCoding;
    return state().lastComment;
}

// --- Removing ----------------------------------------------------------------

bool PassageRegistry::removePassage(const Passage::Ptr& passage)
{
    if (!passage)
        return false;
    // The caller's handle may be the list's own.
    const Passage::Ptr keep = passage;
    Entry* entry = entryOf(keep->getDocument().get());
    if (!entry || !getSharedPassage(keep.get()))
        return false;
    notifyPassageRemoving(keep.get());
    // The notice may have changed the lists.
    if ((entry = entryOf(keep->getDocument().get())))
        unlink(*entry, keep.get());
    notifyPassageRemoved(keep.get());
    return true;
}

void PassageRegistry::removePassages(const Passages& passages)
{
    Passages registered;
    std::unordered_set<const Passage*> seen;
    for (const Passage::Ptr& passage : passages)
        if (passage && seen.insert(passage.get()).second && getSharedPassage(passage.get()))
            registered.push_back(passage);
    removeInOneSweep(registered);
}

void PassageRegistry::removeAllPassages(const ProjectPtr& project)
{
    std::vector<const Document*> keys;
    for (const Entry* entry : entriesInOrder())
        if (belongsTo(*entry, project))
            keys.push_back(entry->document.get());
    const CodeSet dropped = dropCodeIndexesOf(keys);
    for (const Document* key : keys) {
        removeAllOf(key, &Entry::codings, state().lastCoding, dropped);
        removeAllOf(key, &Entry::comments, state().lastComment, dropped);
        state().documents.erase(key);
    }
}

void PassageRegistry::forgetProject(const ProjectPtr& project)
{
    for (auto& [key, entry] : state().documents)
        if (belongsTo(entry, project)) {
            bringInOrder(entry);
            for (const auto& coding : entry.codings)
                unindexCoding(coding.get());
        }
    std::erase_if(state().documents, [&](const auto& item) { return belongsTo(item.second, project); });
    auto& last = state();
    if (last.lastCoding && last.lastCoding->getCode() && last.lastCoding->getCode()->getProject() == project)
        last.lastCoding.reset();
    if (last.lastComment && last.lastComment->getDocument()
        && last.lastComment->getDocument()->getProject() == project)
        last.lastComment.reset();
}

PassageShift PassageRegistry::shiftPassages(const DocumentPtr& document, int from, int offset, bool stretch)
{
    const PassageShift inverse{document.get(), from + offset, -offset, stretch};
    Entry* entry = entryOf(document.get());
    if (!entry || offset == 0)
        return inverse;
    // Both found before anything moves, while the lists are known in order.
    const auto codings = firstReaching(*entry, entry->codings, from);
    const auto comments = firstReaching(*entry, entry->comments, from);
    // The ranges are written directly: a keystroke moves thousands of
    // passages, and the registry is told once below.
    auto shift = [&](auto it, auto end) {
        for (; it != end; ++it) {
            Passage& passage = **it;
            if (passage.range.getStart() >= from) {
                passage.range.shift(offset);
            } else if (stretch && passage.range.getEnd() > from) {
                passage.range.setLength(passage.range.getLength() + offset);
                entry->noteLength(**it);
            }
        }
    };
    shift(codings, entry->codings.end());
    shift(comments, entry->comments.end());
    // Moved forward alike, those behind stay in order among themselves and
    // behind the rest; a grown passage was longer already than any passage of
    // its start that does not grow. So the lists stay in order without a
    // check. A shift back may pass passages, and is checked as usual.
    if (offset < 0)
        orderMayHaveChanged();
    notifyPassagesShifted({document.get(), from, offset, stretch});
    return inverse;
}

// --- Observers ---------------------------------------------------------------

void PassageRegistry::addObserver(PassageRegistryObserver* observer, bool currentProjectOnly)
{
    state().observers.add(observer, currentProjectOnly);
}

void PassageRegistry::removeObserver(PassageRegistryObserver* observer)
{
    state().observers.remove(observer);
}

void PassageRegistry::notifyPassageEditing(const Passage::Ptr& passage)
{
    notify(passage.get(), [&](PassageRegistryObserver* o) { o->passageEditing(passage); });
}

void PassageRegistry::notifyPassageAdded(Passage* passage)
{
    notify(passage, [&](PassageRegistryObserver* o) { o->passageAdded(passage); });
}

void PassageRegistry::notifyPassageChanging(PassageChange change)
{
    if (changeIsSent(change))
        notify(change.getPassage(), [&](PassageRegistryObserver* o) { o->passageChanging(change); });
}

void PassageRegistry::notifyPassageChanged(PassageChange change)
{
    if (changeIsSent(change))
        notify(change.getPassage(), [&](PassageRegistryObserver* o) { o->passageChanged(change); });
}

void PassageRegistry::notifyPassageRemoving(Passage* passage)
{
    notify(passage, [&](PassageRegistryObserver* o) { o->passageRemoving(passage); });
}

void PassageRegistry::notifyPassageRemoved(Passage* passage)
{
    notify(passage, [&](PassageRegistryObserver* o) { o->passageRemoved(passage); });
}

void PassageRegistry::notifyPassagesShifted(const PassageShift& shift)
{
    if (shift.document && shift.document->isNotifyingObservers())
        notifyOf(shift.document->getProject(), [&](PassageRegistryObserver* o) { o->passagesShifted(shift); });
}

// --- Shared handles ----------------------------------------------------------

PassageRegistry::CodingPtr PassageRegistry::getSharedCoding(const Coding* coding)
{
    Entry* entry = coding ? entryOf(coding->getDocument().get()) : nullptr;
    return entry ? findShared(*entry, coding) : nullptr;
}

PassageRegistry::CommentPtr PassageRegistry::getSharedComment(const Comment* comment)
{
    Entry* entry = comment ? entryOf(comment->getDocument().get()) : nullptr;
    return entry ? findShared(*entry, comment) : nullptr;
}

Passage::Ptr PassageRegistry::getSharedPassage(const Passage* passage)
{
    if (!passage)
        return nullptr;
    switch (passage->getPassageType()) {
    case Passage::CODING:
        return getSharedCoding(static_cast<const Coding*>(passage));
    case Passage::COMMENT:
        return getSharedComment(static_cast<const Comment*>(passage));
    default:
        return nullptr;
    }
}

// --- Queries -----------------------------------------------------------------

PassageRegistry::Codings PassageRegistry::getCodings(const DocumentPtr& document)
{
    Entry* entry = entryOf(document.get());
    if (!entry)
        return {};
    const auto& list = sorted(*entry, entry->codings);
    return Codings(list.begin(), list.end());
}

PassageRegistry::Comments PassageRegistry::getComments(const DocumentPtr& document)
{
    Entry* entry = entryOf(document.get());
    if (!entry)
        return {};
    const auto& list = sorted(*entry, entry->comments);
    return Comments(list.begin(), list.end());
}

PassageRegistry::Passages PassageRegistry::getPassages(const DocumentPtr& document)
{
    Entry* entry = entryOf(document.get());
    if (!entry)
        return {};
    const auto& codings = sorted(*entry, entry->codings);
    const auto& comments = sorted(*entry, entry->comments);
    return mergeInPassageOrder(codings, comments);
}

std::vector<std::weak_ptr<Passage>> PassageRegistry::getPassagesWeak(const Document* document)
{
    Entry* entry = entryOf(document);
    if (!entry)
        return {};
    const auto passages = getPassages(entry->document);
    return {passages.begin(), passages.end()};
}

PassageRegistry::Codings PassageRegistry::getCodingsOverlapping(const DocumentPtr& document, const Range& range)
{
    Entry* entry = entryOf(document.get());
    return entry ? overlapping(*entry, entry->codings, range) : Codings{};
}

PassageRegistry::Comments PassageRegistry::getCommentsOverlapping(const DocumentPtr& document, const Range& range)
{
    Entry* entry = entryOf(document.get());
    return entry ? overlapping(*entry, entry->comments, range) : Comments{};
}

PassageRegistry::Comments PassageRegistry::getCommentsOverlapping(const DocumentPtr& document, int start,
                                                                  int length)
{
    return getCommentsOverlapping(document, Range(start, length));
}

PassageRegistry::Passages PassageRegistry::getPassagesOverlapping(const DocumentPtr& document, const Range& range)
{
    // Painting asks this for every visible paragraph: only the passages up to
    // the range's end are looked at, and only the overlapping ones copied.
    Entry* entry = entryOf(document.get());
    if (!entry)
        return {};
    return mergeInPassageOrder(overlapping(*entry, entry->codings, range),
                               overlapping(*entry, entry->comments, range));
}

PassageRegistry::Passages PassageRegistry::getPassagesOverlapping(const DocumentPtr& document, int start,
                                                                  int length)
{
    return getPassagesOverlapping(document, Range(start, length));
}

std::vector<Comment*> PassageRegistry::getCommentPointersOverlapping(const Document* document, int start,
                                                                     int length)
{
    std::vector<Comment*> result;
    if (Entry* entry = entryOf(document))
        for (const auto& comment : overlapping(*entry, entry->comments, Range(start, length)))
            result.push_back(comment.get());
    return result;
}

PassageRegistry::Codings PassageRegistry::getCodingsWithCode(const CodePtr& code)
{
    const auto& byCode = codeIndex();
    const auto found = byCode.find(code.get());
    if (found == byCode.end())
        return {};
    std::vector<std::pair<const Coding::Ptr*, std::uint64_t>> listed;
    listed.reserve(found->second.size());
    for (const auto& entry : found->second)
        listed.emplace_back(&entry.item, entry.value);
    // Per document in the order the documents were made, each in passage
    // order, equal passages in the order they came.
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
        const Coding& x = **a.first;
        const Coding& y = **b.first;
        if (x.getDocument() != y.getDocument())
            return x.getDocument()->getId() < y.getDocument()->getId();
        if (inPassageOrder(x, y))
            return true;
        return !inPassageOrder(y, x) && a.second < b.second;
    });
    Codings result;
    result.reserve(listed.size());
    for (const auto& item : listed)
        result.push_back(*item.first);
    return result;
}

PassageRegistry::Codings PassageRegistry::getTouchingCodings(const CodingPtr& coding)
{
    Entry* entry = entryOf(coding->getDocument().get());
    if (!entry)
        return {};
    const auto& list = sorted(*entry, entry->codings);
    const Range own = coding->getRange();
    const auto bound = entry->longest.find(coding->getCode().get());
    if (bound == entry->longest.end())
        return {};
    // Walked back from the last coding starting at or before the range's end
    // to the first that could still reach the range's start.
    auto it = std::upper_bound(list.begin(), list.end(), own.getEnd(),
                               [](int end, const Coding::Ptr& c) { return end < c->getStart(); });
    Codings result;
    while (it != list.begin()) {
        const Coding::Ptr& other = *--it;
        if (static_cast<long>(other->getStart()) + bound->second < own.getStart())
            break;
        if (other->getId() != coding->getId() && other->getCode() == coding->getCode()
            && other->getRange().touches(own))
            result.push_back(other);
    }
    std::reverse(result.begin(), result.end());
    return result;
}

PassageRegistry::Codings PassageRegistry::getDocumentCodingsWithCode(const DocumentPtr& document,
                                                                     const CodePtr& code)
{
    Codings result;
    if (!code)
        return result;
    for (const auto& coding : getCodings(document))
        if (coding->getCode() && coding->getCode()->getId() == code->getId())
            result.push_back(coding);
    return result;
}

PassageRegistry::Codings PassageRegistry::getCodingsWithCodeIn(const std::vector<DocumentPtr>& documents,
                                                               const CodePtr& code)
{
    Codings result;
    for (const auto& document : documents) {
        auto part = getDocumentCodingsWithCode(document, code);
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

PassageRegistry::Codings PassageRegistry::getCodingsWithCodeAndMemos(const std::shared_ptr<Text>& text,
                                                                     const CodePtr& code)
{
    Codings result = getDocumentCodingsWithCode(text, code);
    auto append = [&](const DocumentPtr& document) {
        auto part = getDocumentCodingsWithCode(document, code);
        result.insert(result.end(), part.begin(), part.end());
    };
    for (const auto& comment : getComments(text))
        append(comment->getMemo());
    append(text->getMemo());
    return result;
}

PassageRegistry::Codings PassageRegistry::getGroupCodingsWithCode(const std::shared_ptr<Group>& group,
                                                                  const CodePtr& code)
{
    Codings result;
    for (const auto& text : GroupRegistry::getTextsOfGroup(group)) {
        auto part = getCodingsWithCodeAndMemos(text, code);
        result.insert(result.end(), part.begin(), part.end());
    }
    auto own = getDocumentCodingsWithCode(group->getMemo(), code);
    result.insert(result.end(), own.begin(), own.end());
    return result;
}

PassageRegistry::Comments PassageRegistry::getAllComments(const ProjectPtr& project)
{
    Comments result;
    for (Entry* entry : entriesInOrder())
        if (belongsTo(*entry, project)) {
            bringInOrder(*entry);
            result.insert(result.end(), entry->comments.begin(), entry->comments.end());
        }
    return result;
}

std::vector<int> PassageRegistry::getSourceIds(const Passage* passage)
{
    std::vector<int> ids;
    if (!passage || !passage->getDocument())
        return ids;
    Document* document = passage->getDocument().get();
    std::shared_ptr<Groupable> anchor;
    auto anchorText = [&](Text* text) {
        ids.push_back(text->getId());
        anchor = std::dynamic_pointer_cast<Text>(text->weak_from_this().lock());
    };
    if (auto* text = dynamic_cast<Text*>(document)) {
        anchorText(text);
    } else if (auto* memo = dynamic_cast<Memo*>(document)) {
        auto owner = memo->getOwner().lock();
        if (auto* comment = dynamic_cast<Comment*>(owner.get())) {
            if (auto* text = dynamic_cast<Text*>(comment->getDocument().get()))
                anchorText(text);
        } else if (auto* text = dynamic_cast<Text*>(owner.get())) {
            anchorText(text);
        } else if (auto* group = dynamic_cast<Group*>(owner.get())) {
            ids.push_back(group->getId());
        }
    }
    if (anchor)
        for (const auto& group : GroupRegistry::getGroups(ProjectRegistry::getCurrentProject()))
            if (group->hasMember(anchor))
                ids.push_back(group->getId());
    return ids;
}

int PassageRegistry::getCommentCount(const ProjectPtr& project)
{
    int count = 0;
    // A count needs no order: after a load, whose passage moves leave every
    // list to be checked, asking the order here walked each text's codings.
    for (auto& [key, entry] : state().documents)
        if (belongsTo(entry, project)) {
            sweepGone(entry);
            count += static_cast<int>(entry.comments.size() + entry.commentsToMerge.size());
        }
    return count;
}

int PassageRegistry::countCodingsWithCode(const CodePtr& code)
{
    const auto& byCode = codeIndex();
    const auto found = byCode.find(code.get());
    return found == byCode.end() ? 0 : static_cast<int>(found->second.size());
}

std::uint64_t PassageRegistry::getReorderings()
{
    return state().reorderings;
}

void PassageRegistry::orderMayHaveChanged()
{
    ++state().changes;
}

void PassageRegistry::codeChanged(const Coding* coding, const Code* before)
{
    auto& byCode = codeIndex();
    auto from = byCode.find(before);
    if (from == byCode.end())
        return;
    auto moved = from->second.take(coding);
    if (!moved)
        return;
    if (from->second.empty())
        byCode.erase(from);
    byCode[coding->getCode().get()].add(std::move(moved->item), moved->value);
    if (Entry* entry = entryOf(coding->getDocument().get()))
        entry->noteLength(*coding);
    orderMayHaveChanged();
}

int PassageRegistry::countCodingsOfDescendants(const CodePtr& code)
{
    int count = 0;
    for (const auto& descendant : code->getDescendants())
        count += countCodingsWithCode(descendant);
    return count;
}

// --- Order -------------------------------------------------------------------

bool PassageRegistry::comparePassages(const Passage* a, const Passage* b)
{
    if (a->getDocument() == b->getDocument())
        return inPassageOrder(*a, *b);
    auto describe = [](const Passage* p) { return p->getDocument() ? p->getDocument()->describe(true) : std::wstring(); };
    return describe(a) < describe(b);
}

bool PassageRegistry::comparePassages(const Passage::Ptr& a, const Passage::Ptr& b)
{
    return comparePassages(a.get(), b.get());
}

PassageRegistry::Pieces PassageRegistry::sortBySubOrder(Pieces pieces,
                                                        const std::vector<std::shared_ptr<Memoable>>& items)
{
    const SubPassageOrder order(std::vector<std::shared_ptr<Memoable>>(items.rbegin(), items.rend()));
    // Each piece's key is worked out once rather than at every comparison.
    std::vector<std::pair<PassageOrderKey, std::size_t>> keys;
    keys.reserve(pieces.size());
    // A key's item and section follow from the piece's document alone, its
    // offset is the piece's start: pieces of one document mostly stand
    // together.
    const Document* last = nullptr;
    PassageOrderKey key;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Document* document = pieces[i].passage->getDocument().get();
        if (document && document == last)
            key.offset = pieces[i].range.getStart();
        else
            key = order.getOrderKey(pieces[i]);
        last = document;
        keys.emplace_back(key, i);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Pieces result;
    result.reserve(pieces.size());
    for (const auto& [key, i] : keys)
        result.push_back(std::move(pieces[i]));
    return result;
}
