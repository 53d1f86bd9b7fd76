/*
 * Carries out changes to whole documents: creating, adding, removing and moving them, setting a
 * text's title or media path, and merging two memos. A static factory fills the fields its kind
 * needs, and execute later picks the method by kind; insertText, removeText and convertTimestamps
 * are defined in DocumentTextCommand.cpp. A method that changes something itself returns the
 * inverse of just that part, while further changes run through CommandStack::execute as nested
 * commands, which leave their own inverses. Since redo runs the same command object again, what
 * the first run creates is kept in a field and used again.
 */
#include "commands/DocumentCommand.h"

#include "commands/CommandStack.h"
#include "data/Document.h"
#include "data/DocumentChange.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/PassageRegistry.h"
#include "data/StyleMap.h"
#include "data/Text.h"

namespace {

constexpr wchar_t PARAGRAPH_SEPARATOR = L'\u2029';

// Gives an item a memo; the inverse gives it back the one it had. Creating a
// memo for an item goes through it, so that undo does not leave the item
// pointing at a memo that is no longer in the project.
class SetMemoCommand : public Command {
public:
    // The owner must not be null. The base class is initialised before the members, so
    // getProject() is called on the parameter before it is moved from.
    SetMemoCommand(std::shared_ptr<Memoable> owner, std::shared_ptr<Memo> memo)
        : Command(owner->getProject())
        , owner(std::move(owner))
        , memo(std::move(memo))
    {
    }
    Ptr execute() override
    {
        // Read before the memo is replaced, as the inverse is built from it; it may be null when
        // the item had none.
        auto previous = owner->getMemo();
        owner->setMemo(memo);
        return std::make_unique<SetMemoCommand>(owner, previous);
    }

private:
    std::shared_ptr<Memoable> owner;
    std::shared_ptr<Memo> memo;
};

// "No memo" comes in two forms, a null pointer and the registry's shared null memo. Callers also
// rely on this for a failed cast to Memo, which gives a null pointer.
bool isNullMemo(const std::shared_ptr<Memo>& memo)
{
    return !memo || memo == DocumentRegistry::getNullMemo();
}

std::shared_ptr<Project> projectOf(const std::shared_ptr<Document>& document)
{
    return document ? document->getProject() : nullptr;
}

} // namespace

// The extra 1 is the separator that closes an unfinished last paragraph. A target of length 5
// ending in a letter gives 6; one of length 5 ending in the separator gives 5, and an empty one
// gives 0.
int DocumentCommand::appendOffset(int targetLength, wchar_t targetLast)
{
    return targetLength > 0 && targetLast != PARAGRAPH_SEPARATOR ? targetLength + 1 : targetLength;
}

// The source's passages are the caller's to carry over, as commands.
void DocumentCommand::appendContent(Document& target, const Document& source)
{
    // Inserting a document into itself would read the content while it is being changed.
    if (&target == &source)
        return;
    // back() is undefined on an empty string, hence the 0, which appendOffset ignores at length 0.
    if (appendOffset(target.getLength(), target.isEmpty() ? 0 : target.getContent().back()) != target.getLength())
        target.appendParagraph(L"");
    // Taken after the paragraph was closed, so that text, paragraph starts and styles all use the
    // same offset.
    const int offset = target.getLength();
    target.insertText(offset, source.getContent(), source.getParagraphStarts());
    // A copy, so the shift leaves the source's own runs alone. With offset 6, a run over 0 to 3
    // lands on 6 to 9 before it is merged with the target's runs.
    StyleMap moved = source.getStyleMap();
    moved.shift(offset);
    target.getStyleMap() = StyleMap::merge(target.getStyleMap(), moved);
}

DocumentCommand::DocumentCommand(int kind, std::shared_ptr<Project> project)
    : Command(std::move(project))
    , kind(kind)
{
}

