/*
 * Turns a document into tokens in two steps: buildEvents lists the places where something starts
 * or ends, and tokenize sweeps over them while applyEvent keeps the state that makeToken copies
 * into each token. The work is done at the first ask and kept until retokenize, or until a
 * temporary stream gives its tokens away. Events carry only a number, which for codes, memos and
 * times is an index into vectors filled along with them, so those vectors and the events have to
 * be rebuilt together. The answer for one passage is cut from the same tokens, found through an
 * index of list iterators.
 */
#include "data/TextEventStream.h"

#include <algorithm>
#include <stdexcept>

#include "base/Constants.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/StyleMap.h"
#include "data/Text.h"
#include "data/TextHelpers.h"

// --- DocumentToken -------------------------------------------------------------

DocumentToken::DocumentToken(const DocRange& range, std::wstring text, Codes codes, std::shared_ptr<Memo> memo,
                             int style, const Timestamp& timestamp, bool paragraphStart, bool newline)
    : DocumentToken(range, std::move(text), std::move(codes), std::move(memo), style, timestamp, paragraphStart,
                    newline, range.getDocument()->getParagraphIndex(range.getStart()),
                    range.getDocument()->getParagraphNumber(range.getStart()))
{
}

// Takes the paragraph index and number from the caller: makeToken knows them from its sweep and so
// spares a search of the document for each token.
DocumentToken::DocumentToken(const DocRange& range, std::wstring text, Codes codes, std::shared_ptr<Memo> memo,
                             int style, const Timestamp& timestamp, bool paragraphStart, bool newline,
                             int paragraphIndex, int paragraphNumber)
    : DocRange(range)
    , text(std::move(text))
    , codes(std::move(codes))
    , memo(std::move(memo))
    , style(style)
    , paragraphIndex(paragraphIndex)
    , paragraphNumber(paragraphNumber)
    , timestamp(timestamp)
    , paragraphStart(paragraphStart)
    , newline(newline)
{
}

DocumentToken::DocumentToken(const DocumentToken& token, int start, int length)
    : DocumentToken(token)
{
    // The range must be set before the text is read, because Passage::getText goes by it. Codes,
    // memo, style, flags and paragraph numbers stay those of the whole token, even if the cut
    // moves its start.
    setRange(Range(start, length));
    text = Passage::getText();
}

DocumentToken::~DocumentToken() = default;

int DocumentToken::getParagraph(int which) const
{
    switch (which) {
    case 0:
        return paragraphIndex;
    case 1:
        return paragraphNumber;
    default:
        return -1;
    }
}

bool DocumentToken::hasMemo() const
{
    // makeToken stores the registry's null memo where no comment is open, so a pointer that is set
    // does not yet mean a memo.
    return memo && memo != DocumentRegistry::getNullMemo();
}

// --- TextEventStream -----------------------------------------------------------

TextEventStream::TextEventStream(std::shared_ptr<Document> documentIn, int timestampMode)
    : document(std::move(documentIn))
    , paragraphMismatch(!checkParagraphStarts(document))
    , timestampMode(timestampMode)
{
}

const std::list<DocumentToken>& TextEventStream::getTokens() &
{
    tokenize();
    return tokens;
}

std::list<DocumentToken> TextEventStream::getTokens() &&
{
    tokenize();
    // The list is about to be moved away, so a later ask has to build it anew. The index goes too,
    // as its iterators belong to the nodes handed out.
    tokenized = false;
    tokenIndex.clear();
    return std::move(tokens);
}

std::list<DocumentToken> TextEventStream::getTokens(const std::shared_ptr<Passage>& passage)
{
    std::list<DocumentToken> result;
    if (!passage || passage->getDocument() != document)
        return result;
    tokenize();
    const int start = passage->getStart();
    const int end = passage->getEnd();
    // An export asks for every coding of a long text: find the first token
    // by halving, not by a walk from the beginning.
    auto found = std::partition_point(tokenIndex.begin(), tokenIndex.end(), [&](const auto& t) {
        // True for tokens wholly before the passage. With tokens 0-4 and 4-9 and a passage from 4,
        // the first ends at 4 and is passed over, the second is found. The test for an equal start
        // also admits the empty token that can stand at the document's end.
        return !(t->getEnd() > start || t->getStart() == start);
    });
    auto first = found == tokenIndex.end() ? tokens.end() : *found;
    for (auto token = first; token != tokens.end(); ++token) {
        result.push_back(*token);
        if (token->getEnd() >= end)
            break;
    }
    // Happens when the passage starts at or after the end of the last token and that token does
    // not start there; front() and back() need an element.
    if (result.empty())
        return result;
    // One token may need both cuts. For a passage 5-7 inside a token 4-9, this gives 5-9 and the
    // cut below, which reads the new start, gives 5-7.
    if (result.front().getStart() < start)
        result.front() = DocumentToken(result.front(), start, result.front().getEnd() - start);
    if (result.back().getEnd() > end)
        result.back() = DocumentToken(result.back(), result.back().getStart(), end - result.back().getStart());
    return result;
}

