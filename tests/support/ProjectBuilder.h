// Builds small projects in code: texts, codes, codings, memos, comments and
// groups of one project, without notices unless asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"

namespace qvtest {

// The project pointer starts out null, and a user such as TinyProject sets it before the first add
// call: addCode dereferences it at once when no parent is given, and the other helpers hand it on.
class ProjectBuilder {
public:
    std::shared_ptr<Text> addText(const std::wstring& title, const std::wstring& content)
    {
        auto text = DocumentRegistry::createText(title, std::vector<std::wstring>{content}, project);
        DocumentRegistry::addDocument(text, -1, project, false);
        return text;
    }
    // A null parent puts the code at the top level. The new code is fetched as the registry's last
    // one, so no other code may be created between the two calls.
    std::shared_ptr<Code> addCode(const std::wstring& name, const std::shared_ptr<Code>& parent = nullptr)
    {
        CodeRegistry::createCode(parent ? parent : project->getRootCode(), name, -1, false);
        return CodeRegistry::getLastCode();
    }
    // The end is exclusive while the registry takes a length: code(t1, 10, 14, a) passes start 10
    // and length 4.
    std::shared_ptr<Coding> code(const std::shared_ptr<Document>& document, int start, int end,
                                 const std::shared_ptr<Code>& code, bool notify = false)
    {
        auto coding = PassageRegistry::createCoding(document, start, end - start, code);
        PassageRegistry::addCoding(coding, notify);
        return coding;
    }
    // The memo is filed as a document of the project first and then tied to its owner.
    std::shared_ptr<Memo> addMemo(const std::shared_ptr<Memoable>& owner, const std::wstring& content)
    {
        auto memo = DocumentRegistry::createMemoFromParagraphs(owner, {content});
        DocumentRegistry::addDocument(memo, -1, project, false);
        owner->setMemo(memo);
        return memo;
    }
    std::shared_ptr<Comment> addComment(const std::shared_ptr<Text>& text, int start, int end,
                                        const std::wstring& remark, bool notify = false)
    {
        auto comment = PassageRegistry::createComment(text, start, end - start, nullptr);
        // The remark is attached before the comment is added, so a listener told of the comment
        // finds its memo in place.
        addMemo(comment, remark);
        PassageRegistry::addComment(comment, notify);
        return comment;
    }
    std::shared_ptr<Group> addGroup(const std::wstring& name, const std::vector<std::shared_ptr<Text>>& members)
    {
        auto group = GroupRegistry::createGroup(name, project, -1, false);
        for (const auto& member : members)
            group->addMember(member);
        return group;
    }

    Project::Ptr project;
};

} // namespace qvtest
