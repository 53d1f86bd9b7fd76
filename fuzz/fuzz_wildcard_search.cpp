// A search term with wildcards over a short text, both built from the bytes
// on a small alphabet (letters of two cases, digits, marks, blanks, a
// paragraph end, a character beyond the first plane): the search's own
// matching finds exactly what the regular expression engine finds.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "../tests/data/EngineSearchHits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::wstring alphabet = L"aAbB\u00C9\u00E9\u03A3\u03C2_1.- \t\u2029\U0001F600*?";
    if (size < 2)
        return 0;
    const int flags = data[0] & 3;
    std::wstring term;
    std::wstring content;
    bool inTerm = true;
    // Short enough that the engine's backtracking stays quick.
    for (std::size_t i = 1; i < size && content.size() < 48; ++i) {
        if (data[i] == 0xFF) {
            inTerm = false;
            continue;
        }
        const wchar_t c = alphabet[data[i] % alphabet.size()];
        if (inTerm && term.size() < 8)
            term.push_back(c);
        else if (!inTerm && c != L'*' && c != L'?')
            content.push_back(c);
    }
    if (term.find(L'*') == std::wstring::npos || term.find_first_not_of(L'*') == std::wstring::npos)
        return 0;
    const Document document(content, {0});
    std::vector<std::pair<int, int>> found;
    for (const Range& hit : document.searchAll(term, flags))
        found.emplace_back(hit.getStart(), hit.getLength());
    std::vector<std::pair<int, int>> expected;
    try {
        expected = qvtest::engineSearchHits(content, Range(0, static_cast<int>(content.size())), term, flags);
    } catch (const std::runtime_error&) {
        // The engine gave up on the term (too many states): no reference.
        return 0;
    }
    if (found != expected)
        std::abort();
    return 0;
}
