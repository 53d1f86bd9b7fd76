// Copies of a document's codings and comments for another document.
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"

void Document::shiftPassages(const Ptr& target, int offset) const
{
    for (const auto& weak : PassageRegistry::getPassagesWeak(this)) {
        auto passage = weak.lock();
        if (!passage)
            continue;
        const Range moved(passage->getStart() + offset, passage->getLength());
        if (auto* coding = dynamic_cast<Coding*>(passage.get())) {
            PassageRegistry::addCoding(PassageRegistry::createCoding(target, moved, coding->getCode()), true);
        } else if (auto* comment = dynamic_cast<Comment*>(passage.get())) {
            // The copy's memo belongs to the new comment, as every comment's
            // memo does, so that it is found and shown as a comment's.
            auto copy = PassageRegistry::createComment(target, moved, NullMemo::getShared());
            if (comment->hasMemo())
                copy->setMemo(comment->getMemo()->cloneFor(copy));
            PassageRegistry::addComment(copy, true);
        }
    }
}
