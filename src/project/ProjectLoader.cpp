/*
 * Holds what the project readers share: the name taken from the path, progress and warnings.
 */
#include "project/ProjectLoader.h"

#include <iostream>

#include <wx/filename.h>

#include "project/LoadProgress.h"
#include "utils/StringConversion.h"

ProjectLoader::ProjectLoader(std::shared_ptr<Project> project) : project(std::move(project)) {}

ProjectLoader::~ProjectLoader() = default;

void ProjectLoader::setNameFromPath(const wxString& path)
{
    name = wstringFromWx(wxFileName(path).GetName());
}

void ProjectLoader::reportProgress(const wxString& text, int percent) const
{
    // Progress is optional, so readers can call this without testing.
    if (progress)
        progress->showProgress(text, percent);
}

void ProjectLoader::addWarning(const wxString& line)
{
    warnings.push_back(line);
    // endl flushes, so the line is out at once.
    std::cout << line.utf8_string() << std::endl;
}
