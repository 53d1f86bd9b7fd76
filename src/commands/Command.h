// The base of every change to a project: a command applies its change and
// answers a second command that undoes it. Commands run only through
// CommandStack::execute, which owns them from then on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

class Code;
class Coding;
class Document;
class Group;
class Groupable;
class Memo;
class Memoable;
class Passage;
class PassageHandlerTarget;
class Project;
class Range;
class Text;
class Timestamp;
class RgbColour;

// A source project's codes and texts to those of the open project that stand
// for them in a fusion, keyed by the object.
using CodeMap = std::map<std::shared_ptr<Code>, std::shared_ptr<Code>>;
using DocumentMap = std::map<std::shared_ptr<Text>, std::shared_ptr<Text>>;

class Command {
public:
    using Ptr = std::unique_ptr<Command>;

    // Acts on the current project until a factory gives it its item's project.
    Command();
    explicit Command(std::shared_ptr<Project> project);
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command();

    // Applies the change and answers its inverse, built from the state before
    // the change; never null. A command whose undo is carried entirely by the
    // commands it ran nested answers an EmptyCommand. The stack calls it again
    // for redo, after the inverse has run, so a command that creates an object
    // must add that same object again on a later run.
    virtual Ptr execute() = 0;
    // Phase entry points of the copy and fusion commands; the others keep these.
    virtual Ptr executeEmpty();
    virtual Ptr executeAgain();

    int getGroupId() const { return groupId; }
    void setGroupId(int id) { groupId = id; }
    const std::shared_ptr<Project>& getProject() const { return project; }
    void setProject(std::shared_ptr<Project> project);

    // Puts this command and the other into one group, undone and redone as one
    // step while they lie next to each other in the history; before the stack
    // owns either. When both already belong to different groups the other
    // moves to this command's group, splitting its old one, a line on the
    // error output says so, and the answer is false.
    [[nodiscard]] bool groupWith(Command* other);
    // A new group id: 1 first, never reused in a run.
    static int createGroupId();

    // Marks the outermost command run by the stack (not for undo) as the one
    // whose made objects makeOnce keeps; the stack opens one around each such
    // run.
    class ReplayScope {
    public:
        explicit ReplayScope(Command* outermost);
        ~ReplayScope();
        ReplayScope(const ReplayScope&) = delete;
        ReplayScope& operator=(const ReplayScope&) = delete;

    private:
        Command* previous;
        std::size_t previousSlot;
    };

    // An object that a command makes (a code, a group, a passage, a memo): on
    // the first run of the outermost command, the result of make; on every
    // later run (redo) the object the same call made on the first run, so that
    // commands recorded later still find their objects in the project. Calls
    // are matched by their order within the run, so make must not run
    // commands itself. madeNow tells whether make ran.
    template <typename T>
    static std::shared_ptr<T> makeOnce(const std::function<std::shared_ptr<T>()>& make, bool* madeNow = nullptr)
    {
        return std::static_pointer_cast<T>(
            makeOnce(typeid(T), [&] { return std::shared_ptr<void>(make()); }, madeNow));
    }

    static Ptr createSetContextCommand(int value, std::shared_ptr<Project> project);
    static Ptr createClearContextCommand(int value, std::shared_ptr<Project> project);

    // Documents (DocumentCommand). The project comes from the argument where
    // one is taken, else from the document or owner.
    static Ptr createNewTextCommand(const std::wstring& title, std::shared_ptr<Project> project);
    // A new memo of the owner; undo gives the owner back the memo it had.
    static Ptr createNewDocumentCommand(std::shared_ptr<Memoable> owner, const std::wstring& content,
                                        const std::vector<int>& paragraphStarts);
    static Ptr createNewEmptyDocumentCommand(std::shared_ptr<Memoable> owner);
    static Ptr createAddDocumentCommand(std::shared_ptr<Document> document, std::shared_ptr<Project> project);
    static Ptr createReinsertDocumentCommand(std::shared_ptr<Document> document, int listPosition,
                                             std::shared_ptr<Project> project);
    static Ptr createRemoveDocumentCommand(std::shared_ptr<Document> document);
    // Moves the document before `before`, or to the end when that is empty.
    static Ptr createMoveDocumentCommand(std::shared_ptr<Document> document, std::shared_ptr<Document> before);
    static Ptr createSetTextTitleCommand(std::shared_ptr<Text> text, const std::wstring& title);
    static Ptr createSetMediaPathCommand(std::shared_ptr<Text> text, const std::wstring& path);
    // A new memo of the owner holding the first memo, "====" (when neither is
    // empty), an empty paragraph and the second memo. Redo brings back the
    // same merged memo.
    static Ptr createMergeMemosCommand(std::shared_ptr<Memoable> owner, std::shared_ptr<Document> first,
                                       std::shared_ptr<Document> second);

