// The plain text of an exchanged source or note and the positions other
// programs count in it. The standard counts Unicode code points of the plain
// text, a CR LF pair as two; some programs count UTF-16 code units, or a CR LF
// pair as one. The system's content has one paragraph separator per line end,
// so every way of counting is mapped onto content positions.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct PlainTextFindings;

enum class RefiCounting { CodePoints, LineEndAsOne, Utf16Units, Utf16UnitsLineEndAsOne };

// One selection as a file gives it: its positions, and its name, which some
// programs fill with the text it marks.
struct RefiSelectionEnds {
    long long start = 0;
    long long end = 0;
    std::wstring name;
};

// The way of counting a text's positions are read in, and what told it.
struct RefiCountingChoice {
    enum class Evidence {
        Standard, // the ways place no selection apart, or the standard's fits
        Names,    // the selections' names match the text counted this way
        WordEnds, // nearly all selection ends fall on word ends this way
        Unclear,  // the ways place selections apart and nothing tells which is meant
        // The names match the text counted this way, but the selection ends
        // fall on word ends counted another (other): the names are taken.
        Contradicted
    };
    RefiCounting counting = RefiCounting::CodePoints;
    Evidence evidence = Evidence::Standard;
    // Names: of the named selections, how many match this way and the
    // standard's way.
    int names = 0;
    int namesMatching = 0;
    int namesMatchingAsStandard = 0;
    // Word ends: of the selection ends that this way (for Unclear: the
    // strongest other way; for Contradicted: the way the word ends tell) and
    // the standard's place apart, how many there are,
    // and how many fall on a word's start or end that way and the standard's.
    RefiCounting other = RefiCounting::CodePoints;
    int ends = 0;
    int onWordEnds = 0;
    int onWordEndsAsStandard = 0;
    // Selections kept that reach outside the text counted the chosen way, and
    // are cut back to it.
    int pastEnd = 0;
};

class RefiPlainText {
public:
    // The text as the file holds it (one wchar_t per code point).
    explicit RefiPlainText(const std::wstring& fileText);

    // The text with each line end (CR LF, CR, LF) as one U+2029.
    const std::wstring& getContent() const { return content; }
    // 0 and the position after each separator.
    const std::vector<int>& getParagraphStarts() const { return paragraphStarts; }

    // The length of the file text when counted that way.
    long long getLength(RefiCounting counting) const;
    // The content position of a file position; positions beyond either end
    // are clamped to the content, one inside a character's units moves on to
    // the next character.
    int toContent(long long position, RefiCounting counting) const;
    // The way of counting the selections are read in, from the strongest
    // evidence they carry: names that hold the marked text one way (in
    // either Unicode form, composed or decomposed), for more
    // than half of the named selections the ways place apart and more than
    // any other way; else, over at least a few ends the two place apart,
    // selection ends that nearly all fall on a word's start or end one way
    // and at most half as often the standard's way. Names win over word ends
    // that tell another way, and the choice says so. A tie, and whatever
    // leaves it open, keeps the standard's way, so that selections made by
    // mouse never move on a guess. Positions outside the text count for no
    // way: a careless writer's one past the end is no counting. A writer
    // known to count the standard's way (this program) is taken at its word:
    // its selections are only checked against the text's end.
    RefiCountingChoice chooseCounting(const std::vector<RefiSelectionEnds>& selections,
                                      bool standardKnown = false) const;

private:
    struct NameEvidence;
    struct WordEndEvidence;
    // The ways that place some position apart from each other for this text.
    std::vector<RefiCounting> distinctWays() const;
    NameEvidence askNames(const std::vector<RefiSelectionEnds>& selections,
                          const std::vector<RefiCounting>& ways) const;
    WordEndEvidence askWordEnds(const std::vector<RefiSelectionEnds>& selections,
                                const std::vector<RefiCounting>& ways) const;
    // The content range of a selection counted that way.
    std::pair<int, int> place(const RefiSelectionEnds& selection, RefiCounting counting) const;
    bool inside(long long position, RefiCounting counting) const;
    // Selections that reach outside the text counted that way.
    int countPastEnd(const std::vector<RefiSelectionEnds>& selections, RefiCounting counting) const;

    std::wstring content;
    std::vector<int> paragraphStarts;
    // Per way of counting: content position of each unit offset, and one for
    // the end.
    std::array<std::vector<int>, 4> unitToContent;
};

// The content of an exchanged file's bytes: UTF-8 with or without byte order
// mark, invalid sequences as U+FFFD; UTF-16 by its byte-order mark, or
// without one by its bytes as the text import tells it (named in
// findings); each NUL as U+FFFD (counted in findings). Throws
// RefiTextTooLong, before it converts anything, for more bytes than a text
// of maxCharacters can take.
std::wstring wideFromExchangedBytes(const std::string& bytes, std::size_t maxCharacters,
                                    PlainTextFindings* findings = nullptr);

// A text of an exchanged file longer than a text may be; the import names
// the text when it refuses the file.
class RefiTextTooLong : public std::length_error {
public:
    explicit RefiTextTooLong(std::size_t maxCharacters);
    std::size_t bound() const { return maxCharacters; }

private:
    std::size_t maxCharacters;
};

// Throws RefiTextTooLong.
[[noreturn]] void refuseLongText(std::size_t maxCharacters);
