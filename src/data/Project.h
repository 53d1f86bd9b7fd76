// One body of analysis work: the root of its code system, its all-memos code
// and the dirty and empty flags. Codes, documents, passages and groups live in
// the per-project registries, keyed by the project's handle.
#pragma once

#include <memory>
#include <vector>

class Code;

class Project {
public:
    using Ptr = std::shared_ptr<Project>;

    Project(const std::shared_ptr<Code>& rootCode, const std::shared_ptr<Code>& allMemoCode);
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;
    virtual ~Project();

    int getId() const { return id; }
    std::shared_ptr<Code> getRootCode() const { return rootCode; }
    std::shared_ptr<Code> getAllMemoCode() const { return allMemoCode; }
    // Every code of the code system, depth first, each code followed by its
    // subtree; neither the root nor the all-memos code.
    std::vector<std::shared_ptr<Code>> getCodes() const;

    bool isDirty() const { return dirty; }
    bool isEmpty() const { return empty; }
    // Each tells the project observers before and after a change of the flag
    // (event type 0 for dirty, 1 for empty); an unchanged value sends nothing.
    void setDirty(bool value);
    void setEmpty(bool value);

protected:
    struct NullTag {};
    explicit Project(NullTag);

private:
    void setFlag(bool& flag, bool value, int type);

    int id;
    std::shared_ptr<Code> rootCode;
    std::shared_ptr<Code> allMemoCode;
    bool dirty = false;
    bool empty = true;
};

// Stands for no project: every item belongs to it until it is given one.
class NullProject : public Project {
public:
    static NullProject& getInstance();
    // A handle that owns nothing; every call answers a copy of the same one.
    static const Project::Ptr& getShared();

private:
    NullProject();
};

// The record of a flag change: type 0 the dirty flag, 1 the empty flag.
class ProjectEvent {
public:
    ProjectEvent(Project* project, int type)
        : project(project)
        , type(type)
    {
    }
    virtual ~ProjectEvent() = default;

    Project* getProject() const { return project; }
    int getType() const { return type; }

private:
    Project* project;
    int type;
};
