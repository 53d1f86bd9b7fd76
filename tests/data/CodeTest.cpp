/*
 * Checks a single code and its place in the tree: colour, children, paths, order, hash, and the
 * two special codes that stand outside any tree. Two ways of making codes are used on purpose. The
 * fixture's helper goes through the registry and yields a registered child, while Code::create
 * sets just the link to the parent and leaves adding the child to the caller. Paths serve as the
 * reference for ordering, so the faster comparison is checked against the strings it stands for.
 * The last test builds a very deep chain to show that walking and freeing do not depend on the
 * stack.
 */
#include "data/Code.h"

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/CodeRegistry.h"
#include "data/Memo.h"

namespace {

// Three characters long: a blank, a dash, a blank. The lengths in the short path test count on
// this.
const std::wstring SEP = L" \u2014 ";

// Reduces codes to their names, so that a failed comparison prints something readable.
std::vector<std::wstring> names(const std::vector<Code::Ptr>& codes)
{
    std::vector<std::wstring> result;
    for (const auto& code : codes)
        result.push_back(code->getName());
    return result;
}

} // namespace

class CodeTest : public ModelTest {
protected:
    // Creates the code silently at the end of its parent's children, then picks it up as the last
    // one created.
    Code::Ptr newCode(const Code::Ptr& parent, const std::wstring& name)
    {
        CodeRegistry::createCode(parent, name, -1, false);
        return CodeRegistry::getLastCode();
    }
    Code::Ptr root() const { return project->getRootCode(); }
};

TEST_F(CodeTest, ColourComesFromTheParent)
{
    auto top = Code::create(L"Top", project);
    EXPECT_EQ(top->getColour(), RgbColour(4, 75, 155));
    EXPECT_EQ(top->getParent().lock(), CodeRegistry::getNullCode());
    EXPECT_EQ(top->getProject(), project);
    top->setColour(RgbColour(10, 20, 30));
    // The colour is copied from the parent at this moment. Recolouring the parent afterwards
    // leaves the child at 10, 20, 30.
    auto child = Code::create(L"Child", top);
    EXPECT_EQ(child->getColour(), RgbColour(10, 20, 30));
    top->setColour(RgbColour(1, 2, 3));
    EXPECT_EQ(child->getColour(), RgbColour(10, 20, 30));
    // Creating a code with a parent sets the upward link only; the parent does not list it until
    // addChild is called.
    EXPECT_EQ(top->getChildCount(), 0); // not yet a child

    // The default colour 4, 75, 155 written in hexadecimal: 04, 4B, 9B.
    EXPECT_EQ(Code(L"x").getColourString(), L"#044B9B");
    child->setColourFromString("#044B9B");
    EXPECT_EQ(child->getColour(), RgbColour(4, 75, 155));
    // Text that is not a colour leaves an invalid colour behind instead of the previous one.
    child->setColourFromString("no colour");
    EXPECT_FALSE(child->getColour().isOk());
}

TEST_F(CodeTest, ChildrenInDisplayOrder)
{
    auto parent = newCode(root(), L"P");
    auto a = newCode(parent, L"A");
    auto b = newCode(parent, L"B");
    auto c = Code::create(L"c", parent);
    parent->addChild(c, 0);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::wstring>{L"c", L"A", L"B"}));
    parent->removeChild(c);
    // With c taken out, two children remain, so index 2 means the end. Adding without removing
    // first would list it twice.
    parent->addChild(c, 2);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::wstring>{L"A", L"B", L"c"}));
    EXPECT_EQ(parent->removeChild(b), 1);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::wstring>{L"A", L"c"}));
    // The first removal returned the index the child had, 1; a code that is not a child gives -1
    // and changes nothing.
    EXPECT_EQ(parent->removeChild(b), -1);
    EXPECT_EQ(b->getParent().lock(), parent); // the link stays

    // Positions outside the children and unknown names both yield the null code, so callers get an
    // object rather than an empty pointer. Names are matched with case.
    EXPECT_EQ(parent->getChild(-1), CodeRegistry::getNullCode());
    EXPECT_EQ(parent->getChild(2), CodeRegistry::getNullCode());
    EXPECT_EQ(parent->getChildByName(L"c"), c);
    EXPECT_EQ(parent->getChildByName(L"C"), CodeRegistry::getNullCode());
    EXPECT_EQ(parent->getChildIndex(a), 0);
}

