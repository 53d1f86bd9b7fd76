// A node of a project's code system: a name, a weak link to its parent, its
// children in display order and a colour. Every code reaches the null code
// through its parent links. Tree queries walk iteratively, so a deep tree
// (depth comes from input files) cannot exhaust the stack.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/RgbColour.h"

#include "data/Groupable.h"
#include "data/Memoable.h"
#include "data/SlotList.h"

class Code;

// Where a code sits in its parent's child list; kept in the code itself.
struct CodeSlots {
    std::size_t get(const Code* code) const;
    void set(Code* code, std::size_t slot);
};

class Code : public Memoable, public Groupable {
public:
    using Ptr = std::shared_ptr<Code>;
    using WeakPtr = std::weak_ptr<Code>;

    // Empty name, no parent link; for the null and all-memos codes.
    Code();
    // The null code as parent and the default code colour.
    explicit Code(std::wstring name);
    // A weak link to the parent and a copy of its colour; not yet its child.
    Code(std::wstring name, const Ptr& parent);
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;
    ~Code() override;

    // A code under parent with the parent's project; not yet its child.
    static Ptr create(std::wstring name, const Ptr& parent);
    // A code of the project with the null code as parent.
    static Ptr create(std::wstring name, const std::shared_ptr<Project>& project);
    // True when one of the codes lives and has children.
    static bool anyHasChildren(const std::vector<WeakPtr>& codes);

    std::wstring getName() const override { return name; }
    bool canHaveMemo() const override { return true; }
    virtual void setName(const std::wstring& value);

    // levels 0: the parent; 1: the grandparent, and so on (the own parent
    // link when an ancestor is gone).
    virtual WeakPtr getParent(int levels = 0) const;
    // Like a new name, a new parent changes the path that orders codings.
    void setParent(const Ptr& parent);
    // True when other is a proper ancestor.
    virtual bool isDescendantOf(const Code* other) const;
    virtual int getChildIndex(const Ptr& child) const;
    int getChildCount() const { return static_cast<int>(children.size()); }
    bool hasChildren() const { return !children.empty(); }
    // The null code outside 0..count-1.
    Ptr getChild(int index) const;
    // The first child of exactly that name, or the null code.
    Ptr getChildByName(const std::wstring& childName) const;
    std::span<const Ptr> getChildrenRef() const { return children.view(); }
    std::vector<Ptr> getChildren() const { return children.toVector(); }
    // Depth first, each child followed by its own descendants.
    std::vector<Ptr> getDescendants() const;
    // Gives the child this code's project and inserts it at position (-1 or
    // past the end: appended); the child's parent link is not touched.
    void addChild(const Ptr& child, int position);
    // Former index, or -1 when it was not a child; the parent link stays.
    int removeChild(const Ptr& child);
    // Empties the child lists of the whole subtree.
    void clearChildrenRecursively();
    // Ancestors that are not the null code: 0 for the root code.
    int getDepth() const;
    int getSubtreeHeight() const;

    // Names from the top-level ancestor down to this code, joined by " — ".
    virtual std::wstring getPath() const;
    // The same without the own name; empty for a top-level code.
    virtual std::wstring getParentPath() const;
    // Whether getPath() sorts before other's (by character code, a proper
    // prefix first), read from the names in place: codings on equal ranges
    // are ordered by it in every list, too often to build the paths.
    bool pathIsBefore(const Code& other) const;
    // A path that fits maxLength characters where the name allows: the full
    // path, or its parent part shortened with "…", or the name alone, or the
    // name shortened with "…".
    virtual std::wstring getShortPath(unsigned maxLength) const;
    // Own id, then the ancestors' up to the top-level code.
    std::vector<int> getIdPath() const;
    // 1-based positions from the top-level ancestor down to this code.
    std::vector<int> getPositionPath() const;
    std::wstring toString() const override;
    // Name, child count, the parent's hash and the index among its children.
    int hashCode() const override;
    // "Comment to Code: <path>".
    std::wstring getMemoCaption(const Memo& memo, const Range& range) const override;

    RgbColour getColour() const { return colour; }
    void setColour(const RgbColour& value) { colour = value; }
    // "#RRGGBB".
    std::wstring getColourString() const;
    // Parses what getColourString writes and "rgb(r, g, b)"; anything else
    // leaves no colour. Throws on bytes that are not UTF-8.
    void setColourFromString(const std::string& text);
    // True when every descendant has exactly that colour.
    bool descendantsHaveColour(const RgbColour& value) const;
    bool descendantsHaveOwnColour() const { return descendantsHaveColour(colour); }

protected:
    // The null and all-memos codes stand outside every tree: the walks up a
    // tree stop at them.
    virtual bool isTreeTerminal() const { return false; }
    int nameHash() const;

private:
    // The parent unless it is gone or a terminal code.
    Ptr treeParent() const;
    bool isRootOfProject(const Code* code) const;
    // The names of this code and its ancestors up to the top-level one, from
    // this code up, as many as fit; answers how many there are.
    std::size_t pathNames(std::span<std::wstring_view> names) const;

    friend struct CodeSlots;
    friend struct CodeListing;

    std::wstring name;
    WeakPtr parent;
    SlotList<Code, CodeSlots> children;
    std::size_t slotInParent = static_cast<std::size_t>(-1);
    // The code's slot in its project's list of codes, kept by the code
    // registry.
    std::size_t slotInRegistry = static_cast<std::size_t>(-1);
    RgbColour colour;
};

// Stands for no code: the parent of top-level codes' root and of codes made
// without a parent. Its name stays "NullCode" and it never carries a memo.
class NullCode : public Code {
public:
    static NullCode& getInstance();
    // A handle that owns nothing; every call answers a copy of the same one.
    static const Code::Ptr& getShared();

    void setMemo(const std::shared_ptr<Memo>&) override {}
    void setName(const std::wstring&) override {}
    bool isDescendantOf(const Code*) const override { return false; }
    std::wstring getPath() const override { return getName(); }
    int hashCode() const override { return nameHash(); }

protected:
    bool isTreeTerminal() const override { return true; }

private:
    NullCode();
};

// The pseudo-code that stands for all memos of a project and carries the
// project-wide memo; one per project.
class AllMemoCode : public Code {
public:
    AllMemoCode();

    bool isDescendantOf(const Code*) const override { return false; }
    std::wstring getPath() const override { return getName(); }
    int hashCode() const override { return nameHash(); }
    // "Comment to '<name>'".
    std::wstring getMemoCaption(const Memo& memo, const Range& range) const override;

protected:
    bool isTreeTerminal() const override { return true; }
};
