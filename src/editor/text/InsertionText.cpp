#include "editor/text/InsertionText.h"

#include "data/TabColumnMeasure.h"
#include "data/TextHelpers.h"
#include "base/InputText.h"

#include <algorithm>

namespace {

bool isLineBreak(wchar_t c)
{
    return c == L'\n' || c == L'\u2029';
}

} // namespace

InsertionText makeInsertionText(std::wstring_view raw)
{
    // Line ends first, so that CR LF becomes one paragraph break before the
    // filter drops what is left of control characters.
    std::wstring text(raw);
    splitIntoParagraphs(text);
    InsertionText out{filterInputText(text), {}};
    out.paragraphStarts = findParagraphSeparators(out.text);
    return out;
}

void replaceInsertedTabs(InsertionText& insertion, const std::wstring& lineBefore, int lineWidth, int tabSize)
{
    if (lineWidth <= 0 || tabSize <= 0 || insertion.text.find(L'\t') == std::wstring::npos)
        return;
    const std::wstring& in = insertion.text;
    std::wstring out;
    out.reserve(in.size());
    // The line so far: the document's part, then what was inserted of it.
    std::wstring line = lineBefore;
    for (size_t i = 0; i < in.size(); ++i) {
        const wchar_t c = in[i];
        if (isLineBreak(c)) {
            out.push_back(c);
            line.clear();
            continue;
        }
        if (c != L'\t') {
            out.push_back(c);
            line.push_back(c);
            continue;
        }
        // The measure wants the line up to the word after the TAB, as the
        // document's own TAB replacement gives it: where that word wraps
        // decides the TAB's column.
        size_t stretch = i + 1;
        while (stretch < in.size() && (in[stretch] == L' ' || in[stretch] == L'\t'))
            ++stretch;
        const std::wstring measured = line + in.substr(i, stretch - i);
        const int column =
            std::max(TabColumnMeasure::current().displayColumn(measured, static_cast<int>(line.size()), lineWidth), 0);
        const int inLine = column % lineWidth;
        const int spaces = inLine + tabSize > lineWidth ? lineWidth - inLine : tabSize - inLine % tabSize;
        out.append(static_cast<size_t>(spaces), L' ');
        line.append(static_cast<size_t>(spaces), L' ');
    }
    insertion.text = std::move(out);
    insertion.paragraphStarts = findParagraphSeparators(insertion.text);
}