// Has to be called before the change, because it reads the list position, title or media path as
// they are now. Text edits build their inverses themselves, and kinds without a case here get an
// EmptyCommand.
Command::Ptr DocumentCommand::createInverse() const
{
    if (range == Range::NONE) {
        if (kind == CommandKind::ADD)
            return createRemoveDocumentCommand(document);
        if (kind == CommandKind::REMOVE)
            return createReinsertDocumentCommand(document, DocumentRegistry::indexOf(document), getProject());
    }
    if (kind == CommandKind::SET_PROPERTY) {
        if (auto text = std::dynamic_pointer_cast<Text>(document)) {
            if (property == TITLE)
                return createSetTextTitleCommand(text, text->getTitle());
            if (property == MEDIA_PATH)
                return createSetMediaPathCommand(text, text->getMediaPath());
        }
    }
    return std::make_unique<EmptyCommand>(getProject());
}

// ADD and REMOVE each serve two purposes: with Range::NONE they act on the document as a whole,
// with another range on text inside it. An unknown kind changes nothing but still returns a
// command.
Command::Ptr DocumentCommand::execute()
{
    switch (kind) {
    case CommandKind::CREATE:
    case CommandKind::REINSERT:
        return createDocument();
    case CommandKind::ADD:
        return range == Range::NONE ? addDocument() : insertText();
    case CommandKind::REMOVE:
        return range == Range::NONE ? removeDocument() : removeText();
    case CommandKind::CONVERT_TIMESTAMPS:
        return convertTimestamps();
    case CommandKind::MOVE:
        return moveDocument();
    case CommandKind::SET_PROPERTY:
        return setProperty();
    case CommandKind::MERGE:
        return mergeMemos();
    default:
        break;
    }
    return std::make_unique<EmptyCommand>(getProject());
}

Command::Ptr DocumentCommand::createDocument()
{
    // The object is made on the first run only; later runs (redo) add the very
    // same one again, so commands recorded after this one stay valid.
    if (kind == CommandKind::CREATE) {
        document = makeOnce<Document>([this]() -> Document::Ptr {
            if (documentType == Document::TEXT)
                return DocumentRegistry::createText(title, text, paragraphStarts, textMemo, getProject());
            return DocumentRegistry::createMemoFromContent(owner, text, paragraphStarts);
        });
        // From here on the kind says that the document exists, so a redo skips the block above.
        kind = CommandKind::REINSERT;
    }
    Ptr inverse = documentType == Document::MEMO ? attachMemo(std::dynamic_pointer_cast<Memo>(document))
                                                 : std::make_unique<EmptyCommand>(getProject());
    // The nested command leaves its own inverse, which takes the document out of the list again.
    // The inverse returned here therefore covers only the owner's memo; undo runs it first and the
    // removal after it.
    CommandStack::execute(createAddDocumentCommand(document, getProject()));
    return inverse;
}

Command::Ptr DocumentCommand::attachMemo(const std::shared_ptr<Memo>& memo)
{
    if (!owner)
        return std::make_unique<EmptyCommand>(getProject());
    // Run directly and not through the stack, so its inverse comes back to createDocument, which
    // returns it as its own. Through the stack it would be recorded as a separate nested entry.
    return SetMemoCommand(owner, memo).execute();
}

Command::Ptr DocumentCommand::addDocument()
{
    // Taken first by the same rule as in the other methods, though a removal needs only the
    // document itself.
    Ptr inverse = createInverse();
    DocumentRegistry::addDocument(document, listPosition, getProject(), true);
    return inverse;
}

Command::Ptr DocumentCommand::removeDocument()
{
    // The list position can only be found while the document is still listed. On undo this inverse
    // runs before the nested ones, so the document is back in its place before its passages and
    // memo return.
    Ptr inverse = createInverse();
    if (auto text = std::dynamic_pointer_cast<Text>(document)) {
        auto memo = text->getMemo();
        // The memo is a document too, so this enters removeDocument again one level deeper and
        // takes the memo's own passages along.
        if (!isNullMemo(memo))
            CommandStack::execute(createRemoveDocumentCommand(memo));
    }
    for (const auto& passage : PassageRegistry::getPassages(document))
        CommandStack::execute(createRemovePassageCommand(passage));
    DocumentRegistry::removeDocument(document);
    return inverse;
}

