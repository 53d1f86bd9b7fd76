/*
 * Creates, registers, removes, moves and changes codings and comments, and joins those that touch.
 * For a join, mergeTouching builds a new passage over the hull of them all, and an ADD command
 * then registers it in place of those it touches. Inverses are taken from the state before the
 * change; what nested commands did is undone by those commands, so kinds that only run others
 * answer an EmptyCommand. The inverses of removals and property changes do not merge, or undo
 * would join passages that merely lay side by side.
 */
#include "commands/PassageCommand.h"

#include <wx/log.h>

#include "commands/CommandStack.h"
#include "commands/DocumentCommand.h"
#include "commands/ModelEdits.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"

namespace {

void run(Command::Ptr command)
{
    CommandStack::execute(std::move(command));
}

std::shared_ptr<Project> projectOf(const std::shared_ptr<Document>& document)
{
    return document ? document->getProject() : nullptr;
}

// A null passage, or one without a document, gives a null project.
std::shared_ptr<Project> projectOf(const Passage::Ptr& passage)
{
    return passage ? projectOf(passage->getDocument()) : nullptr;
}

bool isRegistered(const Passage::Ptr& passage)
{
    // Passages that were removed or absorbed live on in the commands that hold them, so a pointer
    // that is not null does not prove that the passage is still in its document.
    return passage && PassageRegistry::getSharedPassage(passage.get()) != nullptr;
}

// A comment with a new memo of its own, the memo holding the remarks of the
// given memos one after the other, so that joining comments loses no text.
// Made once per command: redo brings back the same comment and memo.
Passage::Ptr newComment(const Document::Ptr& document, const Range& range, const std::vector<Memo::Ptr>& remarks)
{
    return Command::makeOnce<Passage>([&] {
        // The memo needs its owner when it is made, so the comment starts with the null memo and
        // gets the real one at the end.
        Comment::Ptr comment = PassageRegistry::createComment(document, range, DocumentRegistry::getNullMemo());
        Memo::Ptr memo = DocumentRegistry::createMemo(comment);
        // Empty memos add nothing. codingsOfRemarks has to skip the same ones in the same order,
        // or its offsets would no longer fit this text.
        for (const Memo::Ptr& remark : remarks)
            if (remark && !remark->isEmpty())
                DocumentCommand::appendContent(*memo, *remark);
        comment->setMemo(memo);
        return comment;
    });
}

Passage::Ptr newCoding(const Document::Ptr& document, const Range& range, const std::shared_ptr<Code>& code)
{
    return Command::makeOnce<Passage>([&] { return PassageRegistry::createCoding(document, range, code); });
}

// The memos a comment joins when it absorbs those it touches: its own first.
std::vector<Memo::Ptr> remarksOf(const Comment::Ptr& comment)
{
    std::vector<Memo::Ptr> remarks{comment->getMemo()};
    for (const auto& other : PassageRegistry::getTouchingComments(comment))
        remarks.push_back(other->getMemo());
    return remarks;
}

// The codings inside the memos a merged comment's memo joins, at the places
// newComment puts each memo's text. Taken before the merge, which removes the
// absorbed memos with their codings.
std::vector<std::pair<Range, std::shared_ptr<Code>>> codingsOfRemarks(const Passage::Ptr& passage)
{
    std::vector<std::pair<Range, std::shared_ptr<Code>>> carried;
    auto comment = std::dynamic_pointer_cast<Comment>(passage);
    if (!comment)
        return carried;
    // The length and last character of the joined text so far; together they decide where the next
    // memo's text begins.
    int length = 0;
    wchar_t last = 0;
    for (const Memo::Ptr& remark : remarksOf(comment)) {
        if (!remark || remark->isEmpty())
            continue;
        // If the text so far has 10 characters and appendOffset answers 11, a coding at 3 in this
        // memo lands at 14 in the joined one.
        const int offset = DocumentCommand::appendOffset(length, last);
        for (const auto& coding : PassageRegistry::getCodings(remark))
            carried.emplace_back(Range(coding->getStart() + offset, coding->getLength()), coding->getCode());
        length = offset + remark->getLength();
        last = remark->getContent().back();
    }
    return carried;
}

// The merged comment's memo coded as the memos it joined were.
void codeMergedMemo(const Passage::Ptr& merged, const std::vector<std::pair<Range, std::shared_ptr<Code>>>& carried)
{
    auto comment = std::dynamic_pointer_cast<Comment>(merged);
    if (!comment)
        return;
    // Runs after the ADD of the merged comment, which brings its memo into the project. Each
    // coding goes through CREATE, so those that come to touch in the joined text are joined as
    // well.
    for (const auto& [range, code] : carried)
        run(Command::createNewPassageCommand(comment->getMemo(), range, code));
}

// Many codings take new codes at once. A coding given its code on its own
// would order the document's codings afresh for the merge that follows, once
// per coding.
class SetCodesCommand : public Command {
public:
    using Change = std::pair<Coding::Ptr, std::shared_ptr<Code>>;

