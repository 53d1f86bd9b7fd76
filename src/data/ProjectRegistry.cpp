/*
 * Holds the open projects, the current one and the project observers in one shared state, and
 * passes every project notice through one filter. Closing a project empties the other registries
 * of its contents before it leaves the open list; removing one only drops its entries there. The
 * flag changes of a project arrive here as events and take the same filter.
 */
#include "data/ProjectRegistry.h"

#include <algorithm>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/ObserverMap.h"
#include "data/PassageRegistry.h"
#include "data/TextLookup.h"

namespace {

struct State {
    Project::Ptr current;
    std::vector<Project::Ptr> open;
    ObserverMap<ProjectRegistryObserver> observers;
};

State& state()
{
    static State instance;
    return instance;
}

// An observer registered for all projects hears every notice, the others only those about the
// project that is current at the moment of sending. The test compares addresses, so while no
// project is current a notice about a real project reaches the first kind alone.
template <typename Notice>
void notify(const Project* project, Notice notice)
{
    state().observers.notify(
        [&](bool allProjects) { return allProjects || project == state().current.get(); }, notice);
}

} // namespace

Project::Ptr ProjectRegistry::createProject()
{
    auto rootCode = std::make_shared<Code>(L"Codes");
    auto allMemoCode = std::make_shared<AllMemoCode>();
    allMemoCode->setName(lookupText(L"ALL_MEMOS"));
    auto project = std::make_shared<Project>(rootCode, allMemoCode);
    // The project's constructor needs both codes, so they can learn their project only now. It
    // must happen before addProject, whose observers may already look at the codes.
    rootCode->setProject(project);
    allMemoCode->setProject(project);
    addProject(project);
    return project;
}

Project::Ptr ProjectRegistry::getCurrentProject()
{
    return state().current;
}

void ProjectRegistry::setCurrentProject(const Project::Ptr& project)
{
    state().current = project;
}

const std::vector<Project::Ptr>& ProjectRegistry::getOpenProjects()
{
    return state().open;
}

void ProjectRegistry::addProject(const Project::Ptr& project)
{
    auto& open = state().open;
    if (std::find(open.begin(), open.end(), project) != open.end())
        return;
    // Adding does not make the project current: unless it already is, observers bound to the
    // current project miss projectAdded.
    open.push_back(project);
    notify(project.get(), [&](ProjectRegistryObserver* o) { o->projectAdded(project.get()); });
}

void ProjectRegistry::closeProject(const Project::Ptr& project)
{
    auto& open = state().open;
    if (std::find(open.begin(), open.end(), project) == open.end())
        return;
    // Keeps the project alive through the notices even when the caller's
    // handle was the list's own.
    const Project::Ptr keep = project;
    // Sent while the registries and the open list still hold the project, so observers can read
    // its contents one last time.
    notify(keep.get(), [&](ProjectRegistryObserver* o) { o->projectClosing(keep.get()); });
    CodeRegistry::removeAllCodes(keep);
    DocumentRegistry::removeAllDocuments(keep);
    PassageRegistry::removeAllPassages(keep);
    // A closed project leaves no group behind that would keep it alive.
    GroupRegistry::removeAllGroups(keep);
    // The forget calls come after the removals: forgetting drops the passages silently, so done
    // first it would leave removeAllPassages nothing to report.
    PassageRegistry::forgetProject(keep);
    CodeRegistry::forgetProject(keep);
    DocumentRegistry::forgetProject(keep);
    GroupRegistry::forgetProject(keep);
    // From here on getOpenProjects no longer lists the project, but keep still owns it for the
    // last notice. The current project is left as it was.
    std::erase(open, keep);
    notify(keep.get(), [&](ProjectRegistryObserver* o) { o->projectClosed(keep.get()); });
}

void ProjectRegistry::removeProject(const Project::Ptr& project)
{
    const Project::Ptr keep = project;
    notify(keep.get(), [&](ProjectRegistryObserver* o) { o->projectWillBeRemoved(keep.get()); });
    PassageRegistry::forgetProject(keep);
    CodeRegistry::forgetProject(keep);
    DocumentRegistry::forgetProject(keep);
    GroupRegistry::forgetProject(keep);
    notifyProjectRemoved(keep);
}

void ProjectRegistry::notifyProjectLoaded(const Project::Ptr& project)
{
    notify(project.get(), [&](ProjectRegistryObserver* o) {
        // Each observer gets the plain pointer and then the handle before the next observer's
        // turn.
        o->projectLoaded(project.get());
        o->projectLoaded(project);
    });
}

void ProjectRegistry::notifyProjectChanging(const std::shared_ptr<ProjectEvent>& event)
{
    notify(event->getProject(), [&](ProjectRegistryObserver* o) { o->projectChanging(event); });
}

void ProjectRegistry::notifyProjectChanged(const std::shared_ptr<ProjectEvent>& event)
{
    notify(event->getProject(), [&](ProjectRegistryObserver* o) { o->projectChanged(event); });
}

void ProjectRegistry::notifyProjectRemoved(const Project::Ptr& project)
{
    notify(project.get(), [&](ProjectRegistryObserver* o) {
        o->projectRemoved(project.get());
        o->projectRemoved(project);
    });
}

void ProjectRegistry::addObserver(ProjectRegistryObserver* observer, bool allProjects)
{
    state().observers.add(observer, allProjects);
}

void ProjectRegistry::removeObserver(ProjectRegistryObserver* observer)
{
    state().observers.remove(observer);
}
