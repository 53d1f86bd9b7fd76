// Takes a code or text out of every group before it is removed, through
// remove-member commands, so the removal undoes them with itself. The shell
// makes it before the first project; it lives until the program ends.
#pragma once

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"

class GroupRegistryUpdater : public CodeRegistryObserver, public DocumentRegistryObserver {
public:
    static GroupRegistryUpdater& getInstance();

    // Before the removal, while the registries still hold the item's handle.
    void codeRemoving(Code* code) override;
    void documentRemoving(Document* document) override;

private:
    GroupRegistryUpdater();
};
