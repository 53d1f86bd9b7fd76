/*
 * Codes own their children through shared pointers and know their parent only by a weak link, so
 * ownership runs down the tree and the walks run up it. Upward walks go through treeParent, which
 * ends them at a terminal code or a lost parent; they rely on the parent links forming no cycle.
 * Paths also stop below the project's root code, while depth and hash count it. Downward walks use
 * explicit stacks. A child list and a parent link are set by separate calls, so callers keep the
 * two in step. Changes of name or parent are reported to PassageRegistry, since they alter the
 * order of paths.
 */
#include "data/Code.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>
#include <utility>

#include "base/Constants.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/TextLookup.h"
#include "utils/StringConversion.h"

namespace {

// Converted once and answered by reference: PathPieces hands out views into this string, which
// would dangle if it were a temporary.
const std::wstring& pathSeparator()
{
    static const std::wstring separator = CODE_PATH_SEPARATOR.ToStdWstring();
    return separator;
}

const std::wstring& ellipsis()
{
    static const std::wstring text = ELLIPSIS.ToStdWstring();
    return text;
}

// The pieces of a path, names and separators in turn from the top-level
// code down, handed out without the empty ones.
class PathPieces {
public:
    // names runs from the own name up, so the top-level name is at count - 1. count must be at
    // least 1, or the number of pieces wraps around. Three names make 5 pieces: names[2],
    // separator, names[1], separator, names[0].
    PathPieces(std::span<const std::wstring_view> names, std::size_t count)
        : names(names)
        , left(2 * count - 1)
    {
    }

    // The next piece that is not empty; false after the last one.
    bool next(std::wstring_view& piece)
    {
        while (left > 0) {
            --left;
            // Even counts left are names: the last piece is the own name.
            piece = left % 2 == 1 ? std::wstring_view(pathSeparator()) : names[left / 2];
            if (!piece.empty())
                return true;
        }
        return false;
    }

private:
    std::span<const std::wstring_view> names;
    std::size_t left;
};

} // namespace

std::size_t CodeSlots::get(const Code* code) const
{
    return code->slotInParent;
}

void CodeSlots::set(Code* code, std::size_t slot)
{
    code->slotInParent = slot;
}

// The parent link stays empty here. The null code has to be built this way: a constructor that
// asks for NullCode::getShared() would enter the null code's own initialisation again.
Code::Code()
    : colour(DEFAULT_CODE_COLOUR)
{
}

Code::Code(std::wstring nameIn)
    : name(std::move(nameIn))
    , parent(NullCode::getShared())
    , colour(DEFAULT_CODE_COLOUR)
{
}

// A null parent is allowed: the link is then empty and the colour the default one.
Code::Code(std::wstring nameIn, const Ptr& parentIn)
    : name(std::move(nameIn))
    , parent(parentIn)
    , colour(parentIn ? parentIn->colour : DEFAULT_CODE_COLOUR)
{
}

Code::~Code()
{
    // Release the subtree without recursion: a child that only this tree holds
    // hands its own children to the work list before it dies childless.
    std::vector<Ptr> pending = children.toVector();
    // The list now holds the only reference this tree had to each child, which the use count below
    // depends on.
    children.clear();
    while (!pending.empty()) {
        Ptr code = std::move(pending.back());
        pending.pop_back();
        // A count of 1 means nobody else holds the code, so it dies at the end of this round, with
        // its children already moved to the list. A code held elsewhere keeps its subtree whole. A
        // chain of 100000 codes thus takes 100000 rounds, not as many nested destructors.
        if (code.use_count() == 1) {
            for (const auto& child : code->children)
                pending.push_back(child);
            code->children.clear();
        }
    }
}

Code::Ptr Code::create(std::wstring name, const Ptr& parent)
{
    auto code = std::make_shared<Code>(std::move(name), parent);
    // The project is set after construction and only if there is a parent to take it from.
    if (parent)
        code->setProject(parent->getProject());
    return code;
}

Code::Ptr Code::create(std::wstring name, const std::shared_ptr<Project>& project)
{
    auto code = std::make_shared<Code>(std::move(name));
    code->setProject(project);
    return code;
}

