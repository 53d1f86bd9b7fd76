// The one store of the codings and comments of every open project, kept per
// document and in passage order, with the last created coding or comment and
// the passage observers. Everything is static and used from the GUI thread.
//
// Passage order: by range (smaller start, then smaller length); codings on one
// range by their codes' paths; then codings before comments; passages equal
// under all of that keep the order they were added in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Subscription.h"
#include "data/Passage.h"
#include "data/PassagePiece.h"

class Code;
class Coding;
class Comment;
class Group;
class Memo;
class Memoable;
class Project;
class Text;

// What a passage notice reports: which kind of change (action) and which
// properties (what, a bit set).
class PassageChange {
public:
    // Actions: a property was set; the passage was moved by an offset.
    static constexpr int SET = 1;
    static constexpr int MOVED = 10;
    // What: bits of the changed properties.
    static constexpr int RANGE = 1;
    static constexpr int DOCUMENT = 2;
    static constexpr int CODE = 4;

    PassageChange(Passage* passage, int action, int what)
        : passage(passage)
        , action(action)
        , what(what)
    {
    }

    Passage* getPassage() const { return passage; }
    int getAction() const { return action; }
    int getWhat() const { return what; }

private:
    Passage* passage;
    int action;
    int what;
};

// One shift of a document's passages: those starting at or behind `from`
// moved by `offset`; with stretch, those reaching over `from` grew by it.
struct PassageShift {
    Document* document;
    int from;
    int offset;
    bool stretch;
};

// Its registrations end when it is destroyed (Subscriber).
class PassageRegistryObserver : public Subscriber {
public:
    virtual ~PassageRegistryObserver() = default;
    // A passage command is about to rework the passage.
    virtual void passageEditing(const Passage::Ptr&) {}
    virtual void passageAdded(Passage*) {}
    virtual void passageChanging(PassageChange) {}
    virtual void passageChanged(PassageChange) {}
    virtual void passageRemoving(Passage*) {}
    // The passage is still alive during the call.
    virtual void passageRemoved(Passage*) {}
    // Many passages of the document moved in one step (see
    // PassageRegistry::shiftPassages); no per-passage notice goes out for them.
    virtual void passagesShifted(const PassageShift&) {}
};

class PassageRegistry {
public:
    using CodingPtr = std::shared_ptr<Coding>;
    using CommentPtr = std::shared_ptr<Comment>;
    using DocumentPtr = std::shared_ptr<Document>;
    using CodePtr = std::shared_ptr<Code>;
    using ProjectPtr = std::shared_ptr<Project>;
    using Codings = std::vector<CodingPtr>;
    using Comments = std::vector<CommentPtr>;
    using Passages = std::vector<Passage::Ptr>;
    using Pieces = std::vector<PassagePiece>;

    PassageRegistry() = delete;

    // --- Creating and registering ---------------------------------------------

    // A new coding / comment; it becomes the last coding / comment (the other
    // is forgotten) but is not registered yet.
    static CodingPtr createCoding(const DocumentPtr& document, const Range& range, const CodePtr& code);
    static CodingPtr createCoding(const DocumentPtr& document, int start, int length, const CodePtr& code);
    static CommentPtr createComment(const DocumentPtr& document, const Range& range,
                                    const std::shared_ptr<Memo>& memo);
    static CommentPtr createComment(const DocumentPtr& document, int start, int length,
                                    const std::shared_ptr<Memo>& memo);
    // Registers the passage with its document; it becomes the last coding /
    // comment; with notify, passageAdded. A passage registered already stays
    // listed once, and no notice goes out for it.
    static void addCoding(const CodingPtr& coding, bool notify);
    static void addComment(const CommentPtr& comment, bool notify);
    // The readers' bulk registration: no notices; the last one becomes the
    // last coding. The codings join the index by code together, at the first
    // question that needs it or at indexCodings.
    static void addCodings(const Codings& codings);
    static void indexCodings();
    static void setLastCoding(const CodingPtr& coding);
    static CodingPtr getLastCoding();
    static CommentPtr getLastComment();
    // The last coding when one is remembered, else the last comment.
    static Passage::Ptr getLastPassage();

    // --- Removing -------------------------------------------------------------

    // Takes a registered coding or comment out of its document's list between
    // passageRemoving and passageRemoved. Anything else (not registered, not a
    // coding or comment) answers false and sends nothing. The last coding or
    // comment stays remembered.
    static bool removePassage(const Passage::Ptr& passage);
    // The registered codings and comments among them, taken out at once: all
    // passageRemoving notices, then the lists, then all passageRemoved
    // notices. Linear in the documents' passages, whatever their number.
    static void removePassages(const Passages& passages);
    // Every passage of the project's documents with notices, codings before
    // comments per document; the project's entries go.
    static void removeAllPassages(const ProjectPtr& project);
    // Drops the project's entries without notices, and the last coding or
    // comment when it belongs to the project.
    static void forgetProject(const ProjectPtr& project);

    // --- Observers ------------------------------------------------------------

    // An observer already registered only takes the new flag.
    static void addObserver(PassageRegistryObserver* observer, bool currentProjectOnly);
    static void removeObserver(PassageRegistryObserver* observer);
    static void notifyPassageEditing(const Passage::Ptr& passage);
    static void notifyPassageAdded(Passage* passage);
    // Not sent while the passage's document has its notices switched off.
    static void notifyPassageChanging(PassageChange change);
    static void notifyPassageChanged(PassageChange change);
    static void notifyPassageRemoving(Passage* passage);
    static void notifyPassageRemoved(Passage* passage);
    // Not sent while the document has its notices switched off.
    static void notifyPassagesShifted(const PassageShift& shift);

    // --- Shared handles -------------------------------------------------------

