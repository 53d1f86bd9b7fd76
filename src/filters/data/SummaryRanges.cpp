/*
 * Turns a summary's chosen text, group or code into the document ranges to show, and tells whether
 * a single coding or comment belongs to that choice. Gathering runs in steps: codings and memos
 * are collected by the data's show flags, memos become whole-length passages, blank ones go, and
 * the rest is sorted by a key from project order, part and start. The two membership tests work
 * out the source afresh from the same data and check one passage without gathering the list.
 */
#include "filters/data/SummaryRanges.h"

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/data/FilterData.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace {

using PassageList = std::vector<std::shared_ptr<Passage>>;
using MemoList = std::vector<std::shared_ptr<Memo>>;

// The registry's null memo is an object, not a null pointer, so both have to be ruled out before a
// memo is read.
bool isRealMemo(const std::shared_ptr<Memo>& memo)
{
    return memo && memo != DocumentRegistry::getNullMemo();
}

// Takes codings from the text, its own memo and its comments' memos. The order here matters only
// between passages with equal sort keys, as gatherSummaryRanges sorts afterwards.
void addCodingsOfText(const std::shared_ptr<Text>& text, PassageList& passages)
{
    const std::shared_ptr<Document> document = text;
    for (const auto& coding : PassageRegistry::getCodings(document))
        passages.push_back(coding);
    if (const auto memo = text->getMemo(); isRealMemo(memo))
        for (const auto& coding : PassageRegistry::getCodings(memo))
            passages.push_back(coding);
    for (const auto& comment : PassageRegistry::getComments(document))
        if (const auto memo = comment->getMemo(); isRealMemo(memo))
            for (const auto& coding : PassageRegistry::getCodings(memo))
                passages.push_back(coding);
}

void addCommentMemosOfText(const std::shared_ptr<Text>& text, MemoList& memos)
{
    for (const auto& comment : PassageRegistry::getComments(text))
        if (comment->getLength() > 0)
            if (const auto memo = comment->getMemo(); isRealMemo(memo))
                memos.push_back(memo);
}

void addCommentMemosOfCode(const std::shared_ptr<Code>& code, const std::shared_ptr<Project>& project,
                           MemoList& memos)
{
    auto take = [&memos](const std::shared_ptr<Comment>& comment) {
        if (comment->getLength() > 0)
            if (const auto memo = comment->getMemo(); isRealMemo(memo))
                memos.push_back(memo);
    };
    // The all-memo code stands for the project's comments, so they are taken directly rather than
    // through codings that they overlap.
    if (project && code == project->getAllMemoCode()) {
        for (const auto& comment : PassageRegistry::getAllComments(project))
            take(comment);
        return;
    }
    // A comment over several of the codings comes once for each.
    for (const auto& coding : PassageRegistry::getCodingsWithCode(code))
        for (const auto& comment : PassageRegistry::getCommentsOverlapping(coding->getDocument(), coding->getRange()))
            take(comment);
}

// The item a passage in the document is ordered by, with its part: 0 the
// text itself or a code's memo, 1 a comment's memo, 2 the text's own memo.
std::pair<const Memoable*, int> orderItemOf(const Document* document)
{
    if (const auto* text = dynamic_cast<const Text*>(document))
        return {text, 0};
    const auto* memo = dynamic_cast<const Memo*>(document);
    if (!memo)
        return {nullptr, 0};
    // The raw pointers returned below outlive this lock, so callers may use them only as lookup
    // keys and must not dereference them.
    const auto owner = memo->getOwner().lock();
    if (const auto* text = dynamic_cast<const Text*>(owner.get()))
        return {text, 2};
    if (const auto* code = dynamic_cast<const Code*>(owner.get()))
        return {code, 0};
    // A comment's memo is filed under the commented text, so it follows that text's own passages.
    // If the comment lies in something other than a text, the item is null.
    if (const auto* comment = dynamic_cast<const Comment*>(owner.get()))
        return {dynamic_cast<const Text*>(comment->getDocument().get()), 1};
    // Reached for other owners, such as a group, and for an owner that is gone; neither is in the
    // order map, so these passages sort first.
    return {owner.get(), 0};
}

bool inCommentMemo(const Document* document)
{
    const auto* memo = dynamic_cast<const Memo*>(document);
    return memo && dynamic_cast<const Comment*>(memo->getOwner().lock().get());
}

// The texts whose passages a chosen text or group stands for.
std::vector<std::shared_ptr<Text>> chosenTexts(const SummarySource& source)
{
    // A text wins over a group. Members that are gone or are not texts are skipped, and a code
    // source gives an empty list.
    if (source.text)
        return {source.text};
    std::vector<std::shared_ptr<Text>> texts;
    if (source.group)
        for (const auto& member : source.group->getMembers())
            if (auto text = std::dynamic_pointer_cast<Text>(member.lock()))
                texts.push_back(text);
    return texts;
}

} // namespace

// Only the first entry of the first non-empty list counts, in the order text, group, code. If that
// entry has expired, the source stays empty rather than falling back to the next list.
SummarySource summarySourceOf(const SummaryFilterData& data)
{
    SummarySource source;
    if (!data.isTextListEmpty())
        source.text = data.textsRef().front().lock();
    else if (!data.isGroupListEmpty())
        source.group = data.groupsRef().front().lock();
    else if (!data.isCodeListEmpty())
        source.code = data.codesRef().front().lock();
    return source;
}

