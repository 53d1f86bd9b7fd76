#include "project/RefiPlainText.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "import/TextImporter.h"
#include "import/Utf16Recognition.h"
#include "utils/StringConversion.h"

namespace {

constexpr wchar_t PARAGRAPH_SEPARATOR = L'\u2029';

constexpr std::array<RefiCounting, 4> ALL_COUNTINGS = {RefiCounting::CodePoints, RefiCounting::LineEndAsOne,
                                                       RefiCounting::Utf16Units,
                                                       RefiCounting::Utf16UnitsLineEndAsOne};

bool countsUtf16(RefiCounting counting)
{
    return counting == RefiCounting::Utf16Units || counting == RefiCounting::Utf16UnitsLineEndAsOne;
}

bool countsLineEndAsOne(RefiCounting counting)
{
    return counting == RefiCounting::LineEndAsOne || counting == RefiCounting::Utf16UnitsLineEndAsOne;
}

bool isWordCharacter(wchar_t c)
{
    return u_isalnum(static_cast<UChar32>(c));
}

bool isBlankCharacter(wchar_t c)
{
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// Whether a selection may start here as a person selects whole words: on a
// word whose letter before is none, or on a sign after white space. One
// position on from a word's end, the start of the next word's blank, is not.
bool startsWordAt(const std::wstring& content, int at)
{
    const int size = static_cast<int>(content.size());
    if (at < 0 || at >= size || isBlankCharacter(content[at]))
        return false;
    if (at == 0)
        return true;
    const wchar_t before = content[at - 1];
    return isWordCharacter(content[at]) ? !isWordCharacter(before) : isBlankCharacter(before);
}

// The same for the end of a selection: after a word's last letter, or after a
// sign that white space follows.
bool endsWordAt(const std::wstring& content, int at)
{
    const int size = static_cast<int>(content.size());
    if (at <= 0 || at > size || isBlankCharacter(content[at - 1]))
        return false;
    if (at == size)
        return true;
    const wchar_t after = content[at];
    return isWordCharacter(content[at - 1]) ? !isWordCharacter(after) : isBlankCharacter(after);
}

// Whether the content from..to holds the name, white space of any kind and
// length read as one blank and none at either end: the XML attribute a name
// stands in turns each line end into a blank. nextNonBlank gives, for each content position, the first position
// from there on that is no white space, so a selection costs at most its
// name's length, whatever blanks it spans.
bool holdsName(const std::wstring& content, const std::vector<int>& nextNonBlank, int from, int to,
               const std::wstring& name)
{
    const auto skipInName = [&name](std::size_t at) {
        while (at < name.size() && isBlankCharacter(name[at]))
            ++at;
        return at;
    };
    int i = std::min(nextNonBlank[static_cast<std::size_t>(from)], to);
    std::size_t k = skipInName(0);
    while (i < to && k < name.size()) {
        if (content[static_cast<std::size_t>(i)] != name[k])
            return false;
        ++i;
        ++k;
        const int next = std::min(nextNonBlank[static_cast<std::size_t>(i)], to);
        const std::size_t nextInName = skipInName(k);
        // A blank on one side only is a difference, except at the end.
        const bool blankHere = next > i;
        const bool blankThere = nextInName > k;
        if (blankHere != blankThere && next < to && nextInName < name.size())
            return false;
        i = next;
        k = nextInName;
    }
    return i >= to && k >= name.size();
}

bool isAscii(std::wstring_view text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<unsigned long>(c) < 0x80; });
}