    // The registered handle of the object; empty when it is not registered.
    static CodingPtr getSharedCoding(const Coding* coding);
    static CommentPtr getSharedComment(const Comment* comment);
    static Passage::Ptr getSharedPassage(const Passage* passage);

    // --- Queries (new lists; "sorted" is passage order) -----------------------

    static Codings getCodings(const DocumentPtr& document);
    static Comments getComments(const DocumentPtr& document);
    // Codings and comments together, sorted.
    static Passages getPassages(const DocumentPtr& document);
    static std::vector<std::weak_ptr<Passage>> getPassagesWeak(const Document* document);
    // Sharing at least one position with the range (meeting is not enough),
    // sorted.
    static Codings getCodingsOverlapping(const DocumentPtr& document, const Range& range);
    static Comments getCommentsOverlapping(const DocumentPtr& document, const Range& range);
    static Comments getCommentsOverlapping(const DocumentPtr& document, int start, int length);
    static Passages getPassagesOverlapping(const DocumentPtr& document, const Range& range);
    static Passages getPassagesOverlapping(const DocumentPtr& document, int start, int length);
    static std::vector<Comment*> getCommentPointersOverlapping(const Document* document, int start, int length);
    // Codings of that code object in every registered document; sorted per
    // document, the documents in the order they were made.
    static Codings getCodingsWithCode(const CodePtr& code);
    // Codings whose code has the code's id, sorted.
    static Codings getDocumentCodingsWithCode(const DocumentPtr& document, const CodePtr& code);
    static Codings getCodingsWithCodeIn(const std::vector<DocumentPtr>& documents, const CodePtr& code);
    // The text's codings of the code, then those in the memos of its comments
    // (comments in passage order), then those in the text's memo.
    static Codings getCodingsWithCodeAndMemos(const std::shared_ptr<Text>& text, const CodePtr& code);
    // The same for every living text of the group, then the group's memo.
    static Codings getGroupCodingsWithCode(const std::shared_ptr<Group>& group, const CodePtr& code);
    // Per document in the order the documents were made, each in list order.
    static Comments getAllComments(const ProjectPtr& project);
    // The ids a coded passage counts for in the analysis tables: its text (or
    // the text of the comment whose memo it lies in, or the group whose memo
    // it lies in), then the current project's groups holding that text.
    static std::vector<int> getSourceIds(const Passage* passage);
    static int getCommentCount(const ProjectPtr& project);
    static int countCodingsWithCode(const CodePtr& code);
    // What the passages and codes tell the registry, which keeps its lists in
    // order and its codings by code: a passage's range or document, or a
    // code's path, changed; a registered coding's code changed from before.
    static void orderMayHaveChanged();
    static void codeChanged(const Coding* coding, const Code* before);
    // How often so far a document's lists were walked to bring them in order
    // or had a passage put into their middle, each costing in proportion to
    // the lists: what a test of growth counts.
    static std::uint64_t getReorderings();
    // The codings of the code's descendants, not of the code itself.
    static int countCodingsOfDescendants(const CodePtr& code);

    // --- Order ----------------------------------------------------------------

    // In one document by passage order, else by the documents' brief
    // descriptions.
    static bool comparePassages(const Passage* a, const Passage* b);
    static bool comparePassages(const Passage::Ptr& a, const Passage::Ptr& b);
    // The pieces sorted after the items (texts and codes); the last item of
    // the list takes the first place. Taken by value: a caller that is done
    // with its pieces moves them in rather than having them copied.
    static Pieces sortBySubOrder(Pieces pieces, const std::vector<std::shared_ptr<Memoable>>& items);

    // --- Merging and following text edits -------------------------------------

    // The other codings of the coding's document with the same code object
    // that overlap or meet it (the coding itself, by id, left out), sorted.
    static Codings getTouchingCodings(const CodingPtr& coding);
    // The other comments of the document that reach the comment through a
    // chain of overlapping or meeting comments, sorted.
    static Comments getTouchingComments(const CommentPtr& comment);
    // The passages of a list (sorted) forming one connected stretch with
    // first, each overlapping or meeting the hull of first and those before.
    static Passages collectChain(const Passage::Ptr& first, const Passages& sorted);
    // Merges each connected stretch of the list into one passage spanning
    // their hull; the others leave the registry with notices and the list.
    // The range is set directly, without a command or notice. Comments whose
    // memos both hold text stay apart; where one of them does, that comment is
    // the one kept, so no remark is lost.
    static void mergeRanges(Passages& passages);
    // Merges touching comments of each text and touching codings of one code
    // in every text and memo; the project readers run it after loading.
    static void normalizeProject(const ProjectPtr& project);
    // Moves every registered passage of the document that starts at or
    // behind `from` by offset; with stretch, every one starting before `from`
    // and ending behind it also grows by offset. Directly, with one
    // passagesShifted notice: a shift keeps the passages' order and makes
    // nothing touch that did not, so nothing merges. Answers the shift that
    // takes it back from the state it leaves: always for a shift forward; for
    // one back, when no passage starts or, with stretch, ends in the stretch
    // passed over (as after a removal's own passages have been dealt with).
    static PassageShift shiftPassages(const DocumentPtr& document, int from, int offset, bool stretch);

    // --- Pieces ---------------------------------------------------------------

    // Appends the piece of each of the text's comments, in passage order.
    static void appendCommentPieces(Pieces& pieces, const std::shared_ptr<Text>& text);
    // OR: a's pieces then b's. AND: the parts of a's pieces that lie in a piece
    // of b of the same document. NAND: the parts that do not. a's pieces are
    // cut where b's begin or end; NAND with an empty b hands back a itself
    // (leaving a empty).
    static Pieces combinePieces(Pieces& a, const Pieces& b, PieceOperation operation);
};
