/*
 * Checks how TextEventStream cuts a document into tokens at each point where a paragraph, line
 * break, style, coding, comment or time mark begins or ends. The tests build documents through the
 * shared fixture, turn every token into one line of text and compare the lists, so an expected
 * line shows all a token carries. Later tests cover cutting the tokens to a passage and building
 * them again after a change.
 */
#include <algorithm>
#include <sstream>

#include "PassageFixture.h"
#include "data/TextEventStream.h"

namespace {

// One line per token: range, text in brackets, then what it carries.
std::wstring describe(const DocumentToken& token)
{
    std::wostringstream out;
    out << token.getStart() << L'+' << token.getLength() << L" [" << token.getText() << L']';
    // The first number counts all paragraphs from 0, the second is the paragraph number that
    // leaves out empty ones.
    if (token.isParagraphStart())
        out << L" par" << token.getParagraph(0) << L'/' << token.getParagraph(1);
    if (token.isNewline())
        out << L" newline";
    if (!token.isPlain())
        out << L" style" << token.getStyle();
    std::vector<std::wstring> names;
    for (const auto& code : token.getCodes())
        names.push_back(code->getName());
    // Sorting by name keeps the expected lines independent of the order in which a token lists its
    // codes.
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        out << L' ' << name;
    if (token.hasMemo())
        out << L" memo " << token.getMemo()->getContent();
    if (token.hasTimestamp())
        out << L" mark " << token.getTimestamp().getMilliseconds();
    return out.str();
}

template <typename Tokens>
std::vector<std::wstring> describeAll(const Tokens& tokens)
{
    std::vector<std::wstring> lines;
    for (const auto& token : tokens)
        lines.push_back(describe(token));
    return lines;
}

} // namespace

class TextEventStreamTest : public PassageModelTest {
protected:
    std::vector<std::wstring> tokensOf(const Document::Ptr& document, int mode = 0)
    {
        return describeAll(TextEventStream(document, mode).getTokens());
    }
};

TEST_F(TextEventStreamTest, ParagraphsAndLineBreaksBecomeFlags)
{
    // The separator at 2 and the line feed at 4 become tokens of length 1 without text. The
    // paragraph flag goes to the token after the separator, while a line break opens no paragraph,
    // so d has none.
    auto text = DocumentRegistry::createText(L"T", L"ab\u2029c\nd", {0, 3}, DocumentRegistry::getNullMemo(), project);
    EXPECT_EQ(tokensOf(text), (Events{L"0+2 [ab] par0/0", L"2+1 []", L"3+1 [c] par1/1", L"4+1 [] newline",
                                      L"5+1 [d]"}));
    EXPECT_FALSE(TextEventStream(text).hasParagraphMismatch());

    // Empty paragraphs do not count in the paragraph number.
    auto gaps = DocumentRegistry::createText(L"G", L"a\u2029\u2029b", {0, 2, 3}, DocumentRegistry::getNullMemo(),
                                             project);
    EXPECT_EQ(tokensOf(gaps), (Events{L"0+1 [a] par0/0", L"1+1 []", L"2+1 [] par1/0", L"3+1 [b] par2/1"}));

    // Even without content there is one token, which opens paragraph 0; the -1 shows that no
    // filled paragraph has been counted yet.
    auto empty = DocumentRegistry::createText(L"E", L"", {0}, DocumentRegistry::getNullMemo(), project);
    EXPECT_EQ(tokensOf(empty), (Events{L"0+0 [] par0/-1"}));

    // The content has two paragraphs but only one start is given, and the stream reports that.
    auto mismatched = DocumentRegistry::createText(L"M", L"ab\u2029c", {0}, DocumentRegistry::getNullMemo(), project);
    EXPECT_TRUE(TextEventStream(mismatched).hasParagraphMismatch());
}

TEST_F(TextEventStreamTest, NestedTouchingAndEmptyStyleRuns)
{
    auto text = addText(L"T", {L"abcdefghij"});
    StyleMap& styles = text->getStyleMap();
    // Runs are inserted directly so that the touching bold ones stay separate. They still split
    // the text at 3, giving two tokens of style 3 (bold 1 + italic 2). The empty run at 6 styles
    // nothing, and the run ending at 10 leaves an empty last token.
    styles.insertSorted(Range(0, 3), STYLE_BOLD);
    styles.insertSorted(Range(3, 3), STYLE_BOLD); // touches the first bold run
    styles.insertSorted(Range(2, 2), STYLE_ITALIC);
    styles.insertSorted(Range(6, 0), STYLE_UNDERLINE); // empty
    styles.insertSorted(Range(6, 2), STYLE_STRIKETHROUGH);
    styles.insertSorted(Range(9, 1), STYLE_ITALIC); // ends at the end of the content
    EXPECT_EQ(tokensOf(text), (Events{L"0+2 [ab] par0/0 style1", L"2+1 [c] style3", L"3+1 [d] style3",
                                      L"4+2 [ef] style1", L"6+2 [gh] style8", L"8+1 [i]", L"9+1 [j] style2",
                                      L"10+0 []"}));
}

