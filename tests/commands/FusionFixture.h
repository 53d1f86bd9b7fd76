// Two projects to fuse, built through the commands: an open one and another
// one holding a text identical to one of the open project, a text of the same
// title with other content from its third paragraph on, and a new text; codes
// that match, differ in case or are new; groups, memos and the project-wide
// memo. Plus a stand-in for the fusion's questions.
#pragma once

#include <string>
#include <vector>

#include "base/RgbColour.h"

#include "ProjectSnapshot.h"
#include "commands/CommandStack.h"
#include "commands/FusionCommands.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

namespace fusiontest {

inline void run(Command::Ptr command)
{
    CommandStack::execute(std::move(command));
}

inline Code::Ptr code(const Code::Ptr& parent, const std::wstring& name, const RgbColour& colour)
{
    run(Command::createNewCodeCommand(name, parent, -1));
    Code::Ptr made = CodeRegistry::getLastCode();
    made->setColour(colour);
    return made;
}

inline Text::Ptr text(const Project::Ptr& project, const std::wstring& title, const std::vector<std::wstring>& paragraphs)
{
    Text::Ptr made = DocumentRegistry::createText(title, paragraphs, project);
    // Texts of one title in one project, as a file may hold them.
    made->setTitle(title);
    run(Command::createAddDocumentCommand(made, project));
    return made;
}

inline void memo(const std::shared_ptr<Memoable>& owner, const std::wstring& content)
{
    run(Command::createNewDocumentCommand(owner, content, {0}));
}

inline Group::Ptr group(const Project::Ptr& project, const std::wstring& name,
                        const std::vector<Text::Ptr>& members)
{
    run(Command::createNewGroupCommand(name, project, -1));
    Group::Ptr made = GroupRegistry::getLastGroup(project);
    for (const auto& member : members)
        run(Command::createAddGroupMemberCommand(made, member));
    return made;
}

inline Comment::Ptr comment(const Text::Ptr& on, const Range& range, const std::wstring& remark)
{
    run(Command::createNewCommentCommand(on, range));
    Comment::Ptr made = PassageRegistry::getLastComment();
    made->getMemo()->insertText(0, remark, {});
    return made;
}

// The titles of the project's texts, in order.
inline std::vector<std::wstring> titles(const Project::Ptr& project)
{
    std::vector<std::wstring> result;
    for (const auto& t : DocumentRegistry::getDocuments(project))
        result.push_back(t->getTitle());
    return result;
}

// name(child,child) for every top-level code.
inline std::wstring codeTree(const Code::Ptr& root)
{
    std::wstring result;
    for (const auto& child : root->getChildren()) {
        result += child->getName();
        if (child->getChildCount() > 0)
            result += L"(" + codeTree(child) + L")";
        result += L";";
    }
    return result;
}

inline void buildTarget(const Project::Ptr& target)
{
    Code::Ptr alpha = code(target->getRootCode(), L"Alpha", RgbColour(255, 0, 0));
    code(alpha, L"Beta", RgbColour(255, 0, 0));
    Text::Ptr same = text(target, L"Same", {L"Hello world", L"second line"});
    text(target, L"Differs", {L"p one", L"p two", L"p three here", L"p four"});
    run(Command::createNewPassageCommand(same, Range(0, 5), alpha));
    group(target, L"G1", {same});
}

inline void buildSource(const Project::Ptr& source)
{
    Code::Ptr alpha = code(source->getRootCode(), L"Alpha", RgbColour(0, 0, 255));
    Code::Ptr gamma = code(alpha, L"Gamma", RgbColour(0, 0, 255));
    Code::Ptr lower = code(source->getRootCode(), L"alpha", RgbColour(0, 255, 0));
    memo(alpha, L"alpha memo");

    Text::Ptr same = text(source, L"Same", {L"Hello world", L"second line"});
    run(Command::createNewPassageCommand(same, Range(6, 5), gamma));
    comment(same, Range(0, 5), L"greeting");
    memo(same, L"source notes");

    Text::Ptr differs = text(source, L"Differs", {L"p one", L"p two", L"p three THERE", L"p four"});

    Text::Ptr fresh = text(source, L"New", {L"brand \uF475new", L"text"});
    run(Command::createNewPassageCommand(fresh, Range(0, 5), lower));
    run(Command::createAddStyleCommand(fresh, Range(0, 5), STYLE_BOLD));
    run(Command::createAddStyleCommand(fresh, Range(8, 6), STYLE_ITALIC));
    comment(fresh, Range(7, 3), L"on new");
    fresh->setMediaPath(L"talk.mp3");
    fresh->addTimestamp(6, 1500);
    memo(fresh, L"new memo");

    Group::Ptr g1 = group(source, L"G1", {same, fresh});
    memo(g1, L"group memo");
    group(source, L"G2", {differs});
    memo(source->getAllMemoCode(), L"project notes");
}

// Answers the questions as told and keeps what it was shown.
class FakeQuestions : public FusionQuestions {
public:
    bool askOriginLabel(std::wstring& label) override
    {
        shownLabel = label;
        if (answerLabel)
            label = newLabel;
        return answerLabel;
    }
    bool confirmDifferences(const std::vector<TextDifference>& differences) override
    {
        differencesAsked = true;
        for (const auto& difference : differences)
            shownDifferences.emplace_back(difference.text->getTitle(), difference.paragraph);
        return answerDifferences;
    }

    bool answerLabel = true;
    std::wstring newLabel = L"Other";
    bool answerDifferences = true;
    std::wstring shownLabel;
    bool differencesAsked = false;
    std::vector<std::pair<std::wstring, int>> shownDifferences;
};

} // namespace fusiontest
