/*
 * Checks the content, paragraph starts, styles and change notices of a document, mostly on
 * documents built directly and listed in no project. A document is one string in which U+2029
 * separates the paragraphs, next to a list of the positions where paragraphs start; an edit has to
 * keep the two in step. The fixture's recorder collects the change notices, which tests compare
 * with the edits made. The last test makes random edits and compares the paragraph look-ups with a
 * plain walk over the starts.
 */
#include "data/Document.h"

#include <gtest/gtest.h>

#include <random>

#include "ModelFixture.h"
#include "data/DocumentRegistry.h"

namespace {

// The paragraph separator as a string, so that it can be joined with literals; it takes one
// position in the content.
const std::wstring S(1, L'\u2029');

struct ChangeRecorder : DocumentRegistryObserver {
    std::vector<DocumentChange> changes;
    void documentChanged(DocumentChange change) override { changes.push_back(change); }
};

using Starts = std::vector<int>;

} // namespace

class DocumentTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Registered with false, the recorder also hears of documents that belong to no project.
        DocumentRegistry::addObserver(&recorder, false);
    }
    void TearDown() override
    {
        DocumentRegistry::removeObserver(&recorder);
        ModelTest::TearDown();
    }

    ChangeRecorder recorder;
};

TEST_F(DocumentTest, ParagraphsOfJoinedTexts)
{
    Document doc(std::vector<std::wstring>{L"ab", L"", L"cd"});
    EXPECT_EQ(doc.getContent(), L"ab" + S + S + L"cd");
    EXPECT_EQ(doc.getParagraphStarts(), (Starts{0, 3, 4}));
    // Numbers count from 0 and skip empty paragraphs, while locations show them from 1.
    // getParagraphText below takes an index that includes the empty ones, so "cd" has number 1 and
    // index 2.
    EXPECT_EQ(doc.getParagraphNumber(4), 1); // the empty paragraph does not count
    EXPECT_EQ(doc.getPassageLocation(Range(4, 2)), L"Paragraph 2");
    EXPECT_EQ(doc.getPassageLocation(Range(0, 6)), L"Paragraph 1 - 2");
    EXPECT_EQ(doc.getPassageLocation(Range::NONE), L"");
    EXPECT_EQ(doc.getParagraphText(2), L"cd");
    EXPECT_EQ(doc.getParagraphText(0), L"ab");
    EXPECT_EQ(doc.getParagraphText(3), L"");
    EXPECT_EQ(doc.getParagraphStart(3), -1);

    Document none(std::vector<std::wstring>{});
    EXPECT_EQ(none.getParagraphStarts(), Starts{0});
}

TEST_F(DocumentTest, InsertMovesLaterParagraphStarts)
{
    Document raw(std::vector<std::wstring>{L"ab", L"", L"cd"});
    // The start at the insertion point stays at 3 and only the one behind it moves, from 4 to 6.
    raw.insertRaw(3, L"xy");
    EXPECT_EQ(raw.getParagraphStarts(), (Starts{0, 3, 6}));

    Document doc(std::vector<std::wstring>{L"ab", L"", L"cd"});
    // Starts are given relative to the inserted text: 2 becomes 3 + 2 = 5, and the old start 4
    // moves by the three inserted characters to 7.
    doc.insertText(3, L"x" + S + L"y", {2});
    EXPECT_EQ(doc.getParagraphStarts(), (Starts{0, 3, 5, 7}));
    EXPECT_EQ(doc.getContent(), L"ab" + S + L"x" + S + L"y" + S + L"cd");
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].getRange(), Range(3, 3));
    EXPECT_EQ(recorder.changes[0].getAction(), DocumentChange::ADDED);
    EXPECT_EQ(recorder.changes[0].getWhat(), DocumentChange::TEXT);

    // A relative start 0 at a paragraph start is dropped.
    Document atStart(std::vector<std::wstring>{L"ab", L"cd"});
    atStart.insertText(3, L"z" + S, {0, 2});
    EXPECT_EQ(atStart.getParagraphStarts(), (Starts{0, 3, 5}));

    EXPECT_THROW(doc.insertText(99, L"x", {}), std::out_of_range);
    EXPECT_EQ(doc.getLength(), 9);
}

