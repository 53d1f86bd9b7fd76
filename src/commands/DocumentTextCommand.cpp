// The text edits of DocumentCommand: inserting and removing text, and turning
// the time stamps a transcript carries as written text into time marks.
#include <algorithm>
#include <functional>

#include "base/Constants.h"
#include "commands/CommandStack.h"
#include "commands/DocumentCommand.h"
#include "commands/TimestampPrompt.h"
#include "data/Document.h"
#include "data/DocumentChange.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/StyleMap.h"
#include "data/Text.h"
#include "data/TimestampPattern.h"

namespace {

std::shared_ptr<Project> projectOf(const std::shared_ptr<Document>& document)
{
    return document ? document->getProject() : nullptr;
}

// --- Converting many stamps at once --------------------------------------------
//
// A transcript holds thousands of written stamps. One removal and one
// insertion per stamp would move the whole content, every passage, run and
// mark once per stamp; instead the content changes in one pass, and the style
// runs, passages and marks are each set to where that sequence of edits
// (last stamp first: remove the stamp, put the mark character in at its
// start) would have left them, by one nested command each.

// Where positions go when each stamp becomes one character at its start.
class StampMap {
public:
    explicit StampMap(const std::vector<Range>& stamps)
    {
        int removed = 0;
        for (const Range& stamp : stamps) {
            const int mark = stamp.getStart() - removed;
            const bool chained = !entries.empty() && entries.back().end == stamp.getStart();
            entries.push_back({stamp.getStart(), stamp.getEnd(), mark, chained ? entries.back().chainMark : mark});
            removed += stamp.getLength() - 1;
        }
    }

    // The first character of a passage or run: one that starts on a stamp
    // comes to lie behind the mark.
    int mapStart(int position) const
    {
        const Entry* stamp = lastStartingAtOrBefore(position);
        if (stamp && position < stamp->end)
            return stamp->mark + 1;
        return shifted(position, stamp);
    }
    // The end of a passage or run. A passage that ends on a stamp comes to
    // end at the stamp's start, and so in front of every mark of stamps that
    // follow one another without a gap there. With markJoinsEnd (style runs)
    // the mark joins the run that reaches it.
    int mapEnd(int position, bool markJoinsEnd) const
    {
        if (markJoinsEnd) {
            const Entry* stamp = lastStartingAtOrBefore(position);
            if (stamp && position <= stamp->end)
                return stamp->mark + 1;
            return shifted(position, stamp);
        }
        const Entry* stamp = lastStartingBefore(position);
        if (stamp && position <= stamp->end)
            return stamp->chainMark;
        return shifted(position, stamp);
    }
    // A mark already in the text: gone when it lay on a stamp.
    bool mapMark(int& position) const
    {
        const Entry* stamp = lastStartingAtOrBefore(position);
        if (stamp && position < stamp->end)
            return false;
        position = shifted(position, stamp);
        return true;
    }

private:
    struct Entry {
        int start;
        int end;
        // Where the stamp's mark character comes to lie.
        int mark;
        // The mark of the first of the stamps that run into this one.
        int chainMark;
    };

    // A position behind the stamp (or before every stamp when null).
    static int shifted(int position, const Entry* stamp)
    {
        return stamp ? position - (stamp->end - stamp->mark - 1) : position;
    }
    const Entry* lastStartingAtOrBefore(int position) const
    {
        auto after = std::upper_bound(entries.begin(), entries.end(), position,
                                      [](int p, const Entry& e) { return p < e.start; });
        return after == entries.begin() ? nullptr : &*std::prev(after);
    }
    const Entry* lastStartingBefore(int position) const
    {
        auto atOrAfter = std::lower_bound(entries.begin(), entries.end(), position,
                                          [](const Entry& e, int p) { return e.start < p; });
        return atOrAfter == entries.begin() ? nullptr : &*std::prev(atOrAfter);
    }

