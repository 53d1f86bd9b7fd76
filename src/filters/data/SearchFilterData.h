// The search request of the search panel: its selection, which limits the
// search (empty: the whole project), the term, the two matching options and
// how much context each result shows.
#pragma once

#include <string>

#include <wx/string.h>

#include "components/EnumNames.h"
#include "filters/data/FilterData.h"

// The occurrence alone, widened by a number of words on each side, or widened
// to whole paragraphs.
QV_NAMED_ENUM(SearchResultContext, CONTEXT_WORD, CONTEXT_WORD_RANGE, CONTEXT_PARAGRAPH);

struct SearchFilterData : FilterData {
    std::wstring searchTerm;
    bool caseSensitive = false;
    bool wholeWords = false;
    SearchResultContext resultContext = SearchResultContext::CONTEXT_WORD_RANGE;
};

// The words of context on each side, read from the preference's text: a
// number outside 0 to 1000 is clamped, and garbage (or nothing) gives the
// default of 10.
int searchWordRange(const wxString& preferenceValue);
