/*
 * Changes a document's style runs and hands back the command that undoes the change. Before a
 * change that can lose runs, the present runs of the range are copied into the inverse; when the
 * inverse runs, it makes its own change and then writes those runs back. As an inverse saves the
 * state it finds in the same way, undo and redo can alternate.
 */
#include "commands/StylingCommand.h"

#include "data/Document.h"
#include "data/DocumentChange.h"
#include "data/DocumentRegistry.h"

namespace {

// The style must equal one of the flags; it is not tested bit by bit. Style 0, used by the inverse
// of a removal, thus goes past addStyle.
bool isStyleFlag(int style)
{
    for (int flag : StyleMap::FLAGS)
        if (flag == style)
            return true;
    return false;
}

} // namespace

// The base is initialised first, so it reads the project from the parameter before the next line
// moves it away.
StylingCommand::StylingCommand(int kind, std::shared_ptr<Document> document, const Range& range, int style)
    : Command(document ? document->getProject() : nullptr)
    , document(std::move(document))
    , range(range)
    , style(style)
    , kind(kind)
{
}

void StylingCommand::setRestoreData(const StyleMap& styles, const Range& value)
{
    savedStyles = styles;
    restoreRange = value;
    restore = true;
}

// Gives only the opposite kind over the same range; the saved runs are added by execute. Any other
// kind gets an EmptyCommand.
Command::Ptr StylingCommand::createInverse() const
{
    switch (kind) {
    case CommandKind::ADD:
        return std::make_unique<StylingCommand>(CommandKind::REMOVE, document, range, style);
    case CommandKind::REMOVE:
        // Style 0 adds nothing: the saved runs alone bring the flag back.
        return std::make_unique<StylingCommand>(CommandKind::ADD, document, range, 0);
    case CommandKind::ADJUST_INSERT:
        return std::make_unique<StylingCommand>(CommandKind::ADJUST_REMOVE, document, range, style);
    case CommandKind::ADJUST_REMOVE:
        return std::make_unique<StylingCommand>(CommandKind::ADJUST_INSERT, document, range, style);
    default:
        return std::make_unique<EmptyCommand>(getProject());
    }
}

void StylingCommand::saveInto(Command& inverse) const
{
    // Must be called before the document changes. The cast holds because execute calls this only
    // for kinds whose inverse is a StylingCommand.
    static_cast<StylingCommand&>(inverse).setRestoreData(document->getStylesIn(range), range);
}

Command::Ptr StylingCommand::execute()
{
    // A range of length 0 holds no character: styling it would only split or
    // leave behind empty runs.
    if (!document || range.getLength() <= 0)
        return std::make_unique<EmptyCommand>(getProject());
    Ptr inverse = createInverse();
    switch (kind) {
    case CommandKind::ADD:
        // Removing the flag alone would not undo this: if 12 to 15 had the flag already and it is
        // added over 10 to 20, the undo clears 10 to 20 and then restores 12 to 15.
        saveInto(*inverse);
        if (isStyleFlag(style))
            document->addStyle(range, style);
        else
            DocumentRegistry::notifyDocumentChanged(
                DocumentChange(document.get(), range, DocumentChange::ADDED, DocumentChange::STYLE));
        if (restore)
            restoreRuns();
        break;
    case CommandKind::REMOVE:
        saveInto(*inverse);
        if (isStyleFlag(style))
            document->removeStyle(range, style);
        if (restore)
            restoreRuns();
        break;
    case CommandKind::ADJUST_INSERT:
        // Nothing is saved here, as the inverse cuts the inserted range out again. When this
        // itself undoes a removal, the range is opened first and then filled with the runs that
        // were cut.
        document->adjustStylesForInsertion(range);
        if (restore)
            restoreRuns();
        break;
    case CommandKind::ADJUST_REMOVE:
        // The runs inside the range vanish with the text, so they are saved before the shift.
        saveInto(*inverse);
        document->adjustStylesForRemoval(range);
        break;
    default:
        break;
    }
    return inverse;
}

void StylingCommand::restoreRuns()
{
    // Written straight into the map: the change that this restore completes
    // has sent its notice already.
    StyleMap& styles = document->getStyleMap();
    for (int flag : StyleMap::FLAGS) {
        // Each flag is cleared over the whole range, even one with no saved run, so that nothing
        // left there by the change before it survives.
        styles.removeRange(restoreRange, flag);
        for (const Range& run : savedStyles.getRanges(flag))
            if (run.getLength() > 0)
                styles.addRange(run, flag);
    }
}

// Factories.

Command::Ptr Command::createAddStyleCommand(std::shared_ptr<Document> document, const Range& range, int style)
{
    return std::make_unique<StylingCommand>(CommandKind::ADD, std::move(document), range, style);
}

Command::Ptr Command::createRemoveStyleCommand(std::shared_ptr<Document> document, const Range& range, int style)
{
    return std::make_unique<StylingCommand>(CommandKind::REMOVE, std::move(document), range, style);
}

Command::Ptr Command::createShiftStylesOnInsertCommand(std::shared_ptr<Document> document, const Range& inserted)
{
    // The shifts do not read the style; 0 merely fills the parameter.
    return std::make_unique<StylingCommand>(CommandKind::ADJUST_INSERT, std::move(document), inserted, 0);
}

Command::Ptr Command::createShiftStylesOnRemoveCommand(std::shared_ptr<Document> document, const Range& removed)
{
    return std::make_unique<StylingCommand>(CommandKind::ADJUST_REMOVE, std::move(document), removed, 0);
}
