// UTF-16 without a byte-order mark, told in any script and either byte order,
// while single-byte texts, UTF-8 and binary files are never taken for it.
#include "import/Utf16Recognition.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include <utf8.h>

#include "data/TextHelpers.h"
#include "import/TextImporter.h"
#include "utils/StringConversion.h"

using qv::import::recogniseUnmarkedUtf16;

namespace {

std::string utf16(const std::string& utf8Text, bool littleEndian)
{
    std::u16string units;
    utf8::utf8to16(utf8Text.begin(), utf8Text.end(), std::back_inserter(units));
    std::string bytes;
    for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Latin-1 (and Windows-1252 for the quotes) of a text of those characters.
std::string singleByte(const std::string& utf8Text)
{
    std::string bytes;
    for (auto it = utf8Text.begin(); it != utf8Text.end();) {
        const auto c = utf8::next(it, utf8Text.end());
        bytes += static_cast<char>(c == U'\u201E' ? 0x84 : c == U'\u201C' ? 0x93 : c == U'\u201D' ? 0x94 : c);
    }
    return bytes;
}

struct Script {
    const char* name;
    const char* text;
};

// Two lines of an interview each: spaces, punctuation and line ends as the
// scripts write them.
const Script kScripts[] = {
    {"Russian", "Интервью прошло у неё дома.\r\nОна рассказала о своей семье и о работе в школе.\r\n"},
    {"Greek", "Η συνέντευξη έγινε στο σπίτι της.\nΜίλησε για την οικογένειά της και τη δουλειά της.\n"},
    {"Arabic", "أجريت المقابلة في بيت المشاركة.\nتحدثت عن عائلتها وعن عملها في المدرسة.\n"},
    {"Chinese", "我们在她家里进行了访谈。\n她谈到了自己的家庭和在学校的工作。\n"},
    {"Japanese", "インタビューは彼女の家で行われました。\n彼女は家族と学校での仕事について話しました。\n"},
    {"German", "Das Gespräch fand bei ihr zu Hause statt.\nSie sprach über ihre Familie und die Arbeit.\n"},
    {"German and Russian", "Sie sagte: «Мы жили в деревне», wir lebten auf dem Dorf.\n"},
};

} // namespace

TEST(Utf16Recognition, EveryScriptInEitherByteOrderReadsAsItWasWritten)
{
    for (const Script& script : kScripts)
        for (const bool little : {true, false}) {
            SCOPED_TRACE(std::string(script.name) + (little ? " LE" : " BE"));
            const std::string bytes = utf16(script.text, little);
            const auto found = recogniseUnmarkedUtf16(bytes);
            ASSERT_STREQ(found.encoding, little ? "UTF-16LE" : "UTF-16BE");
            EXPECT_FALSE(found.oddLastByte);
            std::wstring text;
            PlainTextFindings findings;
            ASSERT_TRUE(decodePlainText(bytes, text, 1000, nullptr, &findings));
            std::wstring written = wstringFromUtf8(script.text);
            splitIntoParagraphs(written);
            EXPECT_EQ(text, written);
            EXPECT_EQ(findings.nulCharacters, 0u);
            // One byte too many is told, and the rest still read so.
            const auto odd = recogniseUnmarkedUtf16(bytes + '\n');
            EXPECT_STREQ(odd.encoding, found.encoding);
            EXPECT_TRUE(odd.oddLastByte);
        }
}

TEST(Utf16Recognition, SingleByteTextsUtf8AndBinaryFilesAreNotUtf16)
{
    std::mt19937 random(71);
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>(i % 7 == 0 ? 0 : random() & 0xFF);
    // An executable's header, then words of zeros and small numbers.
    std::string executable = std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0\x01\0\0\0", 24);
    for (int i = 0; i < 512; ++i)
        executable += std::string{static_cast<char>(random() & 0x3F), 0, 0, static_cast<char>(i & 0x7)};
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Latin-1", singleByte("Grüße aus Köln, sagte sie, und äußerte sich über die Schüler.\r\n")},
        {"Windows-1252 with quotes", singleByte("Sie sagte: „Wir können nicht mehr“ und ging.\r\n")},
        // Two ASCII letters make one ideograph when read as UTF-16.
        {"English of an even length", "Bush hid the facts"},
        {"UTF-8 Russian", "Интервью прошло у неё дома.\n"},
        {"UTF-8 with a stray NUL", std::string("ab\0cd\nef", 8)},
        {"UTF-8 with NULs, of an odd length", std::string("He\0lo\0world", 12)},
        {"UTF-8 with NULs at odd places", std::string("Ein Text\0 mit\0 Nullen\0", 23)},
        {"binary", binary},
        {"an executable", executable},
        {"a single byte", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recogniseUnmarkedUtf16(c.bytes).encoding, nullptr);
    }
}
