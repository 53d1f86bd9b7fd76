#include "import/RtfGrammar.h"

#include "import/QvDocument.h"

#include "ImportTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <utf8.h>

using qv::rtf::QvDocument;
using qv::rtf::parser::readRtf;
using qv::rtf::parser::RtfGrammar;
using qv::rtf::parser::RtfReadResult;
using qvtest::formatsOf;

namespace {

struct Reading {
    RtfReadResult result;
    std::string runs;
    QvDocument document;
};

Reading read(const std::string& rtf)
{
    Reading reading;
    reading.result = readRtf(rtf, reading.document);
    reading.runs = formatsOf(reading.document);
    return reading;
}

const std::string kCyrillicFonts = "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\froman\\fcharset204 Times;}"
                                   "{\\f2\\fnil\\fcharset128 MS Mincho;}}";

} // namespace

TEST(RtfGrammarTest, ReadsTextFormatsAndSpecialCharacters)
{
    struct Case {
        const char* what;
        std::string rtf;
        std::string runs;
    };
    const Case cases[] = {
        {"plain text; \\rtf1 changes nothing", "{\\rtf1 Hello}", "Hello"},
        {"a group makes its text bold", "{\\rtf1 a{\\b b}c}", "a|b{B}|c"},
        {"\\b0 ends bold", "{\\rtf1 \\b a\\b0 b}", "a{B}|b"},
        {"underline words", "{\\rtf1 \\ul a\\ulnone b\\ulwave c\\ul0 d\\uldb e}", "a{U}|b|c{U}|d|e{U}"},
        {"strike and italic", "{\\rtf1 \\strike a\\strike0\\i b\\i0 c}", "a{S}|b{I}|c"},
        {"\\plain resets", "{\\rtf1 \\b a\\plain b}", "a{B}|b{R}"},
        {"paragraph, line and table words",
         "{\\rtf1 a\\par b\\sect c\\line d\\trowd e\\cell f\\row g\\page h}", "a¶b¶c\nd\nefgh"},
        {"backslash before a line end is a paragraph, a bare line end nothing", "{\\rtf1 a\\\nb\r\nc\\\r\nd}",
         "a¶bc¶d"},
        {"escaped symbols", "{\\rtf1 \\\\\\{\\}\\~\\_\\-\\|\\:}", "\\{}\xC2\xA0\xE2\x80\x91"},
        {"special words", "{\\rtf1 \\tab\\bullet\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote}",
         "\t•—–‘’“”"},
        {"a word that merely starts like a special word is a control word", "{\\rtf1 \\pard\\linex0 a}", "a"},
        {"tab byte kept, control bytes dropped", std::string("{\\rtf1 a\tb\x01\x7F" "c}"), "a\tbc"},
        {"\\u skips one character", "{\\rtf1 \\u8364?x}", "€x"},
        {"\\uc0 skips none", "{\\rtf1\\uc0 \\u8364?}", "€?"},
        {"\\uc2 skips two, white space before each", "{\\rtf1\\uc2 \\u8364 a\r\nb c}", "€ c"},
        {"negative \\u values count from 65536", "{\\rtf1 \\u-4064?}", "\xEF\x80\xA0"},
        {"\\u before a closing brace is lost", "{\\rtf1 {\\u8364}x}", "x"},
        {"a skipped \\u skips its own character", "{\\rtf1 \\u65\\u66 xy}", "Ay"},
        {"\\uc is restored at the group's end", "{\\rtf1 {\\uc0 \\u65?}\\u66?}", "A?B"},
        {"hex escape under code page 1252", "{\\rtf1 \\'e4\\'93}", "ä“"},
        {"hex escape under a Cyrillic font", "{\\rtf1" + kCyrillicFonts + "\\f1\\'e4}", "д"},
        {"two-byte character under code page 932", "{\\rtf1" + kCyrillicFonts + "\\f2\\'82\\'a0}", "あ"},
        {"a lead byte alone gives nothing", "{\\rtf1" + kCyrillicFonts + "\\f2\\'82}", ""},
        {"the code page is restored at the group's end", "{\\rtf1" + kCyrillicFonts + "{\\f1\\'e4}\\'e4}", "дä"},
        {"\\cpg wins over \\fcharset", "{\\rtf1{\\fonttbl{\\f1\\fcharset0\\cpg1251 A;}}\\f1\\'e4}", "д"},
        {"the first definition of a font wins",
         "{\\rtf1{\\fonttbl{\\f1\\fcharset204 A;}}{\\fonttbl{\\f1\\fcharset0 B;}}\\f1\\'e4}", "д"},
        {"a font selected before the table keeps no code page",
         "{\\rtf1\\f1{\\fonttbl{\\f1\\fcharset204 A;}}\\f1\\'e4}", "ä"},
        {"font without a converter decodes as 1252", "{\\rtf1{\\fonttbl{\\f3\\fcharset2 Symbol;}}\\f3\\'e4}", "ä"},
        {"destinations add no text",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}{\\stylesheet{\\s0 Normal;}}{\\*\\generator W;}T}",
         "T"},
        {"a field's result is text, its instruction is not",
         "{\\rtf1 See {\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt the site}} now.}",
         "See the site now."},
        {"a field's result keeps its formats", "{\\rtf1 a{\\field{\\*\\fldinst x}{\\fldrslt {\\ul link}}}b}",
         "a|link{U}|b"},
        {"an instruction written without \\* stays out as well",
         "{\\rtf1 a{\\field{\\fldinst {HYPERLINK x}}{\\fldrslt \\ul link}}b}", "a|link{U}|b"},
        {"nothing of Word's list table reaches the text",
         "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}}"
         "{\\listname ;}\\listid1}{\\list{\\listname Bullets;}}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}T}",
         "T"},
        {"text any depth inside an ignored destination stays out", "{\\rtf1{\\*\\x a{b{c{\\b d}}}}T}", "T"},
        {"a field inside an ignored destination stays out",
         "{\\rtf1{\\*\\x{\\field{\\*\\fldinst x}{\\fldrslt y}}}{\\header{\\field{\\fldrslt z}}}T}", "T"},
        {"groups nested in the \\info group add no text", "{\\rtf1 {\\info{\\x{\\y z}}}x}", "x"},
        {"\\headerx is no ignored destination", "{\\rtf1 {\\headerx h}}", "h"},
        {"an \\info group adds no text", "{\\rtf1 {\\info{\\title T}{\\author A}{\\version1}}x}", "x"},
        {"bytes after the last brace are ignored", std::string("{\\rtf1 a}\r\n\0", 12), "a"},
        {"a font entry without words is read as a group", "{\\rtf1{\\fonttbl{\\f0;}}x}", ";x"},
        {"a line end may follow \\fonttbl", "{\\rtf1{\\fonttbl\r\n{\\f1\\fcharset204 B;}}\\f1\\'e4}", "д"},
        {"a space ends the font table", "{\\rtf1{\\fonttbl{\\f0 A;} {\\f1\\fcharset204 B;}}\\f1\\'e4}", " B;ä"},
        // A number ends at its last digit, as Word and LibreOffice read it.
        {"digits run into letters", "{\\rtf1 \\b0x a}", "x a"},
        {"a size runs into the text", "{\\rtf1 \\fs24Hello}", "Hello"},
        {"a format runs into the text", "{\\rtf1 \\b1bold\\b0 plain}", "bold{B}|plain"},
        {"\\u skips the letter after its number", "{\\rtf1 M\\u252u ller}", "Mü ller"},
        {"a font number runs into the font name",
         "{\\rtf1{\\fonttbl{\\f1\\fcharset204Times;}}\\f1\\'e4}", "д"},
        {"a word without a number still ends at a letter", "{\\rtf1{\\fonttbl{\\fnil\\f1 A;}}x}", "A;x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading reading = read(c.rtf);
        EXPECT_TRUE(reading.result.ok) << reading.result.message;
        EXPECT_EQ(reading.runs, c.runs);
        EXPECT_EQ(reading.result.warning, "");
    }
}

