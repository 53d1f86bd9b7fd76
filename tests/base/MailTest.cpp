/*
 * Checks how an address, a subject and a body become a mailto link, first one character at a time
 * through encode and then as a whole link. The last test checks the form of the folder paths that
 * AppDirectories gives.
 */
#include "base/Mail.h"

#include <gtest/gtest.h>

TEST(MailTest, EncodesWhatAMailtoLinkCannotCarry)
{
    // Escapes are made per UTF-8 byte, so the one character U+00E4 becomes the two escapes %C3%A4.
    const struct {
        const wchar_t* text;
        const char* encoded;
    } cases[] = {
        {L" ", "%20"},   {L"\n", "%0A"},   {L"\\", "%5C"}, {L"&", "%26"},  {L"+", "%2B"},  {L"#", "%23"},
        {L"?", "%3F"},   {L"=", "%3D"},    {L"(", "%28"},  {L"!", "%21"},  {L"*", "%2A"},  {L"'", "%27"},
        {L",", "%2C"},   {L"$", "%24"},    {L"%", "%25"},  {L"\u00e4", "%C3%A4"},
        {L"@:/-_.~", "@:/-_.~"}, {L"aZ09", "aZ09"}, {L"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mail::encode(c.text), wxString(c.encoded)) << wxString(c.text);
}

TEST(MailTest, LinkLeavesOutEmptyFieldsAndTheFirstFieldFollowsTheQuestionMark)
{
    // Three calls give two breaks: addLine separates "b" from "a", and newLine adds the last one.
    Mail both(L"help@example.org", L"Hi there");
    both.addLine(L"a");
    both.addLine(L"b");
    both.newLine();
    EXPECT_EQ(both.getLink(), "mailto:help@example.org?subject=Hi%20there&body=a%0Ab%0A");
    EXPECT_EQ(both.getPlainBody(), "a\nb\n");

    Mail subjectOnly(L"help@example.org", L"S");
    EXPECT_EQ(subjectOnly.getLink(), "mailto:help@example.org?subject=S");

    // append joins without a break, so "x y" and "z" give "x yz".
    Mail bodyOnly(L"help@example.org", L"");
    bodyOnly.append(L"x y");
    bodyOnly.append(L"z");
    EXPECT_EQ(bodyOnly.getLink(), "mailto:help@example.org?body=x%20yz");
}

TEST(MailTest, FoldersAreNamedAsTheMailShowsThem)
{
    const wxString execution = AppDirectories::get().getExecutionDirectory();
    EXPECT_TRUE(execution.EndsWith("/")) << execution;
    EXPECT_TRUE(wxFileName::DirExists(execution)) << execution;
    const wxString preferences = AppDirectories::get().getPreferenceDirectory().GetPath(wxPATH_GET_VOLUME);
    EXPECT_FALSE(preferences.EndsWith("/")) << preferences;
    EXPECT_TRUE(preferences.EndsWith("Quarvelyn")) << preferences;
}
