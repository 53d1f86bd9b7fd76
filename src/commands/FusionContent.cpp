/*
 * Brings the content of one document or comment into another in steps that can be run once and
 * then replayed on the same objects. A step picks first run or replay by its phase and makes its
 * changes through small commands run nested on the command stack; their inverses carry the undo,
 * so the step itself answers an empty command. A content fusion places the text, then lays codings
 * at the position found, then, in a text, runs one comment fusion per source comment, which in
 * turn runs a content fusion on the comment's memo. The replicas of a step share the record its
 * first run filled.
 */
#include <algorithm>
#include <unordered_map>

#include <wx/log.h>
#include <wx/string.h>

#include "commands/CommandStack.h"
#include "commands/FusionCommands.h"
#include "commands/FusionSupport.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/StyleMap.h"
#include "data/Text.h"
#include "data/TextHelpers.h"
#include "data/TextLookup.h"

namespace {

// Separates paragraphs in the stored text. Inserted pieces end with it or are preceded by it, and
// the paragraph search uses it as a frame.
constexpr wchar_t PARAGRAPH_SEPARATOR = L'\u2029';

// Text put into a document, or taken out of it again: the characters with
// their paragraph starts, and the style runs as they were (removal) or as the
// inserted characters get them (insertion).
class ContentEdit : public Command {
public:
    // The base class is initialised first, so it still reads the project from the document
    // parameter before the member takes that parameter over by move.
    ContentEdit(Document::Ptr document, int position, std::wstring text, std::vector<int> starts, StyleMap runs)
        : Command(document->getProject())
        , document(std::move(document))
        , position(position)
        , text(std::move(text))
        , starts(std::move(starts))
        , runs(std::move(runs))
    {
    }
    // Removal of what an insertion of that length put in; `before` are the
    // runs to restore.
    ContentEdit(Document::Ptr document, int position, int length, StyleMap before)
        : Command(document->getProject())
        , document(std::move(document))
        , position(position)
        , length(length)
        , runs(std::move(before))
    {
    }

