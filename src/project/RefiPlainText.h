// The plain text of an exchanged source or note and the positions other
// programs count in it. The standard counts Unicode code points of the plain
// text, a CR LF pair as two; some programs count UTF-16 code units, or a CR LF
// pair as one. The system's content has one paragraph separator per line end,
// so every way of counting is mapped onto content positions.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

enum class RefiCounting { CodePoints, LineEndAsOne, Utf16Units, Utf16UnitsLineEndAsOne };

// The way of counting a text's positions are read in, and what told it.
struct RefiCountingChoice {
    enum class Evidence {
        Standard, // nothing decisive: the standard's way
        PastEnd,  // positions past the text's end as the standard counts, which fit this way
        WordEnds  // far more selection ends fall between words this way
    };
    RefiCounting counting = RefiCounting::CodePoints;
    Evidence evidence = Evidence::Standard;
    // Of the selection ends the two ways place apart: how many there are, and
    // how many fall between words this way and the standard's way.
    int ends = 0;
    int betweenWords = 0;
    int betweenWordsAsStandard = 0;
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
    // The way of counting the selections (pairs of start and end) are read
    // in: the standard's unless the evidence for another is decisive, so that
    // selections made by mouse, which start and end inside words as often as
    // not, never move on a near tie. Decisive are positions past the end that
    // the standard's way gives but another fits, or, over at least a few
    // selection ends that the two ways place apart, nearly all of them
    // between words one way and at most half of them the standard's way.
    RefiCountingChoice chooseCounting(const std::vector<std::pair<long long, long long>>& selections) const;
    // True when the ways of counting differ for this text at all.
    bool isAmbiguous() const;

private:
    std::wstring content;
    std::vector<int> paragraphStarts;
    // Per way of counting: content position of each unit offset, and one for
    // the end.
    std::array<std::vector<int>, 4> unitToContent;
};

// The content of an exchanged file's bytes: UTF-8 with or without byte order
// mark, invalid sequences as U+FFFD. Throws std::length_error, before it
// converts anything, for more bytes than a text of maxCharacters can take.
std::wstring wideFromExchangedBytes(const std::string& bytes, std::size_t maxCharacters);

// Throws std::length_error naming the bound.
[[noreturn]] void refuseLongText(std::size_t maxCharacters);
