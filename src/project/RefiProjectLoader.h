// Builds a new project from a REFI-QDA project package (.qdpx) or code book
// (.qdc). The kind of file is told by its content (a zip archive or an XML
// document) and by its root element, not by its name. The package is read in
// memory; source files outside it are read only with the user's say.
//
// Real exports differ from the standard; the loader adapts where it can tell
// what the other program meant (positions counted in UTF-16 units or with CR
// LF as one, "Project.qde", "Sources/", GUIDs in braces or upper case, empty
// containers the schema forbids), keeps notes that belong to nothing in the
// project memo, keeps a Description and a note of one item one after the
// other, makes a note that a text names and that marks a range of it a
// comment there, takes a bare selection in its own packages for a comment
// without a memo, reads a plain text of UTF-16 or with NULs as a .txt is
// read, and drops what it cannot place (ranges outside the text,
// references to nothing, sources that are no texts and their codings). Each
// such step, and each kind of thing the project has no place for (users,
// dates, variables, cases, memos of codings), becomes one warning line with
// its count; with a RefiUserMessages the lines are shown in one message.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "project/ProjectLoader.h"
#include "project/XmlDocument.h"

class RefiUserMessages;

// The bounds of the texts (sources, notes, descriptions) one file gives,
// besides those of its package and of its project document. While its
// positions are mapped a text costs about 30 bytes per character (the maps of
// four ways of counting, and the copies): 250 MB at the bound, a thousand
// times a long real transcript. In the project the texts cost about 8 bytes
// per character: about 270 MB for all of them at the bound. Texts compress
// well, so a package of a few hundred KB reaches both; a file beyond them is
// refused before the memory is spent, and the message names the bound.
struct RefiLimits {
    std::size_t maxTextCharacters = std::size_t{1} << 23;
    std::size_t maxAllCharacters = std::size_t{1} << 25;
    // Those of the project document, and of the project it becomes in the
    // own format: a file whose project could not be saved is not imported.
    XmlLimits xml;
    // A package of a few MB unpacks to millions of elements, and each costs
    // the parse, the validator and the model about a kilobyte, a code more
    // than any other: these keep a file under 10 MB within about 1 GB and
    // some seconds before it is read or refused. The largest real packages
    // hold some ten thousand codes and some hundred thousand codings.
    std::size_t maxDocumentElements = 1000000;
    std::size_t maxCodes = 500000;
};

class RefiProjectLoader : public ProjectLoader {
public:
    // messages may be null: nothing outside the package is read and the
    // warnings stay in getWarnings.
    explicit RefiProjectLoader(RefiUserMessages* messages = nullptr, const RefiLimits& limits = {});
    ~RefiProjectLoader() override;

    bool load(const wxString& path) override;

private:
    // The phases of load, each adding to the lines of what it adapted: the
    // project document read, the items placed into the project (both false,
    // with the error message, when the file is refused), and what was
    // adapted or left out told.
    bool readDocument(const wxString& path, std::vector<std::wstring>& lines);
    bool placeItems(std::vector<std::wstring>& lines);
    void tell(std::vector<std::wstring>& lines);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
