// Keeping passages whole: touching codings of one code and touching comments
// are one passage, and passages follow the edits of their text.
#include <algorithm>
#include <list>
#include <unordered_map>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"

namespace {

// A comment whose memo holds text: merging it away would lose the remark.
bool carriesText(const Passage& passage)
{
    if (passage.getPassageType() != Passage::COMMENT)
        return false;
    const auto& comment = static_cast<const Comment&>(passage);
    return comment.hasMemo() && !comment.getMemo()->isEmpty();
}

// The indices of list (sorted, from `from` on) that join the stretch growing
// from hull, in list order. Passages wholly before the stretch are passed
// over, the walk ends at the first one starting after it. With keepRemarks a
// second comment carrying text is passed over, so each stretch keeps at most
// one remark.
std::vector<size_t> chainIndices(Range hull, bool text, const PassageRegistry::Passages& list, size_t from,
                                 const std::vector<bool>& taken, bool keepRemarks)
{
    std::vector<size_t> chain;
    for (size_t j = from; j < list.size(); ++j) {
        if (taken[j])
            continue;
        const Passage& candidate = *list[j];
        if (!candidate.getRange().touches(hull)) {
            if (candidate.getStart() > hull.getEnd())
                break;
            continue;
        }
        const bool candidateText = carriesText(candidate);
        if (keepRemarks && text && candidateText)
            continue;
        chain.push_back(j);
        hull.unite(candidate.getRange());
        text = text || candidateText;
    }
    return chain;
}

// Merges the codings of each code object among the document's codings.
void mergeCodingsByCode(const Document::Ptr& document)
{
    // In the order the codes first come, found by a map: a linear search per
    // coding cost the document's codes for each of its codings. Most codes
    // code a text once: only those with more get a list, so a load copies
    // no handle and makes no list for the rest.
    const PassageRegistry::Codings codings = PassageRegistry::getCodings(document);
    std::unordered_map<const Code*, std::size_t> countOf;
    countOf.reserve(codings.size());
    for (const auto& coding : codings)
        ++countOf[coding->getCode().get()];
    std::vector<PassageRegistry::Passages> byCode;
    std::unordered_map<const Code*, std::size_t> groupOf;
    for (const auto& coding : codings) {
        const Code* code = coding->getCode().get();
        if (countOf[code] < 2)
            continue;
        const auto [found, made] = groupOf.try_emplace(code, byCode.size());
        if (made)
            byCode.emplace_back();
        byCode[found->second].push_back(coding);
    }
    for (auto& group : byCode)
        PassageRegistry::mergeRanges(group);
}

} // namespace

PassageRegistry::Comments PassageRegistry::getTouchingComments(const CommentPtr& comment)
{
    // One sweep in start order splits the comments into connected stretches;
    // the answer is the stretch the comment falls into, so a comment reached
    // only through another one counts as well.
    const Range own = comment->getRange();
    Comments stretch;
    Range hull;
    bool started = false;
    bool ownSeen = false;
    auto step = [&](const Range& range, const CommentPtr& listed) {
        if (started && range.getStart() <= hull.getEnd()) {
            hull.unite(range);
        } else {
            if (ownSeen)
                return false;
            stretch.clear();
            hull = range;
            started = true;
        }
        if (listed)
            stretch.push_back(listed);
        else
            ownSeen = true;
        return true;
    };
    bool ownPlaced = false;
    for (const auto& other : getComments(comment->getDocument())) {
        if (other->getId() == comment->getId())
            continue;
        if (!ownPlaced && own < other->getRange()) {
            ownPlaced = true;
            step(own, nullptr);
        }
        if (!step(other->getRange(), other))
            break;
    }
    if (!ownPlaced)
        step(own, nullptr);
    return stretch;
}

PassageRegistry::Passages PassageRegistry::collectChain(const Passage::Ptr& first, const Passages& sorted)
{
    std::vector<bool> taken(sorted.size(), false);
    for (size_t i = 0; i < sorted.size(); ++i)
        taken[i] = sorted[i] == first;
    Passages chain;
    for (size_t index : chainIndices(first->getRange(), false, sorted, 0, taken, false))
        chain.push_back(sorted[index]);
    return chain;
}

void PassageRegistry::mergeRanges(Passages& passages)
{
    Passages list = passages;
    std::stable_sort(list.begin(), list.end(),
                     [](const Passage::Ptr& a, const Passage::Ptr& b) { return comparePassages(a, b); });
    std::vector<bool> taken(list.size(), false);
    Passages kept;
    // Taken out together at the end: one by one, each would cost a walk of
    // the document's list, and a package may overlap thousands.
    Passages gone;
    for (size_t i = 0; i < list.size(); ++i) {
        if (taken[i])
            continue;
        taken[i] = true;
        const auto chain = chainIndices(list[i]->getRange(), carriesText(*list[i]), list, i + 1, taken, true);
        Passages members{list[i]};
        for (size_t index : chain) {
            taken[index] = true;
            members.push_back(list[index]);
        }
        // The passage that keeps its identity: the one with a remark, if any.
        auto survivor = std::find_if(members.begin(), members.end(),
                                     [](const Passage::Ptr& p) { return carriesText(*p); });
        if (survivor == members.end())
            survivor = members.begin();
        const Passage::Ptr merged = *survivor;
        // A passage alone keeps its range: set again, it would tell the
        // registry that every list may be out of order.
        if (members.size() > 1) {
            std::list<Range> ranges;
            for (const auto& member : members)
                ranges.push_back(member->getRange());
            merged->setRange(Range::popFrontHull(ranges));
        }
        for (const auto& member : members)
            if (member != merged)
                gone.push_back(member);
        kept.push_back(merged);
    }
    if (!gone.empty())
        removePassages(gone);
    for (const auto& member : gone) {
        if (member->getPassageType() == Passage::COMMENT) {
            auto memo = static_cast<const Comment&>(*member).getMemo();
            if (DocumentRegistry::indexOf(memo) >= 0)
                DocumentRegistry::removeDocument(memo);
        }
    }
    passages = std::move(kept);
}

void PassageRegistry::normalizeProject(const ProjectPtr& project)
{
    for (const auto& text : DocumentRegistry::getDocuments(project)) {
        Passages comments;
        for (const auto& comment : getComments(text))
            comments.push_back(comment);
        if (comments.size() >= 2)
            mergeRanges(comments);
        mergeCodingsByCode(text);
    }
    for (const auto& memo : DocumentRegistry::getMemos(project))
        mergeCodingsByCode(memo);
}