    std::vector<Entry> entries;
};

// Replaces stretches of the content; the inverse puts the former text back.
class ReplaceRangesCommand : public Command {
public:
    ReplaceRangesCommand(std::shared_ptr<Document> document, std::vector<Document::Replacement> replacements)
        : Command(projectOf(document))
        , document(std::move(document))
        , replacements(std::move(replacements))
    {
    }
    Ptr execute() override
    {
        std::vector<Document::Replacement> former;
        int moved = 0;
        for (const auto& replacement : replacements) {
            const int length = static_cast<int>(replacement.text.size());
            former.push_back({Range(replacement.range.getStart() + moved, length),
                              document->getRangeText(replacement.range)});
            moved += length - replacement.range.getLength();
        }
        document->replaceRanges(replacements);
        return std::make_unique<ReplaceRangesCommand>(document, std::move(former));
    }

private:
    std::shared_ptr<Document> document;
    std::vector<Document::Replacement> replacements;
};

// Sets one part of a document (its style runs, its marks) as a whole and
// tells the document observers; the inverse sets the former value back.
template <typename Value>
class ReplacePartCommand : public Command {
public:
    using Read = std::function<Value()>;
    using Write = std::function<void(Value)>;

    ReplacePartCommand(std::shared_ptr<Document> document, int what, Read read, Write write, Value value)
        : Command(projectOf(document))
        , document(std::move(document))
        , what(what)
        , read(std::move(read))
        , write(std::move(write))
        , value(std::move(value))
    {
    }
    Ptr execute() override
    {
        Ptr inverse = std::make_unique<ReplacePartCommand>(document, what, read, write, read());
        write(value);
        DocumentRegistry::notifyDocumentChanged(
            DocumentChange(document.get(), Range(0, document->getLength()), DocumentChange::SET, what));
        return inverse;
    }

private:
    std::shared_ptr<Document> document;
    int what;
    Read read;
    Write write;
    Value value;
};

Command::Ptr setStyleMap(const std::shared_ptr<Document>& document, StyleMap styles)
{
    return std::make_unique<ReplacePartCommand<StyleMap>>(
        document, DocumentChange::STYLE, [document] { return std::as_const(*document).getStyleMap(); },
        [document](StyleMap map) { document->getStyleMap() = std::move(map); }, std::move(styles));
}

Command::Ptr setTimestamps(const std::shared_ptr<Text>& text, std::vector<TimestampMark> marks)
{
    return std::make_unique<ReplacePartCommand<std::vector<TimestampMark>>>(
        text, DocumentChange::TIMESTAMPS, [text] { return text->getTimestamps(); },
        [text](std::vector<TimestampMark> all) { text->setTimestamps(std::move(all)); }, std::move(marks));
}

// New ranges for registered passages that neither vanish nor come to touch
// others; the inverse gives back the former ones.
class SetPassageRangesCommand : public Command {
public:
    using Moves = std::vector<std::pair<Passage::Ptr, Range>>;

    SetPassageRangesCommand(std::shared_ptr<Project> project, Moves moves)
        : Command(std::move(project))
        , moves(std::move(moves))
    {
    }
    Ptr execute() override
    {
        Moves former;
        former.reserve(moves.size());
        for (const auto& [passage, range] : moves) {
            former.emplace_back(passage, passage->getRange());
            const PassageChange change(passage.get(), PassageChange::SET, PassageChange::RANGE);
            PassageRegistry::notifyPassageChanging(change);
            passage->setRange(range);
            PassageRegistry::notifyPassageChanged(change);
        }
        return std::make_unique<SetPassageRangesCommand>(getProject(), std::move(former));
    }

private:
    Moves moves;
};

StyleMap mapStyles(const StyleMap& styles, const StampMap& map)
{
    StyleMap mapped;
    for (int flag : StyleMap::FLAGS) {
        Range joined;
        bool open = false;
        for (const Range& run : styles.getRanges(flag)) {
            if (run.getLength() <= 0)
                continue;
            const Range moved = Range::fromStartEnd(map.mapStart(run.getStart()), map.mapEnd(run.getEnd(), true));
            if (moved.getLength() <= 0)
                continue;
            // Runs that a stamp between them no longer separates join, as
            // they would after the removal of the stamp.
            if (open && moved.getStart() <= joined.getEnd()) {
                joined.unite(moved);
                continue;
            }
            if (open)
                mapped.insertSorted(joined, flag);
            joined = moved;
            open = true;
        }
        if (open)
            mapped.insertSorted(joined, flag);
    }
    return mapped;
}

std::vector<TimestampMark> mapMarks(const Text& text, const StampMap& map, const std::vector<Range>& stamps,
                                    const std::vector<int>& milliseconds)
{
    std::vector<TimestampMark> kept;
    for (TimestampMark mark : text.getTimestamps())
        if (map.mapMark(mark.position))
            kept.push_back(mark);
    // A new mark goes in front of any kept one at its place.
    std::vector<TimestampMark> marks;
    marks.reserve(kept.size() + stamps.size());
    auto next = kept.begin();
    for (size_t i = 0; i < stamps.size(); ++i) {
        const int at = map.mapStart(stamps[i].getStart()) - 1;
        for (; next != kept.end() && next->position < at; ++next)
            marks.push_back(*next);
        marks.push_back(TimestampMark{at, Timestamp(milliseconds[i])});
    }
    marks.insert(marks.end(), next, kept.end());
    return marks;
}

} // namespace

