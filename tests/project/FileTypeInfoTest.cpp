#include <gtest/gtest.h>

#include "base/PreferenceManager.h"
#include "project/FileTypeInfo.h"

namespace {

// The descriptors take their texts from the store at their first use, so the
// store is filled once before any test of this suite runs.
class FileTypeInfoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto texts = std::make_unique<PreferenceManager>(wxString());
        PreferenceManager::ValueMap values;
        values["FILE_DESCRIPTION_QVL2_PROJECT"] = "Quarvelyn 2 project";
        values["FILE_DESCRIPTION_QVL3_PROJECT"] = "Quarvelyn 3 project";
        values["FILE_DESCRIPTION_RTF"] = "Rich Text Format";
        values["FILE_DESCRIPTION_ZIP_RTF"] = "Rich Text Format (*.rtf) as ZIP";
        values["FILE_DESCRIPTION_DOCX"] = "Word document";
        values["FILE_DESCRIPTION_ZIP_DOCX"] = "Word documents (*.docx) as ZIP";
        values["WILDCARD_QVL3_PROJECT"] = "Quarvelyn 3 project (*.qvl3)|*.qvl3";
        values["WILDCARD_QVL3_PROJECT_LINUX"] = "Quarvelyn 3 project (*.qvl3)|*.[qQ][vV][lL]3";
        values["WILDCARD_REFI_PROJECT"] = "REFI-QDA Project (*.qdpx)|*.qdpx";
        texts->overlayValues(values);
        PreferenceManager::setTexts(std::move(texts));
    }
};

} // namespace

TEST_F(FileTypeInfoTest, Descriptors)
{
    const struct {
        unsigned int index;
        const char* extension;
        const char* wildcard;
        int type;
    } rows[] = {
        {0, ".qvl3", "Quarvelyn 3 project (*.qvl3)|*.[qQ][vV][lL]3", 2},
        {1, ".qv", "Quarvelyn 2 project (*.qv)|*.[qQ][vV]", 1},
        {2, ".qvl3", "Quarvelyn 3 project (*.qvl3)|*.[qQ][vV][lL]3", 2},
        {3, ".qdc", "REFI-QDA Codebook (*.qdc)|*.[qQ][dD][cC]", 3},
        {4, ".qdpx", "REFI-QDA Project (*.qdpx)|*.[qQ][dD][pP][xX]", 4},
        {5, ".rtf", "Rich Text Format (*.rtf)|*.[rR][tT][fF]", 5},
        {6, ".zip", "Rich Text Format (*.rtf) as ZIP (*.zip)|*.[zZ][iI][pP]", 6},
        {7, ".docx", "Word document (*.docx)|*.[dD][oO][cC][xX]", 7},
        {8, ".zip", "Word documents (*.docx) as ZIP (*.zip)|*.[zZ][iI][pP]", 8},
        {9, ".qvl3", "Quarvelyn 3 project (*.qvl3)|*.[qQ][vV][lL]3", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        const FileTypeInfo& info = getFileTypeInfo(row.index);
        EXPECT_EQ(info.getExtension(), row.extension);
        EXPECT_EQ(info.getWildcard(), row.wildcard);
        EXPECT_EQ(info.getType(), row.type);
    }
    EXPECT_EQ(&getFileTypeInfo(0), &getFileTypeInfo(2)) << "one descriptor per type";
}

TEST_F(FileTypeInfoTest, JoinedWildcards)
{
    EXPECT_EQ(joinWildcards({}), "");
    const wxString joined = joinWildcards({getFileTypeInfo(FILE_TYPE_DOCX), getFileTypeInfo(FILE_TYPE_RTF)});
    EXPECT_EQ(joined, getFileTypeInfo(7).getWildcard() + "|" + getFileTypeInfo(5).getWildcard());
    EXPECT_EQ(joined.Freq('|'), 3u);
}

TEST_F(FileTypeInfoTest, OpenDialogTakesTheLinuxVariantWhereThereIsOne)
{
    EXPECT_EQ(getOpenWildcard("WILDCARD_QVL3_PROJECT"), "Quarvelyn 3 project (*.qvl3)|*.[qQ][vV][lL]3");
    EXPECT_EQ(getOpenWildcard("WILDCARD_REFI_PROJECT"), "REFI-QDA Project (*.qdpx)|*.qdpx");
    EXPECT_EQ(getOpenWildcard("WILDCARD_NONE"), "");
}