    // Text edits (DocumentCommand). The text changes first; then the style
    // runs, the codings and comments and, in a text, the time marks follow
    // through nested commands, undone with it in one step.
    //
    // Paragraph starts relative to the text. Null (refused) for a position
    // outside the document.
    static Ptr createInsertTextCommand(std::shared_ptr<Document> document, int position, const std::wstring& text,
                                       const std::vector<int>& paragraphStarts);
    // Only the part of the range inside the document goes; null when none of
    // it lies inside.
    static Ptr createRemoveTextCommand(std::shared_ptr<Document> document, Range range);
    // Finds the written time stamps of a text between start and start +
    // length (start 0, length -1: all of it), asks the user once whether their
    // form should be used (DocumentCommand::setPatternAnswers shares the
    // answers of one import) and turns each into a time mark with its
    // character. Redo asks nothing. Nothing for a memo.
    static Ptr createConvertTimestampsCommand(std::shared_ptr<Document> document, int start, int length);

    // Time marks (TimestampCommand).
    //
    // Puts the mark's character in at position and the mark on it.
    static Ptr createNewTimestampCommand(std::shared_ptr<Text> text, int position, const Timestamp& timestamp);
    static Ptr createChangeTimestampCommand(std::shared_ptr<Text> text, int position, const Timestamp& timestamp);
    // A mark on a character already there; its display text follows from its
    // time.
    static Ptr createAddTimestampCommand(std::shared_ptr<Text> text, int position, const Timestamp& timestamp);
    // The mark only; its character stays.
    static Ptr createRemoveTimestampCommand(std::shared_ptr<Text> text, int position);
    // The marks follow text inserted (position and length) or removed.
    static Ptr createShiftTimestampsOnInsertCommand(std::shared_ptr<Text> text, const Range& inserted);
    static Ptr createShiftTimestampsOnRemoveCommand(std::shared_ptr<Text> text, const Range& removed);

    // Codes (CodeCommand). The project is that of the code, or of the parent
    // where one is taken. Factories that answer null refuse the request; a
    // null command is not recorded by CommandStack::execute.
    //
    // A new code under parent at position (-1: the end); redo brings back the
    // same code.
    static Ptr createNewCodeCommand(const std::wstring& name, std::shared_ptr<Code> parent, int position);
    // A new code as the parent's first child.
    static Ptr createNewTopCodeCommand(const std::wstring& name, std::shared_ptr<Code> parent);
    // Nothing when the colour is the null colour. The inverse gives the code
    // alone its old colour; the subcodes' colours come back through their own
    // nested commands.
    static Ptr createSetCodeColourCommand(std::shared_ptr<Code> code, const RgbColour& colour, bool applyToSubcodes);
    // The code with its subcodes, codings and memo.
    static Ptr createDeleteCodeCommand(std::shared_ptr<Code> code);
    static Ptr createRenameCodeCommand(std::shared_ptr<Code> code, const std::wstring& name);
    // Under newParent at position, counted after the code has left its old
    // parent. Null when newParent is the code itself or lies in its subtree.
    static Ptr createMoveCodeCommand(std::shared_ptr<Code> code, std::shared_ptr<Code> newParent, int position);
    // A new code named `name` at the kept code's place, with its colour, the
    // children of both (equally named ones merged in turn), the codings of
    // both and one memo of both; the two codes go. Null when the codes are
    // one, one lies in the other's subtree, or the kept code has no parent.
    // Redo brings back the same result codes and memos.
    static Ptr createMergeCodesCommand(const std::wstring& name, std::shared_ptr<Code> kept,
                                       std::shared_ptr<Code> merged);
    // A deleted code back under parent at position (its subtree, codings and
    // memo come back through the undo of the delete).
    static Ptr createReinsertCodeCommand(std::shared_ptr<Code> code, std::shared_ptr<Code> parent, int position);