TEST_F(TextEventStreamTest, OverlappingCodingsAndCommentsKeepWhatStillCovers)
{
    auto text = addText(20);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    // The first coding ends at 10 while the second covers up to 15, so A must stay until then, and
    // it is listed once where both apply.
    addCoding(text, 0, 10, a);
    addCoding(text, 5, 10, a); // the same code, overlapping
    addCoding(text, 12, 2, b);
    // A token shows the comment opened last among those still covering it. The inner one ends at 8
    // beneath the crossing one, so when that ends at 12 the outer one returns, not the inner.
    addComment(text, 2, 16, L"outer");
    addComment(text, 4, 4, L"inner");
    addComment(text, 6, 6, L"crossing");
    EXPECT_EQ(tokensOf(text), (Events{L"0+2 [xx] par0/0 A", L"2+2 [xx] A memo outer", L"4+1 [x] A memo inner",
                                      L"5+1 [x] A memo inner", L"6+2 [xx] A memo crossing",
                                      L"8+2 [xx] A memo crossing", L"10+2 [xx] A memo crossing",
                                      L"12+2 [xx] A B memo outer", L"14+1 [x] A memo outer",
                                      L"15+3 [xxx] memo outer", L"18+2 [xx]"}));
}

TEST_F(TextEventStreamTest, TimeMarksAreWrittenInTheChosenForm)
{
    auto text = DocumentRegistry::createText(L"T", L"a\uF475b", {0}, DocumentRegistry::getNullMemo(), project);
    // 3723456 ms are 1 h, 2 min, 3 s and 456 ms. The default form keeps only the tenths, cut off
    // rather than rounded, hence the 4.
    text->addTimestamp(1, 3723456);
    EXPECT_EQ(tokensOf(text), (Events{L"0+1 [a] par0/0", L"1+1 [#01:02:03-4#] mark 3723456", L"2+1 [b]"}));
    // An unknown mode such as 7 writes no text, but the token itself remains.
    const struct {
        int mode;
        std::wstring written;
    } modes[] = {{TextEventStream::TIMESTAMP_FILE_TEXT, L"01:02:03,456"},
                 {TextEventStream::TIMESTAMP_PARAGRAPH, L"\u2029"},
                 {7, L""}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        TextEventStream stream(text);
        stream.setTimestampMode(m.mode);
        EXPECT_EQ(std::next(stream.getTokens().begin())->getText(), m.written);
    }

    // A memo has no marks, whatever characters it holds.
    auto memo = DocumentRegistry::createMemoFromParagraphs(text, {L"a\uF475b"});
    EXPECT_EQ(tokensOf(memo), (Events{L"0+3 [a\uF475b] par0/0"}));
}

TEST_F(TextEventStreamTest, TokensOfAPassageAreCutToIt)
{
    auto text = addText(L"T", {L"abcdef", L"ghij"});
    text->getStyleMap().insertSorted(Range(1, 4), STYLE_BOLD);
    auto code = addCode(L"A");
    // The coding runs from 3 to 11, across the separator at 6, so the separator is among its
    // tokens.
    auto coding = addCoding(text, 3, 8, code);
    TextEventStream stream(text);
    EXPECT_EQ(describeAll(stream.getTokens(coding)),
              (Events{L"3+2 [de] style1 A", L"5+1 [f] A", L"6+1 [] A", L"7+4 [ghij] par1/1 A"}));

    // The cut ends read their text anew and keep the rest of the token.
    auto inside = std::make_shared<DocRange>(text, Range(2, 2));
    EXPECT_EQ(describeAll(stream.getTokens(inside)), (Events{L"2+1 [c] style1", L"3+1 [d] style1 A"}));

    // The same positions exist in this stream's text too, but the passage belongs to another
    // document and gets no tokens.
    auto elsewhere = std::make_shared<DocRange>(addText(5), Range(0, 2));
    EXPECT_TRUE(stream.getTokens(elsewhere).empty());

    // Retokenizing reads the changed document.
    text->getStyleMap() = StyleMap();
    EXPECT_EQ(describeAll(stream.getTokens(inside)), (Events{L"2+1 [c] style1", L"3+1 [d] style1 A"}));
    // Until this call the stream answers from the tokens it built earlier, so the cleared styles
    // did not show above. Without bold, the first token now runs from 0 to 3 and is cut to its
    // last character.
    stream.retokenize();
    // (a cut token keeps its flags: this one opened the paragraph)
    EXPECT_EQ(describeAll(stream.getTokens(inside)), (Events{L"2+1 [c] par0/0", L"3+1 [d] A"}));
}
