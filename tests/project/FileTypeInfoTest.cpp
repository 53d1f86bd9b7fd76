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
        {0, ".qvl3", "Quarvelyn 3 project (*.qvl3)|*.qvl3;*.[qQ][vV][lL]3", 2},
        {1, ".qv", "Quarvelyn 2 project (*.qv)|*.qv;*.[qQ][vV]", 1},
        {2, ".qvl3", "Quarvelyn 3 project (*.qvl3)|*.qvl3;*.[qQ][vV][lL]3", 2},
        {3, ".qdc", "REFI-QDA Codebook (*.qdc)|*.qdc;*.[qQ][dD][cC]", 3},
        {4, ".qdpx", "REFI-QDA Project (*.qdpx)|*.qdpx;*.[qQ][dD][pP][xX]", 4},
        {5, ".rtf", "Rich Text Format (*.rtf)|*.rtf;*.[rR][tT][fF]", 5},
        {6, ".zip", "Rich Text Format (*.rtf) as ZIP (*.zip)|*.zip;*.[zZ][iI][pP]", 6},
        {7, ".docx", "Word document (*.docx)|*.docx;*.[dD][oO][cC][xX]", 7},
        {8, ".zip", "Word documents (*.docx) as ZIP (*.zip)|*.zip;*.[zZ][iI][pP]", 8},
        {9, ".qvl3", "Quarvelyn 3 project (*.qvl3)|*.qvl3;*.[qQ][vV][lL]3", 2},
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

// What a save dialog's answer becomes under the chosen type.
TEST(FileTypeExtensionTest, TypedNamesGetTheTypesExtensionAndNoPattern)
{
    const struct {
        const char* typed;
        const char* extension;
        const char* path;
    } rows[] = {
        {"/out/a", ".docx", "/out/a.docx"},                                 // typed without one
        {"/out/a.docx", ".docx", "/out/a.docx"},                            // already there
        {"/out/a.DOCX", ".docx", "/out/a.DOCX"},                            // there in another case
        {"/out/a.Docx", ".docx", "/out/a.Docx"},                            // mixed case
        {"/out/a.rtf", ".docx", "/out/a.rtf.docx"},                         // another type's: kept, ours follows
        {"/out/a.[dD][oO][cC][xX]", ".docx", "/out/a.docx"},                // a filter pattern is no extension
        {"/out/memos.*", ".rtf", "/out/memos.rtf"},                         // nor is a bare star
        {"/out/v1.2 - Group", ".zip", "/out/v1.2 - Group.zip"},             // a dot inside the name stays
        {"/out.d/[draft]", ".docx", "/out.d/[draft].docx"},                 // brackets without a dot are a name
        {"/out/a.qdpx", ".qdpx", "/out/a.qdpx"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(withExtension(row.typed, row.extension), row.path);
    }
}

// A save dialog proposes its name with the first type's extension; GTK's
// dialog leaves the name as it is when another type is chosen. That proposed
// extension gives way to the chosen one; any other is the user's and stays.
TEST(FileTypeExtensionTest, TheProposedExtensionGivesWayToTheChosenType)
{
    const struct {
        const char* answered;
        const char* proposed;
        const char* chosen;
        const char* path;
    } rows[] = {
        {"/out/Selection.docx", ".docx", ".rtf", "/out/Selection.rtf"},  // proposed name, other type
        {"/out/Selection.DOCX", ".docx", ".rtf", "/out/Selection.rtf"},  // in another case
        {"/out/Selection.docx", ".docx", ".docx", "/out/Selection.docx"}, // the first type itself
        {"/out/Selection", ".docx", ".rtf", "/out/Selection.rtf"},       // typed without one
        {"/out/notes.txt", ".docx", ".rtf", "/out/notes.txt.rtf"},       // the user's own: kept
        {"/out/demo.qdpx", ".qdpx", ".qdc", "/out/demo.qdc"},            // exchange package or codebook
        {"/out/a.rtf", "", ".rtf", "/out/a.rtf"},                        // nothing proposed
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answered);
        EXPECT_EQ(withChosenExtension(row.answered, row.proposed, row.chosen), row.path);
    }
}
