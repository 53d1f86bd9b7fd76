// The owner of the program's three filter-manager controllers (texts, codes,
// groups): start-up makes one for the run, a test makes its own, and the
// controllers end with the context that made them. The controllers'
// getInstance() answers those of the innermost living context, so a test's
// context covers the program's while it lives. Without a living context they
// throw: code run without start-up (a test, a benchmark) makes its own.
#pragma once

#include "base/StackedContext.h"

#include <memory>

class CodeFilterManagerController;
class GroupFilterManagerController;
class TextFilterManagerController;

class FilterContext : public StackedContext<FilterContext> {
public:
    FilterContext();
    ~FilterContext();

    // Shared, so a filter registered with them leaves them safely even when
    // it outlives the context (FilterManagerRegistration holds them weakly).
    std::shared_ptr<TextFilterManagerController> texts;
    std::shared_ptr<CodeFilterManagerController> codes;
    std::shared_ptr<GroupFilterManagerController> groups;
};
