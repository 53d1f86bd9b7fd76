// Reads the system's own project files, of the current and of the older
// format, into a project.
//
// The file is first parsed and validated against the carried schema of its
// namespace, then read whole into plain records (numbers converted, ranges
// and references checked), and only then are the project's codes, texts and
// groups made from those records. So a file that fails anywhere (unreadable,
// not valid, a number beyond 32 bits, a reference of the wrong kind) leaves
// the project as it was, and getErrorMessage names the first problem.
//
// Elements are found by namespace and local name, whatever prefix the file
// binds. Repairs are listed in getWarnings: codes that no chain of parents
// connects to the tree go to the top level, and passages beyond the end of
// their document and time marks that stand on no placeholder character are
// left out. Touching passages are merged after loading.
#pragma once

#include <memory>

#include "project/ProjectLoader.h"

class QvProjectLoader : public ProjectLoader {
public:
    // Fills a new empty project of its own (for fusing a file into another).
    QvProjectLoader();
    // Fills the given project, which should be empty.
    explicit QvProjectLoader(std::shared_ptr<Project> project);
    ~QvProjectLoader() override;

    bool load(const wxString& path) override;

protected:
    void loadCodes() override;
    void loadTexts() override;
    void loadGroups() override;
    void loadAllMemos() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
