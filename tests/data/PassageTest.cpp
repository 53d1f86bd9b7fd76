/*
 * Exercises document passages through their ranges: trimming, joining across line breaks, cloning,
 * comparing, and cutting a document into styled pieces. The tests build small documents in memory
 * and compare results as Range(start, length). Trimming and widening change the passage in place,
 * so the range is read again after the call. Style runs enter through addStyle or go straight into
 * the style map, which lets a test set up touching or empty runs.
 */
#include "data/Passage.h"

#include <gtest/gtest.h>

#include "data/Document.h"

namespace {

Document::Ptr doc(const std::wstring& content)
{
    return std::make_shared<Document>(content, std::vector<int>{0});
}

} // namespace

TEST(PassageTest, TrimWhitespaceAndSeparators)
{
    auto text = doc(L"0123456789          abcdef");
    // Characters 10 to 14 are all blanks, so the start runs forward to the end of the range: 10
    // becomes 15 and the length drops from 5 to 0.
    DocRange blank(text, Range(10, 5));
    blank.trim();
    EXPECT_EQ(blank.getRange(), Range(15, 0));

    auto words = doc(L"ab  cd  ");
    // Covers "b  cd  ". The two trailing blanks go, the two inside stay, which leaves 5 characters
    // from 1.
    DocRange padded(words, Range(1, 7));
    padded.trim();
    EXPECT_EQ(padded.getRange(), Range(1, 5));

    auto pars = doc(L"x\u2029ab\u2029\u2029y");
    // The range spans the separators at 1, 4 and 5 around "ab" at 2 and 3, so both ends must move.
    DocRange signs(pars, Range(1, 5));
    signs.trimParSign();
    EXPECT_EQ(signs.getRange(), Range(2, 2));
}

TEST(PassageTest, EnsureNonEmptyFindsVisibleText)
{
    struct Case {
        std::wstring content;
        int at;
        Range want;
    };
    // Forward search comes first: from 4 in "ab   cd" it finds the c at 5. In "ab  " position 4 is
    // already the end, so the search turns back to the b at 1. With blanks alone the range stays
    // empty where it was.
    const Case cases[] = {
        {L"ab   cd", 4, Range(5, 1)}, // forward
        {L"ab  ", 4, Range(1, 1)},    // backward
        {L"   ", 1, Range(1, 0)},     // none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        DocRange empty(doc(c.content), Range(c.at, 0));
        empty.ensureNonEmpty();
        EXPECT_EQ(empty.getRange(), c.want);
    }
}

TEST(PassageTest, JoinedAcrossLineBreaksOnly)
{
    auto breaks = doc(L"abcd\r\nefgh");
    DocRange first(breaks, Range(0, 4));
    DocRange second(breaks, Range(6, 4));
    EXPECT_TRUE(first.touchesAcrossBreaks(second));
    EXPECT_TRUE(Passage::joinedAcrossBreaks(&first, &second));
    EXPECT_TRUE(first.touchesAcrossBreaks(first));

    auto comma = doc(L"abcd, efgh");
    DocRange a(comma, Range(0, 4));
    // The offsets equal those of the line break case, a gap of two characters between 4 and 6. The
    // text in the gap alone decides the outcome.
    DocRange b(comma, Range(6, 4));
    EXPECT_FALSE(a.touchesAcrossBreaks(b));
    EXPECT_FALSE(Passage::joinedAcrossBreaks(&a, &b));
    EXPECT_FALSE(Passage::joinedAcrossBreaks(&a, nullptr));
    // By its numbers this range would start right where a ends, but it belongs to another
    // document.
    EXPECT_FALSE(a.touchesAcrossBreaks(DocRange(breaks, Range(4, 2))));
}