Command::Ptr DocumentCommand::moveDocument()
{
    // The inverse moves it before the document that follows it now.
    auto next = DocumentRegistry::getDocumentAfter(document);
    // With the list A, B, C, moving A to the end gives B, C, A. The follower read above was B, so
    // the inverse moves A before B and restores A, B, C. Read after the move, it would no longer
    // tell the old place.
    DocumentRegistry::moveBefore(document, otherDocument);
    return createMoveDocumentCommand(document, next);
}

Command::Ptr DocumentCommand::setProperty()
{
    auto text = std::dynamic_pointer_cast<Text>(document);
    // Other properties must stop here: the branch below treats whatever is not TITLE as the media
    // path, and createInverse would have no way back for them.
    if (!text || (property != TITLE && property != MEDIA_PATH))
        return std::make_unique<EmptyCommand>(getProject());
    Ptr inverse = createInverse();
    if (property == TITLE)
        text->setTitle(title);
    else
        text->setMediaPath(mediaPath);
    // Sent after the value is set, so observers that read the text find the new one. An undo sends
    // it as well, since the inverse is another SET_PROPERTY command.
    DocumentRegistry::notifyDocumentChanged(DocumentChange(document.get(), Range::NONE, DocumentChange::SET, property));
    return inverse;
}

Command::Ptr DocumentCommand::mergeMemos()
{
    if (documentType != Document::MEMO)
        return std::make_unique<EmptyCommand>(getProject());
    auto first = std::dynamic_pointer_cast<Memo>(document);
    auto second = std::dynamic_pointer_cast<Memo>(otherDocument);
    // One real memo is enough to go on. joinMemos relies on this: when the first is missing, the
    // second is there.
    if (isNullMemo(first) && isNullMemo(second))
        return std::make_unique<EmptyCommand>(getProject());

    // The memo of the first run comes back on every later one, content and
    // all.
    if (!mergedMemo)
        mergedMemo = makeOnce<Memo>([&] { return joinMemos(first, second); });
    // Starting as REINSERT with the document already set makes createDocument skip the creation,
    // attach the memo to the owner and add it to the list.
    auto reattach = std::make_unique<DocumentCommand>(CommandKind::REINSERT, getProject());
    reattach->documentType = Document::MEMO;
    reattach->owner = owner;
    reattach->document = mergedMemo;
    CommandStack::execute(std::move(reattach));
    // All recorded changes were made by the nested command, whose inverses undo them, so nothing
    // is left for this one to reverse.
    return std::make_unique<EmptyCommand>(getProject());
}

Memo::Ptr DocumentCommand::joinMemos(const Memo::Ptr& first, const Memo::Ptr& second) const
{
    // appendDocument also brings the codings and comments of both memos.
    Memo::Ptr joined = DocumentRegistry::createMemo(owner);
    // Two memos with content get a "====" paragraph and an empty one between them; if either is
    // empty, only the empty paragraph is added. A single real memo is appended without any
    // divider.
    if (!isNullMemo(first)) {
        joined->appendDocument(first);
        if (isNullMemo(second))
            return joined;
        if (!first->isEmpty() && !second->isEmpty())
            joined->appendParagraph(L"====");
        joined->appendParagraph(L"");
    }
    joined->appendDocument(second);
    return joined;
}

// Factories.

Command::Ptr Command::createNewTextCommand(const std::wstring& title, std::shared_ptr<Project> project)
{
    auto command = std::make_unique<DocumentCommand>(CommandKind::CREATE, std::move(project));
    command->documentType = Document::TEXT;
    command->title = title;
    // Even an empty text has one paragraph, starting at 0.
    command->paragraphStarts = {0};
    command->textMemo = DocumentRegistry::getNullMemo();
    return command;
}

