// Creates projects, holds the current one and the open ones, empties and
// closes them, and tells the project observers.
#pragma once

#include <memory>
#include <vector>

#include "base/Subscription.h"
#include "data/Project.h"

// Its registrations end when it is destroyed (Subscriber).
class ProjectRegistryObserver : public Subscriber {
public:
    virtual ~ProjectRegistryObserver() = default;
    virtual void projectAdded(Project*) {}
    virtual void projectChanged(std::shared_ptr<ProjectEvent>) {}
    virtual void projectChanging(std::shared_ptr<ProjectEvent>) {}
    virtual void projectClosing(Project*) {}
    virtual void projectClosed(Project*) {}
    virtual void projectWillBeRemoved(Project*) {}
    virtual void projectRemoved(Project*) {}
    virtual void projectRemoved(const Project::Ptr&) {}
    virtual void projectLoaded(Project*) {}
    virtual void projectLoaded(const Project::Ptr&) {}
};

// Notices about a project reach observers registered for all projects, and the
// others only while it is the current project.
class ProjectRegistry {
public:
    ProjectRegistry() = delete;

    // A new empty project with its root code "Codes", its all-memos code (named
    // with the "ALL_MEMOS" text); its command stack comes with its first
    // command. It is entered in the list of open projects but not made
    // current.
    static Project::Ptr createProject();

    static Project::Ptr getCurrentProject();
    // No notice.
    static void setCurrentProject(const Project::Ptr& project);

    // The open projects, in the order they were made or added.
    static const std::vector<Project::Ptr>& getOpenProjects();
    // Enters a project once and announces it with projectAdded.
    static void addProject(const Project::Ptr& project);
    // Dismantles an open project: its codes and documents are removed with
    // their notices, every registry forgets it, and projectClosed ends its
    // command stack.
    // A project that is not open is ignored.
    static void closeProject(const Project::Ptr& project);
    // Empties the project in place without item notices; projectRemoved
    // clears its undo history. The project stays current and keeps its id
    // and root codes.
    static void removeProject(const Project::Ptr& project);

    static void notifyProjectLoaded(const Project::Ptr& project);
    static void notifyProjectChanging(const std::shared_ptr<ProjectEvent>& event);
    static void notifyProjectChanged(const std::shared_ptr<ProjectEvent>& event);
    static void notifyProjectRemoved(const Project::Ptr& project);

    static void addObserver(ProjectRegistryObserver* observer, bool allProjects);
    static void removeObserver(ProjectRegistryObserver* observer);
};