    SetCodesCommand(std::shared_ptr<Project> project, std::vector<Change> changes, bool merge)
        : Command(std::move(project))
        , changes(std::move(changes))
        , merge(merge)
    {
    }

    Ptr execute() override
    {
        // Each coding is noted with its old code before it takes the new one; the list is all the
        // inverse needs.
        std::vector<Change> former;
        former.reserve(changes.size());
        for (const auto& [coding, code] : changes) {
            former.emplace_back(coding, coding->getCode());
            coding->setCode(code);
        }
        // Merging starts only when all the codes are set, or a coding would miss a neighbour still
        // waiting for its new code. When two neighbours get the same code, the first is joined
        // with the second, and the second, no longer registered, is then skipped.
        if (merge)
            for (const auto& change : changes)
                if (isRegistered(change.first))
                    if (auto merged = PassageCommand::mergeTouching(change.first))
                        run(createAddPassageCommand(merged));
        // Undo puts back codings that lay side by side.
        return std::make_unique<SetCodesCommand>(getProject(), std::move(former), false);
    }

private:
    std::vector<Change> changes;
    bool merge;
};

} // namespace

PassageCommand::PassageCommand(int kind, std::shared_ptr<Project> project)
    : Command(std::move(project))
    , kind(kind)
{
}

// Must be called before the change, because it copies the passage as it stands.
Command::Ptr PassageCommand::createInverse() const
{
    switch (kind) {
    case CommandKind::SET_PROPERTY: {
        auto inverse = std::make_unique<PassageCommand>(CommandKind::SET_PROPERTY, getProject());
        inverse->passage = passage;
        // The copy holds the old state; setProperties reads range, document and code or memo back
        // from it.
        inverse->modifiedCopy.reset(passage->clone());
        // Undo puts back ranges the passages had side by side.
        inverse->merge = false;
        return inverse;
    }
    case CommandKind::ADD:
        return createRemovePassageCommand(passage);
    case CommandKind::REMOVE:
        return createAddPassageCommand(passage);
    // A passage at 20 moved by 5 stands at 25, and the inverse, with -5, takes it back to 20.
    case CommandKind::MOVE:
        return createMovePassageCommand(passage, -offset);
    default:
        return std::make_unique<EmptyCommand>(getProject());
    }
}

Command::Ptr PassageCommand::execute()
{
    switch (kind) {
    case CommandKind::CREATE:
        return create();
    case CommandKind::ADD:
        return add();
    case CommandKind::REMOVE:
        return remove();
    case CommandKind::SET_PROPERTY:
        return setProperties();
    case CommandKind::MOVE:
        return move();
    case CommandKind::MERGE:
        // The joining is done by nested commands, which are undone by themselves, so the
        // EmptyCommand below is enough.
        absorbTouching();
        break;
    case CommandKind::SHIFT: {
        // The registry itself answers which shift leads back, with its own start, offset and
        // stretch, so the inverse is not worked out here.
        const PassageShift back = PassageRegistry::shiftPassages(document, range.getStart(), offset, stretch);
        return createShiftPassagesCommand(document, back.from, back.offset, back.stretch);
    }
    // For both ADJUST kinds the range is the inserted or removed text, not that of a passage.
    case CommandKind::ADJUST_INSERT:
        adjustPassagesForInsertion(range, document);
        break;
    case CommandKind::ADJUST_REMOVE:
        adjustPassagesForRemoval(range, document);
        break;
    default:
        break;
    }
    return std::make_unique<EmptyCommand>(getProject());
}