std::unique_ptr<DocumentCommand> DocumentCommand::makeTextEdit(int kind, const std::shared_ptr<Document>& document,
                                                               const Range& range)
{
    auto command = std::make_unique<DocumentCommand>(kind, projectOf(document));
    command->document = document;
    command->range = range;
    command->position = range.getStart();
    return command;
}

void DocumentCommand::followEdit(const Range& changed, bool inserted) const
{
    if (!runNested)
        return;
    auto asText = std::dynamic_pointer_cast<Text>(document);
    CommandStack::execute(inserted ? createShiftStylesOnInsertCommand(document, changed)
                                   : createShiftStylesOnRemoveCommand(document, changed));
    CommandStack::execute(inserted ? createShiftPassagesOnInsertCommand(document, changed)
                                   : createShiftPassagesOnRemoveCommand(document, changed));
    if (asText)
        CommandStack::execute(inserted ? createShiftTimestampsOnInsertCommand(asText, changed)
                                       : createShiftTimestampsOnRemoveCommand(asText, changed));
}

Command::Ptr DocumentCommand::insertText()
{
    const Range inserted(position, static_cast<int>(text.size()));
    // Built here, not by the factory, which would cut the range to the text
    // as it is before the insertion.
    auto inverse = makeTextEdit(CommandKind::REMOVE, document, inserted);
    inverse->runNested = false;
    document->insertText(position, text, paragraphStarts);
    followEdit(inserted, true);
    return inverse;
}

Command::Ptr DocumentCommand::removeText()
{
    auto inverse = makeTextEdit(CommandKind::ADD, document, Range(range.getStart(), 0));
    inverse->text = document->getRangeText(range);
    inverse->range.setLength(static_cast<int>(inverse->text.size()));
    for (int start : document->getParagraphStartsRef())
        if (range.getStart() < start && start <= range.getEnd())
            inverse->paragraphStarts.push_back(start - range.getStart());
    inverse->runNested = false;
    document->removeText(range);
    followEdit(range, false);
    return inverse;
}

bool DocumentCommand::acceptPattern(const std::wstring& pattern)
{
    if (!patternAnswers)
        return confirmTimestampPattern(pattern);
    auto known = patternAnswers->find(pattern);
    if (known != patternAnswers->end())
        return known->second;
    const bool answer = confirmTimestampPattern(pattern);
    (*patternAnswers)[pattern] = answer;
    return answer;
}

