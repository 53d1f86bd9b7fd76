// Archives of the zip writer read back whole by another reader: an entry
// deflated in pieces on several cores, a stored one and an empty one.
#include <random>

#include <gtest/gtest.h>

#include "DocxTestSupport.h"
#include "RawZip.h"
#include "TempDir.h"
#include "export/ZipWriter.h"

TEST(ZipWriter, EntriesPackedInPiecesUnpackWhole)
{
    // Several pieces of text that repeats across their borders, so each
    // piece leans on the one before it.
    std::mt19937 random(3);
    std::string text;
    while (text.size() < 3'500'000)
        text += "word" + std::to_string(random() % 5000) + (random() % 9 ? " " : "\n");
    const std::string stored = "already packed";
    const std::vector<ZipEntryData> packed = packZipEntries({{text, true}, {stored, false}, {"", true}}, 6);
    ASSERT_EQ(packed.size(), 3u);
    EXPECT_LT(packed[0].bytes.size(), text.size() / 3);
    EXPECT_EQ(packed[0].crc, deflatedZipEntry(text, 6).crc);

    ZipWriter zip(0);
    zip.addFolder("sources/");
    zip.add("sources/text.txt", packed[0]);
    zip.add("sources/stored.docx", packed[1], stored);
    zip.add("sources/empty.txt", packed[2]);
    const std::string archive = zip.finish();
    qvtest::TempDir dir;
    qvtest::writeFileBytes(dir.file("out.zip"), archive);
    const auto entries = qvtest::readZipEntries(dir.file("out.zip"));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries.at("sources/text.txt") == text);
    EXPECT_EQ(entries.at("sources/stored.docx"), stored);
    EXPECT_EQ(entries.at("sources/empty.txt"), "");
    const auto raw = qvtest::rawZipEntries(archive);
    ASSERT_EQ(raw.size(), 4u);
    EXPECT_EQ(raw[2].method, 0);
    EXPECT_EQ(raw[2].packed, stored);
    // Info-ZIP checks every entry's checksum too.
    if (std::system("unzip -v > /dev/null 2>&1") == 0) {
        const std::string command = "unzip -tq '" + dir.file("out.zip").string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}
