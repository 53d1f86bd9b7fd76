/*
 * Watches both registries from its construction on and passes a code or text about to go to
 * removeFromAllGroups, which runs one remove-member command for each group.
 */
#include "commands/GroupRegistryUpdater.h"

#include "commands/ModelEdits.h"
#include "data/Text.h"

GroupRegistryUpdater::GroupRegistryUpdater()
{
    DocumentRegistry::addObserver(this, true);
    CodeRegistry::addObserver(this, true);
}

GroupRegistryUpdater& GroupRegistryUpdater::getInstance()
{
    static GroupRegistryUpdater instance;
    return instance;
}

void GroupRegistryUpdater::codeRemoving(Code* code)
{
    if (auto shared = CodeRegistry::getSharedCode(code))
        removeFromAllGroups(std::static_pointer_cast<Groupable>(shared));
}

void GroupRegistryUpdater::documentRemoving(Document* document)
{
    // A document that is not a text fails the cast and is left alone.
    if (auto text = std::dynamic_pointer_cast<Text>(DocumentRegistry::getSharedDocument(document)))
        removeFromAllGroups(std::static_pointer_cast<Groupable>(text));
}
