// The file name an export proposes: the project's name before the suffix,
// one safe file name, bounded.
#include "app/core/ExportNames.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportNamesTest, TheProposalIsOneSafeBoundedFileName)
{
    struct Case {
        const char* what;
        std::wstring projectPath;
        wxString suffix;
        wxString expected;
    };
    const Case cases[] = {
        {"a project without a file: the suffix alone", L"", "Table", "Table"},
        {"the project's name without folder and extension", L"/home/u/Study 2.qvl3", "Table", "Study 2 - Table"},
        {"a group's name makes no folder and hides no extension", L"/p/Study.qvl3", L"Group A/B\u202Eexe.doc",
         "Study - Group A_B_exe.doc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(proposedExportFileName(c.projectPath, c.suffix), c.expected);
    }
    // Room is left for the extension and the temporary name beside the target.
    EXPECT_EQ(proposedExportFileName(L"/p/Study.qvl3", wxString(300, 'a')).size(), 200u);
    EXPECT_EQ(proposedExportFileName(L"", wxString(300, 'a')).size(), 200u);
}

} // namespace
