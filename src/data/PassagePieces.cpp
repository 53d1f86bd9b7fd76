// The list algebra of the selective filter over pieces of codings and
// comments.
#include <list>

#include "data/Comment.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

void PassageRegistry::appendCommentPieces(Pieces& pieces, const std::shared_ptr<Text>& text)
{
    for (const auto& comment : getComments(text))
        pieces.push_back({comment->getRange(), comment});
}

// And keeps the parts of a that b covers, Nand those it does not; Or only appends b, without
// merging duplicates. With 0 to 10 in a and 3 to 6 in b, the piece is cut at 3 and 6: And keeps 3
// to 6, Nand keeps 0 to 3 and 6 to 10.
PassageRegistry::Pieces PassageRegistry::combinePieces(Pieces& a, const Pieces& b, PieceOperation operation)
{
    if (operation == PieceOperation::Or) {
        Pieces result = a;
        result.insert(result.end(), b.begin(), b.end());
        return result;
    }
    // With nothing to subtract, a is handed over whole and left empty for the caller.
    if (operation == PieceOperation::Nand && !a.empty() && b.empty()) {
        Pieces result = std::move(a);
        a.clear();
        return result;
    }
    std::list<PassagePiece> work(a.begin(), a.end());
    auto current = work.begin();
    while (current != work.end()) {
        bool found = false;
        for (const auto& y : b) {
            const PassagePiece& x = *current;
            if (!x.passage->isSameDocument(*y.passage) || !x.range.overlaps(y.range))
                continue;
            const Range common = x.range.intersection(y.range.getStart(), y.range.getLength());
            if (common == x.range) {
                found = true;
                continue;
            }
            // Cut x where y begins and ends; the walk goes on with the head.
            const Passage::Ptr passage = x.passage;
            // Copied before the erase, since x refers to the node that goes.
            const Range whole = x.range;
            auto at = work.erase(current);
            std::list<PassagePiece>::iterator head = work.end();
            if (whole.getStart() < common.getStart())
                head = work.insert(at, {Range::fromStartEnd(whole.getStart(), common.getStart()), passage});
            auto middle = work.insert(at, {common, passage});
            if (whole.getEnd() > common.getEnd())
                work.insert(at, {Range::fromStartEnd(common.getEnd(), whole.getEnd()), passage});
            if (head != work.end()) {
                // The head needs no second look at earlier entries of b: they covered all of x or
                // none of it. The other parts follow in the list and are checked against b from
                // its beginning.
                current = head;
            } else {
                current = middle;
                found = true;
            }
        }
        const bool keep = operation == PieceOperation::And ? found : !found;
        current = keep ? std::next(current) : work.erase(current);
    }
    return {work.begin(), work.end()};
}
