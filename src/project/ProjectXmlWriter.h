// Writes a project in memory as a project file of the current format. The
// writer only reads the model. Ids in the file are numbered afresh by every
// save: codes depth first through the code tree (c_0, c_1, ...), texts in
// display order (t_0, ...), media files in the order texts first refer to
// them (r_1, ...).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <wx/string.h>

class Project;

// What a project comes to in its own file, counted as a load counts it
// against its bounds.
struct ProjectSaveSize {
    std::size_t elements = 0;
    // Of text and attribute values, in UTF-16 units.
    std::size_t characters = 0;
    // Characters a project file cannot hold (control characters but tab, line
    // feed and carriage return, and the like), written as U+FFFD.
    std::size_t replaced = 0;
    // The texts with the most elements and the most characters, and the
    // first text, code or group holding a replaced character (with its memo,
    // comments and codings); empty when none.
    std::wstring mostElements;
    std::wstring mostCharacters;
    std::wstring firstReplaced;
};

class ProjectXmlWriter {
public:
    explicit ProjectXmlWriter(std::shared_ptr<Project> project);
    ~ProjectXmlWriter();
    ProjectXmlWriter(const ProjectXmlWriter&) = delete;
    ProjectXmlWriter& operator=(const ProjectXmlWriter&) = delete;

    // The printed document (UTF-8, LF line ends). Codes outside the code tree
    // that a coding still names are written as top-level codes after the
    // others, and group members that have no id in the file are left out, so
    // the document is always valid.
    std::string writeProject();
    // After writeProject: the size of what it wrote.
    const ProjectSaveSize& getSize() const;
    // The size the project would have, counted without printing it.
    static ProjectSaveSize measureProject(std::shared_ptr<Project> project);

private:
    void writeAll();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

struct XmlLimits;
struct ImportedContent;

// Why a project of that size cannot be saved, in the user's language: the
// bound it passes and the text most of it belongs to; empty when it can be.
std::wstring saveBoundMessage(const ProjectSaveSize& size, const XmlLimits& limits);
// What a save that had to replace characters tells the user; empty when it
// replaced none.
std::wstring replacedCharactersNotice(const ProjectSaveSize& size);

// Whether the project can still be saved with one more text of that title
// and content: empty when it can, else the refusal naming the bound, in the
// user's language. The project is measured at the first call, and each text
// admitted is counted on, so that a batch of imports is held to the bounds
// as a whole.
using SaveAdmission = std::function<std::wstring(const std::wstring& title, const ImportedContent& content)>;
SaveAdmission admitWhileSavable(std::shared_ptr<Project> project);
SaveAdmission admitWhileSavable(std::shared_ptr<Project> project, const XmlLimits& limits);

// Saves the project to the file at path: the document is written to a
// temporary file beside the target, checked to load again against the carried
// schema, and only then put in the old file's place. On failure returns
// false, the old file stays as it was, and error (when given) says why.
// A project beyond the bounds of a load is not written, and error names the
// bound and the text most of it belongs to. After a save that replaced
// characters, notice (when given) says how many and where the first was.
bool saveProjectFile(const std::shared_ptr<Project>& project, const wxString& path,
                     wxString* error = nullptr, wxString* notice = nullptr);
