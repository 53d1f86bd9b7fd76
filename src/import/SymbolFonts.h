// Characters of symbol fonts. Word stores a character picked from a font such
// as Symbol or Wingdings as the font's name and a code, not as text; the
// code is the font's own byte, usually shifted into the private use area
// (F020 to F0FF) as Windows does for symbol fonts.
#pragma once

#include <string_view>

namespace qv::rtf {

// The Unicode character the code stands for in that font: Symbol's Greek
// letters, arrows and mathematical signs map to their Unicode characters;
// any other code, and every code of another font, is given as it is. 0 for
// a code that is no character (0, a surrogate, beyond U+10FFFF).
char32_t symbolFontCharacter(std::string_view font, char32_t code);

// True for the Symbol font's name, in any case.
bool isSymbolFont(std::string_view font);

} // namespace qv::rtf
