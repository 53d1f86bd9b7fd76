// What the import tells about the way the texts' positions were counted and
// their files' bytes read: gathered over all texts and told per kind, so that
// a package of thousands of texts gets a line for each way of counting, not
// one for each text.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "project/RefiPlainText.h"

struct PlainTextFindings;

class RefiCountingReport {
public:
    // One text's choice (a source's title or a note's name).
    void add(const RefiCountingChoice& choice, const std::wstring& title);
    // How one text's bytes were read otherwise than as they stood.
    void addFindings(const PlainTextFindings& found, const std::wstring& title);

    // A line for each way of counting other than the standard's, with its
    // evidence summed over its texts, for each way nothing told, for each
    // contradiction between the names and the word ends, for the texts with
    // selections cut back to them, and for each way of reading the bytes:
    // each with how many texts and the first few of them named.
    std::vector<std::wstring> lines() const;

private:
    struct Group {
        std::vector<std::wstring> titles;
        RefiCountingChoice sum;
    };
    // By evidence, counting used and the other way told.
    std::map<std::tuple<int, int, int>, Group> groups;
    Group pastEnd;
    std::map<std::string, std::vector<std::wstring>> readAsUtf16;
    std::vector<std::wstring> oddByteTitles;
    std::vector<std::wstring> nulTitles;
    std::size_t nulCharacters = 0;
};
