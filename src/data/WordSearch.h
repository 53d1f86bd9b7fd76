// A search term of the search bar and the search filter, compiled once and run
// over any number of documents and passages.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "data/Range.h"

class WordSearch {
public:
    // flags: Document::SEARCH_MATCH_CASE, Document::SEARCH_WHOLE_WORDS.
    // Empty terms and terms of asterisks only are skipped; a term the regular
    // expression engine refuses gives no hits.
    WordSearch(const std::wstring& term, int flags);
    ~WordSearch();

    // Appends the hits inside range of content: those of the first term in
    // text order, then those of the next. A whole word must stand alone in
    // the content, not merely in the range.
    void findIn(const std::wstring& content, const Range& range, std::list<Range>& hits) const;
    std::list<Range> findIn(const std::wstring& content, const Range& range) const;

    // The expression text made of one term, without the word boundaries.
    static std::wstring termToExpression(const std::wstring& term);

private:
    struct Compiled;
    std::vector<std::shared_ptr<const Compiled>> terms;
    bool wholeWords;
};
