// The base of every change to a project: a command applies its change and
// answers a second command that undoes it. Commands run only through
// CommandStack::execute, which owns them from then on.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Code;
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
class wxColour;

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
    // step while they lie next to each other in the history. When both already
    // belong to different groups a message goes to stderr and the other moves
    // to this command's group.
    void groupWith(Command* other);
    // A new group id: 1 first, never reused in a run.
    static int createGroupId();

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
    // The same, but when earlierResult is set the owner gets that memo back
    // instead of a new one: for commands that ran this merge nested before
    // and must bring back the same objects on redo.
    static Ptr createMergeMemosCommand(std::shared_ptr<Memoable> owner, std::shared_ptr<Document> first,
                                       std::shared_ptr<Document> second, std::shared_ptr<Memo> earlierResult);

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
    static Ptr createSetCodeColourCommand(std::shared_ptr<Code> code, const wxColour& colour, bool applyToSubcodes);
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

private:
    int groupId = -1;
    std::shared_ptr<Project> project;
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
} // namespace CommandKind
