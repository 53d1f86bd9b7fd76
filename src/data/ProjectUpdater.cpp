/*
 * Keeps each project's empty flag in step with its contents by listening to the code, document and
 * project registries. An addition can only end emptiness, so it clears the flag without looking; a
 * removal or a load asks isProjectEmpty again, since other items may remain.
 */
#include "data/ProjectUpdater.h"

#include "data/Code.h"
#include "data/Text.h"

namespace {

void updateEmpty(const Project::Ptr& project)
{
    // Items outside any project have no flag to keep.
    if (project && project != NullProject::getShared())
        project->setEmpty(ProjectUpdater::isProjectEmpty(project));
}

void markNotEmpty(const Project::Ptr& project)
{
    if (project && project != NullProject::getShared())
        project->setEmpty(false);
}

} // namespace

ProjectUpdater::ProjectUpdater()
{
    CodeRegistry::addObserver(this, false);
    DocumentRegistry::addObserver(this, false);
    ProjectRegistry::addObserver(this, false);
}

ProjectUpdater& ProjectUpdater::getInstance()
{
    // Made, and thereby registered with the three registries, on the first call; until then no
    // flag is kept up to date.
    static ProjectUpdater instance;
    return instance;
}

bool ProjectUpdater::isProjectEmpty(const Project::Ptr& project)
{
    // Dereferences the project, so callers must rule out null first, as updateEmpty does.
    return !project->getRootCode()->hasChildren() && DocumentRegistry::getDocuments(project).empty();
}

void ProjectUpdater::codeAdded(Code* code)
{
    markNotEmpty(code->getProject());
}

void ProjectUpdater::codeRemoved(Code* code)
{
    updateEmpty(code->getProject());
}

void ProjectUpdater::documentAdded(Document* document)
{
    // Other kinds of document leave the flag as it is.
    if (dynamic_cast<Text*>(document))
        markNotEmpty(document->getProject());
}

void ProjectUpdater::documentRemoved(Document* document)
{
    if (dynamic_cast<Text*>(document))
        updateEmpty(document->getProject());
}

void ProjectUpdater::projectRemoved(const Project::Ptr& project)
{
    updateEmpty(project);
}

void ProjectUpdater::projectLoaded(const Project::Ptr& project)
{
    updateEmpty(project);
}