    // One class serves both directions: a length below zero means insertion, any other means
    // removal. Each run answers the opposite edit, so undo and redo can alternate over the same
    // position.
    Ptr execute() override
    {
        StyleMap& styles = document->getStyleMap();
        if (length < 0) {
            // Made before anything changes, because it takes a copy of the whole style map as it
            // stands now; the removal later puts that copy back.
            auto inverse = std::make_unique<ContentEdit>(document, position, static_cast<int>(text.size()), styles);
            const Range inserted(position, static_cast<int>(text.size()));
            document->insertText(position, text, starts);
            styles.adjustForInsertion(inserted);
            // Flags the adjustment may leave on the inserted range are cleared first, so the new
            // characters carry just the runs given. Those count from the start of the inserted
            // text: a run starting at 0 goes to 20 when the text is inserted at 20.
            for (int flag : StyleMap::FLAGS) {
                styles.removeRange(inserted, flag);
                for (Range run : runs.getRanges(flag)) {
                    run.shift(position);
                    styles.addRange(run, flag);
                }
            }
            return inverse;
        }
        // Text, starts and styles of the range are all read before the text is removed, since the
        // inverse needs them to insert it again. Starts and runs are made relative to the
        // position, the form the insertion branch expects.
        const Range removed(position, length);
        std::vector<int> removedStarts;
        // A start equal to the range's end counts as well, because it follows a separator at the
        // end of the removed text: a separator inserted alone at 20 makes the start 21, kept here
        // as 1.
        for (int start : document->getParagraphStartsRef())
            if (position < start && start <= removed.getEnd())
                removedStarts.push_back(start - position);
        StyleMap removedRuns = styles.getStylesIn(removed);
        removedRuns.shift(-position);
        auto inverse = std::make_unique<ContentEdit>(document, position, document->getRangeText(removed),
                                                     std::move(removedStarts), std::move(removedRuns));
        document->removeText(removed);
        // The whole map is replaced, not only the runs near the range. This holds only if the
        // document is back in the state right after the insertion, so later style changes must be
        // undone before this one.
        styles = runs;
        return inverse;
    }

private:
    Document::Ptr document;
    int position;
    // Stays -1 for an insertion, which takes its length from the text; the removal constructor
    // sets it.
    int length = -1;
    std::wstring text;
    std::vector<int> starts;
    StyleMap runs;
};

// Adds a time stamp to a text or removes it. Removal needs only the position, but the milliseconds
// are carried along so that the inverse of a removal can add the same stamp again.
class TimestampEdit : public Command {
public:
    TimestampEdit(Text::Ptr text, int position, int milliseconds, bool adding)
        : Command(text->getProject())
        , text(std::move(text))
        , position(position)
        , milliseconds(milliseconds)
        , adding(adding)
    {
    }
    Ptr execute() override
    {
        auto inverse = std::make_unique<TimestampEdit>(text, position, milliseconds, !adding);
        if (adding)
            text->addTimestamp(position, milliseconds);
        else
            text->removeTimestampAt(position);
        return inverse;
    }

private:
    Text::Ptr text;
    int position;
    int milliseconds;
    bool adding;
};

// Gives the owner a memo; the inverse gives it back the one it had.
class MemoOwnerEdit : public Command {
public:
    MemoOwnerEdit(std::shared_ptr<Memoable> owner, Memo::Ptr memo, std::shared_ptr<Project> project)
        : Command(std::move(project))
        , owner(std::move(owner))
        , memo(std::move(memo))
    {
    }
    Ptr execute() override
    {
        // Reads the owner's present memo, which may be null, before the next line replaces it.
        auto inverse = std::make_unique<MemoOwnerEdit>(owner, owner->getMemo(), getProject());
        owner->setMemo(memo);
        return inverse;
    }

private:
    std::shared_ptr<Memoable> owner;
    Memo::Ptr memo;
};

// Registers codings, or takes them out again, all in one go.
class CodingsEdit : public Command {
public:
    // The list must not be empty, as the project is taken from its first coding.
    CodingsEdit(std::vector<Coding::Ptr> codings, bool adding)
        : Command(codings.front()->getDocument()->getProject())
        , codings(std::move(codings))
        , adding(adding)
    {
    }
    // The inverse holds the same coding objects, so undo and redo register and remove those and
    // never build new ones.
    Ptr execute() override
    {
        auto inverse = std::make_unique<CodingsEdit>(codings, !adding);
        if (adding) {
            PassageRegistry::addCodings(codings);
            // Notifies only after the whole list is registered, so a listener told of the first
            // coding already finds the others in place.
            for (const Coding::Ptr& coding : codings)
                PassageRegistry::notifyPassageAdded(coding.get());
        } else {
            PassageRegistry::removePassages(PassageRegistry::Passages(codings.begin(), codings.end()));
        }
        return inverse;
    }

private:
    std::vector<Coding::Ptr> codings;
    bool adding;
};

// Registers a comment with its memo, or takes it out again.
class CommentEdit : public Command {
public:
    CommentEdit(Comment::Ptr comment, bool adding)
        : Command(comment->getDocument()->getProject())
        , comment(std::move(comment))
        , adding(adding)
    {
    }
    Ptr execute() override
    {
        // Only the comment is taken out here; its memo went in through a nested command of its own
        // and leaves by that command's inverse.
        if (!adding) {
            PassageRegistry::removePassage(comment);
            return std::make_unique<CommentEdit>(comment, true);
        }
        // The memo's own nested step takes it out again on undo.
        CommandStack::execute(createAddDocumentCommand(comment->getMemo(), getProject()));
        PassageRegistry::addComment(comment, true);
        return std::make_unique<CommentEdit>(comment, false);
    }

private:
    Comment::Ptr comment;
    bool adding;
};

// Whether there is anything to bring over. A missing document, the registry's null document and
// one of length zero all count as absent.
bool isPresent(const Document::Ptr& source)
{
    return source && source != DocumentRegistry::getNullDocument() && source->getLength() > 0;
}

// The comment whose memo the document is, if any.
Comment::Ptr commentOf(const Document::Ptr& document)
{
    auto memo = std::dynamic_pointer_cast<Memo>(document);
    if (!memo)
        return nullptr;
    // The owner is held weakly, so an owner that is gone gives null, just as one that is not a
    // comment does.
    return std::dynamic_pointer_cast<Comment>(memo->getOwner().lock());
}

} // namespace

