// The exchange-format demo package of another program (QualCoder 1.3.2),
// loaded as the current project with the English texts: the real file the
// table and the selective view are checked against.
#pragma once

#include "EnglishTexts.h"
#include "TempDir.h"
#include "base/PreferenceManager.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"

#include <filesystem>
#include <memory>

namespace qvtest {

struct DemoPackage {
    DemoPackage()
    {
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
        useEnglishTexts();
        if (!loader.load(wxString(path.wstring())))
            return;
        project = loader.getProject();
        ProjectRegistry::setCurrentProject(project);
    }

    const std::filesystem::path path = externalDir() / "refi-qda" / "samples" / "qc-1.3.2_demo.qdpx";
    XmlLibraryScope xml;
    RefiProjectLoader loader;
    // Null when the package did not load (the loader tells why).
    std::shared_ptr<Project> project;
};

} // namespace qvtest
