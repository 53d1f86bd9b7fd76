// The top-level code names of a project, and of the project in a file, as
// "A;B;": what a save or a load kept, in one comparable string. For suites
// that link the project library.
#pragma once

#include "data/Code.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "project/QvProjectLoader.h"

#include <string>

namespace qvtest {

inline std::wstring topCodeNames(const Project::Ptr& project)
{
    std::wstring names;
    for (const auto& code : project->getRootCode()->getChildren())
        names += code->getName() + L";";
    return names;
}

// "!" when the file does not load.
inline std::wstring topCodeNamesIn(const wxString& path)
{
    QvProjectLoader loader;
    if (!loader.load(path))
        return L"!";
    const std::wstring names = topCodeNames(loader.getProject());
    ProjectRegistry::closeProject(loader.getProject());
    return names;
}

} // namespace qvtest
