// A project built in code for the export tests: codes, texts with styles,
// codings, comments, time marks and memos.
#pragma once

#include "../data/ModelFixture.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

#include <string>
#include <vector>

// Gives derived test classes helpers that put codes, texts, codings, comments and memos into the
// base class's project, and one ready-made project built from them. Creating and registering are
// separate calls for texts, codings and comments, and the helpers make both. basicFixture works at
// fixed character offsets: paragraphs are parted by one separator character, so with "Hello
// world." at 0 to 11 the second paragraph starts at 13. Changing a paragraph's length moves the
// offsets behind it, and the tests' expectations with them.
class ExportProjectTest : public ModelTest {
protected:
    Code::Ptr addCode(const std::wstring& name, const std::string& colour, const Code::Ptr& parent = nullptr)
    {
        // The new code is fetched as the last one created, so no other code may be created between
        // the two calls. Without a parent it goes under the root code.
        CodeRegistry::createCode(parent ? parent : project->getRootCode(), name, -1, false);
        Code::Ptr code = CodeRegistry::getLastCode();
        code->setColourFromString(colour);
        return code;
    }
    Text::Ptr addText(const std::wstring& title, const std::vector<std::wstring>& paragraphs)
    {
        auto text = DocumentRegistry::createText(title, paragraphs, project);
        DocumentRegistry::addDocument(text, -1, project, false);
        return text;
    }
    static void code(const Document::Ptr& document, int start, int length, const Code::Ptr& code)
    {
        PassageRegistry::addCoding(PassageRegistry::createCoding(document, start, length, code), false);
    }
    static Comment::Ptr comment(const Document::Ptr& document, int start, int length,
                                const std::vector<std::wstring>& memo)
    {
        // The memo needs its comment as owner, so the comment starts with the null memo and gets
        // the real one before it is registered.
        auto comment = PassageRegistry::createComment(document, start, length, DocumentRegistry::getNullMemo());
        comment->setMemo(DocumentRegistry::createMemoFromParagraphs(comment, memo));
        PassageRegistry::addComment(comment, false);
        return comment;
    }
    static Memo::Ptr giveMemo(const Memoable::Ptr& owner, const std::vector<std::wstring>& paragraphs)
    {
        auto memo = DocumentRegistry::createMemoFromParagraphs(owner, paragraphs);
        owner->setMemo(memo);
        return memo;
    }

    // The fixture most checks share: codes A > B > C and D, an interview
    // with a bold word, a comment, a time mark, an empty paragraph and a
    // memo.
    Text::Ptr basicFixture()
    {
        a = addCode(L"A", "#FF0000");
        b = addCode(L"B", "#0000FF", a);
        c = addCode(L"C", "#FF0000", b);
        d = addCode(L"D", "#00AA00");
        giveMemo(a, {L"Code A memo"});
        const auto dMemo = giveMemo(d, {L"memo of D"});
        code(dMemo, 0, 4, a);
        auto text = addText(L"Interview A", {L"Hello world.", L"Second paragraph\nwith a break \uF475", L"",
                                             L"Caf\u00e9 {x} \\ \u20ac"});
        // The position must be that of the U+F475 character, 13 + 30 = 43. The time is in
        // milliseconds and prints as 00:01:02-3.
        text->addTimestamp(43, 62300);
        text->addStyle(Range(6, 5), 1);
        comment(text, 0, 5, {L"Say hi"});
        code(text, 6, 5, a);
        code(text, 13, 6, a);
        code(text, 13, 31, b);
        const auto memo = giveMemo(text, {L"Memo of T1"});
        memo->addStyle(Range(8, 2), 2);
        code(memo, 8, 2, c);
        addText(L"R&D <draft>", {L"Tab\there"});
        return text;
    }

    // Set by basicFixture; a test that does not call it must not use them.
    Code::Ptr a, b, c, d;
};