TEST_F(CodeTest, PathsDepthsAndPositions)
{
    auto first = newCode(root(), L"First");
    auto a = newCode(root(), L"A");
    newCode(a, L"Sibling");
    auto b = newCode(a, L"B");
    auto c = newCode(b, L"C");
    EXPECT_EQ(c->getPath(), L"A" + SEP + L"B" + SEP + L"C");
    EXPECT_EQ(c->getParentPath(), L"A" + SEP + L"B");
    EXPECT_EQ(a->getPath(), L"A");
    EXPECT_EQ(a->getParentPath(), L"");
    EXPECT_EQ(c->getDepth(), 3);
    EXPECT_EQ(a->getDepth(), 1);
    EXPECT_EQ(root()->getDepth(), 0);
    // Positions count from 1 and run from the top down: A is the second code under the root, B the
    // second under A, C the first under B. The id path beside it runs the other way, from the code
    // up to its topmost ancestor.
    EXPECT_EQ(c->getPositionPath(), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(c->getIdPath(), (std::vector<int>{c->getId(), b->getId(), a->getId()}));
    // Counts the levels below a code: A, B and C lie under the root, and a code without children
    // has height 0.
    EXPECT_EQ(root()->getSubtreeHeight(), 3);
    EXPECT_EQ(first->getSubtreeHeight(), 0);
    EXPECT_EQ(names(project->getCodes()),
              (std::vector<std::wstring>{L"First", L"A", L"Sibling", L"B", L"C"}));
}

// The order codings on equal ranges take must be that of the built paths
// compared as strings, whatever the names: a name that is a prefix of its
// sibling's (the separator's blank against a letter), empty names, the
// separator inside a name, characters beyond the basic plane, ties.
TEST_F(CodeTest, PathOrderIsThatOfTheBuiltPaths)
{
    auto a = newCode(root(), L"A");
    auto aB = newCode(root(), L"A B");
    auto aSpace = newCode(root(), L"A ");
    auto under = newCode(a, L"B");
    auto underSpace = newCode(aSpace, L"—");
    auto empty = newCode(root(), L"");
    auto emptyChild = newCode(empty, L"x");
    auto emptyGrandchild = newCode(emptyChild, L"");
    // Its single name spells the same path as B under A, so the two must tie although they lie at
    // different depths.
    auto holdsSeparator = newCode(root(), L"A" + SEP + L"B");
    // Where wchar_t has 16 bits this character is a surrogate pair and sorts below the highest
    // characters of the basic plane; with 32 bits it sorts above them. The expectation is taken
    // from the strings, so it holds for both.
    auto wide = newCode(under, L"😀");
    auto narrow = newCode(under, L"￿");
    auto twin = newCode(a, L"B");
    std::vector<Code::Ptr> codes{a,     aB,         aSpace,          under,          underSpace, empty,
                                 emptyChild, emptyGrandchild, holdsSeparator, wide,  narrow,     twin,
                                 root(), project->getAllMemoCode(), NullCode::getShared()};
    // Each pair is compared in both directions, and each code with itself, where neither may come
    // before the other.
    for (const auto& left : codes)
        for (const auto& right : codes)
            EXPECT_EQ(left->pathIsBefore(*right), left->getPath() < right->getPath())
                << left->getPath() << L" against " << right->getPath();
}

TEST_F(CodeTest, PathOrderOfTreesDeeperThanUsual)
{
    // Past the depth read in place the paths are built; both sides agree.
    struct Case {
        int depthA;
        int depthB;
        const wchar_t* lastA;
        const wchar_t* lastB;
    };
    // Covers both sides deep, one deep and one shallow, and neighbouring depths. With 23 against
    // 24 the left chain ends in z where the right one still has "level", so the right path comes
    // first.
    const Case cases[] = {
        {30, 30, L"a", L"b"}, {30, 2, L"a", L"a"}, {2, 30, L"a", L"a"}, {23, 24, L"z", L"a"}, {24, 25, L"a", L"a"},
    };
    for (const auto& c : cases) {
        // Builds a chain of the given depth in which all codes but the last are called "level", so
        // that two chains share their path down to the end of the shorter one.
        auto chain = [&](int depth, const wchar_t* last) {
            auto at = newCode(root(), L"level");
            for (int i = 1; i < depth; ++i)
                at = newCode(at, i + 1 == depth ? last : L"level");
            return at;
        };
        auto left = chain(c.depthA, c.lastA);
        auto right = chain(c.depthB, c.lastB);
        EXPECT_EQ(left->pathIsBefore(*right), left->getPath() < right->getPath()) << c.depthA << " " << c.depthB;
        EXPECT_EQ(right->pathIsBefore(*left), right->getPath() < left->getPath()) << c.depthA << " " << c.depthB;
    }
}

TEST_F(CodeTest, ShortPathFitsTheLabel)
{
    auto longTop = newCode(root(), std::wstring(70, L'n'));
    // 59 letters and the ellipsis make exactly the 60 characters allowed.
    EXPECT_EQ(longTop->getShortPath(60), std::wstring(59, L'n') + L"\u2026");

    // Full path of 55 characters: 20 + 3 + 32.
    auto parent = newCode(root(), std::wstring(20, L'p'));
    auto child = newCode(parent, std::wstring(32, L'c'));
    EXPECT_EQ(child->getShortPath(60), child->getPath());
    // Of 40 characters the name takes 32 and the separator 3. The 5 left hold four letters of the
    // parent and the ellipsis.
    EXPECT_EQ(child->getShortPath(40), std::wstring(4, L'p') + L"\u2026" + SEP + std::wstring(32, L'c'));
    // Only one character would be left for the parent, enough for the ellipsis but for no letter,
    // so the parent is dropped.
    EXPECT_EQ(child->getShortPath(36), std::wstring(32, L'c')); // no room for a shortened parent
    // Starts at 32, the length of the name itself; from there on the result must stay within the
    // limit at each width.
    for (unsigned m = 32; m < 70; ++m) {
        SCOPED_TRACE(m);
        EXPECT_LE(child->getShortPath(m).size(), m);
    }
}

// A code is not its own descendant, and the relation runs upwards only. The code for all memos and
// the null code do not hang below the root.
TEST_F(CodeTest, DescendantsOfAncestorsOnly)
{
    auto top = newCode(root(), L"Top");
    auto below = newCode(top, L"Below");
    EXPECT_TRUE(top->isDescendantOf(root().get()));
    EXPECT_FALSE(top->isDescendantOf(top.get()));
    EXPECT_FALSE(top->isDescendantOf(below.get()));
    EXPECT_TRUE(below->isDescendantOf(root().get()));
    EXPECT_FALSE(project->getAllMemoCode()->isDescendantOf(root().get()));
    EXPECT_FALSE(CodeRegistry::getNullCode()->isDescendantOf(root().get()));
}

TEST_F(CodeTest, HashFollowsNameChildrenAndPlace)
{
    auto a = newCode(root(), L"A");
    auto b = newCode(root(), L"B");
    auto under = newCode(a, L"X");
    auto other = newCode(b, L"X");
    // Same name and no children on either side, so the difference comes from where they hang.
    EXPECT_NE(under->hashCode(), other->hashCode()); // parents differ
    const int before = under->hashCode();
    newCode(under, L"grandchild");
    EXPECT_NE(under->hashCode(), before);

    auto null = CodeRegistry::getNullCode();
    EXPECT_EQ(null->hashCode(), HashCodeBuilder().append(std::wstring(L"NullCode")).toHashCode());
    auto top = Code::create(L"T", project);
    // The code was never added to a parent, so its hash is made of the name, 0, the hash of the
    // null code and -1, in this order.
    EXPECT_EQ(top->hashCode(),
              HashCodeBuilder().append(std::wstring(L"T")).append(0).append(null->hashCode()).append(-1).toHashCode());
}

TEST_F(CodeTest, ColourOfDescendants)
{
    auto top = newCode(root(), L"Top");
    // True for want of any descendant that could differ, whatever colour is asked for.
    EXPECT_TRUE(top->descendantsHaveColour(RgbColour(1, 1, 1)));
    auto child = newCode(top, L"Child");
    newCode(child, L"Grandchild");
    EXPECT_TRUE(top->descendantsHaveOwnColour());
    child->setColour(RgbColour(255, 0, 0));
    EXPECT_FALSE(top->descendantsHaveOwnColour());
    // An empty weak pointer in the list is passed over. The answer comes from the child, which has
    // a grandchild below it.
    EXPECT_TRUE(Code::anyHasChildren({Code::WeakPtr(), child}));
    EXPECT_FALSE(Code::anyHasChildren({Code::WeakPtr()}));
}

// The null code is one shared object that ignores renaming, since changing it would change it for
// all its users. The code for all memos can be renamed, and its path and hash follow from the name
// alone.
TEST_F(CodeTest, NullAndAllMemoCodesStayOutOfTrees)
{
    auto null = NullCode::getShared();
    EXPECT_EQ(null.get(), &NullCode::getInstance());
    null->setName(L"Other");
    EXPECT_EQ(null->getName(), L"NullCode");
    EXPECT_EQ(null->getColour(), RgbColour(190, 190, 190));
    EXPECT_TRUE(null->getParent().expired());

    auto allMemo = project->getAllMemoCode();
    EXPECT_EQ(allMemo->getPath(), L"All memos");
    EXPECT_EQ(allMemo->getShortPath(60), L"All memos");
    allMemo->setName(L"Memos");
    EXPECT_EQ(allMemo->getPath(), L"Memos");
    EXPECT_EQ(allMemo->hashCode(), HashCodeBuilder().append(std::wstring(L"Memos")).toHashCode());
    EXPECT_EQ(root()->getName(), L"Codes");
}

TEST_F(CodeTest, DeepTreeIsWalkedAndFreedWithoutRecursion)
{
    // Deep enough to overflow the stack if any walk recursed per level.
    constexpr int depth = 200000;
    // Watches the far end of the chain without keeping it alive.
    std::weak_ptr<Code> deepest;
    {
        // Holds the chain by its upper end: each parent owns its children, while links upwards own
        // nothing, so losing this pointer would free the codes above the current one.
        auto top = Code::create(L"0", project);
        auto at = top;
        for (int i = 1; i < depth; ++i) {
            auto child = Code::create(std::to_wstring(i), at);
            at->addChild(child, -1);
            at = child;
        }
        deepest = at;
        EXPECT_EQ(at->getDepth(), depth - 1);
        EXPECT_FALSE(at->isDescendantOf(root().get()));
        EXPECT_EQ(top->getSubtreeHeight(), depth - 1);
        EXPECT_EQ(top->getDescendants().size(), static_cast<size_t>(depth - 1));
        // The value does not matter here; the call merely has to return from a code with 199999
        // ancestors.
        at->hashCode();
        // One entry for each code on the way, the topmost included, hence one more than the depth.
        EXPECT_EQ(at->getPositionPath().size(), static_cast<size_t>(depth));
    }
    // Leaving the block released the last owners, so the whole chain must be gone, down to its
    // deepest code.
    EXPECT_TRUE(deepest.expired());
}
