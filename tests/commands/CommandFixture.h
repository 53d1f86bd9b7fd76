// A current project with its command stack, one text, and helpers that make
// codes, codings and comments through the commands; plus a stand-in for the
// text edits, which move styles and passages by nested commands.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../data/ModelFixture.h"
#include "ProjectSnapshot.h"
#include "commands/CommandStack.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/PassageRegistry.h"

// Changes the text alone; the inverse changes it back the same way.
class RawTextEdit : public Command {
public:
    RawTextEdit(Document::Ptr document, const Range& range, std::wstring inserted, std::vector<int> starts = {})
        : Command(document->getProject())
        , document(std::move(document))
        , range(range)
        , inserted(std::move(inserted))
        , starts(std::move(starts))
    {
    }
    Ptr execute() override
    {
        if (!inserted.empty()) {
            document->insertText(range.getStart(), inserted, starts);
            return std::make_unique<RawTextEdit>(document, range, L"");
        }
        // The paragraph starts the removal takes, relative to the range.
        std::vector<int> removedStarts;
        for (int start : document->getParagraphStartsRef())
            if (range.getStart() < start && start <= range.getEnd())
                removedStarts.push_back(start - range.getStart());
        std::wstring removed = document->getRangeText(range);
        document->removeText(range);
        return std::make_unique<RawTextEdit>(document, range, removed, removedStarts);
    }

private:
    Document::Ptr document;
    Range range;
    std::wstring inserted;
    std::vector<int> starts;
};

// A text edit as the editor makes it: the text changes, then the style runs
// and the passages follow through nested commands, undone with it.
class TextEdit : public Command {
public:
    // Inserts `text` at position, or removes range when text is empty.
    TextEdit(Document::Ptr document, const Range& range, std::wstring text)
        : Command(document->getProject())
        , document(std::move(document))
        , range(range)
        , text(std::move(text))
    {
    }
    Ptr execute() override
    {
        const bool insert = !text.empty();
        const Range changed = insert ? Range(range.getStart(), static_cast<int>(text.size())) : range;
        CommandStack::execute(std::make_unique<RawTextEdit>(document, changed, text));
        CommandStack::execute(insert ? createShiftStylesOnInsertCommand(document, changed)
                                     : createShiftStylesOnRemoveCommand(document, changed));
        CommandStack::execute(insert ? createShiftPassagesOnInsertCommand(document, changed)
                                     : createShiftPassagesOnRemoveCommand(document, changed));
        return std::make_unique<EmptyCommand>(getProject());
    }

private:
    Document::Ptr document;
    Range range;
    std::wstring text;
};

class CommandTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        stack = CommandStack::getStack(project);
        text = DocumentRegistry::createText(
            L"T", std::vector<std::wstring>{L"abcdefghijklmnopqrstuvwxyz", L"0123456789"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
    }
    void TearDown() override
    {
        CommandStack::remove(project);
        ModelTest::TearDown();
    }

    Code::Ptr newCode(const std::wstring& name)
    {
        CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), -1));
        return CodeRegistry::getLastCode();
    }
    Coding::Ptr code(const Range& range, const Code::Ptr& code)
    {
        CommandStack::execute(Command::createNewPassageCommand(text, range, code));
        return PassageRegistry::getLastCoding();
    }
    Comment::Ptr comment(const Range& range, const std::wstring& remark)
    {
        CommandStack::execute(Command::createNewCommentCommand(text, range));
        Comment::Ptr made = PassageRegistry::getLastComment();
        made->getMemo()->insertText(0, remark, {});
        return made;
    }
    // A comment with its remark registered as a project reader does, without
    // the merge a command makes: such comments may overlap.
    Comment::Ptr remarkAsLoaded(const Range& range, const std::wstring& remark)
    {
        auto made = PassageRegistry::createComment(text, range, nullptr);
        auto memo = DocumentRegistry::createMemoFromParagraphs(made, {remark});
        made->setMemo(memo);
        DocumentRegistry::addDocument(memo, -1, project, false);
        PassageRegistry::addComment(made, false);
        return made;
    }
    void edit(const Range& range, const std::wstring& inserted)
    {
        CommandStack::execute(std::make_unique<TextEdit>(text, range, inserted));
    }
    // start and end of each coding of the code in the text, in order.
    std::vector<std::pair<int, int>> spans(const Code::Ptr& of) const
    {
        std::vector<std::pair<int, int>> result;
        for (const auto& coding : PassageRegistry::getDocumentCodingsWithCode(text, of))
            result.emplace_back(coding->getStart(), coding->getEnd());
        return result;
    }
    std::vector<std::wstring> state() const { return snapshot::describeProject(project); }

    CommandStack::Ptr stack;
    Text::Ptr text;
};
