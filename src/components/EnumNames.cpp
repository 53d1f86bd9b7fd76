/*
 * Finds one name in a comma-separated list by cutting names off its front until the wanted
 * position is reached.
 */
#include "components/EnumNames.h"

std::string enumNameAt(std::string_view names, int value)
{
    constexpr std::string_view blanks = " \t\r\n";
    for (int position = 0; value >= 0; ++position) {
        const std::size_t comma = names.find(',');
        if (position == value) {
            std::string_view token = names.substr(0, comma);
            const std::size_t first = token.find_first_not_of(blanks);
            if (first == std::string_view::npos)
                return {};
            token = token.substr(first, token.find_last_not_of(blanks) - first + 1);
            return std::string(token);
        }
        if (comma == std::string_view::npos)
            break;
        // For "A, B" and value 1 this drops "A,", and the next round trims " B" to "B".
        names.remove_prefix(comma + 1);
    }
    return {};
}
