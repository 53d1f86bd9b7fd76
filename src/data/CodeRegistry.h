// Owns the codes of every project: a flat list per project in registration
// order (the tree itself lives in the codes), the last registered code, and
// the code observers.
#pragma once

#include <memory>
#include <string>

#include "base/Subscription.h"
#include "data/Code.h"

class Project;

// Its registrations end when it is destroyed (Subscriber).
class CodeRegistryObserver : public Subscriber {
public:
    // What changed in codeChanged.
    static constexpr int COLOUR = 1;
    static constexpr int NAME = 2;
    static constexpr int CHILDREN = 4;
    static constexpr int MOVED = 5;

    virtual ~CodeRegistryObserver() = default;
    virtual void codeAdded(Code*) {}
    virtual void codeChanged(Code*, int) {}
    virtual void codeRemoving(Code*) {}
    virtual void codeRemoved(Code*) {}
};

class CodeRegistry {
public:
    CodeRegistry() = delete;

    // Creates a code under the parent, registers it (it becomes the last
    // code), inserts it at position (-1: at the end) and, with notify, sends
    // codeAdded and codeChanged(parent, CHILDREN).
    static void createCode(const Code::Ptr& parent, std::wstring name, int position, bool notify);
    // A registered code of the project that is not yet in the tree; for the
    // project readers.
    static void createCodeInProject(std::wstring name, const std::shared_ptr<Project>& project,
                                    bool notify);
    // Throws on bytes that are not UTF-8.
    static void createCodeInProject(const std::string& utf8Name,
                                    const std::shared_ptr<Project>& project, bool notify);
    // Appends the code to its project's list and makes it the last code.
    static void registerCode(const Code::Ptr& code);

    // The null code for null, the project's handle of its all-memos code, the
    // listed handle, or empty when the code is not listed.
    static Code::Ptr getSharedCode(const Code* code);
    static Code::Ptr getNullCode();
    static Code::Ptr getLastCode();
    // Every registered code of the project, in registration order.
    static std::vector<Code::Ptr> getCodes(const std::shared_ptr<Project>& project);

    // Deletes a listed code with its subtree, telling the observers: the code
    // leaves its parent (codeChanged of the parent), its children go one by
    // one the same way, then codeRemoving, the code is unlisted, codeRemoved.
    // A code that is not listed is left alone.
    static void deleteCode(const Code::Ptr& code);
    // Deletes the top-level codes, last first, with notices, and takes the
    // project-wide memo away.
    static void removeAllCodes(const std::shared_ptr<Project>& project);
    // Drops the project's codes without notices: its list goes, the root loses
    // its subtree, the all-memos code its memo.
    static void forgetProject(const std::shared_ptr<Project>& project);

    // name, name_1, name_2, ...: the first that no child of parent has.
    static std::wstring getUniqueName(const std::wstring& name, const Code::Ptr& parent);

    static void notifyCodeAdded(Code* code);
    static void notifyCodeChanged(Code* code, int kind);
    static void notifyCodeRemoving(Code* code);
    static void notifyCodeRemoved(Code* code);

    // currentProjectOnly: hear only of codes of the current project.
    static void addObserver(CodeRegistryObserver* observer, bool currentProjectOnly);
    static void removeObserver(CodeRegistryObserver* observer);
};