// Also needed after setTimestampMode once tokens exist, since the mode is read while they are
// made. References lent by getTokens see the list cleared and refilled.
void TextEventStream::retokenize()
{
    tokenized = false;
    tokenize();
}

void TextEventStream::buildEvents()
{
    events.clear();
    eventCodes.clear();
    eventMemos.clear();
    eventTimestamps.clear();
    using Kind = TextEvent::Kind;
    const auto add = [&](int position, int type, Kind kind, int detail = 0) {
        events.push_back({position, type, kind, detail});
    };
    for (const Range& paragraph : document->getParagraphRanges())
        add(paragraph.getStart(), TextEvent::PARAGRAPH, Kind::PARAGRAPH);
    for (int p : findLineFeeds(document)) {
        // Ends sort before starts at one position because both set the same flag. With line feeds
        // at 5 and 6, the end of the first clears suppressText at 6 and the start of the second
        // sets it again; the other way round the second would be written.
        add(p, TextEvent::MARK_START, Kind::NEWLINE);
        add(p + 1, TextEvent::MARK_END, Kind::NEWLINE);
    }
    for (int p : findParagraphSeparators(document)) {
        add(p, TextEvent::MARK_START, Kind::SEPARATOR);
        add(p + 1, TextEvent::MARK_END, Kind::SEPARATOR);
    }
    if (auto* text = dynamic_cast<const Text*>(document.get())) {
        for (const TimestampMark& mark : text->getTimestamps()) {
            // The size before the push_back below is the index this time will get.
            add(mark.position, TextEvent::RUN_START, Kind::TIMESTAMP, static_cast<int>(eventTimestamps.size()));
            add(mark.position + 1, TextEvent::RUN_END, Kind::TIMESTAMP, -1);
            eventTimestamps.push_back(mark.timestamp);
        }
    }
    // Empty runs and passages are left out: their end would sort before their
    // start and leave them open for the rest of the document.
    const StyleMap& styles = std::as_const(*document).getStyleMap();
    for (int flag : StyleMap::FLAGS) {
        for (const Range& run : styles.getRanges(flag)) {
            if (run.getLength() <= 0)
                continue;
            add(run.getStart(), TextEvent::RUN_START, Kind::STYLE, flag);
            add(run.getEnd(), TextEvent::RUN_END, Kind::STYLE, flag);
        }
    }
    for (const Passage::Ptr& passage : PassageRegistry::getPassages(document)) {
        if (passage->getLength() <= 0)
            continue;
        if (auto* coding = dynamic_cast<const Coding*>(passage.get())) {
            const int code = static_cast<int>(eventCodes.size());
            eventCodes.push_back(coding->getCode());
            add(passage->getStart(), TextEvent::RUN_START, Kind::CODING, code);
            add(passage->getEnd(), TextEvent::RUN_END, Kind::CODING, code);
        } else if (auto* comment = dynamic_cast<const Comment*>(passage.get())) {
            const int memo = static_cast<int>(eventMemos.size());
            eventMemos.push_back(comment->getMemo());
            add(passage->getStart(), TextEvent::RUN_START, Kind::COMMENT, memo);
            add(passage->getEnd(), TextEvent::RUN_END, Kind::COMMENT, memo);
        }
    }
    // The comparison knows only position and type. A stable sort keeps comments that start
    // together in the order the registry gave them, which decides whose memo is shown.
    std::stable_sort(events.begin(), events.end());
}

void TextEventStream::applyEvent(const TextEvent& event)
{
    const bool starts = event.type == TextEvent::RUN_START || event.type == TextEvent::MARK_START;
    // Meaningless for the -1 of a time mark's end; that case tests the detail before it uses this
    // index.
    const auto at = static_cast<std::size_t>(event.detail);
    switch (event.kind) {
    case TextEvent::Kind::COMMENT:
        if (starts) {
            openComments.push_back(eventMemos[at]);
        } else {
            // The latest opened comment of that memo closes.
            auto open = std::find(openComments.rbegin(), openComments.rend(), eventMemos[at]);
            // base() of a reverse iterator points one element further on, hence the step with
            // next. If memos A, B, A are open and A ends, the last A goes and B is shown.
            if (open != openComments.rend())
                openComments.erase(std::next(open).base());
        }
        return;
    case TextEvent::Kind::CODING:
        if (starts) {
            // Codings of one code over 0-10 and 5-15 count 1, 2, 1, 0, so the code leaves the map
            // at 15. The entry has to go at zero, because makeToken lists every key.
            ++activeCodes[eventCodes[at]];
        } else if (auto open = activeCodes.find(eventCodes[at]); open != activeCodes.end() && --open->second <= 0) {
            activeCodes.erase(open);
        }
        return;
    // Entries may stay at zero here, as makeToken tests the count.
    case TextEvent::Kind::STYLE: openStyles[event.detail] += starts ? 1 : -1; return;
    case TextEvent::Kind::TIMESTAMP: currentTimestamp = event.detail < 0 ? Timestamp() : eventTimestamps[at]; return;
    case TextEvent::Kind::SEPARATOR: suppressText = starts; return;
    case TextEvent::Kind::PARAGRAPH: paragraphStart = true; return;
    case TextEvent::Kind::NEWLINE:
        newline = starts;
        suppressText = starts;
        return;
    }
    // Each case returns, so only a kind without a case gets here.
    throw std::invalid_argument("Unknown TextEvent.");
}