TEST(RtfGrammarTest, DocumentCommentGivesTimeStampAndSpeakers)
{
    const Reading reading =
        read("{\\rtf1 {\\info{\\doccomm TS:01:02:03 #SPEAKER_LIST_START#A;B#SPEAKER_LIST_END#}}x}");
    ASSERT_TRUE(reading.result.ok);
    EXPECT_EQ(reading.document.getTsText(), "01:02:03");
    EXPECT_EQ(reading.document.getSpeakerList(), "A;B");
    EXPECT_EQ(reading.runs, "x");

    // A comment with other text keeps the entries before it and drops its text.
    const Reading other = read("{\\rtf1 {\\info{\\doccomm TS:5 notes}}x}");
    ASSERT_TRUE(other.result.ok);
    EXPECT_EQ(other.document.getTsText(), "5");
    EXPECT_EQ(other.runs, "x");
}

TEST(RtfGrammarTest, RefusesWhatIsNoRtfWithAMessage)
{
    struct Case {
        const char* what;
        std::string rtf;
        std::size_t offset;
    };
    const Case cases[] = {
        {"empty file", "", 0},
        {"byte order mark first", "\xEF\xBB\xBF{\\rtf1 a}", 0},
        {"an empty outermost group", "{}", 1},
        {"unclosed group", "{\\rtf1 a{\\b b}", 14},
        {"unknown control symbol", "{\\rtf1 a\\#b}", 8},
        {"\\* not after a brace", "{\\rtf1 a\\*b}", 8},
        {"bad hex escape", "{\\rtf1 \\'zz}", 7},
        {"number with eleven digits", "{\\rtf1 \\fs12345678901 a}", 7},
        {"number beyond 32 bits", "{\\rtf1 \\fs2147483648 a}", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading reading = read(c.rtf);
        EXPECT_FALSE(reading.result.ok);
        EXPECT_FALSE(reading.result.message.empty());
        EXPECT_EQ(reading.result.offset, c.offset) << reading.result.message;
    }
}

TEST(RtfGrammarTest, RawEightBitBytesAreDecodedWithTheCodePage)
{
    // Unescaped bytes above 7F are characters of the current code page, like
    // \'xx; bytes 80-9F were dropped before, losing quotes and dashes.
    EXPECT_EQ(read("{\\rtf1 \x93q\x94 \xE4}").runs, "“q” ä");
    EXPECT_EQ(read("{\\rtf1" + kCyrillicFonts + "\\f1 \xE4}").runs, "д");
    EXPECT_EQ(read("{\\rtf1" + kCyrillicFonts + "\\f2 \x82\xA0}").runs, "あ");
    // UTF-8 written into an rtf file is no rtf; it still gives valid text.
    const Reading utf8 = read("{\\rtf1 \xE2\x82\xAC}");
    EXPECT_TRUE(utf8::is_valid(utf8.runs.begin(), utf8.runs.end()));
    EXPECT_EQ(utf8.runs, "â‚¬");
}

TEST(RtfGrammarTest, SurrogatePairsBecomeOneCharacter)
{
    const struct {
        const char* what;
        const char* rtf;
        const char* runs;
    } cases[] = {
        {"positive values", "{\\rtf1 \\u55357?\\u56832?}", "😀"},
        {"negative values", "{\\rtf1 \\u-10179?\\u-8704?}", "😀"},
        {"a lone high surrogate", "{\\rtf1 \\u55357?x}", "\xEF\xBF\xBDx"},
        {"a lone low surrogate", "{\\rtf1 \\u56832?x}", "\xEF\xBF\xBDx"},
        {"a high surrogate at a group's end", "{\\rtf1 {\\u55357?}\\u56832?}", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"NUL is dropped", "{\\rtf1 a\\u0?b}", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.rtf).runs, c.runs);
    }
}