Command::Ptr PassageCommand::create()
{
    if (!document)
        return std::make_unique<EmptyCommand>(getProject());
    // Without a code the new passage is a comment, and it starts with an empty memo.
    passage = code ? newCoding(document, range, code) : newComment(document, range, {});
    std::vector<std::pair<Range, std::shared_ptr<Code>>> carried;
    // When the new passage touches others, the merged one takes its place and it is never
    // registered itself. The codings of the memos are collected from the new passage now, while
    // the comments it touches still have theirs.
    if (auto merged = mergeTouching(passage)) {
        carried = codingsOfRemarks(passage);
        passage = merged;
    }
    // This removes the touched passages and registers the new one; only then can its memo be
    // coded.
    run(createAddPassageCommand(passage));
    codeMergedMemo(passage, carried);
    return std::make_unique<EmptyCommand>(getProject());
}

Command::Ptr PassageCommand::add()
{
    // A passage already registered is left alone, and the empty inverse keeps undo from removing
    // what this command did not add.
    if (!passage || isRegistered(passage))
        return std::make_unique<EmptyCommand>(getProject());
    Ptr inverse = createInverse();
    PassageRegistry::notifyPassageEditing(passage);
    if (auto comment = std::dynamic_pointer_cast<Comment>(passage)) {
        // The memo joins the project's documents before its comment is registered.
        if (withMemo)
            run(createAddDocumentCommand(comment->getMemo(), getProject()));
        // The touched comments leave before the new one enters. Each goes by its own REMOVE
        // command, which takes its memo along and puts both back on undo.
        if (merge)
            for (const auto& touching : PassageRegistry::getTouchingComments(comment))
                run(createRemovePassageCommand(touching));
        PassageRegistry::addComment(comment, true);
    } else if (auto coding = std::dynamic_pointer_cast<Coding>(passage)) {
        if (merge)
            for (const auto& touching : PassageRegistry::getTouchingCodings(coding))
                run(createRemovePassageCommand(touching));
        PassageRegistry::addCoding(coding, true);
    }
    return inverse;
}

Command::Ptr PassageCommand::remove()
{
    // Nothing is done for a passage that has already gone, for instance into an earlier merge.
    if (!isRegistered(passage))
        return std::make_unique<EmptyCommand>(getProject());
    // For REMOVE this is the PassageCommand made by createAddPassageCommand, on which the casts
    // below rely.
    Ptr inverse = createInverse();
    // The memo's own removal, nested below, puts it back at its place; the
    // passages the removed one touched lay beside it and stay.
    static_cast<PassageCommand&>(*inverse).withMemo = false;
    static_cast<PassageCommand&>(*inverse).merge = false;
    // The memo is removed by a command of its own while its comment is still registered.
    if (auto comment = std::dynamic_pointer_cast<Comment>(passage))
        run(createRemoveDocumentCommand(comment->getMemo()));
    PassageRegistry::removePassage(passage);
    return inverse;
}

Command::Ptr PassageCommand::setProperties()
{
    if (!passage || !modifiedCopy)
        return std::make_unique<EmptyCommand>(getProject());
    Ptr inverse = createInverse();
    const Passage& copy = *modifiedCopy;
    auto coding = std::dynamic_pointer_cast<Coding>(passage);
    auto codingCopy = dynamic_cast<const Coding*>(&copy);
    // The differences are collected before the first setter runs; afterwards passage and copy
    // would compare as equal.
    int what = 0;
    if (copy.getRange() != passage->getRange())
        what |= PassageChange::RANGE;
    if (copy.getDocument() != passage->getDocument())
        what |= PassageChange::DOCUMENT;
    if (coding && codingCopy && coding->getCode() != codingCopy->getCode())
        what |= PassageChange::CODE;

    // This notice and the one at the end carry the same flags and enclose the setters and the
    // merge.
    PassageRegistry::notifyPassageChanging(PassageChange(passage.get(), PassageChange::SET, what));
    passage->setRange(copy.getRange());
    passage->setDocument(copy.getDocument());
    // Only a coding whose copy is a coding too takes over a code; the memo below is treated alike
    // for comments.
    if (coding && codingCopy)
        coding->setCode(codingCopy->getCode());
    auto comment = std::dynamic_pointer_cast<Comment>(passage);
    if (auto commentCopy = dynamic_cast<const Comment*>(&copy); comment && commentCopy)
        comment->setMemo(commentCopy->getMemo());
    if (merge)
        absorbTouching();
    PassageRegistry::notifyPassageChanged(PassageChange(passage.get(), PassageChange::SET, what));
    return inverse;
}