// An empty document takes a text handed over to it whole; it must end as a
// copying insertion leaves it, and tell the same change.
TEST_F(DocumentTest, AnEmptyDocumentTakesATextOverAsACopyWouldGoIn)
{
    const std::wstring text = L"ab" + S + S + L"cd";
    const Starts starts{0, 3, 4};
    Document copied(std::vector<std::wstring>{});
    copied.insertText(0, text, starts);
    Document taken(std::vector<std::wstring>{});
    std::wstring handed = text;
    taken.insertText(0, std::move(handed), starts);
    EXPECT_EQ(taken.getContent(), copied.getContent());
    EXPECT_EQ(taken.getParagraphStarts(), copied.getParagraphStarts());
    EXPECT_EQ(taken.getParagraphText(2), L"cd");
    ASSERT_EQ(recorder.changes.size(), 2u);
    EXPECT_EQ(recorder.changes[1].getRange(), recorder.changes[0].getRange());
    EXPECT_EQ(recorder.changes[1].getAction(), DocumentChange::ADDED);

    // Handed to a document that holds text already, it goes in as a copy.
    std::wstring more = L"x";
    taken.insertText(2, std::move(more), {});
    EXPECT_EQ(taken.getContent(), L"abx" + S + S + L"cd");
    EXPECT_EQ(taken.getParagraphStarts(), (Starts{0, 4, 5}));
}

TEST_F(DocumentTest, RemoveDropsParagraphStartsInside)
{
    struct Case {
        std::vector<std::wstring> paragraphs;
        Range removed;
        std::wstring content;
        Starts starts;
    };
    // Removing a separator joins two paragraphs. In the second case the removed b, separator and c
    // take the start 3 with them, and the start 6 moves back to 3. The start 0 stays even when the
    // content is emptied.
    const Case cases[] = {
        {{L"ab", L"cd"}, Range(2, 1), L"abcd", {0}},
        {{L"ab", L"cd", L"ef"}, Range(1, 3), L"ad" + S + L"ef", {0, 3}},
        {{L"ab", L"cd", L"ef"}, Range(0, 8), L"", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.removed.getStart() << "+" << c.removed.getLength());
        Document doc(c.paragraphs);
        doc.removeText(c.removed);
        EXPECT_EQ(doc.getContent(), c.content);
        EXPECT_EQ(doc.getParagraphStarts(), c.starts);
    }
    ASSERT_EQ(recorder.changes.size(), 3u);
    EXPECT_EQ(recorder.changes[1].getRange(), Range(1, 3));
    EXPECT_EQ(recorder.changes[1].getAction(), DocumentChange::REMOVED);

    Document doc(std::vector<std::wstring>{L"ab"});
    EXPECT_THROW(doc.removeText(Range(5, 1)), std::out_of_range);
    EXPECT_EQ(doc.getContent(), L"ab");
}

TEST_F(DocumentTest, AppendParagraph)
{
    Document doc;
    // The separator goes in front of the new text, even in an empty document, which leaves an
    // empty first paragraph. The notice covers only the "x" and not the separator.
    doc.appendParagraph(L"x");
    EXPECT_EQ(doc.getContent(), S + L"x");
    EXPECT_EQ(doc.getParagraphStarts(), (Starts{0, 1}));
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].getRange(), Range(1, 1));
    EXPECT_EQ(recorder.changes[0].getAction(), DocumentChange::APPENDED);
}

TEST_F(DocumentTest, NoticesStopWhileSwitchedOff)
{
    Document doc;
    doc.setNotifyObservers(false);
    doc.appendParagraph(L"quiet");
    doc.addStyle(Range(1, 2), STYLE_BOLD);
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_EQ(doc.getStyleMap().getRanges(STYLE_BOLD), std::list<Range>{Range(1, 2)});
}

TEST_F(DocumentTest, AddStyleToggles)
{
    Document doc(std::vector<std::wstring>{L"0123456789"});
    doc.addStyle(Range(2, 2), STYLE_BOLD);
    // Bold over a range that is bold throughout takes it off. Further down only 2 of the 10
    // characters are bold, so the whole range becomes bold.
    doc.addStyle(Range(2, 2), STYLE_BOLD);
    EXPECT_TRUE(doc.getStyleMap().getRanges(STYLE_BOLD).empty());

    doc.addStyle(Range(2, 2), STYLE_BOLD);
    doc.addStyle(Range(0, 10), STYLE_BOLD);
    EXPECT_EQ(doc.getStyleMap().getRanges(STYLE_BOLD), std::list<Range>{Range(0, 10)});
    ASSERT_EQ(recorder.changes.size(), 4u);
    EXPECT_EQ(recorder.changes[3].getWhat(), DocumentChange::STYLE);
    EXPECT_EQ(recorder.changes[3].getAction(), DocumentChange::ADDED);

    recorder.changes.clear();
    doc.clearStyles(Range(3, 2));
    EXPECT_EQ(doc.getStyleMap().getRanges(STYLE_BOLD), (std::list<Range>{Range(0, 3), Range(5, 5)}));
    EXPECT_EQ(recorder.changes.size(), 4u); // one per flag
}