bool Code::anyHasChildren(const std::vector<WeakPtr>& codes)
{
    return std::any_of(codes.begin(), codes.end(), [](const WeakPtr& weak) {
        auto code = weak.lock();
        return code && code->hasChildren();
    });
}

void Code::setName(const std::wstring& value)
{
    name = value;
    // Reported after the assignment, so that whoever sorts again sees the new name. The paths of
    // all codes below this one change as well.
    PassageRegistry::orderMayHaveChanged();
}

void Code::setParent(const Ptr& value)
{
    parent = value;
    PassageRegistry::orderMayHaveChanged();
}

Code::WeakPtr Code::getParent(int levels) const
{
    const Code* code = this;
    WeakPtr link = parent;
    // Each round moves one link up: for levels 1, code becomes the parent and link the parent's
    // own link, which leads to the grandparent. Zero or less never enters the loop.
    for (; levels > 0; --levels) {
        auto up = code->parent.lock();
        if (!up)
            return parent;
        code = up.get();
        link = up->parent;
    }
    return link;
}

Code::Ptr Code::treeParent() const
{
    // The shared pointer keeps the ancestor alive while a walk stands on it. Terminal codes are
    // turned into null here, so the loops need only one end condition.
    auto up = parent.lock();
    if (!up || up->isTreeTerminal())
        return nullptr;
    return up;
}

bool Code::isRootOfProject(const Code* code) const
{
    auto project = getProject();
    return project && project->getRootCode().get() == code;
}

bool Code::isDescendantOf(const Code* other) const
{
    if (!other)
        return false;
    // The walk starts at the parent, so a code is no descendant of itself, and it never reaches
    // the null code, so nothing descends from that either.
    for (auto up = treeParent(); up; up = up->treeParent())
        if (up.get() == other)
            return true;
    return false;
}

int Code::getChildIndex(const Ptr& child) const
{
    return child ? static_cast<int>(children.indexOf(child.get())) : -1;
}

Code::Ptr Code::getChild(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. Callers get the
    // null code here, not a null pointer.
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        return NullCode::getShared();
    return children[static_cast<size_t>(index)];
}

Code::Ptr Code::getChildByName(const std::wstring& childName) const
{
    for (const auto& child : children)
        if (child->getName() == childName)
            return child;
    return NullCode::getShared();
}

std::vector<Code::Ptr> Code::getDescendants() const
{
    std::vector<Ptr> result;
    // The stack points at the entries inside the child lists, which saves copying shared pointers;
    // no child list may change while the walk runs.
    std::vector<const Ptr*> stack;
    // Pushed last to first, so that the first child is popped first. With children A and B, and A1
    // below A, the result is A, A1, B.
    for (auto it = children.view().rbegin(); it != children.view().rend(); ++it)
        stack.push_back(&*it);
    while (!stack.empty()) {
        const Ptr& code = *stack.back();
        stack.pop_back();
        result.push_back(code);
        for (auto it = code->children.view().rbegin(); it != code->children.view().rend(); ++it)
            stack.push_back(&*it);
    }
    return result;
}

void Code::addChild(const Ptr& child, int position)
{
    // Only the child itself is given the project here; its descendants are not visited.
    child->setProject(getProject());
    children.insert(position < 0 ? children.size() : static_cast<size_t>(position), child);
}

int Code::removeChild(const Ptr& child)
{
    // The index is found before erasing, and passing it back to addChild restores the old place: B
    // taken out of A, B, C answers 1.
    int index = getChildIndex(child);
    if (index >= 0)
        children.erase(static_cast<size_t>(index));
    return index;
}

void Code::clearChildrenRecursively()
{
    // The collected pointers keep every code alive while the lists are emptied, deepest first.
    // Unlike the destructor, this also empties codes that are held elsewhere.
    auto all = getDescendants();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        (*it)->children.clear();
    children.clear();
}

int Code::getDepth() const
{
    int depth = 0;
    for (auto up = treeParent(); up; up = up->treeParent())
        ++depth;
    return depth;
}

