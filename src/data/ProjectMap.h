// Per-project tables of the registries, ordered by the identity of the
// project's shared ownership.
#pragma once

#include <map>
#include <memory>

class Project;

template <typename Value>
using ProjectMap = std::map<std::shared_ptr<Project>, Value, std::owner_less<std::shared_ptr<Project>>>;