Command::Ptr DocumentCommand::convertTimestamps()
{
    auto done = std::make_unique<EmptyCommand>(getProject());
    auto transcript = std::dynamic_pointer_cast<Text>(document);
    if (!transcript)
        return done;
    const std::wstring& content = transcript->getContent();
    if (timestampPattern.empty()) {
        const int length = transcript->getLength();
        const int from = range == Range::NONE ? 0 : std::clamp(range.getStart(), 0, length);
        const int to = range == Range::NONE ? length : std::clamp(range.getEnd(), from, length);
        const std::wstring pattern = detectTimestampPattern(content.begin() + from, content.begin() + to);
        if (pattern.empty() || !acceptPattern(pattern))
            return done;
        timestampPattern = pattern;
    }

    // A stamp whose time does not fit, or that would take a paragraph or line
    // break or a mark's character with it, stays written.
    std::vector<Range> stamps;
    std::vector<int> milliseconds;
    for (const Range& found : findWrittenTimestamps(content, range, timestampPattern)) {
        const std::wstring written = content.substr(static_cast<size_t>(found.getStart()),
                                                    static_cast<size_t>(found.getLength()));
        if (written.find_first_of(std::wstring{PARAGRAPH_SEPARATOR_CHAR, L'\n', TIMESTAMP_MARK_CHAR})
            != std::wstring::npos)
            continue;
        if (auto time = tryParseTimestamp(written)) {
            stamps.push_back(found);
            milliseconds.push_back(*time);
        }
    }
    if (stamps.empty())
        return done;

    const StampMap map(stamps);
    // Worked out from the text as it is, before anything changes.
    StyleMap styles = mapStyles(std::as_const(*transcript).getStyleMap(), map);
    std::vector<TimestampMark> marks = mapMarks(*transcript, map, stamps, milliseconds);
    SetPassageRangesCommand::Moves moves;
    std::vector<Passage::Ptr> vanishing;
    for (const Passage::Ptr& passage : PassageRegistry::getPassages(transcript)) {
        const int start = map.mapStart(passage->getStart());
        const int end = map.mapEnd(passage->getEnd(), false);
        // Nothing but written stamps: nothing of it is left.
        if (passage->getLength() > 0 && end <= start)
            vanishing.push_back(passage);
        else if (Range::fromStartEnd(start, end) != passage->getRange())
            moves.emplace_back(passage, Range::fromStartEnd(start, end));
    }
    std::vector<Document::Replacement> replacements;
    replacements.reserve(stamps.size());
    for (const Range& stamp : stamps)
        replacements.push_back({stamp, std::wstring(1, TIMESTAMP_MARK_CHAR)});

    CommandStack::execute(std::make_unique<ReplaceRangesCommand>(transcript, std::move(replacements)));
    CommandStack::execute(setStyleMap(transcript, std::move(styles)));
    for (const Passage::Ptr& passage : vanishing)
        CommandStack::execute(createRemovePassageCommand(passage));
    CommandStack::execute(std::make_unique<SetPassageRangesCommand>(getProject(), std::move(moves)));
    CommandStack::execute(setTimestamps(transcript, std::move(marks)));
    return done;
}

// Factories.

Command::Ptr Command::createInsertTextCommand(std::shared_ptr<Document> document, int position,
                                             const std::wstring& text, const std::vector<int>& paragraphStarts)
{
    if (!document || position < 0 || position > document->getLength())
        return nullptr;
    auto command = DocumentCommand::makeTextEdit(CommandKind::ADD, document, Range(position, static_cast<int>(text.size())));
    command->text = text;
    command->paragraphStarts = paragraphStarts;
    return command;
}

Command::Ptr Command::createRemoveTextCommand(std::shared_ptr<Document> document, Range range)
{
    if (!document)
        return nullptr;
    const int from = std::max(range.getStart(), 0);
    const int to = std::min(range.getEnd(), document->getLength());
    if (from > document->getLength() || to < from)
        return nullptr;
    return DocumentCommand::makeTextEdit(CommandKind::REMOVE, document, Range(from, to - from));
}

Command::Ptr Command::createConvertTimestampsCommand(std::shared_ptr<Document> document, int start, int length)
{
    auto command = std::make_unique<DocumentCommand>(CommandKind::CONVERT_TIMESTAMPS, projectOf(document));
    command->document = std::move(document);
    Range range;
    range.setStart(start);
    range.setLength(length);
    command->range = range;
    return command;
}
