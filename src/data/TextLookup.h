// The user-visible text of a text key in the current language, as the model's
// wide text; empty for an unknown key.
#pragma once

#include <string>

std::wstring lookupText(const wchar_t* key);