    // Codings and comments (PassageCommand). The project is that of the
    // passage's document, or of the document.
    //
    // A new coding of the range, or a new comment (with a new empty memo)
    // when code is null. It absorbs the codings of its code, or the comments,
    // that it touches; the comments' memos are joined into the new one's.
    static Ptr createNewPassageCommand(std::shared_ptr<Document> document, const Range& range,
                                       std::shared_ptr<Code> code);
    static Ptr createNewCommentCommand(std::shared_ptr<Document> document, const Range& range);
    // Registers the passage (a comment with its memo), removing the passages
    // it absorbs; nothing when it is registered already.
    static Ptr createAddPassageCommand(std::shared_ptr<Passage> passage);
    // Nothing when the passage is not registered.
    static Ptr createRemovePassageCommand(std::shared_ptr<Passage> passage);
    // Gives a coding another code (merging it with codings of that code it
    // touches); for anything else a warning and an EmptyCommand.
    static Ptr createSetCodeCommand(std::shared_ptr<Passage> passage, std::shared_ptr<Code> code);
    // The same for many codings in one step: all take the code, then each
    // absorbs the codings of that code it touches; undo gives each its former
    // code back.
    static Ptr createSetCodesCommand(std::vector<std::shared_ptr<Coding>> codings, std::shared_ptr<Code> code);
    // A new range; a length of 0 or less removes the passage instead. With
    // merge, the passage absorbs the passages it comes to touch.
    static Ptr createSetPassageRangeCommand(std::shared_ptr<Passage> passage, const Range& range,
                                            bool merge = true);
    // The registered passage absorbs the passages it touches, as a new one
    // would; nothing when it touches none.
    static Ptr createMergeTouchingPassagesCommand(std::shared_ptr<Passage> passage);
    static Ptr createMovePassageCommand(std::shared_ptr<Passage> passage, int offset);
    // Moves every passage of the document starting at or behind `from` by
    // offset; with stretch, each passage reaching over `from` also grows by
    // it. One step with one notice, however many passages move; nothing
    // merges (see PassageRegistry::shiftPassages).
    static Ptr createShiftPassagesCommand(std::shared_ptr<Document> document, int from, int offset, bool stretch);
    // The document's passages follow text inserted (position and length) or
    // removed, through nested commands.
    static Ptr createShiftPassagesOnInsertCommand(std::shared_ptr<Document> document, const Range& inserted);
    static Ptr createShiftPassagesOnRemoveCommand(std::shared_ptr<Document> document, const Range& removed);

    // Groups (GroupCommand). The project is that of the group, or the one
    // given. Factories that answer null refuse a request that would change
    // nothing.
    //
    // A new group at position (negative: the end); redo brings back the same
    // group.
    static Ptr createNewGroupCommand(const std::wstring& name, std::shared_ptr<Project> project, int position);
    static Ptr createRenameGroupCommand(std::shared_ptr<Group> group, const std::wstring& name);
    // The group and its memo; undo puts it back at its place, members and all.
    static Ptr createRemoveGroupCommand(std::shared_ptr<Group> group);
    static Ptr createReinsertGroupCommand(std::shared_ptr<Group> group, int position);
    // Before `before`, or to the end when that is empty.
    static Ptr createMoveGroupCommand(std::shared_ptr<Group> group, std::shared_ptr<Group> before);
    // Appends the member; null when it is a member already.
    static Ptr createAddGroupMemberCommand(std::shared_ptr<Group> group, std::shared_ptr<Groupable> member);
    // Undo puts the member back at its place; null when it is no member.
    static Ptr createRemoveGroupMemberCommand(std::shared_ptr<Group> group, std::shared_ptr<Groupable> member);
    // Before `before`, or to the end when that is empty or no member; null
    // when `member` is no member.
    static Ptr createMoveGroupMemberCommand(std::shared_ptr<Group> group, std::shared_ptr<Groupable> member,
                                           std::shared_ptr<Groupable> before);
    // A new group named `name` at the first group's place, with the living
    // members of both (the first's first, each once) and one memo of both;
    // the two groups go. Null for one group merged with itself. Redo brings
    // back the same group and memo.
    static Ptr createMergeGroupsCommand(const std::wstring& name, std::shared_ptr<Group> first,
                                        std::shared_ptr<Group> second);

    // Styles (StylingCommand). Flags as in StyleMap; a range of length 0
    // changes nothing.
    //
    // Toggles: when one run of the flag holds the whole range the flag comes
    // off instead.
    static Ptr createAddStyleCommand(std::shared_ptr<Document> document, const Range& range, int style);
    static Ptr createRemoveStyleCommand(std::shared_ptr<Document> document, const Range& range, int style);
    // The style runs follow text inserted (position and length) or removed.
    static Ptr createShiftStylesOnInsertCommand(std::shared_ptr<Document> document, const Range& inserted);
    static Ptr createShiftStylesOnRemoveCommand(std::shared_ptr<Document> document, const Range& removed);

    // Editor (EditorCommand, PassageHandlerCommand).
    //
    // Puts the caret of the active editor at position; the inverse puts it
    // back where it stood. Nothing while no editor is active.
    static Ptr createEditorCaretCommand(std::shared_ptr<Document> document, int position);
    // Hands the passage, or the coding or comment that has taken its place, to
    // the handler on every run (undo and redo alike).
    static Ptr createPassageHandlerCommand(PassageHandlerTarget* handler, std::shared_ptr<Passage> passage);

