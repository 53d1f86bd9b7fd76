// An observer that keeps derived state of the model consistent so that the
// commands need not: each project's empty flag (no top-level codes and no
// texts). The shell makes it before the first project; it lives until the
// program ends (commands/GroupRegistryUpdater.h is its twin that runs
// commands).
#pragma once

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"

class ProjectUpdater : public CodeRegistryObserver,
                       public DocumentRegistryObserver,
                       public ProjectRegistryObserver {
public:
    static ProjectUpdater& getInstance();

    // No top-level codes and no texts (memos do not count).
    static bool isProjectEmpty(const Project::Ptr& project);

    void codeAdded(Code* code) override;
    void codeRemoved(Code* code) override;
    void documentAdded(Document* document) override;
    void documentRemoved(Document* document) override;
    using ProjectRegistryObserver::projectLoaded;
    using ProjectRegistryObserver::projectRemoved;
    void projectRemoved(const Project::Ptr& project) override;
    void projectLoaded(const Project::Ptr& project) override;

private:
    ProjectUpdater();
};
