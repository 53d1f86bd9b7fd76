#include "utils/FileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNamesTest, SafeNamesHoldNoSeparatorsControlsOrDirectionChanges)
{
    const struct {
        std::wstring in;
        std::wstring out;
    } rows[] = {
        {L"a/b:c?.txt", L"a_b_c_.txt"},                       // separators never make folders
        {L"\\*\"<>|", L"______"},                              // nor anything a file system refuses
        {L"Interview 3 (final).v2", L"Interview 3 (final).v2"}, // the rest stays
        {L"a\tb\nc\x7f", L"a_b_c_"},                          // C0 controls and DEL
        {L"x\x85y\x9bz", L"x_y_z"},                           // C1 controls
        {L"rtl\u202Egpj.exe", L"rtl_gpj.exe"},                // an override would show "exe.jpg"
        {L"a\u2066b\u200Fc\u061Cd", L"a_b_c_d"},              // isolates and marks
        {L"\u00FC/\U0001D11E", L"\u00FC_\U0001D11E"},         // letters outside ASCII stay
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.in));
        EXPECT_EQ(safeFileName(row.in), row.out);
    }
}

TEST(FileNamesTest, BoundedInUtf8BytesNeverInsideACharacter)
{
    EXPECT_EQ(safeFileName(std::wstring(300, L'a'), 255), std::wstring(255, L'a'));
    // Two bytes each: 127 fit in 255.
    EXPECT_EQ(safeFileName(std::wstring(300, L'\u00E4'), 255), std::wstring(127, L'\u00E4'));
    // Four bytes: one fits in 7, not two.
    EXPECT_EQ(safeFileName(L"\U0001D11E\U0001D11E", 7), L"\U0001D11E");
    EXPECT_EQ(safeFileName(L"abc", 0), L"");
}

} // namespace