// For the text "ab", separator, "cd", the sought "cd" is found at 3: the framed text has its
// second separator there, and in the unframed text that is the index of "c". Seeking "c" gives -1,
// because no separator follows it.
int findParagraphsIgnoringCase(const std::wstring& text, const std::wstring& sought)
{
    if (sought.empty())
        return 0;
    // Framed by separators, a match can only start at a paragraph start and
    // end at a paragraph end; the frame's first character stands in front of
    // text's position 0, so the found position is already text's.
    const std::wstring frame(1, PARAGRAPH_SEPARATOR);
    return findIgnoreCase(frame + text + frame, frame + sought + frame);
}

namespace fusion {

void run(Command::Ptr command)
{
    CommandStack::execute(std::move(command));
}

// Inserts the text and then shifts the document's passages to make room, both as nested commands.
// Starts and runs count from the beginning of the inserted text; without runs it gets no style.
// Empty text runs neither command.
void insertContent(const Document::Ptr& document, int position, const std::wstring& text,
                   const std::vector<int>& starts, const StyleMap* runs)
{
    if (text.empty())
        return;
    run(std::make_unique<ContentEdit>(document, position, text, starts, runs ? *runs : StyleMap()));
    run(Command::createShiftPassagesOnInsertCommand(document, Range(position, static_cast<int>(text.size()))));
}

// Lays the source's codings over the target, moved by the shift, and joins those of one code that
// overlap or touch, with each other or with codings already there. An empty code map means that
// both documents use the same codes; otherwise codings of codes it does not map are skipped. The
// result lists the codings made and the existing ones they replace, for later replays.
CodingCopy copyCodings(const Document::Ptr& target, const Document::Ptr& source, int shift, const CodeMap& codeMap)
{
    struct Piece {
        Range range;
        Coding::Ptr existing;
    };
    // Per code, in the order the source first uses them.
    std::vector<Code::Ptr> codes;
    // Keyed by the code object, so a mapped code must be the very object the target's codings use.
    // The map has no fixed order, hence the separate list of codes.
    std::unordered_map<const Code*, std::vector<Piece>> pieces;
    for (const Coding::Ptr& coding : PassageRegistry::getCodings(source)) {
        Code::Ptr code = coding->getCode();
        if (!codeMap.empty()) {
            auto found = codeMap.find(code);
            if (found == codeMap.end() || !found->second) {
                wxLogWarning("Fusion: coding at %d of a code without counterpart skipped", coding->getStart());
                continue;
            }
            code = found->second;
        }
        if (!code || coding->getLength() <= 0)
            continue;
        Range range = coding->getRange();
        range.shift(shift);
        auto [entry, added] = pieces.try_emplace(code.get());
        if (added)
            codes.push_back(code);
        entry->second.push_back({range, nullptr});
    }
    // Existing codings matter only for codes the source brings; those of other codes are left
    // alone.
    for (const Coding::Ptr& coding : PassageRegistry::getCodings(target))
        if (auto entry = pieces.find(coding->getCode().get()); entry != pieces.end())
            entry->second.push_back({coding->getRange(), coding});

    struct Merged {
        Range hull;
        std::size_t code;
    };
    std::vector<Merged> merged;
    CodingCopy copy;
    for (std::size_t c = 0; c < codes.size(); ++c) {
        auto& list = pieces[codes[c].get()];
        // Sorted by range so that one pass finds each group of pieces that meet.
        std::sort(list.begin(), list.end(), [](const Piece& a, const Piece& b) { return a.range < b.range; });
        for (std::size_t i = 0; i < list.size();) {
            Range hull = list[i].range;
            std::size_t end = i + 1;
            // A piece starting exactly at the hull's end joins too. With a shift of 10, a source
            // coding of length 5 at 0 covers 10 to 15; an existing one from 15 to 20 meets it, and
            // the hull becomes 10 to 20.
            while (end < list.size() && list[end].range.getStart() <= hull.getEnd())
                hull = Range::hull(hull, list[end++].range);
            // A group made up of existing codings alone is left as it is; replacing it would bring
            // nothing new.
            const bool anyNew = std::any_of(list.begin() + i, list.begin() + end, [](const Piece& p) { return !p.existing; });
            if (anyNew) {
                merged.push_back({hull, c});
                for (std::size_t k = i; k < end; ++k)
                    if (list[k].existing)
                        copy.absorbed.push_back(list[k].existing);
            }
            i = end;
        }
    }
    // Ordered by position across all codes; the stable sort keeps equal hulls in the order the
    // source first uses their codes.
    std::stable_sort(merged.begin(), merged.end(), [](const Merged& a, const Merged& b) { return a.hull < b.hull; });
    // Made through makeOnce, so that when this first run happens inside another step's replay the
    // same coding objects come back.
    for (const Merged& m : merged)
        copy.made.push_back(std::static_pointer_cast<Coding>(Command::makeOnce<Passage>(
            [&] { return PassageRegistry::createCoding(target, m.hull, codes[m.code]); })));
    // The first run applies its result through the replay function, so both take the same path.
    replayCodings(copy);
    return copy;
}

// Removes the absorbed codings before adding the hulls that cover them. The check for an empty
// list is needed because CodingsEdit reads its first element.
void replayCodings(const CodingCopy& copy)
{
    for (const Coding::Ptr& coding : copy.absorbed)
        run(Command::createRemovePassageCommand(coding));
    if (!copy.made.empty())
        run(std::make_unique<CodingsEdit>(copy.made, true));
}

// Runs one comment fusion per source comment and answers the kept steps in that order, for replay.
// Comments that meet nothing are marked as alone, which spares the search for overlaps.
std::vector<std::shared_ptr<FusionStep>> fuseComments(const Text::Ptr& target, const Document::Ptr& source,
                                                      const CodeMap& codeMap, const std::wstring& origin,
                                                      bool prefixExcerpt)
{
    // The target's comments never overlap or meet, so their ends ascend with
    // their starts. A stale entry (a comment merged away meanwhile) only sends
    // a comment the slow way.
    std::vector<Range> present;
    // Taken once, before any comment is added; what this loop adds is tracked by previousEnd
    // instead.
    for (const Comment::Ptr& comment : PassageRegistry::getComments(target))
        present.push_back(comment->getRange());
    std::vector<std::shared_ptr<FusionStep>> kept;
    int previousEnd = -1;
    for (const Comment::Ptr& comment : PassageRegistry::getComments(source)) {
        const Range range = comment->getRange();
        // Finds the first target comment that ends at or after this one's start. As the ends
        // ascend, it is the only one that needs checking: if it starts beyond this range's end, so
        // do those after it.
        auto first = std::lower_bound(present.begin(), present.end(), range.getStart(),
                                      [](const Range& r, int start) { return r.getEnd() < start; });
        const bool meets = (first != present.end() && first->getStart() <= range.getEnd()) ||
                           range.getStart() <= previousEnd;
        // After a source comment from 0 to 10, one starting at 10 touches it and takes the joining
        // path. The initial -1 lets a first comment at 0 count as alone.
        previousEnd = std::max(previousEnd, range.getEnd());
        auto fusion = std::make_unique<FusionMemoCommand>(target, comment, codeMap, origin);
        fusion->setPrefixExcerpt(prefixExcerpt);
        fusion->setAlone(!meets);
        kept.push_back(FusionStep::runAndKeep(std::move(fusion)));
    }
    return kept;
}

// Gives the owner a new memo through a command and reports its registry index, which a replay
// hands to reinsertMemo to put the same memo back in its place.
Memo::Ptr newMemo(const std::shared_ptr<Memoable>& owner, int& index)
{
    run(Command::createNewEmptyDocumentCommand(owner));
    Memo::Ptr memo = owner->getMemo();
    index = DocumentRegistry::indexOf(memo);
    return memo;
}

// Counterpart of newMemo for replays. A null memo means that the first run made none, and nothing
// happens. The owner is linked again through a command, so that undo gives it back the memo it had
// before.
void reinsertMemo(const Memo::Ptr& memo, int index, const std::shared_ptr<Project>& project)
{
    if (!memo)
        return;
    run(Command::createReinsertDocumentCommand(memo, index, project));
    if (auto owner = memo->getOwner().lock())
        run(std::make_unique<MemoOwnerEdit>(owner, memo, project));
}

void addTimestamp(const Text::Ptr& text, int position, int milliseconds)
{
    run(std::make_unique<TimestampEdit>(text, position, milliseconds, true));
}

} // namespace fusion