int Code::getSubtreeHeight() const
{
    int height = 0;
    // Each entry carries its distance from this code, so the largest one seen is the height: 0 for
    // a leaf, 2 with a grandchild.
    std::vector<std::pair<const Code*, int>> stack{{this, 0}};
    while (!stack.empty()) {
        auto [code, depth] = stack.back();
        stack.pop_back();
        height = std::max(height, depth);
        for (const auto& child : code->children)
            stack.emplace_back(child.get(), depth + 1);
    }
    return height;
}

std::wstring Code::getParentPath() const
{
    std::vector<const Code*> ancestors;
    // The nearest ancestor comes first, so the names are joined in reverse. The root code ends the
    // walk and its name never shows in a path.
    for (auto up = treeParent(); up && !isRootOfProject(up.get()); up = up->treeParent())
        ancestors.push_back(up.get());
    std::wstring path;
    path.reserve(1000);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if (it != ancestors.rbegin())
            path += pathSeparator();
        path += (*it)->getName();
    }
    return path;
}

std::wstring Code::getPath() const
{
    std::wstring parentPath = getParentPath();
    // No separator when the parent part is empty, which happens for top-level codes and also for a
    // single parent without a name; pathIsBefore follows the same rule.
    if (parentPath.empty())
        return getName();
    return parentPath + pathSeparator() + getName();
}

std::size_t Code::pathNames(std::span<std::wstring_view> names) const
{
    std::size_t count = 0;
    auto note = [&](const Code& code) {
        // Counting goes on when the span is full, so a result larger than names.size() tells the
        // caller that names are missing. The views point into the codes' names and last only until
        // those are changed.
        if (count < names.size())
            names[count] = code.name;
        ++count;
    };
    note(*this);
    // The project's root looked up once, not at every level.
    const auto project = getProject();
    const Code* root = project ? project->getRootCode().get() : nullptr;
    for (auto up = treeParent(); up && up.get() != root; up = up->treeParent())
        note(*up);
    return count;
}

bool Code::pathIsBefore(const Code& other) const
{
    // A code is never before itself, as sorting requires.
    if (this == &other)
        return false;
    // Deeper than that the paths are built, as rare as such trees are.
    constexpr std::size_t DEEP = 24;
    std::array<std::wstring_view, DEEP> mine, theirs;
    const std::size_t ownCount = pathNames(mine);
    const std::size_t otherCount = other.pathNames(theirs);
    if (ownCount > DEEP || otherCount > DEEP)
        return getPath() < other.getPath();
    // A lone parent of no name leaves no parent part, and so no separator.
    auto pieces = [](const std::array<std::wstring_view, DEEP>& names, std::size_t count) {
        return PathPieces(names, count == 2 && names[1].empty() ? 1 : count);
    };
    PathPieces a = pieces(mine, ownCount), b = pieces(theirs, otherCount);
    std::wstring_view pieceA, pieceB;
    for (;;) {
        // A piece is refilled only once it is used up. If this path ends first, it is before the
        // other exactly when the other still has characters; if both end together they are equal
        // and the answer is false.
        if (pieceA.empty() && !a.next(pieceA))
            return !pieceB.empty() || b.next(pieceB);
        if (pieceB.empty() && !b.next(pieceB))
            return false;
        // Only the common length is compared and then cut off both, so name and separator borders
        // need not line up. For "A — X" against "AB", the "A" matches, then " — " meets "B" and
        // the space decides: true.
        const std::size_t n = std::min(pieceA.size(), pieceB.size());
        if (const int order = pieceA.substr(0, n).compare(pieceB.substr(0, n)); order != 0)
            return order < 0;
        pieceA.remove_prefix(n);
        pieceB.remove_prefix(n);
    }
}

