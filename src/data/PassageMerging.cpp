// Keeping passages whole: touching codings of one code and touching comments
// are one passage, and passages follow the edits of their text.
#include <algorithm>
#include <list>
#include <unordered_map>

#include "commands/Command.h"
#include "commands/CommandStack.h"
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
    // coding cost the document's codes for each of its codings.
    std::vector<std::pair<const Code*, PassageRegistry::Passages>> byCode;
    std::unordered_map<const Code*, std::size_t> groupOf;
    for (const auto& coding : PassageRegistry::getCodings(document)) {
        const auto [found, made] = groupOf.try_emplace(coding->getCode().get(), byCode.size());
        if (made)
            byCode.push_back({coding->getCode().get(), {coding}});
        else
            byCode[found->second].second.push_back(coding);
    }
    for (auto& [code, codings] : byCode)
        if (codings.size() >= 2)
            PassageRegistry::mergeRanges(codings);
}

// Skips passages a merge of an earlier step has taken away already.
bool stillRegistered(const Passage::Ptr& passage)
{
    return PassageRegistry::getSharedPassage(passage.get()) != nullptr;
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
        std::list<Range> ranges;
        for (const auto& member : members)
            ranges.push_back(member->getRange());
        merged->setRange(Range::popFrontHull(ranges));
        for (const auto& member : members)
            if (member != merged)
                gone.push_back(member);
        kept.push_back(merged);
    }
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

void PassageRegistry::adjustForInsertion(const Range& inserted, const DocumentPtr& document)
{
    // Every passage at or behind the point moves, every one reaching over it
    // grows: nothing comes to touch what it did not touch, so one shift does
    // it all, whatever the number of passages behind.
    if (inserted.getLength() > 0)
        CommandStack::execute(
            Command::createShiftPassagesCommand(document, inserted.getStart(), inserted.getLength(), true));
}

void PassageRegistry::adjustForRemoval(const Range& removed, const DocumentPtr& document)
{
    if (removed.getLength() <= 0)
        return;
    struct Step {
        Passage::Ptr passage;
        Range range;
    };
    std::vector<Step> steps;
    bool anyBehind = false;
    for (const auto& passage : getPassages(document)) {
        Range range = passage->getRange();
        // Wholly behind the removal: all of these move back alike, so among
        // themselves nothing changes, and only one starting right at the
        // removal's end can come to meet a passage before it. They go in one
        // shift after the others.
        if (range.getStart() > removed.getEnd()) {
            anyBehind = true;
            break;
        }
        const bool overlapped = range.overlaps(removed);
        if (overlapped)
            range.setLength(range.getLength()
                            - range.intersection(removed.getStart(), removed.getLength()).getLength());
        if (removed.getStart() < range.getStart())
            range.setStart(overlapped ? removed.getStart() : range.getStart() - removed.getLength());
        else if (!overlapped)
            continue;
        steps.push_back({passage, range});
    }
    // Every passage takes its final place before any merges: a merge seeing
    // a range not yet moved would stretch the joined passage by the removal,
    // even past the text's end. Each new range starts at the removal's start
    // or before it, so the shift, and the shift back on undo, take the
    // passages wholly behind and only those.
    for (const auto& step : steps)
        CommandStack::execute(Command::createSetPassageRangeCommand(step.passage, step.range, false));
    if (anyBehind)
        CommandStack::execute(
            Command::createShiftPassagesCommand(document, removed.getEnd() + 1, -removed.getLength(), false));
    for (const auto& step : steps)
        if (stillRegistered(step.passage))
            CommandStack::execute(Command::createMergeTouchingPassagesCommand(step.passage));
}
