// Commands that keep the editor in step with undo and redo: the caret
// command puts the caret of the active editor back where it stood, and the
// passage-handler command puts the drag handles on the right passage. The
// editor implements the two narrow interfaces below.
#pragma once

#include <memory>
#include <optional>

#include "commands/Command.h"

// What a caret command needs of an editor. The editor that was activated last
// is the active one; it stays active when deactivated, and stops being so
// when it is destroyed.
class CaretEditor {
public:
    struct Caret {
        std::shared_ptr<Document> document;
        int position = 0;
    };
    // The scroll flags caret commands pass to placeCaret.
    static constexpr int CARET_SCROLL_FLAGS = 9;

    CaretEditor() = default;
    CaretEditor(const CaretEditor&) = delete;
    CaretEditor& operator=(const CaretEditor&) = delete;
    virtual ~CaretEditor();

    // Where the caret stands (the first layout block holding it); none when no
    // block holds it.
    virtual std::optional<Caret> getCaret() const = 0;
    virtual void placeCaret(int position, Document* document, int scrollFlags) = 0;

    // The editor calls this on activation.
    static void setActive(CaretEditor* editor);
    static CaretEditor* getActive();
};

// The editor's object that shows the drag handles of one coding or comment.
class PassageHandlerTarget {
public:
    PassageHandlerTarget() = default;
    PassageHandlerTarget(const PassageHandlerTarget&) = delete;
    PassageHandlerTarget& operator=(const PassageHandlerTarget&) = delete;
    virtual ~PassageHandlerTarget() = default;
    // Makes that passage the handled one.
    virtual void setPassage(std::weak_ptr<Passage> passage) = 0;
    // Expires with the handler: commands on the stack outlive the editor
    // whose handler they name.
    std::weak_ptr<const void> getLifetime() const { return lifetime; }

private:
    std::shared_ptr<const void> lifetime = std::make_shared<char>(0);
};

class EditorCommand : public Command {
public:
    EditorCommand(std::shared_ptr<Document> document, int position);

    // The caret back to where it stands now; an EmptyCommand when no editor
    // is active or its caret stands nowhere.
    Ptr createInverse() const;
    Ptr execute() override;

private:
    std::shared_ptr<Document> document;
    int position;
};

class PassageHandlerCommand : public Command {
public:
    PassageHandlerCommand(PassageHandlerTarget* handler, std::shared_ptr<Passage> passage);

    // The same hand-over again, so undo and redo both end with the handles on
    // the passage as it then is.
    Ptr createInverse() const;
    Ptr execute() override;
    // For a passage that is no longer registered: the coding of the same code,
    // or the comment, that now covers its first position; null when none.
    static std::shared_ptr<Passage> findReplacement(const std::shared_ptr<Passage>& passage);

private:
    PassageHandlerCommand(PassageHandlerTarget* handler, std::weak_ptr<const void> handlerLifetime,
                          std::shared_ptr<Passage> passage);

    PassageHandlerTarget* handler;
    std::weak_ptr<const void> handlerLifetime;
    std::shared_ptr<Passage> passage;
};
