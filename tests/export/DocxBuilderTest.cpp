/*
 * Drives DocxBuilder through chains of calls and compares the XML of its paragraphs with strings
 * put together by three small helpers. The builder keeps a list of paragraphs, and text, breaks,
 * tabs and properties go into the last one, so the order of calls decides where content lands. The
 * comparisons cover the complete list, which means an extra or missing paragraph fails a test as
 * surely as wrong markup. No file is written here.
 */
#include "export/DocxBuilder.h"

#include <gtest/gtest.h>

namespace {

// The XML of a paragraph in the given style holding the given runs.
std::string paragraph(const std::string& style, const std::string& runs, const std::string& properties = "")
{
    // Extra properties go behind the style inside w:pPr, the place where addParagraphProperties is
    // expected to put them.
    return "<w:p><w:pPr><w:pStyle w:val=\"" + style + "\"/>" + properties + "</w:pPr>" + runs + "</w:p>";
}

// Takes text that is already escaped and does not escape it again, so a test spells out exactly
// what the builder should write. Without run properties the whole w:rPr element is left out, not
// written empty. The xml:space attribute is what keeps leading and trailing spaces in Word.
std::string textRun(const std::string& escaped, const std::string& runProperties = "")
{
    const std::string rPr = runProperties.empty() ? "" : "<w:rPr>" + runProperties + "</w:rPr>";
    return "<w:r>" + rPr + "<w:t xml:space=\"preserve\">" + escaped + "</w:t></w:r>";
}

std::vector<std::string> paragraphXml(const DocxBuilder& builder)
{
    std::vector<std::string> xml;
    for (const DocxParagraph& p : builder.paragraphs())
        xml.push_back(p.xml());
    return xml;
}

TEST(DocxBuilder, FormattedRunsCarryTheirPropertiesInAFixedOrder)
{
    struct Case {
        std::uint8_t flags;
        std::string runProperties;
    };
    // The last case, 31 = 1 + 2 + 4 + 8 + 16, sets five bits and yields all five properties. It
    // fixes their order: bold, italic, underline, strikethrough, highlight.
    const Case cases[] = {
        {0, ""},
        {RunStyle::BOLD | RunStyle::ITALIC, "<w:b/><w:i/>"},
        {RunStyle::UNDERLINE, "<w:u w:val=\"single\"/>"},
        {RunStyle::STRIKETHROUGH, "<w:strike/>"},
        {RunStyle::HIGHLIGHT, "<w:highlight w:val=\"lightGray\"/>"},
        {31, "<w:b/><w:i/><w:u w:val=\"single\"/><w:strike/><w:highlight w:val=\"lightGray\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        DocxBuilder builder;
        builder.newParagraph().addFormattedText("a b", c.flags);
        EXPECT_EQ(paragraphXml(builder), std::vector{paragraph("qvStandard", textRun("a b", c.runProperties))});
    }
}

TEST(DocxBuilder, TextIsEscapedAndCharactersXmlCannotHoldAreLeftOut)
{
    struct Case {
        const char* what;
        std::string text;
        std::string written;
    };
    // Some literals are split because a hex escape takes in all hex digits that follow: "\x01b"
    // would be one character, not two. The C0 case passes its length of 9 since the NUL before the
    // "e" would otherwise end the string. The surrogate case turns three bytes into a single
    // U+FFFD.
    const Case cases[] = {
        {"markup characters", "a<b>&'\"", "a&lt;b&gt;&amp;&apos;&quot;"},
        {"an entity is escaped once more", "&amp;", "&amp;amp;"},
        {"tab, line feed and carriage return stay", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"other C0 controls go", std::string("a\x01" "b\x0b" "c\x1f" "d\0e", 9), "abcde"},
        {"U+FFFE and U+FFFF go", "a\xef\xbf\xbe" "b\xef\xbf\xbf" "c", "abc"},
        {"non-ASCII stays", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"an encoded surrogate becomes U+FFFD", "a\xed\xa0\x80" "b", "a\xef\xbf\xbd" "b"},
        {"a stray byte becomes U+FFFD", "a\xff" "b", "a\xef\xbf\xbd" "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocxBuilder builder;
        builder.newParagraph().addText(c.text);
        EXPECT_EQ(paragraphXml(builder), std::vector{paragraph("qvStandard", textRun(c.written))});
    }
}

TEST(DocxBuilder, EmptyTextWritesNoRunAndPropertiesDoNotCount)
{
    DocxBuilder builder;
    // A builder without paragraphs counts as having an empty last one.
    EXPECT_TRUE(builder.isLastParagraphEmpty());
    builder.newParagraph().addText("").addFormattedText("", 31).addParagraphProperties("<w:jc w:val=\"right\"/>");
    EXPECT_TRUE(builder.isLastParagraphEmpty());
    EXPECT_EQ(paragraphXml(builder), std::vector{paragraph("qvStandard", "", "<w:jc w:val=\"right\"/>")});

    // A line break is content, although it brings no text, so the paragraph stops being empty.
    builder.addLineBreak();
    EXPECT_FALSE(builder.isLastParagraphEmpty());
}

TEST(DocxBuilder, TitleAndSubtitleRestyleTheCurrentParagraphAndOpenAPlainOne)
{
    DocxBuilder builder;
    // One newParagraph ends in three paragraphs. The title restyles the open one and opens a plain
    // one, the subtitle restyles that and opens another, and "after" lands there. An empty title
    // still writes an empty run, unlike addText with an empty string.
    builder.newParagraph().addTitle("").addSubtitle("Sub").addText("after");
    EXPECT_EQ(paragraphXml(builder), (std::vector{
                                          paragraph("Titel", textRun("")),
                                          paragraph("Untertitel", textRun("Sub")),
                                          paragraph("qvStandard", textRun("after")),
                                      }));
}

TEST(DocxBuilder, HeadingLevelsAreClampedAndTheHeadingTakesFollowingText)
{
    // Levels below 1 become 1 and those above 4 become 4. The value 255 is the largest the level's
    // type can hold.
    const std::pair<std::uint8_t, std::string> cases[] = {
        {0, "qvberschrift1"}, {1, "qvberschrift1"}, {2, "qvberschrift2"}, {3, "qvberschrift3"},
        {4, "qvberschrift4"}, {5, "qvberschrift4"}, {9, "qvberschrift4"}, {255, "qvberschrift4"},
    };
    for (const auto& [level, style] : cases) {
        SCOPED_TRACE(int(level));
        DocxBuilder builder;
        // Unlike a title, a heading opens no plain paragraph after itself, so "x" joins the
        // heading's own paragraph as a second run. The empty heading text still gives a run.
        builder.addHeading("", level).addFormattedText("x", RunStyle::BOLD);
        EXPECT_EQ(paragraphXml(builder), std::vector{paragraph(style, textRun("") + textRun("x", "<w:b/>"))});
    }
}

TEST(DocxBuilder, BreaksTabsAndStyledParagraphs)
{
    DocxBuilder builder;
    // The page break arrives while there is no paragraph yet and starts a plain one, which then
    // takes everything up to newMemoParagraph. The properties land in the selection paragraph
    // because it is the last one at that moment.
    builder.addPageBreak()
        .addText("x")
        .addLineBreak()
        .addTab()
        .addText("y")
        .newMemoParagraph()
        .newCommentParagraph()
        .newSelectionParagraph()
        .addParagraphProperties("<w:jc w:val=\"right\"/>")
        .newStyledParagraph("qvCodesystem");
    EXPECT_EQ(paragraphXml(builder),
              (std::vector{
                  paragraph("qvStandard", "<w:r><w:br w:type=\"page\"/></w:r>" + textRun("x") +
                                              "<w:r><w:br/></w:r><w:r><w:tab/></w:r>" + textRun("y")),
                  paragraph("qvMemo", ""),
                  paragraph("qvKommentar", ""),
                  paragraph("qvAuswahl", "", "<w:jc w:val=\"right\"/>"),
                  paragraph("qvCodesystem", ""),
              }));
}

TEST(DocxBuilder, RemovingTheLastParagraphMakesThePreviousOneCurrent)
{
    DocxBuilder builder;
    builder.newParagraph().addText("a").newParagraph();
    // Removes the empty second paragraph, so "b" is appended behind "a" in the first.
    builder.removeLastParagraph().addText("b");
    EXPECT_EQ(paragraphXml(builder), std::vector{paragraph("qvStandard", textRun("a") + textRun("b"))});

    // A single paragraph is left here. The first call removes it, and the second runs on an empty
    // builder, where it must do nothing.
    builder.removeLastParagraph().removeLastParagraph();
    EXPECT_TRUE(builder.paragraphs().empty());
    // Writing into a builder without paragraphs starts a plain one.
    builder.addText("c");
    EXPECT_EQ(paragraphXml(builder), std::vector{paragraph("qvStandard", textRun("c"))});
}

TEST(DocxBuilder, CopiesAreIndependentAndAMoveLeavesTheSourceEmpty)
{
    DocxBuilder original;
    original.newParagraph().addText("a");
    // The copy has to own its paragraphs: if both shared them, the "b" added next would show up in
    // the original too.
    DocxBuilder copy = original;
    copy.addText("b");
    EXPECT_EQ(paragraphXml(original), std::vector{paragraph("qvStandard", textRun("a"))});
    EXPECT_EQ(paragraphXml(copy), std::vector{paragraph("qvStandard", textRun("a") + textRun("b"))});

    DocxBuilder moved = std::move(copy);
    EXPECT_TRUE(copy.paragraphs().empty()); // NOLINT(bugprone-use-after-move): the state is documented
    EXPECT_EQ(moved.paragraphs().size(), 1u);

    // Exporters reset a builder they hold by assigning a fresh one.
    moved = DocxBuilder();
    EXPECT_TRUE(moved.paragraphs().empty());
}

TEST(DocxBuilder, WorksThroughTheAbstractInterface)
{
    DocxBuilder docx;
    DocumentBuilder& builder = docx;
    // The heading comes while the current paragraph holds "a", and it opens a paragraph of its own
    // instead of restyling that one.
    builder.newParagraph().addFormattedText("a", RunStyle::ITALIC).addHeading("H", 2);
    EXPECT_EQ(paragraphXml(docx), (std::vector{
                                       paragraph("qvStandard", textRun("a", "<w:i/>")),
                                       paragraph("qvberschrift2", textRun("H")),
                                   }));
}

} // namespace
