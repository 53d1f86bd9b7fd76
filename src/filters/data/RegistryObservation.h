// An observer's registration with the code, document and group registries
// (current project only), ended when the registration goes, so no notice
// reaches an observer that is gone. Null observers are left out.
#pragma once

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"

class RegistryObservation {
public:
    RegistryObservation(CodeRegistryObserver* codes, DocumentRegistryObserver* documents, GroupRegistryObserver* groups)
        : codes(codes), documents(documents), groups(groups)
    {
        if (codes)
            CodeRegistry::addObserver(codes, true);
        if (documents)
            DocumentRegistry::addObserver(documents, true);
        if (groups)
            GroupRegistry::addObserver(groups, true);
    }
    RegistryObservation(const RegistryObservation&) = delete;
    RegistryObservation& operator=(const RegistryObservation&) = delete;
    ~RegistryObservation()
    {
        if (codes)
            CodeRegistry::removeObserver(codes);
        if (documents)
            DocumentRegistry::removeObserver(documents);
        if (groups)
            GroupRegistry::removeObserver(groups);
    }

private:
    CodeRegistryObserver* codes;
    DocumentRegistryObserver* documents;
    GroupRegistryObserver* groups;
};
