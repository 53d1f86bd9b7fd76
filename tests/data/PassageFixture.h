// A current project with helpers to make texts, codes, codings and comments,
// and an observer that writes down the passage notices it hears.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ModelFixture.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

// "added 3+2" style lines: the notice, then start+length.
struct PassageLog : PassageRegistryObserver {
    // Notices stand here in the order they arrive, so one comparison with a list of lines checks
    // their order, their number and their spans together. Tests clear it by hand before the step
    // they want to look at.
    std::vector<std::wstring> events;

    // The range is read at the moment of the notice, so a passage that moves later leaves its
    // earlier lines as they were. Start 3 and length 10 give "3+10".
    static std::wstring at(const Passage* p)
    {
        return std::to_wstring(p->getStart()) + L"+" + std::to_wstring(p->getLength());
    }
    void passageEditing(const Passage::Ptr& p) override { events.push_back(L"editing " + at(p.get())); }
    void passageAdded(Passage* p) override { events.push_back(L"added " + at(p)); }
    void passageChanging(PassageChange c) override
    {
        // Action and kind follow the span as bare numbers: a MOVED change of the RANGE of a
        // passage at 0 with length 2 reads "changing 0+2 10/1".
        events.push_back(L"changing " + at(c.getPassage()) + L" " + std::to_wstring(c.getAction()) + L"/"
                         + std::to_wstring(c.getWhat()));
    }
    void passageChanged(PassageChange c) override
    {
        events.push_back(L"changed " + at(c.getPassage()) + L" " + std::to_wstring(c.getAction()) + L"/"
                         + std::to_wstring(c.getWhat()));
    }
    void passageRemoving(Passage* p) override { events.push_back(L"removing " + at(p)); }
    void passageRemoved(Passage* p) override { events.push_back(L"removed " + at(p)); }
    void passagesShifted(const PassageShift& s) override
    {
        // The offset keeps its sign, so a shift back reads "shifted 9 by -2".
        events.push_back(L"shifted " + std::to_wstring(s.from) + L" by " + std::to_wstring(s.offset)
                         + (s.stretch ? L" stretching" : L""));
    }
};

using Events = std::vector<std::wstring>;
using Spans = std::vector<std::pair<int, int>>;

// The helpers register codings and comments with false as the last argument, which sends no added
// notice. A log in a derived fixture is therefore still empty when the setup of a test is done.
class PassageModelTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        PreferenceManager::ValueMap values;
        values["TEXT_COMMENT"] = "Text comment";
        values["GROUP_COMMENT"] = "Group comment";
        values["CODE_COMMENT"] = "Code comment";
        values["QUOTE_OPENSIGN"] = "<";
        values["QUOTE_CLOSESIGN"] = ">";
        PreferenceManager::texts().overlayValues(values);
    }

    Text::Ptr addText(const std::wstring& title, const std::vector<std::wstring>& paragraphs)
    {
        auto text = DocumentRegistry::createText(title, paragraphs, project);
        DocumentRegistry::addDocument(text, -1, project, false);
        return text;
    }
    // A text of that many letters, one paragraph.
    Text::Ptr addText(int length) { return addText(L"T", {std::wstring(length, L'x')}); }
    Code::Ptr addCode(const std::wstring& name, Code::Ptr parent = nullptr)
    {
        // Without a parent the code goes directly below the root code. It is then fetched as the
        // last one made, so no other code may be created between these two calls.
        CodeRegistry::createCode(parent ? parent : project->getRootCode(), name, -1, false);
        return CodeRegistry::getLastCode();
    }
    Coding::Ptr addCoding(const Document::Ptr& document, int start, int length, const Code::Ptr& code)
    {
        // Creating a coding does not list it in its document; the second call does. Registering
        // merges nothing: 0+5 and 5+5 of one code stay two codings until the project is
        // normalized.
        auto coding = PassageRegistry::createCoding(document, start, length, code);
        PassageRegistry::addCoding(coding, false);
        return coding;
    }
    // With a memo of its own when remark is not empty.
    Comment::Ptr addComment(const Document::Ptr& document, int start, int length,
                            const std::wstring& remark = {})
    {
        // The comment starts without a memo. A remark becomes a document of its own, attached
        // before the comment is registered, so each comment with a remark also raises the
        // project's document count by one.
        auto comment = PassageRegistry::createComment(document, start, length, nullptr);
        if (!remark.empty()) {
            auto memo = DocumentRegistry::createMemoFromParagraphs(comment, {remark});
            comment->setMemo(memo);
            DocumentRegistry::addDocument(memo, -1, project, false);
        }
        PassageRegistry::addComment(comment, false);
        return comment;
    }

    // Start and length of each passage, in list order.
    template <typename List>
    static Spans spansOf(const List& passages)
    {
        Spans spans;
        for (const auto& p : passages)
            spans.emplace_back(p->getStart(), p->getLength());
        return spans;
    }
};

// The same, with a log of the passage notices of the current project.
class LoggedPassageTest : public PassageModelTest {
protected:
    void SetUp() override
    {
        PassageModelTest::SetUp();
        PassageRegistry::addObserver(&log, true);
    }
    void TearDown() override
    {
        // The registry holds the bare address of the log, so it must let go of it before the
        // fixture, and the log with it, is destroyed.
        PassageRegistry::removeObserver(&log);
        PassageModelTest::TearDown();
    }

    PassageLog log;
};
