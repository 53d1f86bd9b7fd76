/*
 * Checks, row by row from two tables, the names getKeyName gives for single key codes and the text
 * getKeyCombinationText builds from a code and three modifier flags, including the prefix it hands
 * back through its last argument.
 */
#include "utils/KeyNames.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyNames, NamesOfKeyCodes)
{
    // Codes without a name, such as 0, 31 and 364, give an empty string, and 43 and 335 both give
    // +, so a name does not lead back to one code.
    const std::pair<int, const char*> cases[] = {
        {65, "A"},           {97, "a"},          {43, "+"},           {127, "DEL"},
        {322, ""},           {31, ""},           {128, ""},           {0, ""},
        {340, "F1"},         {351, "F12"},       {363, "F24"},        {324, "NUM 0"},
        {333, "NUM 9"},      {334, "*"},         {335, "+"},          {337, "-"},
        {339, "/"},          {387, "NUM *"},     {388, "NUM +"},      {390, "NUM -"},
        {392, "NUM /"},      {314, "\u2190"},    {315, "\u2191"},     {316, "\u2192"},
        {317, "\u2193"},     {376, "NUM \u2190"}, {377, "NUM \u2191"}, {378, "NUM \u2192"},
        {379, "NUM \u2193"}, {13, "ENTER"},      {370, "NUM ENTER"},  {8, "BACKSPACE"},
        {9, "TAB"},          {369, "NUM TAB"},   {32, "SPACE"},       {364, ""},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(getKeyName(code), wxString::FromUTF8(name));
    }
}

TEST(KeyNames, CombinationTextAndItsModifiers)
{
    struct Case {
        int code;
        bool control, shift, alt;
        const char* text;
        const char* modifiers;
    };
    const Case cases[] = {
        {67, true, true, false, "CTRL+SHIFT+C", "CTRL+SHIFT+"},
        {370, false, false, false, "NUM ENTER", ""},
        {322, true, false, false, "CTRL+", "CTRL+"},
        {8, false, true, true, "SHIFT+ALT+BACKSPACE", "SHIFT+ALT+"},
        {85, true, false, true, "CTRL+ALT+U", "CTRL+ALT+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand so that a call that leaves it untouched fails, notably in the 370 row,
        // where it has to end up empty.
        wxString modifiers = "stale";
        EXPECT_EQ(getKeyCombinationText(c.code, c.control, c.shift, c.alt, modifiers), c.text);
        EXPECT_EQ(modifiers, c.modifiers);
    }
}

} // namespace
