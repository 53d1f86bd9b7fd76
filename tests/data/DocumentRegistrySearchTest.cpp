/*
 * Checks which documents and passages a search for "beta" covers, depending on whether nothing, a
 * text, a code or the all-memo code is selected. SetUp builds one small project, and each test
 * passes a selection to search(), which runs the registry's search and reduces the matches through
 * entries() to comparable pairs of content and hits. A test that checks the registry's own order
 * passes false for sorted; otherwise the lists are compared sorted by content.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "RangeSpans.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

namespace {

// One entry as "<document content>: hits".
struct Entry {
    std::wstring content;
    Spans hits;
    // Orders by content alone, while the equality below compares the hits too. Two codings in one
    // document thus rank as equal, and a stable sort leaves them in the order the search gave.
    bool operator<(const Entry& other) const { return content < other.content; }
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> entries(const std::vector<DocumentMatches>& matches, bool sorted)
{
    std::vector<Entry> out;
    for (const auto& m : matches) {
        out.push_back(Entry{m.document->getContent(), spans(m.ranges)});
    }
    // Stable, so that the entries of one document keep their order.
    if (sorted)
        std::stable_sort(out.begin(), out.end());
    return out;
}

// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it has to stay
// in the namespace of Entry.
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << testing::PrintToString(e.content) << ": " << testing::PrintToString(e.hits);
}

} // namespace

class DocumentRegistrySearchTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        first = addText(L"First", L"alpha beta");
        second = addText(L"Second", L"beta gamma");
        addText(L"Third", L"nothing here");
        addMemo(first, L"beta memo");
        // The range (0, 5) is "alpha" and the (5, 5) below is "gamma", so neither comment has a
        // hit in its passage, only in its memo.
        firstComment = addComment(first, Range(0, 5), L"beta on first");
        addComment(second, Range(5, 5), L"beta on second");
        CodeRegistry::createCode(project->getRootCode(), L"K", -1, false);
        code = CodeRegistry::getLastCode();
        // This coding covers exactly "beta"; the next one covers "gamma" in the second text and
        // yields a match without hits.
        PassageRegistry::addCoding(PassageRegistry::createCoding(first, Range(6, 4), code), false);
        PassageRegistry::addCoding(PassageRegistry::createCoding(second, Range(5, 5), code), false);
    }

    Text::Ptr addText(const std::wstring& title, const std::wstring& content)
    {
        auto text = DocumentRegistry::createText(title, std::vector<std::wstring>{content}, project);
        DocumentRegistry::addDocument(text, -1, project, false);
        return text;
    }
    void addMemo(const std::shared_ptr<Memoable>& owner, const std::wstring& content)
    {
        auto memo = DocumentRegistry::createMemoFromParagraphs(owner, {content});
        owner->setMemo(memo);
        DocumentRegistry::addDocument(memo, -1, project, false);
    }
    Comment::Ptr addComment(const Text::Ptr& text, const Range& range, const std::wstring& remark)
    {
        // A comment starts out with the null memo, as addMemo needs the finished comment as the
        // owner of the real one.
        auto comment = PassageRegistry::createComment(text, range, DocumentRegistry::getNullMemo());
        addMemo(comment, remark);
        PassageRegistry::addComment(comment, false);
        return comment;
    }
    std::vector<Entry> search(const std::vector<std::shared_ptr<Memoable>>& selection, bool sorted = true)
    {
        return entries(DocumentRegistry::search(selection, L"beta", 0, project), sorted);
    }

    Text::Ptr first;
    Text::Ptr second;
    Comment::Ptr firstComment;
    Code::Ptr code;
};

TEST_F(DocumentRegistrySearchTest, NothingSelectedSearchesEveryDocumentWhole)
{
    // The third text is missing, since a document searched whole gives no entry when it has no
    // hit.
    EXPECT_EQ(search({}), (std::vector<Entry>{
                              {L"alpha beta", {{6, 4}}},
                              {L"beta gamma", {{0, 4}}},
                              {L"beta memo", {{0, 4}}},
                              {L"beta on first", {{0, 4}}},
                              {L"beta on second", {{0, 4}}},
                          }));
}

TEST_F(DocumentRegistrySearchTest, ASelectedTextBringsItsMemoAndCommentMemos)
{
    EXPECT_EQ(search({first}), (std::vector<Entry>{
                                   {L"alpha beta", {{6, 4}}},
                                   {L"beta memo", {{0, 4}}},
                                   {L"beta on first", {{0, 4}}},
                               }));
}

TEST_F(DocumentRegistrySearchTest, ACodeIsSearchedInsideItsCodingsOutsideTheWholeDocuments)
{
    // Created after the coding (5, 5), but before it in passage order.
    PassageRegistry::addCoding(PassageRegistry::createCoding(second, Range(0, 4), code), false);
    // One entry per coding, with or without hits, in passage order within a
    // document; the documents come in the registry's order of identity.
    EXPECT_EQ(search({code}), (std::vector<Entry>{
                                  {L"alpha beta", {{6, 4}}},
                                  {L"beta gamma", {{0, 4}}},
                                  {L"beta gamma", {}},
                              }));
    // The coding in the text searched whole is not searched again; the
    // passages come after the whole documents.
    auto both = search({first, code}, false);
    // Three documents searched whole and the two codings of the second text. The coding (6, 4) of
    // the first text would make a sixth entry.
    ASSERT_EQ(both.size(), 5u);
    EXPECT_EQ(std::vector<Entry>(both.end() - 2, both.end()), (std::vector<Entry>{
                                                                  {L"beta gamma", {{0, 4}}},
                                                                  {L"beta gamma", {}},
                                                              }));
    // Cuts off the two passages just checked; the three whole documents left are sorted, as their
    // order depends on identity and not on content.
    both.resize(3);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<Entry>{
                        {L"alpha beta", {{6, 4}}},
                        {L"beta memo", {{0, 4}}},
                        {L"beta on first", {{0, 4}}},
                    }));
}

TEST_F(DocumentRegistrySearchTest, TheAllMemoCodeAddsEveryCommentMemo)
{
    auto all = search({project->getAllMemoCode()});
    EXPECT_EQ(std::count(all.begin(), all.end(), Entry{L"beta on first", {{0, 4}}}), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), Entry{L"beta on second", {{0, 4}}}), 1);
    // Each comment is also searched within its range of the text.
    EXPECT_EQ(std::count(all.begin(), all.end(), Entry{L"alpha beta", {}}), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), Entry{L"beta gamma", {}}), 1);
    // Two comment memos and two comment passages. The memo attached to the first text itself is
    // not among them, as it belongs to no comment.
    EXPECT_EQ(all.size(), 4u);
}