// --- The phases ----------------------------------------------------------------

FusionStep::FusionStep(std::shared_ptr<Project> project)
    : Command(project)
    , replaySlots(std::make_shared<EmptyCommand>(project))
{
}

// The phase moves on only after the first run has returned, so a run that throws stays a first
// run.
Command::Ptr FusionStep::execute()
{
    if (phase == EMPTY)
        return executeEmpty();
    if (phase == RECORDED)
        return executeAgain();
    runFirst();
    phase = RECORDED;
    return std::make_unique<EmptyCommand>(getProject());
}

Command::Ptr FusionStep::executeEmpty()
{
    return std::make_unique<EmptyCommand>(getProject());
}

// The scope lasts for the whole replay, so anything nested commands make in it goes through the
// slots that all replicas share.
Command::Ptr FusionStep::executeAgain()
{
    ReplayScope scope(replaySlots.get());
    runAgain();
    return std::make_unique<EmptyCommand>(getProject());
}

void FusionStep::copyPhaseFrom(const FusionStep& other)
{
    phase = other.phase;
    replaySlots = other.replaySlots;
}

// The raw pointer is taken before the step is handed over and the replica only after the run, so
// the replica carries the recorded phase and the filled record. A command that is not a fusion
// step still runs, but gives null.
std::shared_ptr<FusionStep> FusionStep::runAndKeep(Ptr step)
{
    auto* raw = dynamic_cast<FusionStep*>(step.get());
    fusion::run(std::move(step));
    // The stack keeps the nested command alive until the outermost run ends.
    return raw ? std::shared_ptr<FusionStep>(raw->replica()) : nullptr;
}

