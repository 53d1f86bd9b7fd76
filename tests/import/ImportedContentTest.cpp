// What a file's content becomes in the project: paragraphs, style runs, the
// embedded memo block and no time-mark character without a mark.
#include "ImporterFixture.h"

#include <gtest/gtest.h>

#include "import/ImportedContent.h"
#include "import/QvDocument.h"

using qv::rtf::QvDocument;

TEST_F(ImporterTest, TheMemoBlockIsCutOutOfTheText)
{
    struct Case {
        const char* name;
        const char* content; // "\n" separates paragraphs
        const char* text;
        const char* memo;
    };
    // Separators next to the markers go with the block, others stay. Cutting the block from
    // "Intro\n[block]\nX" would leave two separators in a row, so one is dropped and "Intro¶X"
    // remains; inside "\nMy memo\nline 2\n" the outer two go and the middle one stays. Without a
    // start marker followed by an end marker, nothing is cut.
    const Case cases[] = {
        {"no markers", "a\nb", "a¶b", ""},
        {"inline", "###comment_start###Memo###comment_end###Interview", "Interview", "Memo"},
        {"markers on paragraphs of their own", "###comment_start###\nMy memo\nline 2\n###comment_end###\nInterview\nA",
         "Interview¶A", "My memo¶line 2"},
        {"one-character paragraphs of the text stay", "###comment_start###Memo###comment_end###\nA\nB", "A¶B",
         "Memo"},
        {"block between paragraphs", "Intro\n###comment_start###M###comment_end###\nX", "Intro¶X", "M"},
        {"block at the end", "Intro\n###comment_start###M\n###comment_end###", "Intro", "M"},
        {"a short first memo paragraph stays", "###comment_start###a\nbc###comment_end###Text", "Text", "a¶bc"},
        {"end marker first", "###comment_end###x###comment_start###y", "###comment_end###x###comment_start###y",
         ""},
        {"two blocks: the first is cut",
         "###comment_start###one###comment_end###mid###comment_start###two###comment_end###",
         "mid###comment_start###two###comment_end###", "one"},
        {"only the block", "###comment_start###\nM\n###comment_end###", "", "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a project of its own, since onlyText() and the memo list below look at
        // the whole project.
        ProjectRegistry::closeProject(project);
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        TextImporter importer(project, nullptr);
        ASSERT_TRUE(importer.importPlainText("t", c.content));
        const Text::Ptr text = onlyText();
        ASSERT_TRUE(text);
        EXPECT_EQ(shown(*text), c.text);
        // A text gets a memo even when the file holds no block; its content is then empty.
        ASSERT_TRUE(text->hasMemo());
        EXPECT_EQ(shown(*text->getMemo()), c.memo);
        // The text's memo is the only one: no empty memo is left over.
        EXPECT_EQ(DocumentRegistry::getMemos(project), std::vector<Memo::Ptr>{text->getMemo()});
        // An import must not leave the text with its notifications switched off.
        EXPECT_TRUE(text->isNotifyingObservers());
        // TearDown() removes the command stack of the last project only, so each case removes its
        // own before `project` is replaced.
        CommandStack::remove(project);
    }
}

// Ranges are start and length. Bold spans the runs "ab" and "cd" and comes out as the single range
// (0, 4), while italic covers "cd" alone, (2, 2). "e" is at 4 and the separator at 5, so the
// second paragraph starts at 6; the first one's start, 0, is not listed.
TEST(ImportedContentTest, RunsBecomeStyleRunsAndParagraphs)
{
    QvDocument document;
    document.setFormat(qv::rtf::Bold);
    document.addText("ab");
    document.setFormat(qv::rtf::Italic);
    document.addText("cd");
    document.setFormat(qv::rtf::Reset);
    document.addText("e\xE2\x80\xA9");
    document.setFormat(qv::rtf::Underline);
    document.setFormat(qv::rtf::Strikethrough);
    document.addText("fg\xE2\x80\xA9");

    const ImportedContent imported = readImportedContent(document);
    // The separator that ends the content is dropped, and the runs with it.
    EXPECT_EQ(imported.content, L"abcde\u2029fg");
    EXPECT_EQ(imported.paragraphStarts, std::vector<int>{6});
    EXPECT_EQ(imported.styles.getRanges(STYLE_BOLD), std::list<Range>{Range(0, 4)});
    EXPECT_EQ(imported.styles.getRanges(STYLE_ITALIC), std::list<Range>{Range(2, 2)});
    EXPECT_EQ(imported.styles.getRanges(STYLE_UNDERLINE), std::list<Range>{Range(6, 2)});
    EXPECT_EQ(imported.styles.getRanges(STYLE_STRIKETHROUGH), std::list<Range>{Range(6, 2)});

    // A lone 0xE9 byte is not valid UTF-8, and such text must be refused with an exception instead
    // of being altered.
    EXPECT_THROW(readImportedContent(QvDocument("caf\xE9")), std::exception);
}

TEST_F(ImporterTest, ATimeMarkCharacterFromAFileIsNoMark)
{
    TextImporter importer(project, nullptr);
    // The bytes EF 91 B5 are U+F475, the character that stands for a time mark in a text. The
    // literal is split because "b" is a hex digit and would be read as part of the escape.
    ASSERT_TRUE(importer.importFile(file("marks.txt", "a\xEF\x91\xB5" "b")));
    const Text::Ptr text = onlyText();
    ASSERT_TRUE(text);
    // One character replaces one character, so the positions after it do not shift.
    EXPECT_EQ(text->getContent(), L"a\uFFFDb");
    EXPECT_TRUE(text->getTimestamps().empty());
}
