/*
 * Numbers the projects, hands out their codes and sends each real change of a flag through
 * ProjectRegistry, so that its observers hear of it before and after.
 */
#include "data/Project.h"

#include "data/Code.h"
#include "data/DataItem.h"
#include "data/ProjectRegistry.h"

namespace {

int projectCounter = 0;

} // namespace

Project::Project(const std::shared_ptr<Code>& rootCodeIn, const std::shared_ptr<Code>& allMemoCodeIn)
    : id(++projectCounter)
    , rootCode(rootCodeIn)
    , allMemoCode(allMemoCodeIn)
{
}

// The counter gives its first project id 1 and counts up, so -1 stays apart from those ids. Both
// code handles stay empty, the case getCodes answers with an empty list.
Project::Project(NullTag)
    : id(-1)
{
}

Project::~Project()
{
    allMemoCode.reset();
    rootCode.reset();
}

std::vector<std::shared_ptr<Code>> Project::getCodes() const
{
    if (!rootCode)
        return {};
    return rootCode->getDescendants();
}

void Project::setDirty(bool value)
{
    setFlag(dirty, value, 0);
}

void Project::setEmpty(bool value)
{
    setFlag(empty, value, 1);
}

void Project::setFlag(bool& flag, bool value, int type)
{
    // A new project starts out empty, so setEmpty(true) on it ends here.
    if (flag == value)
        return;
    ProjectRegistry::notifyProjectChanging(std::make_shared<ProjectEvent>(this, type));
    flag = value;
    ProjectRegistry::notifyProjectChanged(std::make_shared<ProjectEvent>(this, type));
}

NullProject::NullProject()
    : Project(NullTag{})
{
}

NullProject& NullProject::getInstance()
{
    static NullProject instance;
    return instance;
}

const Project::Ptr& NullProject::getShared()
{
    return sharedNullHandle<Project>(getInstance());
}