// The text as names are compared: each run of white space one blank, none at
// either end.
std::wstring collapsedBlanks(std::wstring_view text)
{
    std::wstring out;
    bool blank = false;
    for (const wchar_t c : text) {
        if (isBlankCharacter(c)) {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out.push_back(L' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

// The canonical decomposition, so that a letter and its accent written as one
// character or as two compare equal.
icu::UnicodeString decomposed(std::wstring_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    if (U_FAILURE(status))
        return unicode;
    icu::UnicodeString out = nfd->normalize(unicode, status);
    return U_FAILURE(status) ? unicode : out;
}

// holdsName in either Unicode form: the name decomposed once (nameForm), the
// text decomposed for the comparison only, never for its positions.
// Decomposing never shortens a text, so a piece of the text longer than the
// decomposed name cannot hold it and is not read further: a selection costs
// at most about its name's length.
bool holdsNameInAnyForm(const std::wstring& content, const std::vector<int>& nextNonBlank, int from, int to,
                        const icu::UnicodeString& nameForm, std::size_t nameFormPoints)
{
    std::wstring piece;
    bool blank = false;
    for (int i = std::min(nextNonBlank[static_cast<std::size_t>(from)], to); i < to; ++i) {
        const wchar_t c = content[static_cast<std::size_t>(i)];
        if (isBlankCharacter(c)) {
            blank = true;
            i = std::min(nextNonBlank[static_cast<std::size_t>(i)], to) - 1;
            continue;
        }
        if (blank)
            piece.push_back(L' ');
        blank = false;
        piece.push_back(c);
        if (piece.size() > nameFormPoints)
            return false;
    }
    return decomposed(piece) == nameForm;
}

bool isBlankName(const std::wstring& name)
{
    for (const wchar_t c : name) {
        if (!isBlankCharacter(c))
            return false;
    }
    return true;
}


} // namespace

RefiTextTooLong::RefiTextTooLong(std::size_t maxCharacters)
    : std::length_error("A text of the file is longer than " + std::to_string(maxCharacters) + " characters.")
    , maxCharacters(maxCharacters)
{
}

void refuseLongText(std::size_t maxCharacters)
{
    throw RefiTextTooLong(maxCharacters);
}

std::wstring wideFromExchangedBytes(const std::string& bytes, std::size_t maxCharacters, PlainTextFindings* findings)
{
    // UTF-8 takes at most four bytes per character, and a byte-order mark.
    if (bytes.size() > 4 * maxCharacters + 3)
        refuseLongText(maxCharacters);
    PlainTextFindings found;
    std::wstring text;
    // The standard asks for UTF-8; some writers give UTF-16, which read as
    // UTF-8 would hold a NUL beside every letter.
    const bool littleMark = bytes.compare(0, 2, "\xFF\xFE") == 0;
    const bool bigMark = bytes.compare(0, 2, "\xFE\xFF") == 0;
    if (littleMark || bigMark) {
        text = wideFromUtf16(bytes.substr(2), littleMark);
        found.oddUtf16Byte = bytes.size() % 2 != 0;
    } else if (const auto utf16 = qv::import::recogniseUnmarkedUtf16(bytes); utf16.encoding) {
        text = wideFromUtf16(bytes, std::string_view(utf16.encoding) == "UTF-16LE");
        found.unmarkedUtf16 = utf16.encoding;
        found.oddUtf16Byte = utf16.oddLastByte;
    } else {
        text = wstringFromUtf8Lenient(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes);
    }
    found.nulCharacters = replaceNulCharacters(text);
    if (findings)
        *findings = found;
    return text;
}

RefiPlainText::RefiPlainText(const std::wstring& fileText)
{
    content.reserve(fileText.size());
    paragraphStarts.push_back(0);
    for (std::size_t i = 0; i < fileText.size(); ++i) {
        const wchar_t c = fileText[i];
        const int at = static_cast<int>(content.size());
        const bool pair = c == L'\r' && i + 1 < fileText.size() && fileText[i + 1] == L'\n';
        for (std::size_t k = 0; k < ALL_COUNTINGS.size(); ++k) {
            const RefiCounting counting = ALL_COUNTINGS[k];
            int units = 1;
            if (pair && !countsLineEndAsOne(counting))
                units = 2;
            else if (countsUtf16(counting) && static_cast<unsigned long>(c) > 0xFFFF)
                units = 2;
            unitToContent[k].push_back(at);
            for (int extra = 1; extra < units; ++extra)
                unitToContent[k].push_back(at + 1);
        }
        if (pair)
            ++i;
        if (c == L'\r' || c == L'\n') {
            content.push_back(PARAGRAPH_SEPARATOR);
            paragraphStarts.push_back(at + 1);
        } else {
            content.push_back(c);
        }
    }
    for (auto& map : unitToContent)
        map.push_back(static_cast<int>(content.size()));
}

long long RefiPlainText::getLength(RefiCounting counting) const
{
    return static_cast<long long>(unitToContent[static_cast<std::size_t>(counting)].size()) - 1;
}

int RefiPlainText::toContent(long long position, RefiCounting counting) const
{
    const auto& map = unitToContent[static_cast<std::size_t>(counting)];
    if (position <= 0)
        return 0;
    if (position >= static_cast<long long>(map.size()))
        return map.back();
    return map[static_cast<std::size_t>(position)];
}

// ---- Choosing the way of counting: the ways that differ, what the names
// tell, what the word ends tell, and the decision from both.

// What the selections' names tell: of the named selections, and of those the
// ways place apart, how many match under each way.
struct RefiPlainText::NameEvidence {
    int named = 0;
    int namedApart = 0;
    std::array<int, 4> matching{};
    std::array<int, 4> matchingApart{};
    // The way under which more than half of the named selections placed apart
    // match, and more than under any other; none when no way does.
    std::optional<RefiCounting> decided;
};

// What the selection ends tell: for each way but the standard's, over the
// ends the two place apart, how many fall on a word's start or end.
struct RefiPlainText::WordEndEvidence {
    struct Tally {
        RefiCounting way = RefiCounting::CodePoints;
        int ends = 0;
        int onWordEnds = 0;
        int onWordEndsAsStandard = 0;
    };
    // The way whose ends nearly all fall on word ends, over at least a few,
    // and at most half as often the standard's way.
    std::optional<Tally> decided;
    // The way whose ends fall on word ends most often; none when no way
    // places an end apart from the standard's.
    std::optional<Tally> strongest;
    // The standard's way fits the word ends, and better than every other.
    bool standardFits = true;
};

std::vector<RefiCounting> RefiPlainText::distinctWays() const
{
    // A way that maps every position as an earlier one does (UTF-16 units
    // without characters beyond 16 bits count as code points) is that one.
    std::vector<RefiCounting> ways;
    for (std::size_t k = 0; k < ALL_COUNTINGS.size(); ++k) {
        bool same = false;
        for (const RefiCounting way : ways)
            same = same || unitToContent[static_cast<std::size_t>(way)] == unitToContent[k];
        if (!same)
            ways.push_back(ALL_COUNTINGS[k]);
    }
    return ways;
}

std::pair<int, int> RefiPlainText::place(const RefiSelectionEnds& selection, RefiCounting counting) const
{
    const int start = toContent(selection.start, counting);
    const int end = toContent(selection.end, counting);
    return {std::min(start, end), std::max(start, end)};
}

bool RefiPlainText::inside(long long position, RefiCounting counting) const
{
    return position >= 0 && position <= getLength(counting);
}

RefiPlainText::NameEvidence RefiPlainText::askNames(const std::vector<RefiSelectionEnds>& selections,
                                                    const std::vector<RefiCounting>& ways) const
{
    // Only selections the ways place apart tell anything.
    NameEvidence evidence;
    std::vector<int> nextNonBlank;
    for (const RefiSelectionEnds& selection : selections) {
        if (isBlankName(selection.name))
            continue;
        if (nextNonBlank.empty()) {
            nextNonBlank.resize(content.size() + 1, static_cast<int>(content.size()));
            for (std::size_t at = content.size(); at-- > 0;)
                nextNonBlank[at] = isBlankCharacter(content[at]) ? nextNonBlank[at + 1] : static_cast<int>(at);
        }
        ++evidence.named;
        // Decomposed only when the plain comparison fails and a letter beyond
        // ASCII could be written another way.
        std::optional<icu::UnicodeString> nameForm;
        std::size_t nameFormPoints = 0;
        const auto holds = [&](int start, int end) {
            if (holdsName(content, nextNonBlank, start, end, selection.name))
                return true;
            const std::wstring_view piece(content.data() + start, static_cast<std::size_t>(end - start));
            if (isAscii(selection.name) && isAscii(piece.substr(0, 4 * selection.name.size())))
                return false;
            if (!nameForm) {
                nameForm = decomposed(collapsedBlanks(selection.name));
                nameFormPoints = static_cast<std::size_t>(nameForm->countChar32());
            }
            return holdsNameInAnyForm(content, nextNonBlank, start, end, *nameForm, nameFormPoints);
        };
        std::array<bool, 4> matches{};
        bool apart = false;
        for (const RefiCounting way : ways) {
            const auto [start, end] = place(selection, way);
            apart = apart || place(selection, ways[0]) != std::pair(start, end);
            matches[static_cast<std::size_t>(way)] = holds(start, end);
            evidence.matching[static_cast<std::size_t>(way)] += matches[static_cast<std::size_t>(way)] ? 1 : 0;
        }
        if (!apart)
            continue;
        ++evidence.namedApart;
        for (const RefiCounting way : ways)
            evidence.matchingApart[static_cast<std::size_t>(way)] += matches[static_cast<std::size_t>(way)] ? 1 : 0;
    }
    for (const RefiCounting way : ways) {
        const int count = evidence.matchingApart[static_cast<std::size_t>(way)];
        bool best = 2 * count > evidence.namedApart;
        for (const RefiCounting rival : ways)
            best = best && (rival == way || count > evidence.matchingApart[static_cast<std::size_t>(rival)]);
        if (best)
            evidence.decided = way;
    }
    return evidence;
}

RefiPlainText::WordEndEvidence RefiPlainText::askWordEnds(const std::vector<RefiSelectionEnds>& selections,
                                                          const std::vector<RefiCounting>& ways) const
{
    // Each way against the standard's over the ends the two place apart;
    // ends outside the text either way count for neither.
    using Tally = WordEndEvidence::Tally;
    std::vector<Tally> tallies;
    for (const RefiCounting way : ways) {
        if (way == RefiCounting::CodePoints)
            continue;
        Tally tally{way};
        for (const RefiSelectionEnds& selection : selections) {
            const bool forward = selection.start <= selection.end;
            const long long first = forward ? selection.start : selection.end;
            const long long last = forward ? selection.end : selection.start;
            for (const bool isStart : {true, false}) {
                const long long position = isStart ? first : last;
                if (!inside(position, way) || !inside(position, RefiCounting::CodePoints))
                    continue;
                const int here = toContent(position, way);
                const int there = toContent(position, RefiCounting::CodePoints);
                if (here == there)
                    continue;
                const auto fits = [&](int at) { return isStart ? startsWordAt(content, at) : endsWordAt(content, at); };
                ++tally.ends;
                tally.onWordEnds += fits(here) ? 1 : 0;
                tally.onWordEndsAsStandard += fits(there) ? 1 : 0;
            }
        }
        if (tally.ends > 0)
            tallies.push_back(tally);
    }
    // Fewer ends than these that the ways place apart tell nothing.
    constexpr int FEWEST_ENDS = 4;
    WordEndEvidence evidence;
    const auto ratioAbove = [](const Tally& a, const std::optional<Tally>& b) {
        return !b || static_cast<long long>(a.onWordEnds) * b->ends > static_cast<long long>(b->onWordEnds) * a.ends;
    };
    for (const Tally& tally : tallies) {
        const bool nearlyAll = 10 * tally.onWordEnds >= 8 * tally.ends;
        const bool standardAtMostHalf = 2 * tally.onWordEndsAsStandard <= tally.onWordEnds;
        if (tally.ends >= FEWEST_ENDS && nearlyAll && standardAtMostHalf && ratioAbove(tally, evidence.decided))
            evidence.decided = tally;
        if (ratioAbove(tally, evidence.strongest))
            evidence.strongest = tally;
        evidence.standardFits = evidence.standardFits && 10 * tally.onWordEndsAsStandard >= 8 * tally.ends
                                && tally.onWordEndsAsStandard > tally.onWordEnds;
    }
    return evidence;
}

int RefiPlainText::countPastEnd(const std::vector<RefiSelectionEnds>& selections, RefiCounting counting) const
{
    int pastEnd = 0;
    for (const RefiSelectionEnds& selection : selections) {
        const auto [start, end] = place(selection, counting);
        if (end > start && !(inside(selection.start, counting) && inside(selection.end, counting)))
            ++pastEnd;
    }
    return pastEnd;
}

RefiCountingChoice RefiPlainText::chooseCounting(const std::vector<RefiSelectionEnds>& selections,
                                                 bool standardKnown) const
{
    using Evidence = RefiCountingChoice::Evidence;
    RefiCountingChoice choice;
    const std::vector<RefiCounting> ways = distinctWays();
    if (ways.size() >= 2 && !standardKnown) {
        const NameEvidence names = askNames(selections, ways);
        const WordEndEvidence wordEnds = askWordEnds(selections, ways);
        const auto showWordEnds = [&choice](const WordEndEvidence::Tally& tally) {
            choice.other = tally.way;
            choice.ends = tally.ends;
            choice.onWordEnds = tally.onWordEnds;
            choice.onWordEndsAsStandard = tally.onWordEndsAsStandard;
        };
        if (names.decided) {
            // The names hold the text: they win, but word ends that tell
            // another way are told beside them.
            choice.counting = *names.decided;
            choice.names = names.named;
            choice.namesMatching = names.matching[static_cast<std::size_t>(*names.decided)];
            choice.namesMatchingAsStandard = names.matching[0];
            if (choice.counting != RefiCounting::CodePoints)
                choice.evidence = Evidence::Names;
            if (wordEnds.decided && wordEnds.decided->way != choice.counting) {
                showWordEnds(*wordEnds.decided);
                choice.evidence = Evidence::Contradicted;
            }
        } else if (wordEnds.decided) {
            showWordEnds(*wordEnds.decided);
            choice.counting = wordEnds.decided->way;
            choice.evidence = Evidence::WordEnds;
        } else if (wordEnds.strongest) {
            showWordEnds(*wordEnds.strongest);
            if (!wordEnds.standardFits)
                choice.evidence = Evidence::Unclear;
        }
    }
    choice.pastEnd = countPastEnd(selections, choice.counting);
    return choice;
}