// A kept step is never run itself, since the stack takes over what it runs. Null, as runAndKeep
// may answer, is passed over.
void FusionStep::replay(const std::shared_ptr<FusionStep>& kept)
{
    if (kept)
        fusion::run(kept->replica());
}

// --- Document content ------------------------------------------------------------

struct FusionDocumentContentRecord {
    Document::Ptr target;
    // Read again on each replay for its text and styles, so the record must hold it, with
    // unchanged content, as long as a replay is possible.
    Document::Ptr source;
    CodeMap codeMap;
    bool prefixExcerpt = false;
    std::wstring origin;
    fusion::CodingCopy createdCodings;
    std::vector<std::shared_ptr<FusionStep>> commentFusions;
};

// A null target is accepted here; both runs then return at once. The target is copied, not moved,
// because the other argument reads it and the order of evaluation is not fixed.
FusionDocumentContentCommand::FusionDocumentContentCommand(Document::Ptr target, Document::Ptr source,
                                                           const CodeMap& codeMap, const std::wstring& origin)
    : RecordedStep(target ? target->getProject() : nullptr, sourcedRecord(target, std::move(source), codeMap, origin))
{
}

void FusionDocumentContentCommand::setPrefixExcerpt(bool value)
{
    record->prefixExcerpt = value;
}

void FusionDocumentContentCommand::runFirst()
{
    if (!record->target || !isPresent(record->source))
        return;
    // The position in the target of the source's character 0, whether the text was found there or
    // has just been inserted; the codings are shifted by it.
    const int p = placeContent();
    record->createdCodings = fusion::copyCodings(record->target, record->source, p, record->codeMap);
    // Only a text takes comments; for a memo the fusion ends with the codings.
    auto text = std::dynamic_pointer_cast<Text>(record->target);
    if (!text)
        return;
    record->commentFusions = fusion::fuseComments(text, record->source, record->codeMap, record->origin, false);
}

