// Enumerations declared together with the text that names their enumerators,
// for the few places that write an enumerator's name (the filter export) and
// for logging.
#pragma once

#include <string>
#include <string_view>

// The text of an enumeration declared with QV_NAMED_ENUM, under EnumNames<E>::text.
template <class Enum>
struct EnumNames;

// Declares `enum class Name` with the given enumerators, numbered from 0, and
// EnumNames<Name>::text listing them in declaration order exactly as written:
// ", " between them normally, "," alone where the list is written so. One
// source for both keeps a name text from ever drifting from its enumeration.
// Enumerators take no explicit values, so the text holds names only.
#define QV_NAMED_ENUM(Name, ...)                                                                   \
    enum class Name { __VA_ARGS__ };                                                               \
    template <>                                                                                    \
    struct EnumNames<Name> {                                                                       \
        static constexpr std::string_view text = #__VA_ARGS__;                                     \
    }

// The name at position value of a name text: the text is split at each ",",
// the token at that position is trimmed of white space at both ends. A
// position outside the list gives the empty text.
std::string enumNameAt(std::string_view names, int value);

// The number of names in a name text.
constexpr int enumNameCount(std::string_view names)
{
    int count = names.empty() ? 0 : 1;
    for (char c : names)
        count += c == ',' ? 1 : 0;
    return count;
}

template <class Enum>
std::string enumName(Enum value)
{
    return enumNameAt(EnumNames<Enum>::text, static_cast<int>(value));
}

template <class Enum>
constexpr int enumCount()
{
    return enumNameCount(EnumNames<Enum>::text);
}