Command::Ptr Command::createNewDocumentCommand(std::shared_ptr<Memoable> owner, const std::wstring& content,
                                               const std::vector<int>& paragraphStarts)
{
    // The project is read here, before the owner is moved into the command below; a null owner
    // gives a command without a project.
    auto command = std::make_unique<DocumentCommand>(CommandKind::CREATE, owner ? owner->getProject() : nullptr);
    command->documentType = Document::MEMO;
    command->owner = std::move(owner);
    command->text = content;
    command->paragraphStarts = paragraphStarts;
    return command;
}

Command::Ptr Command::createNewEmptyDocumentCommand(std::shared_ptr<Memoable> owner)
{
    return createNewDocumentCommand(std::move(owner), std::wstring(), {0});
}

Command::Ptr Command::createAddDocumentCommand(std::shared_ptr<Document> document, std::shared_ptr<Project> project)
{
    // Position -1 appends the document at the end of the list; an undone removal passes the old
    // index instead.
    return createReinsertDocumentCommand(std::move(document), -1, std::move(project));
}

Command::Ptr Command::createReinsertDocumentCommand(std::shared_ptr<Document> document, int listPosition,
                                                   std::shared_ptr<Project> project)
{
    auto command = std::make_unique<DocumentCommand>(CommandKind::ADD, std::move(project));
    command->document = std::move(document);
    command->listPosition = listPosition;
    return command;
}

Command::Ptr Command::createRemoveDocumentCommand(std::shared_ptr<Document> document)
{
    // Takes the project from the document before the pointer is moved away; a null document gives
    // a null project.
    auto command = std::make_unique<DocumentCommand>(CommandKind::REMOVE, projectOf(document));
    command->document = std::move(document);
    return command;
}

Command::Ptr Command::createMoveDocumentCommand(std::shared_ptr<Document> document, std::shared_ptr<Document> before)
{
    auto command = std::make_unique<DocumentCommand>(CommandKind::MOVE, projectOf(document));
    command->document = std::move(document);
    command->otherDocument = std::move(before);
    return command;
}

Command::Ptr DocumentCommand::createSetPropertyCommand(std::shared_ptr<Text> text, int property,
                                                      const std::wstring& value)
{
    // The value goes into the field that setProperty reads for this property: title for TITLE,
    // mediaPath for anything else. The two public factories below pass only the supported
    // properties.
    auto command = std::make_unique<DocumentCommand>(CommandKind::SET_PROPERTY, projectOf(text));
    command->document = std::move(text);
    command->property = property;
    (property == TITLE ? command->title : command->mediaPath) = value;
    return command;
}

Command::Ptr Command::createSetTextTitleCommand(std::shared_ptr<Text> text, const std::wstring& title)
{
    return DocumentCommand::createSetPropertyCommand(std::move(text), DocumentCommand::TITLE, title);
}

Command::Ptr Command::createSetMediaPathCommand(std::shared_ptr<Text> text, const std::wstring& path)
{
    return DocumentCommand::createSetPropertyCommand(std::move(text), DocumentCommand::MEDIA_PATH, path);
}

Command::Ptr Command::createMergeMemosCommand(std::shared_ptr<Memoable> owner, std::shared_ptr<Document> first,
                                             std::shared_ptr<Document> second)
{
    // The memos may be null or of another document type; mergeMemos casts them when it runs and
    // counts what does not fit as no memo.
    auto command = std::make_unique<DocumentCommand>(CommandKind::MERGE, owner ? owner->getProject() : nullptr);
    command->documentType = Document::MEMO;
    command->owner = std::move(owner);
    command->document = std::move(first);
    command->otherDocument = std::move(second);
    return command;
}
