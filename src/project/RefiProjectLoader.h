// Builds a new project from a REFI-QDA project package (.qdpx) or code book
// (.qdc). The kind of file is told by its content (a zip archive or an XML
// document) and by its root element, not by its name. The package is read in
// memory; source files outside it are read only with the user's say.
//
// Real exports differ from the standard; the loader adapts where it can tell
// what the other program meant (positions counted in UTF-16 units or with CR
// LF as one, "Project.qde", "Sources/", GUIDs in braces or upper case, empty
// containers the schema forbids), keeps notes that belong to nothing in the
// project memo, and drops what it cannot place (ranges outside the text,
// references to nothing, sources that are no texts and their codings). Each
// such step becomes one warning line; with a RefiUserMessages the lines are
// shown in one message.
#pragma once

#include <memory>

#include "project/ProjectLoader.h"

class RefiUserMessages;

class RefiProjectLoader : public ProjectLoader {
public:
    // messages may be null: nothing outside the package is read and the
    // warnings stay in getWarnings.
    explicit RefiProjectLoader(RefiUserMessages* messages = nullptr);
    ~RefiProjectLoader() override;

    bool load(const wxString& path) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