TEST(PassageTest, KindsAndComparisons)
{
    auto d = doc(L"some text");
    DocPos pos(d, 3);
    // Cloning a position gives a plain range of length 1, so the type is not preserved here.
    std::unique_ptr<Passage> copy(pos.clone());
    EXPECT_NE(dynamic_cast<DocRange*>(copy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<DocPos*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getPassageType(), Passage::DOC_RANGE);
    EXPECT_EQ(copy->getRange(), Range(3, 1));

    DocPos none;
    EXPECT_EQ(none.getDocument(), NullDocument::getShared());
    EXPECT_EQ(none.getRange(), Range(0, 0));

    DocRange here(d, Range(2, 2));
    // Equal numbers in different documents have no order, are not equal and do not touch.
    DocRange there(doc(L"other text"), Range(2, 2));
    EXPECT_FALSE(here.isBefore(&there));
    EXPECT_FALSE(there.isBefore(&here));
    EXPECT_FALSE(here == there);
    EXPECT_FALSE(here.touches(there));
    EXPECT_TRUE(here == DocRange(d, Range(2, 2)));
    EXPECT_EQ(here.getText(), L"me");
    EXPECT_EQ(here.hashCode(), HashCodeBuilder().append(d->hashCode()).append(Range(2, 2).hashCode()).toHashCode());

    StyledPassage styled(d, Range(0, 4), STYLE_BOLD | STYLE_ITALIC);
    std::unique_ptr<Passage> styledCopy(styled.clone());
    EXPECT_EQ(static_cast<StyledPassage*>(styledCopy.get())->getStyle(), 3);
    EXPECT_EQ(Paragraph(d, Range(0, 1)).getPassageType(), Passage::PARAGRAPH);
}

TEST(PassageTest, StyledPassagesCutAtEveryChangeOfStyle)
{
    auto d = doc(std::wstring(20, L'x'));
    d->addStyle(Range(0, 10), STYLE_BOLD);
    // Bold covers 0 to 10 and italic 5 to 15, so the cuts fall at 5, 10 and 15. The plain tail
    // from 15 to 20 yields no piece.
    d->addStyle(Range(5, 10), STYLE_ITALIC);
    auto pieces = getStyledPassages(d);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->getRange(), Range(0, 5));
    EXPECT_EQ(pieces[0]->getStyle(), STYLE_BOLD);
    EXPECT_EQ(pieces[1]->getRange(), Range(5, 5));
    EXPECT_EQ(pieces[1]->getStyle(), STYLE_BOLD | STYLE_ITALIC);
    EXPECT_EQ(pieces[2]->getRange(), Range(10, 5));
    EXPECT_EQ(pieces[2]->getStyle(), STYLE_ITALIC);

    EXPECT_TRUE(getStyledPassages(doc(L"plain")).empty());
}

TEST(PassageTest, TouchingRunsOfOneFlagStayStyled)
{
    auto d = doc(std::wstring(20, L'x'));
    d->getStyleMap().insertSorted(Range(0, 5), STYLE_BOLD);
    // One bold run ends at 5 where the next begins. The end of the first must not switch off the
    // flag the second sets, or the half from 5 to 10 would be lost.
    d->getStyleMap().insertSorted(Range(5, 5), STYLE_BOLD);
    auto pieces = getStyledPassages(d);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->getRange(), Range(0, 10));
    EXPECT_EQ(pieces[0]->getStyle(), STYLE_BOLD);
}

TEST(PassageTest, AnEmptyRunStylesNothing)
{
    auto d = doc(std::wstring(20, L'x'));
    // An empty run starts and ends at one position, so it must not leave bold switched on from 3
    // onward. The one at 10 likewise must not stretch the italic run that ends there.
    d->getStyleMap().insertSorted(Range(3, 0), STYLE_BOLD);
    d->getStyleMap().insertSorted(Range(8, 2), STYLE_ITALIC);
    d->getStyleMap().insertSorted(Range(10, 0), STYLE_ITALIC);
    auto pieces = getStyledPassages(d);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->getRange(), Range(8, 2));
    EXPECT_EQ(pieces[0]->getStyle(), STYLE_ITALIC);
}

TEST(PassageTest, StyledPassagesSkipParagraphSeparators)
{
    auto d = std::make_shared<Document>(std::vector<std::wstring>{L"ab", L"cd"});
    // The separator sits at 2, between "ab" and "cd". Inside a longer piece it stays, so the whole
    // range comes back as one.
    d->addStyle(Range(0, 5), STYLE_UNDERLINE);
    auto pieces = getStyledPassages(d);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->getRange(), Range(0, 5));
    d->addStyle(Range(2, 1), STYLE_BOLD);
    pieces = getStyledPassages(d);
    ASSERT_EQ(pieces.size(), 2u); // the bold separator alone is trimmed away
    EXPECT_EQ(pieces[0]->getRange(), Range(0, 2));
    EXPECT_EQ(pieces[1]->getRange(), Range(3, 2));
}
