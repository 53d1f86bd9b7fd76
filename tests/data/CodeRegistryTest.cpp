/*
 * Exercises the registry's static functions on the project supplied by the model fixture and
 * compares the notices they send with expected lists. A logging observer is attached for the
 * length of each test, and codes that merely set the scene are created silently, so the log holds
 * the effects of the call under test. Besides the notices, the tests check the two places a code
 * can appear in, the registry's list and its parent's children, which can differ: a child may be
 * unregistered, and a deleted code keeps its parent link. The registry is shared by all tests, so
 * observers and extra projects have to be removed again.
 */
#include "data/CodeRegistry.h"
#include "commands/ModelEdits.h"

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"

namespace {

// Turns notices into text, in order of arrival, so that a whole sequence can be compared at once.
// For a change the number after the name is the kind passed by the registry.
struct CodeLog : CodeRegistryObserver {
    std::vector<std::wstring> events;
    void codeAdded(Code* c) override { events.push_back(L"added " + c->getName()); }
    void codeChanged(Code* c, int kind) override
    {
        events.push_back(L"changed " + c->getName() + L" " + std::to_wstring(kind));
    }
    void codeRemoving(Code* c) override { events.push_back(L"removing " + c->getName()); }
    void codeRemoved(Code* c) override { events.push_back(L"removed " + c->getName()); }
};

using Events = std::vector<std::wstring>;

} // namespace

class CodeRegistryTest : public ModelTest {
protected:
    // The base makes the project first. The flag limits this observer to the current project, so
    // work on other projects leaves the log empty.
    void SetUp() override
    {
        ModelTest::SetUp();
        CodeRegistry::addObserver(&log, true);
    }
    // The log is a member of the fixture, so it is taken off the registry before the base clears
    // up and before it is destroyed.
    void TearDown() override
    {
        CodeRegistry::removeObserver(&log);
        ModelTest::TearDown();
    }
    // Appends the code without a notice and fetches it as the last one created; nothing else may
    // be created between the two calls.
    Code::Ptr newCode(const Code::Ptr& parent, const std::wstring& name)
    {
        CodeRegistry::createCode(parent, name, -1, false);
        return CodeRegistry::getLastCode();
    }
    Code::Ptr root() const { return project->getRootCode(); }

    CodeLog log;
};

// A free name is returned as it is, otherwise the lowest free number is added. Topic and Topic_1
// are taken, which gives Topic_2. Case counts: topic is taken, but topic_1 is free, since Topic_1
// is a different name.
TEST_F(CodeRegistryTest, UniqueNamesPerParent)
{
    EXPECT_EQ(CodeRegistry::getUniqueName(L"Topic", root()), L"Topic");
    newCode(root(), L"Topic");
    newCode(root(), L"Topic_1");
    newCode(root(), L"topic");
    EXPECT_EQ(CodeRegistry::getUniqueName(L"Topic", root()), L"Topic_2");
    EXPECT_EQ(CodeRegistry::getUniqueName(L"topic", root()), L"topic_1");
    EXPECT_EQ(CodeRegistry::getUniqueName(L"Other", root()), L"Other");
}

TEST_F(CodeRegistryTest, CreateRegistersAndNotifiesOnRequest)
{
    CodeRegistry::createCode(root(), L"Quiet", -1, false);
    auto quiet = CodeRegistry::getLastCode();
    EXPECT_EQ(quiet->getName(), L"Quiet");
    EXPECT_EQ(CodeRegistry::getSharedCode(quiet.get()), quiet);
    EXPECT_TRUE(log.events.empty());

    // Position 0 puts the new code before Quiet. A loud creation sends two notices, one for the
    // code and one for the parent whose children changed.
    CodeRegistry::createCode(root(), L"Loud", 0, true);
    EXPECT_EQ(log.events, (Events{L"added Loud", L"changed Codes 4"}));
    EXPECT_EQ(root()->getChild(0)->getName(), L"Loud");
    EXPECT_EQ(root()->getChild(0)->getParent().lock(), root());

    // The literal is split before the last letter because "e" is a hexadecimal digit and would
    // otherwise be read as part of the escape before it.
    CodeRegistry::createCodeInProject(std::string("Gr\xc3\xbc\xc3\x9f" "e"), project, false);
    EXPECT_EQ(CodeRegistry::getLastCode()->getName(), L"Gr\u00fc\u00dfe");
    EXPECT_EQ(CodeRegistry::getCodes(project).size(), 3u);
    // A lone 0xFF byte cannot occur in UTF-8, so the name cannot be converted and the call throws.
    EXPECT_THROW(CodeRegistry::createCodeInProject(std::string("\xff"), project, false), std::exception);
}