Command::Ptr PassageCommand::move()
{
    // A move keeps the length and joins nothing, even when the passage comes to touch another.
    if (!passage)
        return std::make_unique<EmptyCommand>(getProject());
    Ptr inverse = createInverse();
    const PassageChange change(passage.get(), PassageChange::MOVED, PassageChange::RANGE);
    PassageRegistry::notifyPassageChanging(change);
    passage->setStart(passage->getStart() + offset);
    PassageRegistry::notifyPassageChanged(change);
    return inverse;
}

void PassageCommand::absorbTouching()
{
    // A passage out of the registry (taken in by an earlier merge) absorbs
    // nothing.
    if (isRegistered(passage))
        if (auto merged = mergeTouching(passage)) {
            // Collected before the ADD, which removes the touched comments and their memos.
            const auto carried = codingsOfRemarks(passage);
            // The merged range covers this passage too, so it is removed together with those it
            // absorbs.
            run(createAddPassageCommand(merged));
            codeMergedMemo(merged, carried);
        }
}

Passage::Ptr PassageCommand::mergeTouching(const Passage::Ptr& passage)
{
    // Only builds the joined passage and registers nothing; the caller has to run the ADD command
    // for it.
    std::vector<Passage::Ptr> touching;
    std::vector<Memo::Ptr> remarks;
    auto comment = std::dynamic_pointer_cast<Comment>(passage);
    auto coding = std::dynamic_pointer_cast<Coding>(passage);
    if (coding) {
        for (const auto& other : PassageRegistry::getTouchingCodings(coding))
            touching.push_back(other);
    } else if (comment) {
        // The passage's own memo comes first, then those of the touched comments.
        remarks = remarksOf(comment);
        for (const auto& other : PassageRegistry::getTouchingComments(comment))
            touching.push_back(other);
    }
    // Null tells the callers to keep the passage as it is.
    if (touching.empty())
        return nullptr;
    // A passage at 10 of length 5 and one at 15 of length 5 give one at 10 of length 10.
    Range hull = passage->getRange();
    for (const auto& other : touching)
        hull = Range::hull(hull, other->getRange());
    // Something was touched, so the passage is a comment or a coding, and without a comment the
    // coding is not null.
    return comment ? newComment(passage->getDocument(), hull, remarks)
                   : newCoding(passage->getDocument(), hull, coding->getCode());
}

// Factories.

Command::Ptr Command::createNewPassageCommand(std::shared_ptr<Document> document, const Range& range,
                                             std::shared_ptr<Code> code)
{
    // The project is read before the document is moved into the command; the other factories keep
    // this order too.
    auto command = std::make_unique<PassageCommand>(CommandKind::CREATE, projectOf(document));
    command->document = std::move(document);
    command->range = range;
    command->code = std::move(code);
    return command;
}

Command::Ptr Command::createNewCommentCommand(std::shared_ptr<Document> document, const Range& range)
{
    // The null code is what makes create build a comment.
    return createNewPassageCommand(std::move(document), range, nullptr);
}

Command::Ptr Command::createAddPassageCommand(std::shared_ptr<Passage> passage)
{
    auto command = std::make_unique<PassageCommand>(CommandKind::ADD, projectOf(passage));
    command->passage = std::move(passage);
    return command;
}

Command::Ptr Command::createRemovePassageCommand(std::shared_ptr<Passage> passage)
{
    auto command = std::make_unique<PassageCommand>(CommandKind::REMOVE, projectOf(passage));
    command->passage = std::move(passage);
    return command;
}

