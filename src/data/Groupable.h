// The items that can be members of a group (codes, texts, memos).
#pragma once

#include <memory>

class Groupable {
public:
    using Ptr = std::shared_ptr<Groupable>;
    using WeakPtr = std::weak_ptr<Groupable>;

    virtual ~Groupable() = default;
};
