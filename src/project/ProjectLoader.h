// The common base of the project readers: the own format and the REFI-QDA
// exchange formats. A loader fills one project from one file and then hands
// out the project and the name the file gives it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

class LoadProgress;
class Project;

class ProjectLoader {
public:
    explicit ProjectLoader(std::shared_ptr<Project> project);
    virtual ~ProjectLoader();
    ProjectLoader(const ProjectLoader&) = delete;
    ProjectLoader& operator=(const ProjectLoader&) = delete;

    // Reads the whole file into the project; called once per loader. False
    // when the file could not be read, parsed, validated or loaded: the
    // reason is then in getErrorMessage and nothing of the file is in the
    // project. Leaves the project's saved state to the caller.
    virtual bool load(const wxString& path) = 0;

    std::shared_ptr<Project> getProject() const { return project; }
    // The file name without folder and last extension, once load ran.
    std::wstring getProjectName() const { return name; }
    // Why the last load failed; empty otherwise.
    const wxString& getErrorMessage() const { return errorMessage; }
    // What a successful load repaired or left out of the file, one line each,
    // in the order it was found; for the user to read after opening.
    const std::vector<wxString>& getWarnings() const { return warnings; }

    // Progress of the loading steps goes here (not owned; none by default).
    void setProgress(LoadProgress* progress) { this->progress = progress; }

protected:
    // The loading steps, run by the derived load after its document was read
    // and validated, in the order it fixes. They do nothing by default.
    virtual void loadCodes() {}
    virtual void loadTexts() {}
    virtual void loadGroups() {}
    virtual void loadAllMemos() {}

    // Sets name from the path: "study.final.qvl3" gives "study.final", a name
    // without extension is taken whole.
    void setNameFromPath(const wxString& path);
    void reportProgress(const wxString& text, int percent) const;
    // Keeps the line for getWarnings and prints it on standard output, where
    // the readers report the problems they find in files.
    void addWarning(const wxString& line);

    std::wstring name;
    std::shared_ptr<Project> project;
    wxString errorMessage;
    std::vector<wxString> warnings;
    LoadProgress* progress = nullptr;
};
