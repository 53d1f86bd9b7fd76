/*
 * Creates, changes, adds and removes the time marks of a text, and moves them when text is
 * inserted or removed. Each run changes the text's marks, sends a notice for marks set or taken,
 * and returns the inverse command, or an EmptyCommand if there was nothing to do. A removal of
 * text hands the marks it took to its inverse, which puts them back after shifting the rest.
 */
#include "commands/TimestampCommand.h"

#include "base/Constants.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"

// The base takes the project from textIn before the pointer is moved into the member, since bases
// are initialised first.
TimestampCommand::TimestampCommand(int kind, std::shared_ptr<Text> textIn, int position, const Timestamp& timestamp,
                                   const Range& range)
    : Command(textIn ? textIn->getProject() : nullptr)
    , timestamp(timestamp)
    , text(std::move(textIn))
    , position(position)
    , kind(kind)
    , range(range)
{
}

Command::Ptr TimestampCommand::execute()
{
    if (!text)
        return std::make_unique<EmptyCommand>(getProject());
    switch (kind) {
    // Inserts the mark's character as well as the mark, whereas ADD sets the mark alone. The
    // inverse returned covers just the mark, and the inverse of that is an ADD, so a redo through
    // them does not insert the character a second time.
    case CommandKind::CREATE: {
        // No mark without its character: nothing outside the text.
        Ptr insert = createInsertTextCommand(text, position, std::wstring(1, TIMESTAMP_MARK_CHAR), {});
        if (!insert)
            break;
        // The character goes in before the mark is set, so that the mark lands on a character that
        // exists.
        CommandStack::execute(std::move(insert));
        text->addTimestamp(position, timestamp.getMilliseconds());
        notifyMarkChanged();
        return createRemoveTimestampCommand(text, position);
    }
    case CommandKind::SET_PROPERTY: {
        const Timestamp former = text->getTimestampAt(position);
        // A default Timestamp stands for no mark at this position. Nothing is changed then, and
        // the undo is empty.
        if (former == Timestamp())
            break;
        text->setTimestampAt(position, timestamp);
        notifyMarkChanged();
        return createChangeTimestampCommand(text, position, former);
    }
    case CommandKind::ADD:
        text->addTimestamp(position, timestamp.getMilliseconds());
        notifyMarkChanged();
        return createRemoveTimestampCommand(text, position);
    case CommandKind::REMOVE:
        // Where there is no mark there is nothing to give back on undo.
        timestamp = text->getTimestampAt(position);
        if (timestamp == Timestamp())
            break;
        text->removeTimestampAt(position);
        notifyMarkChanged();
        return createAddTimestampCommand(text, position, timestamp);
    case CommandKind::ADJUST_INSERT:
        // Shift first, then put back: the marks in marksBack already have their final positions.
        // With 5 characters restored at 10, a mark at 15 returns to 20 and one at 12 is put back
        // at 12; in the other order the latter would be pushed on to 17.
        text->shiftTimestamps(range.getStart(), range.getLength());
        text->putBackTimestamps(marksBack);
        // For a plain insertion marksBack is empty, and only the shift takes place.
        for (const TimestampMark& mark : marksBack)
            notifyMarkChanged(mark.position);
        return createShiftTimestampsOnRemoveCommand(text, range);
    case CommandKind::ADJUST_REMOVE:
        return shiftOnRemove();
    default:
        break;
    }
    return std::make_unique<EmptyCommand>(getProject());
}

void TimestampCommand::notifyMarkChanged()
{
    notifyMarkChanged(position);
}

// Reports the one character at the given position, which lets the shifts announce marks other than
// the command's own.
void TimestampCommand::notifyMarkChanged(int at)
{
    // The text's own setters stay silent; a shown mark must still show its
    // new time.
    DocumentRegistry::notifyDocumentChanged(
        DocumentChange(text.get(), Range(at, 1), DocumentChange::SET, DocumentChange::TIMESTAMPS));
}

Command::Ptr TimestampCommand::shiftOnRemove()
{
    // The marks of the removed text go in one step, and come back in one:
    // a mark per paragraph makes thousands of them.
    std::vector<TimestampMark> taken = text->takeTimestampsIn(range);
    for (const TimestampMark& mark : taken)
        notifyMarkChanged(mark.position);
    // Marks behind the range move back by its length: with 5 characters removed at 10, a mark at
    // 20 goes to 15.
    text->shiftTimestamps(range.getEnd(), -range.getLength());
    // Built directly rather than through the factory, because marksBack has to be filled in.
    // Position 0 and the empty time are not read by the shifts.
    auto inverse = std::make_unique<TimestampCommand>(CommandKind::ADJUST_INSERT, text, 0, Timestamp(), range);
    inverse->marksBack = std::move(taken);
    return inverse;
}

// Factories.

Command::Ptr Command::createNewTimestampCommand(std::shared_ptr<Text> text, int position, const Timestamp& timestamp)
{
    // Range::NONE, because only the two shifts read the range; the kinds for a single mark work
    // with the position.
    return std::make_unique<TimestampCommand>(CommandKind::CREATE, std::move(text), position, timestamp, Range::NONE);
}

Command::Ptr Command::createChangeTimestampCommand(std::shared_ptr<Text> text, int position,
                                                  const Timestamp& timestamp)
{
    return std::make_unique<TimestampCommand>(CommandKind::SET_PROPERTY, std::move(text), position, timestamp,
                                              Range::NONE);
}

Command::Ptr Command::createAddTimestampCommand(std::shared_ptr<Text> text, int position, const Timestamp& timestamp)
{
    return std::make_unique<TimestampCommand>(CommandKind::ADD, std::move(text), position, timestamp, Range::NONE);
}

Command::Ptr Command::createRemoveTimestampCommand(std::shared_ptr<Text> text, int position)
{
    return std::make_unique<TimestampCommand>(CommandKind::REMOVE, std::move(text), position, Timestamp(),
                                              Range::NONE);
}

Command::Ptr Command::createShiftTimestampsOnInsertCommand(std::shared_ptr<Text> text, const Range& inserted)
{
    return std::make_unique<TimestampCommand>(CommandKind::ADJUST_INSERT, std::move(text), 0, Timestamp(), inserted);
}

Command::Ptr Command::createShiftTimestampsOnRemoveCommand(std::shared_ptr<Text> text, const Range& removed)
{
    return std::make_unique<TimestampCommand>(CommandKind::ADJUST_REMOVE, std::move(text), 0, Timestamp(), removed);
}
