/*
 * Checks that installProcessLocale copes with a locale that cannot be had, reports the refused
 * name, and leaves numbers without grouping in every case tried. The fixture saves LANG and the
 * global locale, because each case changes both for the whole process.
 */
#include "base/ProcessLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace {

// Puts the global locale and LANG back after each test.
class ProcessLocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* lang = std::getenv("LANG");
        hadLang = lang != nullptr;
        // Copied because setenv may invalidate the pointer that getenv returned.
        if (hadLang)
            savedLang = lang;
    }
    void TearDown() override
    {
        if (hadLang)
            setenv("LANG", savedLang.c_str(), 1);
        else
            unsetenv("LANG");
        std::locale::global(previous);
    }

    // A default-constructed locale is a copy of the global one, taken here before the test body
    // runs.
    std::locale previous;
    bool hadLang = false;
    std::string savedLang;
};

std::string formatted(long value)
{
    // A stream takes the global locale when it is constructed, so it must be created after the
    // installation.
    std::ostringstream narrow;
    narrow << value;
    return narrow.str();
}

std::wstring wideFormatted(long value)
{
    std::wostringstream wide;
    wide << value;
    return wide.str();
}

TEST_F(ProcessLocaleTest, LocaleThatIsNotInstalledFallsBackToClassic)
{
    struct Case {
        const char* what;
        const char* lang;
        std::string name;
        bool fellBack;
        std::string refused;
    };
    const Case cases[] = {
        {"LANG names a locale that is not installed", "xx_YY.UTF-8", "", true, "xx_YY.UTF-8"},
        {"a name asked for directly that does not exist", "C", "zz_QQ", true, "zz_QQ"},
        {"the installed C.UTF-8", "C.UTF-8", "", false, ""},
        {"the classic locale", "C", "C", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // LC_ALL and LC_NUMERIC take precedence over LANG and would hide the case's value.
        unsetenv("LC_ALL");
        unsetenv("LC_NUMERIC");
        setenv("LANG", c.lang, 1);
        ProcessLocaleResult result;
        ASSERT_NO_THROW(result = installProcessLocale(c.name));
        EXPECT_EQ(result.fellBack, c.fellBack);
        EXPECT_EQ(result.refusedName, c.refused);
        // Whatever the outcome, numbers come out plain.
        EXPECT_EQ(formatted(1234567), "1234567");
        EXPECT_EQ(wideFormatted(-7654321), L"-7654321");
        // Empty grouping means no thousands separators, so 1234567 cannot become 1,234,567.
        EXPECT_TRUE(std::use_facet<std::numpunct<char>>(std::locale()).grouping().empty());
        EXPECT_TRUE(std::use_facet<std::numpunct<wchar_t>>(std::locale()).grouping().empty());
    }
}

} // namespace
