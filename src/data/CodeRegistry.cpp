/*
 * Holds one list of codes per project behind a single shared state and sends the notices for codes
 * that are added, changed or deleted. A lookup goes from the code to its project, from there to
 * the project's list, and then to the slot stored in the code itself. Creating registers the code
 * before any notice; deleting takes it out of the tree first and out of the list last, with a
 * notice on either side of the unlisting. The tree and the list are separate, so code that alters
 * one has to keep the other in step.
 */
#include "data/CodeRegistry.h"

#include <algorithm>
#include <vector>

#include "data/Memo.h"
#include "data/ObserverMap.h"
#include "data/Project.h"
#include "data/ProjectMap.h"
#include "data/ProjectRegistry.h"
#include "utils/StringConversion.h"

// Reads and writes the slot each code holds for the registry.
struct CodeListing {
    static std::size_t& slot(Code* code) { return code->slotInRegistry; }
    static std::size_t slot(const Code* code) { return code->slotInRegistry; }
};

namespace {

// A project's codes in registration order, each found without a walk or a
// table: its slot is kept in the code. A removed code leaves a hole, closed
// up once holes are the larger part, so that closing or deleting thousands of
// codes one at a time moves nothing per code and frees no node.
struct CodeList {
    std::vector<Code::Ptr> order;
    std::size_t holes = 0;

    // The slot is only a hint: it may be unset, or left over from before a removal, so the entry
    // there must be this very code. With three entries, slot 5 fails the range check; a hole or
    // another code at the slot fails the comparison. The code must be a living object, as its slot
    // is read first.
    const Code::Ptr* find(const Code* code) const
    {
        const std::size_t slot = CodeListing::slot(code);
        return slot < order.size() && order[slot].get() == code ? &order[slot] : nullptr;
    }
    bool contains(const Code* code) const { return find(code) != nullptr; }
    void add(const Code::Ptr& code)
    {
        // A second add would overwrite the slot and strand the earlier entry, so a listed code
        // keeps its first place.
        if (contains(code.get()))
            return;
        CodeListing::slot(code.get()) = order.size();
        order.push_back(code);
    }
    void remove(const Code* code)
    {
        if (!contains(code))
            return;
        // Moved out first: the code may die with its last handle.
        Code::Ptr gone = std::move(order[CodeListing::slot(code)]);
        // Moving the handle out left an empty one behind, and that is the hole. The code's own
        // slot is not reset; find rejects it from now on.
        ++holes;
        // A list of nothing but holes is emptied at any size. Otherwise closing up waits for at
        // least 65 holes that outnumber the living codes: 65 holes among 129 entries close up (130
        // > 129), among 130 they do not yet.
        if (holes == order.size()) {
            order.clear();
            holes = 0;
        } else if (holes > 64 && 2 * holes > order.size()) {
            closeUp();
        }
    }
    std::vector<Code::Ptr> toVector() const
    {
        std::vector<Code::Ptr> codes;
        codes.reserve(order.size() - holes);
        for (const auto& code : order)
            if (code)
                codes.push_back(code);
        return codes;
    }

private:
    // Slides the living codes down in order and rewrites their slots: A, hole, B, C becomes A, B,
    // C, with B going from slot 2 to 1 and C from 3 to 2. Pointers obtained from find do not
    // survive this.
    void closeUp()
    {
        std::size_t to = 0;
        for (std::size_t from = 0; from < order.size(); ++from) {
            if (!order[from])
                continue;
            // Written before the move, which empties order[from].
            CodeListing::slot(order[from].get()) = to;
            if (from != to)
                order[to] = std::move(order[from]);
            ++to;
        }
        order.resize(to);
        holes = 0;
    }
};

struct State {
    ProjectMap<CodeList> codes;
    // An owning handle: the last registered code stays alive here even once unlisted, until
    // another is registered or its project is forgotten.
    Code::Ptr lastCode;
    ObserverMap<CodeRegistryObserver> observers;
};

// Built on first use, so static initializers elsewhere can already call the registry.
State& state()
{
    static State instance;
    return instance;
}

// The project's list, or null when it has none (an unknown project counts as
// having no codes).
CodeList* listOf(const Project::Ptr& project)
{
    auto& codes = state().codes;
    // Looks up with find, not [], so that merely asking about a project adds no empty list for it.
    auto found = codes.find(project);
    return found == codes.end() ? nullptr : &found->second;
}

// The current project is read when the notice goes out, not when the observer was added, so
// switching projects changes what a currentProjectOnly observer hears.
template <typename Notice>
void notify(Code* code, Notice notice)
{
    state().observers.notify(
        [&](bool currentProjectOnly) {
            return !currentProjectOnly
                || code->getProject().get() == ProjectRegistry::getCurrentProject().get();
        },
        notice);
}

} // namespace

void CodeRegistry::createCode(const Code::Ptr& parent, std::wstring name, int position, bool notify)
{
    auto code = Code::create(std::move(name), parent);
    // Listed and placed in the tree before the first notice, so an observer of codeAdded finds
    // both done.
    registerCode(code);
    parent->addChild(code, position);
    if (notify) {
        notifyCodeAdded(code.get());
        notifyCodeChanged(parent.get(), CodeRegistryObserver::CHILDREN);
    }
}

void CodeRegistry::createCodeInProject(std::wstring name, const Project::Ptr& project, bool notify)
{
    auto code = Code::create(std::move(name), project);
    registerCode(code);
    if (notify)
        notifyCodeAdded(code.get());
}