// Out of range, or one of the two non-characters: read as U+FFFD, counted
// for the notice, never taken into the text as U+FFFF.
TEST(RtfGrammarTest, EscapesOfNoCharacterBecomeTheReplacementCharacter)
{
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        const char* rtf;
        std::string runs;
        std::size_t replaced;
        std::size_t first;
    } cases[] = {
        {"{\\rtf1 a\\u-1?b}", "a" + r + "b", 1, 8},
        {"{\\rtf1 \\u65535?\\u65534?}", r + r, 2, 7},
        {"{\\rtf1 \\u1114112?\\u-70000?}", r + r, 2, 7},
        {"{\\rtf1 \\u1114111?}", "\xF4\x8F\xBF\xBF", 0, 0},
        {"{\\rtf1 \\u65533?\\u0?}", r, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        const Reading reading = read(c.rtf);
        ASSERT_TRUE(reading.result.ok) << reading.result.message;
        EXPECT_EQ(reading.runs, c.runs);
        EXPECT_EQ(reading.result.replacedEscapes, c.replaced);
        EXPECT_EQ(reading.result.firstReplacedEscape, c.first);
    }
}

// Font tables whose entries never end in a semicolon: each entry reads to the
// end of its group before it fails, and the next \fonttbl in the same group
// must not read that stretch again. The reader's work (items read, those
// read again included) grows with the file, not with its square.
TEST(RtfGrammarTest, FontTablesWithoutSemicolonsAreReadOnce)
{
    const struct {
        const char* what;
        std::string (*make)(int n);
    } generators[] = {
        {"unbraced entries in one group",
         [](int n) {
             std::string rtf = "{\\rtf1{";
             for (int i = 0; i < n; ++i)
                 rtf += "{\\fonttbl\\f0 a";
             return rtf + "}x}";
         }},
        {"repeated tables in one group",
         [](int n) {
             std::string rtf = "{\\rtf1{";
             for (int i = 0; i < n; ++i)
                 rtf += "\\fonttbl\\f0 a";
             return rtf + "}x}";
         }},
        {"tables between groups that hold tables",
         [](int n) {
             std::string rtf = "{\\rtf1{";
             for (int i = 0; i < n; ++i)
                 rtf += "\\fonttbl\\f0 a{\\fonttbl\\f1 b}";
             return rtf + "}x}";
         }},
        {"braced entries without semicolons",
         [](int n) {
             std::string rtf = "{\\rtf1{\\fonttbl";
             for (int i = 0; i < n; ++i)
                 rtf += "{\\f0 a}";
             return rtf + "}x}";
         }},
    };
    for (const auto& g : generators) {
        SCOPED_TRACE(g.what);
        const Reading small = read(g.make(2000));
        const Reading large = read(g.make(8000));
        // The unbraced kind nests a group per entry: refused at the nesting
        // bound, after reading no more than the others.
        EXPECT_EQ(small.result.ok, large.result.ok) << large.result.message;
        ASSERT_GT(small.result.steps, 0u);
        EXPECT_LE(large.result.steps, 6 * small.result.steps)
            << small.result.steps << " items for 2,000 entries, " << large.result.steps << " for 8,000";
    }
    // What is read: the entries' text, as before.
    EXPECT_EQ(read("{\\rtf1{\\fonttbl\\f0 a\\fonttbl\\f0 b}x}").runs, "abx");
}

