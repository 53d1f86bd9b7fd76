// A document read as a list of tokens for the writers (exports, plain text):
// stretches of the content over which the style flags, the covering codes,
// the covering comment's memo and the time mark stay the same, each knowing
// whether it opens a paragraph or stands for a line break.
//
// The stream first collects an event wherever something starts or ends
// (paragraph, line feed, paragraph separator, time mark, style run, coding,
// comment), sorts them by position and type, then sweeps through them and
// closes a token at every event position. It reads the document once and does
// not observe it; after a change call retokenize or make a new stream.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Passage.h"
#include "data/Timestamp.h"

class Code;
class Memo;

// Something starting or ending at a content position. At one position the
// events apply in type order: ends of one-character marks, their starts,
// paragraph starts, ends of runs, starts of runs. A plain value: a stream of
// a long text holds hundreds of thousands, none on the heap.
struct TextEvent {
    static constexpr int MARK_END = 1;
    static constexpr int MARK_START = 2;
    static constexpr int PARAGRAPH = 3;
    static constexpr int RUN_END = 4;
    static constexpr int RUN_START = 5;

    // A paragraph start; a line feed inside a paragraph or a paragraph
    // separator (one character each, not written); a style run (detail: its
    // flag); a time mark's character (detail: its time among the stream's,
    // -1 for the end, which carries none); a coding (detail: its code among
    // the stream's); a comment (detail: its memo among the stream's).
    enum class Kind : std::uint8_t { PARAGRAPH, NEWLINE, SEPARATOR, STYLE, TIMESTAMP, CODING, COMMENT };

    int position = 0;
    int type = 0;
    Kind kind = Kind::PARAGRAPH;
    int detail = 0;

    bool operator<(const TextEvent& other) const
    {
        return position != other.position ? position < other.position : type < other.type;
    }
};

// One stretch of a document as a writer sees it.
class DocumentToken : public DocRange {
public:
    using Codes = std::list<std::shared_ptr<Code>>;

    // The paragraph index and number are read from the document at the
    // range's start.
    DocumentToken(const DocRange& range, std::wstring text, Codes codes, std::shared_ptr<Memo> memo, int style,
                  const Timestamp& timestamp, bool paragraphStart, bool newline);
    // The same with the paragraph index and number known already.
    DocumentToken(const DocRange& range, std::wstring text, Codes codes, std::shared_ptr<Memo> memo, int style,
                  const Timestamp& timestamp, bool paragraphStart, bool newline, int paragraphIndex,
                  int paragraphNumber);
    DocumentToken(const DocumentToken& other) = default;
    // A copy cut to (start, length), its text read from the document there;
    // a time mark's written form is not kept.
    DocumentToken(const DocumentToken& token, int start, int length);
    ~DocumentToken() override;

    bool isParagraphStart() const { return paragraphStart; }
    bool isNewline() const { return newline; }
    bool hasTimestamp() const { return timestamp != Timestamp(); }
    // 0: paragraph index; 1: paragraph number (non-empty paragraphs only);
    // -1 for anything else.
    int getParagraph(int which) const;
    bool hasMemo() const;
    bool hasCodes() const { return !codes.empty(); }
    bool isPlain() const { return style == 0; }
    bool isBold() const { return (style & 1) != 0; }
    bool isItalic() const { return (style & 2) != 0; }
    bool isUnderlined() const { return (style & 4) != 0; }
    bool isStrikethrough() const { return (style & 8) != 0; }
    std::wstring getText() const { return text; }
    std::shared_ptr<Memo> getMemo() const { return memo; }
    int getStyle() const { return style; }
    Timestamp getTimestamp() const { return timestamp; }
    Codes getCodes() const { return codes; }

private:
    std::wstring text;
    Codes codes;
    std::shared_ptr<Memo> memo;
    int style = 0;
    int paragraphIndex = -1;
    int paragraphNumber = -1;
    Timestamp timestamp;
    bool paragraphStart = false;
    bool newline = false;
};

class TextEventStream {
public:
    // How a time mark's character is written.
    static constexpr int TIMESTAMP_DISPLAY_TEXT = 0; // "#HH:MM:SS-m#"
    static constexpr int TIMESTAMP_FILE_TEXT = 1;    // "HH:MM:SS,mmm"
    static constexpr int TIMESTAMP_PARAGRAPH = 2;    // a paragraph separator

    explicit TextEventStream(std::shared_ptr<Document> document, int timestampMode = TIMESTAMP_DISPLAY_TEXT);

    void setTimestampMode(int mode) { timestampMode = mode; }
    // The paragraph starts do not follow the paragraph separators.
    bool hasParagraphMismatch() const { return paragraphMismatch; }
    // Every token of the document. A long text's tokens are not copied: a
    // stream kept for more asks lends them (until it reads the text again),
    // a temporary one gives them up.
    const std::list<DocumentToken>& getTokens() &;
    std::list<DocumentToken> getTokens() &&;
    // The tokens that cover the passage, the first and last cut to it; none
    // for a passage of another document.
    std::list<DocumentToken> getTokens(const std::shared_ptr<Passage>& passage);
    // Reads the document's present content again.
    void retokenize();

private:
    void buildEvents();
    void tokenize();
    // Throws std::invalid_argument for an event of no known kind.
    void applyEvent(const TextEvent& event);
    void makeToken(int start, int end);
    // Moves the paragraph bookkeeping on to the position.
    void advanceParagraphs(int position);

    std::vector<TextEvent> events;
    // What the events name by their detail.
    std::vector<std::shared_ptr<Code>> eventCodes;
    std::vector<std::shared_ptr<Memo>> eventMemos;
    std::vector<Timestamp> eventTimestamps;
    std::shared_ptr<Document> document;
    std::list<DocumentToken> tokens;
    // The tokens in order, for finding the first one of a passage.
    std::vector<std::list<DocumentToken>::iterator> tokenIndex;
    bool paragraphMismatch = false;
    bool tokenized = false;
    int timestampMode;

    // The sweep. Overlapping codings of one code and overlapping comments are
    // counted, so that the first end does not drop what the other still
    // covers; the memo shown is that of the latest started open comment.
    std::map<std::shared_ptr<Code>, int, std::owner_less<std::shared_ptr<Code>>> activeCodes;
    std::vector<std::shared_ptr<Memo>> openComments;
    std::map<int, int> openStyles;
    Timestamp currentTimestamp;
    bool paragraphStart = false;
    bool newline = false;
    bool suppressText = false;
    // Paragraph bookkeeping for the tokens, walked along with the sweep.
    std::size_t paragraph = 0;
    int nonEmptyParagraphs = -1;
};

