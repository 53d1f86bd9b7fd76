#include "data/TextHelpers.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "base/Constants.h"
#include "data/Document.h"
#include "data/Text.h"
#include "utils/StringConversion.h"

namespace {

std::vector<int> findAll(const std::wstring& text, wchar_t c, int offset)
{
    std::vector<int> positions;
    for (size_t at = text.find(c); at != std::wstring::npos; at = text.find(c, at + 1))
        positions.push_back(static_cast<int>(at) + offset);
    return positions;
}

// Replaces every occurrence of from, left to right and not overlapping.
void replaceAll(std::wstring& text, const std::wstring& from, wchar_t to)
{
    // In place: what is written never passes what is still to be read, and a
    // long text is not held twice.
    if (from.empty())
        return;
    size_t found = text.find(from);
    if (found == std::wstring::npos)
        return;
    size_t out = found;
    size_t at = found;
    for (; found != std::wstring::npos; found = text.find(from, at)) {
        out = static_cast<size_t>(std::copy(text.begin() + static_cast<std::ptrdiff_t>(at),
                                            text.begin() + static_cast<std::ptrdiff_t>(found),
                                            text.begin() + static_cast<std::ptrdiff_t>(out)) -
                                  text.begin());
        text[out++] = to;
        at = found + from.size();
    }
    out = static_cast<size_t>(std::copy(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                                        text.begin() + static_cast<std::ptrdiff_t>(out)) -
                              text.begin());
    text.resize(out);
}

std::wstring lowerCase(const std::wstring& text)
{
    std::wstring lower(text);
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c)));
    return lower;
}

// The first occurrence of pattern in text, by the prefix function: the memos
// a fusion compares can be long and alike, where a plain search backs up.
size_t findLinear(const std::wstring& text, const std::wstring& pattern)
{
    if (pattern.empty())
        return 0;
    // border[i]: length of the longest proper border of pattern[0..i].
    std::vector<size_t> border(pattern.size(), 0);
    for (size_t i = 1, k = 0; i < pattern.size(); ++i) {
        while (k > 0 && pattern[i] != pattern[k])
            k = border[k - 1];
        if (pattern[i] == pattern[k])
            ++k;
        border[i] = k;
    }
    for (size_t i = 0, k = 0; i < text.size(); ++i) {
        while (k > 0 && text[i] != pattern[k])
            k = border[k - 1];
        if (text[i] == pattern[k])
            ++k;
        if (k == pattern.size())
            return i + 1 - k;
    }
    return std::wstring::npos;
}

} // namespace

std::vector<int> findParagraphSeparators(const std::wstring& text, int offset)
{
    return findAll(text, PARAGRAPH_SEPARATOR_CHAR, offset);
}

std::vector<int> findParagraphSeparators(const std::shared_ptr<Document>& document)
{
    return findAll(document->getContent(), PARAGRAPH_SEPARATOR_CHAR, 0);
}

bool checkParagraphStarts(const std::shared_ptr<Document>& document)
{
    const auto separators = findParagraphSeparators(document);
    const auto& starts = document->getParagraphStartsRef();
    if (starts.size() != separators.size() + 1)
        return false;
    for (size_t i = 0; i < separators.size(); ++i)
        if (separators[i] + 1 != starts[i + 1])
            return false;
    return true;
}

std::vector<int> findLineFeeds(const std::shared_ptr<Document>& document)
{
    return findAll(document->getContent(), L'\n', 0);
}

std::vector<int> splitIntoParagraphs(std::wstring& text)
{
    replaceAll(text, L"\r\n", PARAGRAPH_SEPARATOR_CHAR);
    std::replace(text.begin(), text.end(), L'\r', PARAGRAPH_SEPARATOR_CHAR);
    std::replace(text.begin(), text.end(), L'\n', PARAGRAPH_SEPARATOR_CHAR);
    return findParagraphSeparators(text, 1);
}

std::vector<StyleBoundary> getStyleBoundaries(const std::shared_ptr<Document>& document,
                                              const Range& range)
{
    const StyleMap styles = document->getStylesIn(range);
    std::vector<StyleBoundary> boundaries;
    for (int flag : StyleMap::FLAGS) {
        for (const Range& run : styles.getRanges(flag)) {
            // An empty run's end would sort before its start and leave the
            // style open behind it.
            if (run.getLength() <= 0)
                continue;
            boundaries.push_back({run.getStart(), flag, true});
            boundaries.push_back({run.getEnd(), flag, false});
        }
    }
    std::stable_sort(boundaries.begin(), boundaries.end(),
                     [](const StyleBoundary& a, const StyleBoundary& b) {
                         if (a.position != b.position)
                             return a.position < b.position;
                         if (a.opening != b.opening)
                             return !a.opening;
                         return a.style < b.style;
                     });
    return boundaries;
}

int findIgnoreCase(const std::wstring& text, const std::wstring& pattern)
{
    const size_t at = findLinear(lowerCase(text), lowerCase(pattern));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

bool containsIgnoreCase(const std::wstring& text, const std::wstring& pattern)
{
    return findIgnoreCase(text, pattern) >= 0;
}

std::string toPlainUtf8(const std::shared_ptr<Document>& document)
{
    // One character of the text for each of the content, a time mark's for
    // its written form, so that positions in the content map onto the text.
    const auto* text = dynamic_cast<const Text*>(document.get());
    const std::wstring& content = document->getContent();
    std::wstring plain;
    plain.reserve(content.size());
    for (std::size_t i = 0; i < content.size(); ++i) {
        const wchar_t c = content[i];
        if (c == PARAGRAPH_SEPARATOR_CHAR) {
            plain.push_back(L'\n');
            continue;
        }
        if (text) {
            const std::wstring stamp = text->getTimestampAt(static_cast<int>(i)).getText();
            if (!stamp.empty()) {
                plain += stamp;
                continue;
            }
        }
        plain.push_back(c);
    }
    return utf8FromWString(plain);
}
