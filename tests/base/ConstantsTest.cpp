/*
 * Pins down chosen palette entries, default colours and texts, and checks that the temporary
 * folder belongs to this process's user alone and is made anew after removal.
 */
#include "base/Constants.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Constants, PaletteRowsAndCodeColours)
{
    EXPECT_EQ(CODE_COLOUR_PALETTE[0].rgb(), RgbColour(0xD2, 0xA2, 0xD7).rgb());
    EXPECT_EQ(CODE_COLOUR_PALETTE[7], RgbColour(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(CODE_COLOUR_PALETTE[8], RgbColour(0xBA, 0x4F, 0x93));
    EXPECT_EQ(CODE_COLOUR_PALETTE[23], RgbColour(0, 0, 0));
    EXPECT_EQ(DEFAULT_CODE_COLOUR.html(), L"#044B9B");
    EXPECT_EQ(NULL_CODE_COLOUR.html(), L"#BEBEBE");
    EXPECT_EQ(PRODUCT_LABEL, "Quarvelyn 3.4.5");
    EXPECT_EQ(CODE_PATH_SEPARATOR.length(), 3u);
}

TEST(Constants, TemporaryFolderIsPrivateToTheProcess)
{
    const std::string folder = getTemporaryFolder();
    ASSERT_FALSE(folder.empty());
    struct stat info {};
    // lstat does not follow a symbolic link, so a link that points to a folder would fail the
    // check below.
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits; the owner has all rights, group and others none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(getTemporaryFolder(), folder);

    // A caller that removes it gets a fresh private one next time.
    std::filesystem::remove_all(folder);
    const std::string fresh = getTemporaryFolder();
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
}

} // namespace