std::wstring Code::getShortPath(unsigned maxLength) const
{
    const std::wstring own = getName();
    const size_t m = maxLength;
    const size_t n = own.size();
    const size_t s = pathSeparator().size();
    const size_t e = ellipsis().size();
    // The name alone is too long: with 10 characters and a limit of 6, a one-character ellipsis
    // leaves 5 of them. A limit below the ellipsis' length leaves just the ellipsis.
    if (m < n) {
        size_t keep = std::min(m >= e ? m - e : 0, n);
        return own.substr(0, keep) + ellipsis();
    }
    // There must be room for at least one character of the parent part. This also keeps the
    // unsigned subtraction below from wrapping, and saves building the parent path.
    if (m < s + n + e + 1)
        return own;
    const std::wstring parentPath = getParentPath();
    if (parentPath.empty())
        return own;
    if (m >= parentPath.size() + s + n)
        return parentPath + pathSeparator() + own;
    // With separator length 3, ellipsis 1, a name of 4 and a limit of 12, 4 characters of the
    // parent path stay: 4 + 1 + 3 + 4 = 12.
    size_t keep = std::min(m - s - n - e, parentPath.size());
    return parentPath.substr(0, keep) + ellipsis() + pathSeparator() + own;
}

std::vector<int> Code::getIdPath() const
{
    std::vector<int> ids{getId()};
    for (auto up = treeParent(); up && !isRootOfProject(up.get()); up = up->treeParent())
        ids.push_back(up->getId());
    return ids;
}

std::vector<int> Code::getPositionPath() const
{
    std::vector<int> positions;
    const Code* code = this;
    while (true) {
        // The raw link is used, not treeParent, because a code directly below a terminal code
        // still has a position there.
        auto up = code->parent.lock();
        if (!up)
            break;
        // A code that is not in its parent's list, such as one just created, gets 0. The second
        // child of the third top-level code collects 2, then 3, and is reversed to 3, 2.
        positions.push_back(static_cast<int>(up->children.indexOf(code)) + 1);
        if (up->isTreeTerminal() || isRootOfProject(up.get()))
            break;
        code = up.get();
    }
    std::reverse(positions.begin(), positions.end());
    return positions;
}

std::wstring Code::toString() const
{
    std::wostringstream out;
    out << getName() << L" (" << static_cast<const void*>(this) << L")";
    return out.str();
}

int Code::nameHash() const
{
    return HashCodeBuilder().append(getName()).toHashCode();
}

int Code::hashCode() const
{
    // The hash folds in the whole chain of ancestors; compute it from the top
    // down instead of recursing up.
    std::vector<const Code*> chain{this};
    while (auto up = chain.back()->treeParent())
        chain.push_back(up.get());
    // Above the chain stands a terminal code, which hashes only its name, or nothing, so this call
    // goes no deeper.
    auto top = chain.back()->parent.lock();
    int parentHash = top ? top->hashCode() : 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Code* code = *it;
        auto up = code->parent.lock();
        // The index and child count make the hash change when the code or an ancestor is moved,
        // renamed or gains a child, so it is no lasting key.
        int index = up ? static_cast<int>(up->children.indexOf(code)) : -1;
        parentHash = HashCodeBuilder()
                         .append(code->getName())
                         .append(code->getChildCount())
                         .append(parentHash)
                         .append(index)
                         .toHashCode();
    }
    return parentHash;
}

std::wstring Code::getMemoCaption(const Memo&, const Range&) const
{
    return lookupText(L"COMMENT_OF_CODE") + L": " + getPath();
}

std::wstring Code::getColourString() const
{
    return colour.html();
}

void Code::setColourFromString(const std::string& text)
{
    colour = RgbColour::fromString(wstringFromUtf8(text));
}

bool Code::descendantsHaveColour(const RgbColour& value) const
{
    // True without descendants; the code's own colour is not compared.
    for (const auto& code : getDescendants())
        if (code->colour != value)
            return false;
    return true;
}

NullCode::NullCode()
{
    // The base version is named because the override in this class ignores every new name.
    Code::setName(L"NullCode");
    setColour(NULL_CODE_COLOUR);
}

NullCode& NullCode::getInstance()
{
    static NullCode instance;
    return instance;
}

const Code::Ptr& NullCode::getShared()
{
    // The instance is a static object, so a handle that owned it would delete something never
    // allocated with new.
    return sharedNullHandle<Code>(getInstance());
}

AllMemoCode::AllMemoCode()
{
    // Starts with an empty name and no parent; unlike on the null code, setName takes effect here.
    setColour(NULL_CODE_COLOUR);
}

std::wstring AllMemoCode::getMemoCaption(const Memo&, const Range&) const
{
    return lookupText(L"COMMENT_OF") + L" '" + getPath() + L"'";
}