void FusionDocumentContentCommand::runAgain()
{
    if (!record->target || !isPresent(record->source))
        return;
    // Works out the place anew. With the target in the same state as before the first run it comes
    // out the same, which the recorded codings rely on because their ranges are fixed.
    placeContent();
    fusion::replayCodings(record->createdCodings);
    for (const auto& kept : record->commentFusions)
        replay(kept);
}

// When the source's text already stands in the target, its position is returned and neither
// heading nor excerpt is added. Otherwise the text goes to the end, or to 0 in an empty target.
int FusionDocumentContentCommand::placeContent()
{
    const Document::Ptr& target = record->target;
    int position = 0;
    if (!target->isEmpty()) {
        const int found = findParagraphsIgnoringCase(target->getContent(), record->source->getContent());
        if (found != -1)
            return found;
        position = target->getLength();
    }
    return insertContent(position);
}

// Puts in separator, heading, excerpt and source text in that order, moving c past each, and
// returns where the source text begins. With a target of length 20 and a heading of 8 characters,
// the separator goes to 20, the heading to 21 and the source text to 29.
int FusionDocumentContentCommand::insertContent(int c)
{
    const Document::Ptr& target = record->target;
    if (c > 0) {
        fusion::insertContent(target, c, std::wstring(1, PARAGRAPH_SEPARATOR), {1});
        ++c;
    }
    if (!record->origin.empty()) {
        // A text table without the heading gives none, and makes nothing bold.
        const std::wstring format = lookupText(L"ORIGINATES_FROM");
        const std::wstring heading =
            format.empty() ? std::wstring() : wxString::Format(wxString(format), wxString(record->origin)).ToStdWstring();
        if (!heading.empty()) {
            StyleMap bold;
            // A final line break is left out of the bold run: a heading of 8 characters that ends
            // in one is bold for 7.
            const int boldLength = static_cast<int>(heading.size()) - (heading.back() == L'\n' ? 1 : 0);
            if (boldLength > 0)
                bold.addRange(Range(0, boldLength), STYLE_BOLD);
            fusion::insertContent(target, c, heading, {0}, &bold);
            c += static_cast<int>(heading.size());
        }
    }
    if (record->prefixExcerpt)
        c = insertExcerpt(c);
    const Document::Ptr& source = record->source;
    fusion::insertContent(target, c, source->getContent(), source->getParagraphStarts(), &source->getStyleMap());
    return c;
}

// Returns the position after the excerpt and its separator, or c unchanged when the source is no
// comment's memo or the excerpt is empty. An excerpt of 5 characters put at 21 gives 27.
int FusionDocumentContentCommand::insertExcerpt(int c)
{
    Comment::Ptr comment = commentOf(record->source);
    if (!comment)
        return c;
    const std::wstring excerpt = comment->getExcerpt();
    if (excerpt.empty())
        return c;
    fusion::insertContent(record->target, c, excerpt + PARAGRAPH_SEPARATOR, {static_cast<int>(excerpt.size()) + 1});
    return c + static_cast<int>(excerpt.size()) + 1;
}

// --- Comments ------------------------------------------------------------------

struct FusionMemoRecord {
    Comment::Ptr source;
    Text::Ptr target;
    bool prefixExcerpt = false;
    CodeMap codeMap;
    std::wstring origin;
    bool alone = false;
    // Remains null if the first run got no comment; a replay then does nothing.
    Comment::Ptr createdComment;
    std::shared_ptr<FusionStep> contentFusion;
};

// The target must not be null here; the factory checks that before it constructs the command.
FusionMemoCommand::FusionMemoCommand(Text::Ptr target, Comment::Ptr source, const CodeMap& codeMap,
                                     const std::wstring& origin)
    : RecordedStep(target->getProject(), sourcedRecord(target, std::move(source), codeMap, origin))
{
}

void FusionMemoCommand::setPrefixExcerpt(bool value)
{
    record->prefixExcerpt = value;
}