Command::Ptr Command::createSetCodeCommand(std::shared_ptr<Passage> passage, std::shared_ptr<Code> code)
{
    auto coding = std::dynamic_pointer_cast<Coding>(passage);
    if (!coding) {
        wxLogWarning("PassageCommand::createSetCodeCommand: Nicht-Coding mit Code geht nicht");
        // Nothing is changed, yet the caller still gets a command it can run.
        return std::make_unique<EmptyCommand>(projectOf(passage));
    }
    auto command = std::make_unique<PassageCommand>(CommandKind::SET_PROPERTY, projectOf(passage));
    // Built with the code rather than given it, so that no notice tells of a
    // copy that observers never see registered.
    command->modifiedCopy = std::make_unique<Coding>(coding->getDocument(), coding->getRange(), std::move(code));
    command->passage = std::move(passage);
    return command;
}

Command::Ptr Command::createSetCodesCommand(std::vector<std::shared_ptr<Coding>> codings, std::shared_ptr<Code> code)
{
    // Taken before the loop below moves the codings out of the list. An empty list falls back on
    // the code's project.
    std::shared_ptr<Project> project = codings.empty() ? (code ? code->getProject() : nullptr) : projectOf(codings.front());
    std::vector<SetCodesCommand::Change> changes;
    changes.reserve(codings.size());
    for (auto& coding : codings)
        changes.emplace_back(std::move(coding), code);
    return std::make_unique<SetCodesCommand>(std::move(project), std::move(changes), true);
}

Command::Ptr Command::createSetPassageRangeCommand(std::shared_ptr<Passage> passage, const Range& range, bool merge)
{
    // A passage left without text is removed. If a passage at 10 of length 4 lies wholly inside a
    // removal, adjustPassagesForRemoval takes 4 from its length and arrives here with 0.
    if (range.getLength() <= 0)
        return createRemovePassageCommand(std::move(passage));
    auto command = std::make_unique<PassageCommand>(CommandKind::SET_PROPERTY, projectOf(passage));
    // The copy differs from the passage in its range alone, so the other properties stay as they
    // are.
    command->modifiedCopy.reset(passage->clone());
    command->modifiedCopy->setRange(range);
    command->passage = std::move(passage);
    // With false the passage only takes its range. adjustPassagesForRemoval relies on this and
    // merges once all ranges are final.
    command->merge = merge;
    return command;
}

Command::Ptr Command::createMergeTouchingPassagesCommand(std::shared_ptr<Passage> passage)
{
    auto command = std::make_unique<PassageCommand>(CommandKind::MERGE, projectOf(passage));
    command->passage = std::move(passage);
    return command;
}

Command::Ptr Command::createMovePassageCommand(std::shared_ptr<Passage> passage, int offset)
{
    auto command = std::make_unique<PassageCommand>(CommandKind::MOVE, projectOf(passage));
    command->passage = std::move(passage);
    command->offset = offset;
    return command;
}

Command::Ptr Command::createShiftPassagesCommand(std::shared_ptr<Document> document, int from, int offset,
                                                bool stretch)
{
    auto command = std::make_unique<PassageCommand>(CommandKind::SHIFT, projectOf(document));
    command->document = std::move(document);
    // SHIFT reads only the start of this range, so its length stays 0.
    command->range = Range(from, 0);
    command->offset = offset;
    // Text insertion passes true, so that passages reaching over the point grow; text removal
    // passes false.
    command->stretch = stretch;
    return command;
}

Command::Ptr Command::createShiftPassagesOnInsertCommand(std::shared_ptr<Document> document, const Range& inserted)
{
    auto command = std::make_unique<PassageCommand>(CommandKind::ADJUST_INSERT, projectOf(document));
    command->document = std::move(document);
    command->range = inserted;
    return command;
}

Command::Ptr Command::createShiftPassagesOnRemoveCommand(std::shared_ptr<Document> document, const Range& removed)
{
    auto command = std::make_unique<PassageCommand>(CommandKind::ADJUST_REMOVE, projectOf(document));
    command->document = std::move(document);
    command->range = removed;
    return command;
}
