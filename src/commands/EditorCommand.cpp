/*
 * Executes two undoable steps: moving the caret of the active editor and handing a passage to the
 * editor's drag handles. Both build their inverse before touching the editor and return it even
 * when there is nothing to act on. The caret step reaches its editor through a pointer shared by
 * this code, set on activation and cleared by the destructor, while the handler step carries its
 * own pointer with a weak lifetime token.
 */
#include "commands/EditorCommand.h"

#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Passage.h"
#include "data/PassageRegistry.h"

namespace {

CaretEditor* activeEditor = nullptr;

std::shared_ptr<Project> projectOf(const std::shared_ptr<Document>& document)
{
    return document ? document->getProject() : nullptr;
}

} // namespace

CaretEditor::~CaretEditor()
{
    // An editor that is not the active one must leave the pointer alone: if A is destroyed while B
    // is active, B stays active.
    if (activeEditor == this)
        activeEditor = nullptr;
}

void CaretEditor::setActive(CaretEditor* editor)
{
    activeEditor = editor;
}

CaretEditor* CaretEditor::getActive()
{
    return activeEditor;
}

// The base reads the project from the parameter before the member initialiser moves it away, as
// bases are initialised first.
EditorCommand::EditorCommand(std::shared_ptr<Document> document, int position)
    : Command(projectOf(document))
    , document(std::move(document))
    , position(position)
{
}

Command::Ptr EditorCommand::createInverse() const
{
    if (activeEditor)
        if (auto caret = activeEditor->getCaret())
            return createEditorCaretCommand(caret->document, caret->position);
    return std::make_unique<EmptyCommand>(getProject());
}

Command::Ptr EditorCommand::execute()
{
    // Taken before the caret moves: with the caret at 40 and position 12, the inverse holds 40.
    // Built afterwards, it would hold 12 and undo would go nowhere.
    Ptr inverse = createInverse();
    if (activeEditor)
        activeEditor->placeCaret(position, document.get(), CaretEditor::CARET_SCROLL_FLAGS);
    return inverse;
}

// A null handler gets an empty weak pointer, which counts as expired.
PassageHandlerCommand::PassageHandlerCommand(PassageHandlerTarget* handler, std::shared_ptr<Passage> passage)
    : PassageHandlerCommand(handler, handler ? handler->getLifetime() : std::weak_ptr<const void>(),
                            std::move(passage))
{
}

PassageHandlerCommand::PassageHandlerCommand(PassageHandlerTarget* handler,
                                             std::weak_ptr<const void> handlerLifetime,
                                             std::shared_ptr<Passage> passage)
    : Command(passage ? projectOf(passage->getDocument()) : nullptr)
    , handler(handler)
    , handlerLifetime(std::move(handlerLifetime))
    , passage(std::move(passage))
{
}

Command::Ptr PassageHandlerCommand::createInverse() const
{
    // Made from the lifetime kept here: the handler itself may be gone.
    return Ptr(new PassageHandlerCommand(handler, handlerLifetime, passage));
}

Command::Ptr PassageHandlerCommand::execute()
{
    Ptr inverse = createInverse();
    // A handler whose editor is gone is left alone.
    if (!handler || handlerLifetime.expired() || !passage)
        return inverse;
    if (PassageRegistry::getSharedPassage(passage.get()))
        handler->setPassage(passage);
    else if (auto replacement = findReplacement(passage))
        handler->setPassage(replacement);
    return inverse;
}

std::shared_ptr<Passage> PassageHandlerCommand::findReplacement(const std::shared_ptr<Passage>& passage)
{
    const Range first(passage->getStart(), 1);
    if (auto coding = std::dynamic_pointer_cast<Coding>(passage)) {
        // A coding of another code at that place is passed over; of several with the same code,
        // the first one listed wins.
        for (const auto& other : PassageRegistry::getPassagesOverlapping(passage->getDocument(), first))
            if (auto candidate = std::dynamic_pointer_cast<Coding>(other);
                candidate && candidate->getCode() == coding->getCode())
                return candidate;
    } else if (std::dynamic_pointer_cast<Comment>(passage)) {
        auto comments = PassageRegistry::getCommentsOverlapping(passage->getDocument(), first);
        if (!comments.empty())
            return comments.front();
    }
    return nullptr;
}

// Factories.

Command::Ptr Command::createEditorCaretCommand(std::shared_ptr<Document> document, int position)
{
    return std::make_unique<EditorCommand>(std::move(document), position);
}

Command::Ptr Command::createPassageHandlerCommand(PassageHandlerTarget* handler, std::shared_ptr<Passage> passage)
{
    return std::make_unique<PassageHandlerCommand>(handler, std::move(passage));
}
