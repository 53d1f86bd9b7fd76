// Cutting a text into the words that the editor lays out and the toolkit
// wraps: each token is a word with the delimiters that follow it, and every
// further space, tab or time stamp mark is a token of its own. The tokens in
// order give back the whole text.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

// The characters that end a word.
extern const wxString WORD_DELIMITERS;
// The delimiters that always form a token of their own.
extern const wxString WORD_SPACES;

class WordTokenizer {
public:
    explicit WordTokenizer(const wxString& text);

    bool hasMoreTokens() const { return hasMore; }
    // The next token; an empty string once the tokens are used up.
    wxString nextToken();

private:
    // One piece between delimiters together with the delimiter that ended it
    // (0 for the last piece of the text).
    struct Item {
        wxString piece;
        wchar_t delimiter = 0;
    };
    bool hasMorePieces() const { return nextPieceStart <= text.length() && !text.empty(); }
    Item takePiece();

    const wxString text;
    size_t nextPieceStart = 0;
    wchar_t lastDelimiter = 0;
    bool hasMore = false;
    bool atStart = true;
    // A time stamp mark that ended a word comes back as its own item.
    bool timestampPending = false;
    wxString pending;
};

// All tokens of a text in order.
std::vector<wxString> tokenizeWords(const wxString& text);

// The offsets (in characters) at which each user-perceived character of the
// text ends, in order; the last one is the text's length. A base letter and
// the marks that combine with it, or a joined emoji sequence, are one
// character: cutting a text anywhere else would tear it apart.
std::vector<size_t> characterEnds(const wxString& text);