TEST_F(CodeRegistryTest, DeleteRemovesTheSubtreeWithNotices)
{
    auto code = newCode(root(), L"C");
    auto first = newCode(code, L"First");
    newCode(code, L"Second");
    CodeRegistry::deleteCode(code);
    // The code leaves its parent first. Then each child goes, from first to last, with a change of
    // C ahead of its own two notices, and C itself is removed at the end, when it has no children
    // left.
    EXPECT_EQ(log.events, (Events{L"changed Codes 4", L"changed C 4", L"removing First", L"removed First",
                                  L"changed C 4", L"removing Second", L"removed Second", L"removing C",
                                  L"removed C"}));
    EXPECT_TRUE(CodeRegistry::getCodes(project).empty());
    EXPECT_EQ(root()->getChildCount(), 0);
    EXPECT_EQ(code->getParent().lock(), root()); // keeps its own link
    EXPECT_EQ(CodeRegistry::getSharedCode(first.get()), nullptr);

    log.events.clear();
    // A code that is no longer registered is ignored: no notice and no second removal from the
    // parent.
    CodeRegistry::deleteCode(code); // no longer listed
    EXPECT_TRUE(log.events.empty());
}

TEST_F(CodeRegistryTest, RemoveAllGoesFromLastToFirst)
{
    newCode(root(), L"A");
    newCode(root(), L"B");
    newCode(root(), L"C");
    // The memo hangs on a code outside the tree, so its removal shows that clearing the codes
    // covers that one too.
    project->getAllMemoCode()->setMemo(DocumentRegistry::createMemo(project->getAllMemoCode()));
    CodeRegistry::removeAllCodes(project);
    Events removed;
    // Searching backwards from position 0 is a test for a prefix. The "removing" entries do not
    // match it, so one entry per code remains.
    for (const auto& e : log.events)
        if (e.rfind(L"removed", 0) == 0)
            removed.push_back(e);
    EXPECT_EQ(removed, (Events{L"removed C", L"removed B", L"removed A"}));
    EXPECT_FALSE(project->getAllMemoCode()->hasMemo());
}

// Codes deleted one by one in scattered order, many more than remain: the
// rest keep their registration order and are found, the deleted are not, and
// codes made afterwards come last.
TEST_F(CodeRegistryTest, ManyDeletionsKeepTheOrderOfTheRest)
{
    std::vector<Code::Ptr> codes;
    for (int i = 0; i < 400; ++i)
        codes.push_back(newCode(root(), L"C" + std::to_wstring(i)));
    // Keeps 58 of the 400 codes: the 57 whose number leaves remainder 3 when divided by 7, and the
    // very last one.
    const auto kept = [](int i) { return i % 7 == 3 || i == 399; };
    for (int i : {0, 399 - 1, 200, 1}) // a few from either end and the middle first
        if (!kept(i))
            CodeRegistry::deleteCode(codes[std::size_t(i)]);
    // Meets the four codes deleted above once more; for these the call has no effect.
    for (int i = 0; i < 400; ++i)
        if (!kept(i))
            CodeRegistry::deleteCode(codes[std::size_t(i)]);
    auto later = newCode(root(), L"Later");

    std::vector<Code::Ptr> expected;
    for (int i = 0; i < 400; ++i)
        if (kept(i))
            expected.push_back(codes[std::size_t(i)]);
    expected.push_back(later);
    EXPECT_EQ(CodeRegistry::getCodes(project), expected);
    // The vector still owns the deleted codes, so their addresses stay distinct and a lookup
    // cannot hit a newer code by chance.
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(CodeRegistry::getSharedCode(codes[std::size_t(i)].get()), kept(i) ? codes[std::size_t(i)] : nullptr)
            << "code " << i;
    EXPECT_EQ(CodeRegistry::getSharedCode(later.get()), later);

    // A deleted code registered again comes after the others.
    CodeRegistry::registerCode(codes[0]);
    EXPECT_EQ(CodeRegistry::getCodes(project).back(), codes[0]);
    EXPECT_EQ(CodeRegistry::getSharedCode(codes[0].get()), codes[0]);
}

