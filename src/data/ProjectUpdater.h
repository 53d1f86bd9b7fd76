// Two observers that keep derived state of the model consistent so that the
// commands need not: ProjectUpdater keeps each project's empty flag (no
// top-level codes and no texts), GroupRegistryUpdater takes a code or text
// out of every group before it is removed. The shell makes both before the
// first project; they live until the program ends.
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

class GroupRegistryUpdater : public CodeRegistryObserver, public DocumentRegistryObserver {
public:
    static GroupRegistryUpdater& getInstance();

    // Before the removal, while the registries still hold the item's handle.
    void codeRemoving(Code* code) override;
    void documentRemoving(Document* document) override;

private:
    GroupRegistryUpdater();
};