TEST_F(DocumentTest, ParagraphRangesAndExpansion)
{
    Document doc(std::vector<std::wstring>{L"ab", L"cd", L"ef"});
    // The end of a range counts: (1, 2) ends at 3, where "cd" starts, so both paragraphs are
    // taken, separators included.
    EXPECT_EQ(doc.expandToParagraphs(Range(1, 2)), Range(0, 6));
    EXPECT_EQ(doc.expandToParagraphs(Range(4, 0)), Range(3, 3));
    EXPECT_EQ(doc.expandToParagraphs(Range(7, 1)), Range(6, 2));
    // Again the end position 1 + 5 = 6 belongs to the range, so the start 6 is found.
    EXPECT_EQ(doc.getParagraphStartsIn(Range(1, 5)), (Starts{3, 6}));
    EXPECT_EQ(doc.getParagraphIndex(5), 1);
    EXPECT_EQ(doc.getParagraphStartOf(5), 3);
    EXPECT_EQ(doc.paragraphStartsToString(), L"[0, 3, 6]");

    Document trailing(std::vector<std::wstring>{L"ab", L""});
    // Unlike the expansion above, these ranges leave out the separators; a trailing empty
    // paragraph has length 0.
    EXPECT_EQ(trailing.getParagraphRanges(), (std::vector<Range>{Range(0, 2), Range(3, 0)}));
}

TEST_F(DocumentTest, TextQueriesClampInsteadOfFailing)
{
    Document doc(std::vector<std::wstring>{L"a b", L"c"});
    EXPECT_EQ(doc.getText(2, 99), L"b" + S + L"c");
    // A length of -1 means up to the end of the content.
    EXPECT_EQ(doc.getText(2, -1), L"b" + S + L"c");
    EXPECT_EQ(doc.getText(5, 1), L"");
    EXPECT_EQ(doc.getText(-1, 2), L"");
    // The result counts from the given start: the separator is at 3, and 3 - 1 = 2.
    EXPECT_EQ(doc.findFirstOf(L"c" + S, 1, 10), 2);
    EXPECT_EQ(doc.findFirstOf(L"c", 1, 2), -1);
    EXPECT_TRUE(doc.isWhitespace(1));
    EXPECT_TRUE(doc.isWhitespace(99));
    EXPECT_FALSE(doc.isWhitespace(0));
    EXPECT_TRUE(doc.isParagraphBreak(3));
    // Unlike getText, getSubstring throws for a range beyond the content, which is 5 characters
    // long.
    EXPECT_THROW(doc.getSubstring(Range(6, 1)), std::out_of_range);
}

TEST_F(DocumentTest, HashCoversStylesAndStartsNotContent)
{
    Document a(std::wstring(L"abc"), Starts{0});
    Document b(std::wstring(L"xyz"), Starts{0});
    // The same starts and no styles give the same hash, whatever the text.
    EXPECT_EQ(a.hashCode(), b.hashCode());
    a.addStyle(Range(0, 1), STYLE_BOLD);
    EXPECT_NE(a.hashCode(), b.hashCode());

    auto copy = a.clone();
    EXPECT_NE(copy->getId(), a.getId());
    EXPECT_EQ(copy->getContent(), a.getContent());
    EXPECT_EQ(copy->hashCode(), a.hashCode());
}

