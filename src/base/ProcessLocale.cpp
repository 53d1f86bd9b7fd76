#include "base/ProcessLocale.h"

#include <cstdlib>
#include <locale>
#include <stdexcept>

namespace {

// The locale's own punctuation without grouping, so 1234567 is never written
// as 1,234,567 into a file or a number field.
template <class Char>
class NoGrouping : public std::numpunct_byname<Char> {
public:
    explicit NoGrouping(const std::string& name) : std::numpunct_byname<Char>(name) {}

protected:
    std::string do_grouping() const override { return std::string(); }
};

// The name the empty locale name stands for, as the C library reads the
// environment, for the report.
std::string userLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return value;
    }
    return "C";
}

std::locale withoutGrouping(const std::string& name)
{
    std::locale result(std::locale(name.c_str()), new NoGrouping<char>(name));
    return std::locale(result, new NoGrouping<wchar_t>(name));
}

} // namespace

ProcessLocaleResult installProcessLocale(const std::string& name)
{
    ProcessLocaleResult result;
    std::locale chosen;
    try {
        chosen = withoutGrouping(name);
    } catch (const std::runtime_error&) {
        // An unknown name (LANG naming a locale that is not installed) throws:
        // start with the classic locale instead of not at all.
        result.fellBack = true;
        result.refusedName = name.empty() ? userLocaleName() : name;
        chosen = withoutGrouping("C");
    }
    // The combined locale has no name, so this leaves the C runtime's locale alone.
    std::locale::global(chosen);
    return result;
}
