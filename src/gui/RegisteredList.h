// An ordered list of registered objects (not owned) that can be walked while
// objects register and unregister: the walk skips one that left meanwhile and
// leaves one that joined meanwhile for the next walk.
#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

template <class T>
class RegisteredList {
public:
    // Nothing when already there.
    void append(T* object)
    {
        if (members.insert(object).second)
            objects.push_back(object);
    }
    void remove(T* object)
    {
        members.erase(object);
        std::erase(objects, object);
    }
    bool contains(const T* object) const { return members.count(object) != 0; }

    template <class Visit>
    void forEach(Visit visit) const
    {
        const std::vector<T*> snapshot = objects;
        for (T* object : snapshot)
            if (contains(object))
                visit(*object);
    }

private:
    std::vector<T*> objects;
    std::unordered_set<const T*> members;
};