TEST_F(DocumentTest, NullDocumentCannotBeEdited)
{
    auto null = NullDocument::getShared();
    EXPECT_EQ(null.get(), &NullDocument::getInstance());
    EXPECT_EQ(null, DocumentRegistry::getNullDocument());
    EXPECT_EQ(null->getLength(), 12);
    EXPECT_EQ(null->getParagraphStarts(), Starts{0});
    EXPECT_EQ(null->getType(), 0);
    EXPECT_FALSE(null->isText());
    EXPECT_EQ(null->getNullObject(), null);
    EXPECT_EQ(null->hashCode(), 17 * 31 + null->Document::hashCode());
    EXPECT_EQ(null->shared_from_this(), null);

    null->insertText(0, L"x", {});
    null->appendParagraph(L"y");
    null->removeText(Range(0, 4));
    null->addStyle(Range(0, 4), STYLE_BOLD);
    // Even a range added straight to the map leaves no trace in the one the const overload
    // returns.
    null->getStyleMap().addRange(Range(0, 4), STYLE_ITALIC);
    EXPECT_EQ(null->getContent(), L"NullDocument");
    EXPECT_FALSE(std::as_const(*null).getStyleMap().hasRuns());
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(DocumentTest, ParagraphLookupsFollowEveryKindOfEdit)
{
    // What each look-up answers by its definition, walking every paragraph.
    auto check = [](const Document& doc) {
        const Starts& starts = doc.getParagraphStartsRef();
        // A paragraph that holds only its separator is empty, so its successor starts one position
        // later; the last one has no separator and is empty when it starts at the end of the
        // content.
        auto nonEmpty = [&](size_t i) {
            return i + 1 < starts.size() ? starts[i + 1] > starts[i] + 1 : starts[i] < doc.getLength();
        };
        for (int p = -1; p <= doc.getLength() + 1; ++p) {
            SCOPED_TRACE(testing::Message() << "position " << p << " in " << doc.paragraphStartsToString());
            // Positions that no paragraph covers, -1 included, fall to the last paragraph.
            int index = static_cast<int>(starts.size()) - 1;
            for (size_t i = 0; i + 1 < starts.size(); ++i)
                if (starts[i] <= p && p < starts[i + 1])
                    index = static_cast<int>(i);
            int number = -1;
            for (size_t i = 0; i < starts.size() && starts[i] <= p; ++i)
                number += nonEmpty(i) ? 1 : 0;
            ASSERT_EQ(doc.getParagraphIndex(p), index);
            ASSERT_EQ(doc.getParagraphNumber(p), number);
            const Range range(std::max(p, 0), 2);
            Starts inside;
            for (int start : starts)
                if (range.getStart() <= start && start <= range.getEnd())
                    inside.push_back(start);
            ASSERT_EQ(doc.getParagraphStartsIn(range), inside);
            // Non-empty paragraphs starting at or before the range's start give the first number,
            // those starting before its end the last. In "ab", "", "cd" the range (0, 2) gives 1
            // and 1, and (3, 2) gives 1 and 2. Before the first non-empty paragraph the number is
            // 0.
            int first = 0;
            int last = 0;
            for (size_t i = 0; i < starts.size(); ++i) {
                first += nonEmpty(i) && starts[i] <= range.getStart() ? 1 : 0;
                last += nonEmpty(i) && starts[i] < range.getEnd() ? 1 : 0;
            }
            std::wstring location = L"Paragraph " + std::to_wstring(first);
            if (first < last)
                location += L" - " + std::to_wstring(last);
            ASSERT_EQ(doc.getPassageLocation(range), location);
        }
    };
    std::mt19937 random(3);
    Document doc(std::vector<std::wstring>{L"ab", L"", L"cd", L"", L""});
    check(doc);
    // An ASSERT inside check returns from the lambda only, so the loop asks for a fatal failure
    // itself.
    for (int round = 0; round < 60 && !HasFatalFailure(); ++round) {
        const int length = doc.getLength();
        const int at = static_cast<int>(random() % (length + 1));
        switch (random() % 5) {
        case 0:
            doc.insertText(at, L"x" + S + L"y", random() % 2 ? Starts{2} : Starts{0, 2});
            break;
        case 1:
            doc.insertText(at, L"z", {});
            break;
        case 2:
            // Cut to what is left, since removing beyond the end throws.
            doc.removeText(Range(at, std::min(2, length - at)));
            break;
        case 3:
            doc.appendParagraph(random() % 2 ? L"" : L"w");
            break;
        default:
            // The position may equal the length, where there is no character to replace.
            if (at < length)
                doc.replaceRanges({{Range(at, 1), random() % 2 ? S : L""}});
            break;
        }
        check(doc);
    }
}