void CodeRegistry::createCodeInProject(const std::string& utf8Name, const Project::Ptr& project,
                                       bool notify)
{
    // The conversion comes first, so bytes that make it throw leave no half-made code behind.
    createCodeInProject(wstringFromUtf8(utf8Name), project, notify);
}

void CodeRegistry::registerCode(const Code::Ptr& code)
{
    // The first code of a project creates its list here. A code already listed is not added twice
    // but still becomes the last code.
    state().codes[code->getProject()].add(code);
    state().lastCode = code;
}

Code::Ptr CodeRegistry::getSharedCode(const Code* code)
{
    if (!code)
        return getNullCode();
    // The all-memos code is answered from the project, so it need not be in the list.
    auto project = code->getProject();
    auto allMemoCode = project->getAllMemoCode();
    if (allMemoCode.get() == code)
        return allMemoCode;
    if (auto* list = listOf(project)) {
        if (const Code::Ptr* found = list->find(code))
            return *found;
    }
    return nullptr;
}

Code::Ptr CodeRegistry::getNullCode()
{
    return NullCode::getShared();
}

Code::Ptr CodeRegistry::getLastCode()
{
    return state().lastCode;
}

// The result is a snapshot with its own handles; callers can delete codes while walking it.
std::vector<Code::Ptr> CodeRegistry::getCodes(const Project::Ptr& project)
{
    auto* list = listOf(project);
    return list ? list->toVector() : std::vector<Code::Ptr>{};
}

void CodeRegistry::deleteCode(const Code::Ptr& code)
{
    // The subtree goes depth first, each code after its children. A work
    // stack in place of recursion keeps deep trees off the call stack.
    struct Frame {
        Code::Ptr code;
        int childrenLeft;
    };
    std::vector<Frame> stack;

    // Detaches a listed code from its parent and puts it on the stack; its own removal waits until
    // its children are done.
    auto begin = [&](const Code::Ptr& target) {
        auto* list = listOf(target->getProject());
        if (!list || !list->contains(target.get()))
            return;
        if (auto parent = target->getParent().lock()) {
            parent->removeChild(target);
            notifyCodeChanged(parent.get(), CodeRegistryObserver::CHILDREN);
        }
        stack.push_back({target, target->getChildCount()});
    };

    begin(code);
    // For A with children B and C: A leaves its parent, B leaves A and is removed, C leaves A and
    // is removed, and only then is A itself removed.
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.childrenLeft > 0) {
            // Counted down before begin runs: its push_back may reallocate the stack, after which
            // frame must not be used.
            --frame.childrenLeft;
            // Index 0 each time, because begin detaches the child and the next one moves up.
            Code::Ptr child = frame.code->getChild(0);
            begin(child);
            continue;
        }
        // This handle keeps the code alive through codeRemoved, when the list has already let go
        // of it.
        Code::Ptr done = std::move(frame.code);
        stack.pop_back();
        notifyCodeRemoving(done.get());
        if (auto* list = listOf(done->getProject()))
            list->remove(done.get());
        notifyCodeRemoved(done.get());
    }
}

void CodeRegistry::removeAllCodes(const Project::Ptr& project)
{
    auto root = project->getRootCode();
    if (root) {
        const int n = root->getChildCount();
        // Going from the last index down keeps the remaining ones valid: three children are
        // deleted as 2, 1, 0.
        for (int i = 0; i < n; ++i)
            deleteCode(root->getChild(n - 1 - i));
    }
    if (auto allMemoCode = project->getAllMemoCode())
        allMemoCode->setMemo(NullMemo::getShared());
}

void CodeRegistry::forgetProject(const Project::Ptr& project)
{
    auto& s = state();
    s.codes.erase(project);
    // Otherwise this handle would keep a code of the forgotten project alive.
    if (s.lastCode && s.lastCode->getProject().get() == project.get())
        s.lastCode.reset();
    if (auto root = project->getRootCode())
        root->clearChildrenRecursively();
    if (auto allMemoCode = project->getAllMemoCode())
        allMemoCode->setMemo(NullMemo::getShared());
}

std::wstring CodeRegistry::getUniqueName(const std::wstring& name, const Code::Ptr& parent)
{
    std::wstring candidate = name;
    // The number is always put on the original name: with "Tree" and "Tree_1" taken the result is
    // "Tree_2", not "Tree_1_1". The null code is the answer for a free name.
    for (int k = 1; parent->getChildByName(candidate) != getNullCode(); ++k)
        candidate = name + L"_" + std::to_wstring(k);
    return candidate;
}


void CodeRegistry::notifyCodeAdded(Code* code)
{
    notify(code, [&](CodeRegistryObserver* o) { o->codeAdded(code); });
}

void CodeRegistry::notifyCodeChanged(Code* code, int kind)
{
    notify(code, [&](CodeRegistryObserver* o) { o->codeChanged(code, kind); });
}

// During deleteCode the code has left its parent but is still listed, so getSharedCode finds it.
void CodeRegistry::notifyCodeRemoving(Code* code)
{
    notify(code, [&](CodeRegistryObserver* o) { o->codeRemoving(code); });
}

// During deleteCode the code is already unlisted and may die soon after, so observers must not
// keep the pointer.
void CodeRegistry::notifyCodeRemoved(Code* code)
{
    notify(code, [&](CodeRegistryObserver* o) { o->codeRemoved(code); });
}

void CodeRegistry::addObserver(CodeRegistryObserver* observer, bool currentProjectOnly)
{
    state().observers.add(observer, currentProjectOnly);
}

void CodeRegistry::removeObserver(CodeRegistryObserver* observer)
{
    state().observers.remove(observer);
}
