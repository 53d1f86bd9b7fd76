// Text from outside (the clipboard) made ready to go into a document: only
// characters a document may hold, line ends turned into paragraphs, and in
// fixed-width mode its TABs replaced by spaces where they stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct InsertionText {
    std::wstring text;
    // Behind every paragraph separator of text, ascending (what the insert
    // command takes).
    std::vector<int> paragraphStarts;
};

// Filtered (filterInputText), then CR LF, CR and LF turned into paragraph
// separators.
InsertionText makeInsertionText(std::wstring_view raw);

// Replaces each TAB of the insertion by the spaces up to the next tab stop of
// tabSize columns in a wrapped line of lineWidth columns, as the fixed-width
// display places it; lineBefore is the document's text from the start of the
// line that receives the insertion up to the insertion point. Only the
// inserted text changes, so the document's own TABs stay as they are.
void replaceInsertedTabs(InsertionText& insertion, const std::wstring& lineBefore, int lineWidth, int tabSize);