TEST(RtfGrammarTest, AFailedFontEntryLeavesNoFormatBehind)
{
    // The entry is tried as a font, fails for want of a semicolon and is read
    // again as a group. The italic set before the table must end with its
    // group, not leak onto x.
    EXPECT_EQ(read("{\\rtf1 {\\i\\fonttbl{\\f0 A}}x}").runs, "A{I}|x");
    // The bold read while trying the entry is not applied twice or kept.
    EXPECT_EQ(read("{\\rtf1 {\\fonttbl\\f0\\b Arial}x}").runs, "Arial{B}|x");
    // Text inside a failed entry is read once.
    EXPECT_EQ(read("{\\rtf1 {\\fonttbl{\\f0 {{y}}}}x}").runs, "yx");
}

TEST(RtfGrammarTest, TextAfterAPrematureClosingBraceIsReported)
{
    const Reading reading = read("{\\rtf1 a}} lost words\n");
    ASSERT_TRUE(reading.result.ok);
    EXPECT_EQ(reading.runs, "a");
    EXPECT_NE(reading.result.warning.find("lost words"), std::string::npos) << reading.result.warning;
}

// Past the bound the groups are read as an office suite reads them: the text
// stays, in the formats of the deepest level read, and their own formatting
// goes; destinations whose text is no body text still drop it.
TEST(RtfGrammarTest, GroupsBeyondTheBoundKeepTheirTextWithoutFormatting)
{
    const int levels = RtfGrammar::kMaxGroupDepth - 1;
    const Reading deepest = read("{\\rtf1 " + std::string(levels, '{') + "x" + std::string(levels, '}') + "}");
    ASSERT_TRUE(deepest.result.ok) << deepest.result.message;
    EXPECT_EQ(deepest.runs, "x");
    EXPECT_EQ(deepest.result.flattenedGroups, 0u);

    // Italic set within the bound holds on; bold set beyond it, and a font's
    // code page, do not; the group after the deep ones is read as usual.
    const Reading formatted = read("{\\rtf1 {\\fonttbl{\\f1\\fcharset204 Cyr;}}" + std::string(100, '{') + "\\i a"
                                   + std::string(500, '{') + "\\b\\f1 b\\'e0\\u1078?{\\*\\bkmkstart hidden}\\par "
                                   + std::string(600, '}') + "{\\b c}}");
    ASSERT_TRUE(formatted.result.ok) << formatted.result.message;
    EXPECT_EQ(formatted.runs, "abàж¶{I}|c{B}");
    // The levels from the bound on, and the group inside them.
    EXPECT_EQ(formatted.result.flattenedGroups, 600u - RtfGrammar::kMaxGroupDepth + 2);

    const struct {
        const char* name;
        std::string rtf;
        const char* runs;
        std::size_t footnotes;
    } cases[] = {
        {"plain groups", "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}", "x", 0},
        {"nested footnotes",
         "{\\rtf1 a " + [] {
             std::string notes;
             for (int i = 0; i < 100000; ++i)
                 notes += "{\\footnote n";
             return notes;
         }() + std::string(100000, '}') + " c}",
         "a  c", 512},
        {"nested info", "{\\rtf1 " + [] {
             std::string infos;
             for (int i = 0; i < 100000; ++i)
                 infos += "\\info";
             return infos;
         }() + " x}",
         "x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = read(c.rtf);
        ASSERT_TRUE(reading.result.ok) << reading.result.message;
        EXPECT_EQ(reading.runs, c.runs);
        EXPECT_EQ(reading.result.footnotes, c.footnotes);
    }

    // What cannot be read says why.
    const Reading unclosed = read("{\\rtf1 " + std::string(100000, '{') + "x");
    EXPECT_FALSE(unclosed.result.ok);
    EXPECT_EQ(unclosed.result.failure, qv::rtf::parser::RtfFailure::UnclosedGroups);
}

TEST(RtfGrammarTest, HostileInputStaysFast)
{
    const auto start = std::chrono::steady_clock::now();
    // Font entries nested in font entries: each failed entry is read again as
    // a group, which must not double the work per level.
    std::string fonts = "{\\rtf1 ";
    for (int i = 0; i < 40; ++i)
        fonts += "{\\fonttbl{\\f0 ";
    fonts += "x";
    for (int i = 0; i < 40; ++i)
        fonts += "}}";
    const Reading nestedFonts = read(fonts + "}");
    EXPECT_TRUE(nestedFonts.result.ok) << nestedFonts.result.message;
    EXPECT_EQ(nestedFonts.runs, "x");

    // A long chain of \u escapes, each skipping the next.
    std::string chain = "{\\rtf1 ";
    for (int i = 0; i < 50000; ++i)
        chain += "\\u65";
    EXPECT_TRUE(read(chain + "}").result.ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}
