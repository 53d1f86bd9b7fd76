// Writes a project in memory as a project file of the current format. The
// writer only reads the model. Ids in the file are numbered afresh by every
// save: codes depth first through the code tree (c_0, c_1, ...), texts in
// display order (t_0, ...), media files in the order texts first refer to
// them (r_1, ...).
#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

class Project;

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

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Saves the project to the file at path: the document is written to a
// temporary file beside the target, checked to load again against the carried
// schema, and only then put in the old file's place. On failure returns
// false, the old file stays as it was, and error (when given) says why.
bool saveProjectFile(const std::shared_ptr<Project>& project, const wxString& path,
                     wxString* error = nullptr);