// Three special cases: a null pointer gives the shared null code, the code for all memos gives
// itself, and the root gives an empty pointer because it is not among the registered codes.
TEST_F(CodeRegistryTest, SharedHandles)
{
    EXPECT_EQ(CodeRegistry::getSharedCode(nullptr), CodeRegistry::getNullCode());
    EXPECT_EQ(CodeRegistry::getSharedCode(project->getAllMemoCode().get()), project->getAllMemoCode());
    EXPECT_EQ(CodeRegistry::getSharedCode(root().get()), nullptr);
}

TEST_F(CodeRegistryTest, ProjectWithoutCodesCountsAsEmpty)
{
    // No code of this project was ever registered.
    auto other = ProjectRegistry::createProject();
    auto stray = Code::create(L"Stray", other->getRootCode());
    // Links the code into the tree without telling the registry. Deleting it must then leave the
    // tree as it is, which the child count of 1 confirms.
    other->getRootCode()->addChild(stray, -1);
    EXPECT_EQ(CodeRegistry::getSharedCode(stray.get()), nullptr);
    EXPECT_NO_THROW(CodeRegistry::deleteCode(stray));
    EXPECT_EQ(other->getRootCode()->getChildCount(), 1);
    EXPECT_TRUE(stray->isDescendantOf(other->getRootCode().get()));
    ProjectRegistry::closeProject(other);
}

TEST_F(CodeRegistryTest, CurrentProjectOnlyObservers)
{
    CodeLog everything;
    CodeRegistry::addObserver(&everything, false);
    auto other = ProjectRegistry::createProject();
    CodeRegistry::createCode(other->getRootCode(), L"Elsewhere", -1, true);
    EXPECT_TRUE(log.events.empty());
    // The unrestricted observer gets the usual pair, the added code and the changed parent; the
    // second creation brings it to four.
    EXPECT_EQ(everything.events.size(), 2u);
    CodeRegistry::createCode(root(), L"Here", -1, true);
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_EQ(everything.events.size(), 4u);
    // Removed by hand because it is a local object, and before the other project is closed.
    CodeRegistry::removeObserver(&everything);
    ProjectRegistry::closeProject(other);
}

// Both observers leave during their first notice. The second must still hear of X although the
// first has just left the list, and neither hears of Y.
TEST_F(CodeRegistryTest, ObserverMayUnregisterDuringANotice)
{
    struct Leaver : CodeRegistryObserver {
        int heard = 0;
        void codeAdded(Code*) override
        {
            ++heard;
            CodeRegistry::removeObserver(this);
        }
    };
    Leaver a;
    Leaver b;
    CodeRegistry::addObserver(&a, false);
    CodeRegistry::addObserver(&b, false);
    CodeRegistry::createCode(root(), L"X", -1, true);
    CodeRegistry::createCode(root(), L"Y", -1, true);
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 1);
}

TEST_F(CodeRegistryTest, ForgetProjectDropsCodesSilently)
{
    auto top = newCode(root(), L"Top");
    // Held weakly, so once the parent is let go below, the child survives only if something has
    // kept a reference to it.
    std::weak_ptr<Code> child = newCode(top, L"Child");
    project->getAllMemoCode()->setMemo(DocumentRegistry::createMemo(project->getAllMemoCode()));
    CodeRegistry::forgetProject(project);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(CodeRegistry::getCodes(project).empty());
    EXPECT_EQ(root()->getChildCount(), 0);
    // The links between the codes are cut as well, even for a code that is still held from
    // outside.
    EXPECT_EQ(top->getChildCount(), 0);
    EXPECT_FALSE(CodeRegistry::getLastCode());
    EXPECT_FALSE(project->getAllMemoCode()->hasMemo());
    top.reset();
    EXPECT_TRUE(child.expired());
}

// With four different names there is nothing to merge, so all four children must remain.
TEST_F(CodeRegistryTest, MergeLeavesDistinctChildrenAlone)
{
    for (auto name : {L"A", L"B", L"C", L"D"})
        newCode(root(), name);
    mergeEqualNamedChildren(2, root());
    EXPECT_EQ(root()->getChildCount(), 4);
}