void FusionMemoCommand::setAlone(bool value)
{
    record->alone = value;
}

void FusionMemoCommand::runFirst()
{
    const Range range = record->source->getRange();
    const Text::Ptr& target = record->target;
    const Memo::Ptr sourceMemo = record->source->getMemo();
    if (record->alone) {
        // Comment and memo refer to each other, so the comment starts with the null memo and gets
        // its own once it can be named as the owner.
        record->createdComment = std::static_pointer_cast<Comment>(makeOnce<Passage>([&] {
            Comment::Ptr comment = PassageRegistry::createComment(target, range, DocumentRegistry::getNullMemo());
            comment->setMemo(DocumentRegistry::createMemo(comment));
            return comment;
        }));
        fusion::run(std::make_unique<CommentEdit>(record->createdComment, true));
    } else {
        const auto overlapping = PassageRegistry::getCommentsOverlapping(target, range);
        const std::wstring remark = sourceMemo ? sourceMemo->getContent() : std::wstring();
        // An empty remark is found at 0 in any memo, so it counts as known as soon as one comment
        // overlaps, and no excerpts are added.
        const bool known = std::any_of(overlapping.begin(), overlapping.end(), [&](const Comment::Ptr& comment) {
            return findParagraphsIgnoringCase(comment->getMemo()->getContent(), remark) != -1;
        });
        // Each remark joined below keeps, on a paragraph of its own, the
        // excerpt of the passage it was made on.
        if (!known)
            for (const Comment::Ptr& comment : overlapping) {
                const std::wstring excerpt = comment->getExcerpt();
                fusion::insertContent(comment->getMemo(), 0, excerpt + PARAGRAPH_SEPARATOR,
                                      {static_cast<int>(excerpt.size()) + 1});
            }
        fusion::run(createNewCommentCommand(target, range));
        // The command answers no comment, so the one it made is fetched from the registry; nothing
        // else may add a comment in between.
        record->createdComment = PassageRegistry::getLastComment();
    }
    if (!record->createdComment)
        return;
    // The source memo may be null or empty; the content fusion then leaves the new memo as it is.
    auto content = std::make_unique<FusionDocumentContentCommand>(record->createdComment->getMemo(), sourceMemo,
                                                                   record->codeMap, record->origin);
    content->setPrefixExcerpt(record->prefixExcerpt);
    record->contentFusion = runAndKeep(std::move(content));
}

// Puts the recorded comment object back by the same path the first run took, and only then replays
// the content, which goes into that comment's memo.
void FusionMemoCommand::runAgain()
{
    if (!record->createdComment)
        return;
    if (record->alone)
        fusion::run(std::make_unique<CommentEdit>(record->createdComment, true));
    else
        fusion::run(createAddPassageCommand(record->createdComment));
    replay(record->contentFusion);
}

// --- Factories -------------------------------------------------------------------

Command::Ptr Command::createFusionDocumentContentCommand(std::shared_ptr<Document> target,
                                                         std::shared_ptr<Document> source, const CodeMap& codeMap,
                                                         const std::wstring& origin)
{
    return std::make_unique<FusionDocumentContentCommand>(std::move(target), std::move(source), codeMap, origin);
}

// For documents that share one code system: the empty map leaves the codes as they are.
Command::Ptr Command::createFusionDocumentContentCommand(std::shared_ptr<Document> target,
                                                         std::shared_ptr<Document> source, const std::wstring& origin)
{
    return createFusionDocumentContentCommand(std::move(target), std::move(source), CodeMap(), origin);
}

// Answers null when the target is missing or the passage is not a comment, so a caller has to
// check before running the result.
Command::Ptr Command::createFusionMemoCommand(std::shared_ptr<Text> target, std::shared_ptr<Passage> sourceComment,
                                              const CodeMap& codeMap, const std::wstring& origin)
{
    auto comment = std::dynamic_pointer_cast<Comment>(sourceComment);
    if (!target || !comment)
        return nullptr;
    return std::make_unique<FusionMemoCommand>(std::move(target), std::move(comment), codeMap, origin);
}