std::vector<ShownRange> gatherSummaryRanges(const SummaryFilterData& data, const std::shared_ptr<Project>& project)
{
    const SummarySource source = summarySourceOf(data);
    PassageList passages;
    MemoList memos;
    if (source.text || source.group) {
        for (const auto& text : chosenTexts(source)) {
            if (data.showCodings)
                addCodingsOfText(text, passages);
            // showMemos governs the memos of comments, while showComments below governs the memos
            // of group members or subcodes; a single text has nothing under the latter.
            if (data.showMemos)
                addCommentMemosOfText(text, memos);
        }
        if (source.group && data.showComments)
            for (const auto& member : source.group->getMembers())
                if (auto memoable = std::dynamic_pointer_cast<Memoable>(member.lock()))
                    if (const auto memo = memoable->getMemo(); isRealMemo(memo))
                        memos.push_back(memo);
    } else if (source.code) {
        if (data.showCodings)
            for (const auto& coding : PassageRegistry::getCodingsWithCode(source.code))
                passages.push_back(coding);
        if (data.showMemos)
            addCommentMemosOfCode(source.code, project, memos);
        // The code's own memo never: only its subcodes'.
        if (data.showComments)
            for (const auto& descendant : source.code->getDescendants())
                if (const auto memo = descendant->getMemo(); isRealMemo(memo))
                    memos.push_back(memo);
    }
    // A memo of 40 characters becomes the range 0 to 40. Added after the codings, it stands behind
    // a coding in the same memo that also starts at 0, because the sort is stable.
    for (const auto& memo : memos)
        passages.push_back(std::make_shared<DocRange>(memo, Range(0, memo->getLength())));

    // Blank passages are dropped except in comments' memos, where whitespace stays; empty ranges
    // there are dropped at the end.
    passages.erase(std::remove_if(passages.begin(), passages.end(),
                                  [](const std::shared_ptr<Passage>& passage) {
                                      return passage->isWhitespace()
                                             && !inCommentMemo(passage->getDocument().get());
                                  }),
                   passages.end());

    // Codes latest in the code system first, then the texts in display order.
    // Looked up by item: a search of the list for every passage costs the
    // project's codes and texts each time.
    std::unordered_map<const Memoable*, int> order;
    // With codes A, B and texts T, U the indexes are B 0, A 1, T 2, U 3. The size is read before
    // the insertion, so counting starts at 0. Without a project the map stays empty and only part
    // and start decide.
    if (project) {
        const auto codes = project->getCodes();
        for (auto it = codes.rbegin(); it != codes.rend(); ++it)
            order.emplace(it->get(), static_cast<int>(order.size()));
        for (const auto& text : DocumentRegistry::getDocuments(project))
            order.emplace(static_cast<const Memoable*>(text.get()), static_cast<int>(order.size()));
    }
    // An item not in the map gets -1 and so comes before all others. With U at 3, a coding at 12
    // in U has the key (3, 0, 12), a whole comment memo (3, 1, 0) and a coding at 4 in U's memo
    // (3, 2, 4), which is also their order.
    auto keyOf = [&order](const std::shared_ptr<Passage>& passage) {
        const auto [item, part] = orderItemOf(passage->getDocument().get());
        const auto found = item ? order.find(item) : order.end();
        const int index = found != order.end() ? found->second : -1;
        return std::make_tuple(index, part, passage->getStart());
    };
    // Keys are worked out once per passage, as each one needs casts, an owner lock and a lookup
    // that a comparator would repeat.
    std::vector<std::pair<std::tuple<int, int, int>, std::shared_ptr<Passage>>> keyed;
    keyed.reserve(passages.size());
    for (const auto& passage : passages)
        keyed.emplace_back(keyOf(passage), passage);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<ShownRange> ranges;
    for (const auto& [key, passage] : keyed)
        if (passage->getLength() > 0)
            ranges.push_back({passage->getDocument(), passage->getRange()});
    return ranges;
}

bool summaryShowsCoding(const SummaryFilterData& data, const Passage* passage)
{
    const auto* coding = dynamic_cast<const Coding*>(passage);
    if (!coding || !data.showCodings)
        return false;
    const SummarySource source = summarySourceOf(data);
    // For a code source the document plays no part, and a subcode's coding does not count.
    if (source.code)
        return coding->getCode() == source.code;
    const Document* document = coding->getDocument().get();
    for (const auto& text : chosenTexts(source)) {
        if (document == static_cast<const Document*>(text.get()) || document == text->getMemo().get())
            return true;
        // The remaining case is a coding in the memo of a comment on the text, found by going from
        // memo to owner to commented document.
        const auto* memo = dynamic_cast<const Memo*>(document);
        const auto owner = memo ? memo->getOwner().lock() : nullptr;
        if (const auto* comment = dynamic_cast<const Comment*>(owner.get()))
            if (comment->getDocument().get() == static_cast<const Document*>(text.get()))
                return true;
    }
    return false;
}

bool summaryShowsComment(const SummaryFilterData& data, const Passage* passage,
                         const std::shared_ptr<Project>& project)
{
    const auto* comment = dynamic_cast<const Comment*>(passage);
    // Comments hang on showMemos, the same flag under which their memos are gathered.
    if (!comment || !data.showMemos)
        return false;
    const SummarySource source = summarySourceOf(data);
    if (source.code) {
        if (project && source.code == project->getAllMemoCode())
            return true;
        // One overlapping coding in the same document is enough. Positions are comparable only
        // within one document, hence the document test first.
        for (const auto& coding : PassageRegistry::getCodingsWithCode(source.code))
            if (coding->isSameDocument(*comment) && coding->overlaps(comment->getRange()))
                return true;
        return false;
    }
    // With no source the list is empty, and any_of then gives false.
    const auto texts = chosenTexts(source);
    return std::any_of(texts.begin(), texts.end(), [comment](const std::shared_ptr<Text>& text) {
        return comment->getDocument().get() == static_cast<const Document*>(text.get());
    });
}
