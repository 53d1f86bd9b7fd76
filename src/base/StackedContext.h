// The base of a context whose services the parts below it reach while it
// lives. The program makes one at start-up and keeps it for the run; a test
// makes its own and fills in fakes.
//
// Contexts of a kind stack: for each service, the living one made last that
// provides it answers, so a test's context covers only what it fills in, and
// ends with it, in whatever order the contexts end.
#pragma once

#include <algorithm>
#include <vector>

template <class Context>
class StackedContext {
public:
    StackedContext(const StackedContext&) = delete;
    StackedContext& operator=(const StackedContext&) = delete;

    // The service of the innermost living context that provides it; an empty
    // one when none does.
    template <typename Service>
    static const Service& provided(Service Context::*service)
    {
        const auto& contexts = living();
        for (auto it = contexts.rbegin(); it != contexts.rend(); ++it)
            if (static_cast<const Context*>(*it)->*service)
                return static_cast<const Context*>(*it)->*service;
        static const Service none{};
        return none;
    }

protected:
    StackedContext() { living().push_back(this); }
    ~StackedContext()
    {
        auto& contexts = living();
        contexts.erase(std::remove(contexts.begin(), contexts.end(), this), contexts.end());
    }

private:
    static std::vector<StackedContext*>& living()
    {
        static std::vector<StackedContext*> contexts;
        return contexts;
    }
};