    // Copies and fusions of another project (FusionCommands). The project is
    // that of the target. An empty origin label adds no heading; an empty
    // code map keeps the codings' codes.
    static Ptr createCopyCodeCommand(std::shared_ptr<Code> targetRoot, std::shared_ptr<Code> sourceRoot,
                                     const std::wstring& origin);
    // The copy is titled like the source text, or `title` where one is given.
    static Ptr createCopyTextCommand(std::shared_ptr<Project> target, std::shared_ptr<Text> source,
                                     const CodeMap& codeMap, const std::wstring& title = std::wstring());
    static Ptr createCopyGroupCommand(std::shared_ptr<Project> target, std::shared_ptr<Group> source,
                                      const CodeMap& codeMap, const DocumentMap& documentMap);
    static Ptr createFusionDocumentContentCommand(std::shared_ptr<Document> target,
                                                  std::shared_ptr<Document> source, const CodeMap& codeMap,
                                                  const std::wstring& origin);
    static Ptr createFusionDocumentContentCommand(std::shared_ptr<Document> target,
                                                  std::shared_ptr<Document> source, const std::wstring& origin);
    static Ptr createFusionMemoCommand(std::shared_ptr<Text> target, std::shared_ptr<Passage> sourceComment,
                                       const CodeMap& codeMap, const std::wstring& origin);
    static Ptr createFusionTextCommand(std::shared_ptr<Text> target, std::shared_ptr<Text> source,
                                       const CodeMap& codeMap, const std::wstring& origin);
    static Ptr createFusionGroupCommand(std::shared_ptr<Group> target, std::shared_ptr<Group> source,
                                        const std::wstring& origin, const CodeMap& codeMap,
                                        const DocumentMap& documentMap);
    static Ptr createFusionAllMemoCommand(std::shared_ptr<Project> target, std::shared_ptr<Project> source,
                                          const CodeMap& codeMap, const std::wstring& origin);
    static Ptr createFusionProjectCommand(std::shared_ptr<Project> target, std::shared_ptr<Project> source,
                                          const std::vector<std::shared_ptr<Text>>& textsToCopy,
                                          const std::vector<std::shared_ptr<Text>>& textsToMerge,
                                          const std::vector<std::shared_ptr<Text>>& textsToRename,
                                          const std::wstring& origin);

private:
    static std::shared_ptr<void> makeOnce(std::type_index type, const std::function<std::shared_ptr<void>()>& make,
                                          bool* madeNow);

    int groupId = -1;
    std::shared_ptr<Project> project;
    // What makeOnce made during this command's first run, in call order.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> madeObjects;
};

// Changes nothing; its inverse is again an EmptyCommand.
class EmptyCommand : public Command {
public:
    explicit EmptyCommand(std::shared_ptr<Project> project);
    Ptr execute() override;
};

// Tells the command observers which part of the program issues the commands
// that follow (mode Set) and when it is done (mode Clear).
class ContextCommand : public Command {
public:
    enum class Mode { Set, Clear };

    ContextCommand(Mode mode, int value, std::shared_ptr<Project> project);
    Ptr createInverse() const;
    Ptr execute() override;

private:
    Mode mode;
    int value;
};

// Who issues a framed operation (the value of a ContextCommand).
namespace CommandContext {
constexpr int NONE = -1;
constexpr int SEARCH_FILTER_CODING = 1;
constexpr int EDITOR_HANDLE_DRAG = 2;
constexpr int EDITOR_MULTI_CODING = 3;
constexpr int SELECTIVE_FILTER_CODING = 4;
constexpr int EDITOR_DELETE = 5;
constexpr int REMOVE_CODINGS_OF_CODE = 6;
constexpr int MERGE_CODES = 7;
constexpr int FUSION = 8;
constexpr int MOVE_CODES = 9;
constexpr int DELETE_CODE = 10;
constexpr int DELETE_GROUP = 11;
constexpr int DELETE_TEXT = 12;
} // namespace CommandContext

// The kind code every command family dispatches on.
namespace CommandKind {
constexpr int CREATE = 0;
constexpr int SET_PROPERTY = 1;
constexpr int ADD = 2;
constexpr int REMOVE = 4;
constexpr int CONVERT_TIMESTAMPS = 5;
constexpr int MOVE_MEMBER = 6;
constexpr int ADJUST_INSERT = 7;
constexpr int ADJUST_REMOVE = 8;
constexpr int RENAME = 9;
constexpr int MOVE = 10;
constexpr int MERGE = 11;
constexpr int REINSERT = 13;
constexpr int SHIFT = 14;
} // namespace CommandKind
