// The base of every change to a project: a command applies its change and
// answers a second command that undoes it. Commands run only through
// CommandStack::execute, which owns them from then on.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Document;
class Memoable;
class Project;
class Text;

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