// Positions must not fall during a sweep, as the bookkeeping only moves forward; tokenize resets
// it.
void TextEventStream::advanceParagraphs(int position)
{
    const auto& starts = document->getParagraphStartsRef();
    auto nonEmpty = [&](std::size_t i) {
        // A paragraph's length includes its separator, except for the last one. With starts 0, 1,
        // 5 and length 8, the first paragraph holds only its separator and is empty, the other two
        // count. A token at 5 gets index 2 and, after makeToken takes one off, number 1.
        return i + 1 < starts.size() ? starts[i + 1] > starts[i] + 1 : starts[i] < document->getLength();
    };
    if (starts.empty())
        return;
    if (nonEmptyParagraphs < 0) {
        paragraph = 0;
        nonEmptyParagraphs = starts[0] <= position && nonEmpty(0) ? 1 : 0;
    }
    while (paragraph + 1 < starts.size() && starts[paragraph + 1] <= position) {
        ++paragraph;
        if (nonEmpty(paragraph))
            ++nonEmptyParagraphs;
    }
}

void TextEventStream::makeToken(int start, int end)
{
    std::wstring text;
    if (currentTimestamp != Timestamp()) {
        switch (timestampMode) {
        case TIMESTAMP_DISPLAY_TEXT:
            text = currentTimestamp.getText();
            break;
        case TIMESTAMP_FILE_TEXT:
            text = currentTimestamp.toFileText();
            break;
        case TIMESTAMP_PARAGRAPH:
            text = std::wstring(1, PARAGRAPH_SEPARATOR_CHAR);
            break;
        default:
            break;
        }
    } else {
        text = document->getRangeText(Range::fromStartEnd(start, end));
    }
    // The token is still made, with its range and flags, so a writer can see a line break that has
    // no text.
    if (suppressText)
        text.clear();

    DocumentToken::Codes codes;
    // The map orders codes by ownership, which says nothing about their names or where their
    // codings start.
    for (const auto& [code, count] : activeCodes)
        codes.push_back(code);
    int style = 0;
    for (const auto& [flag, count] : openStyles)
        if (count > 0)
            style |= flag;
    auto memo = openComments.empty() ? DocumentRegistry::getNullMemo() : openComments.back();

    // Has to run before paragraph and nonEmptyParagraphs are read below.
    advanceParagraphs(start);
    const int index = document->getParagraphStartsRef().empty() ? -1 : static_cast<int>(paragraph);
    tokens.emplace_back(DocRange(document, Range::fromStartEnd(start, end)), std::move(text), std::move(codes),
                        std::move(memo), style, currentTimestamp, paragraphStart, newline, index,
                        nonEmptyParagraphs - 1);
}

void TextEventStream::tokenize()
{
    if (tokenized)
        return;
    buildEvents();
    tokens.clear();
    activeCodes.clear();
    openComments.clear();
    openStyles.clear();
    currentTimestamp = Timestamp();
    paragraphStart = false;
    newline = false;
    suppressText = false;
    paragraph = 0;
    // Tells advanceParagraphs that the first paragraph is still to be counted.
    nonEmptyParagraphs = -1;

    int a = 0;
    for (const TextEvent& event : events) {
        const int b = event.position;
        if (b != a) {
            // The token is closed before the event applies, since the state so far belongs to the
            // stretch before it. Bold over 3-7 in a single paragraph of 10 gives 0-3, 3-7 and
            // 7-10. Further events at the same position make no token.
            makeToken(a, b);
            // Paragraph starts have no end event, so the flag is dropped once the first token has
            // carried it.
            paragraphStart = false;
        }
        applyEvent(event);
        a = b;
    }
    // Made even when nothing is left, so an empty document gives one empty token.
    makeToken(a, document->getLength());
    tokenIndex.clear();
    tokenIndex.reserve(tokens.size());
    for (auto token = tokens.begin(); token != tokens.end(); ++token)
        tokenIndex.push_back(token);
    // Set last, so that an exception on the way leaves the stream to be read again at the next
    // ask.
    tokenized = true;
}
