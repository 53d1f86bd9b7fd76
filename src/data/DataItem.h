// Base of every item a project stores: a running id that is unique within the
// process, the owning project, and the hash rule all item kinds share.
#pragma once

#include <memory>
#include <string>

class Project;

// Deleter for the handles of the null objects: they are static and outlive
// every handle that points at them.
struct NullDeleter {
    template <typename T>
    void operator()(T*) const noexcept {}
};

// The one shared handle of a null object, made on first use; releasing its
// copies never destroys the object.
template <typename Handle, typename Null>
const std::shared_ptr<Handle>& sharedNullHandle(Null& instance)
{
    static const std::shared_ptr<Handle> shared(&instance, NullDeleter{});
    return shared;
}

class DataItem {
public:
    using Ptr = std::shared_ptr<DataItem>;

    DataItem();
    // Copies are new items: they draw a fresh id and start in the null project.
    DataItem(const DataItem&);
    DataItem& operator=(const DataItem&) = delete;
    virtual ~DataItem();

    virtual bool isMemoable() const = 0;
    virtual int hashCode() const = 0;
    virtual std::wstring toString() const = 0;
    // The owning project; the null project until one is set, and again once
    // that project is gone (items do not keep their project alive, so a
    // closed project is freed with its root codes).
    virtual std::shared_ptr<Project> getProject() const;
    virtual void setProject(const std::shared_ptr<Project>& project);

    int getId() const { return id; }

    // The living item with that id, or null when there is none.
    static DataItem* findById(int id);

private:
    std::weak_ptr<Project> project;
    int id;
};

// The hash rule of the model: start at 17, fold each part in as h * 31 + part,
// with 32-bit wrap-around.
class HashCodeBuilder {
public:
    HashCodeBuilder& append(int value);
    // Each character below 128 counts as itself; any other as the single byte
    // the current C locale encodes it to (signed), or '?' when that is not one
    // byte.
    HashCodeBuilder& append(const std::wstring& text);
    HashCodeBuilder& append(const DataItem& item);
    int toHashCode() const { return static_cast<int>(h); }

private:
    unsigned int h = 17;
};
