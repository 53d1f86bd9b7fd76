/*
 * Looks the key up in the preference manager's texts and converts the result to std::wstring.
 */
#include "data/TextLookup.h"

#include "base/PreferenceManager.h"
#include "utils/StringConversion.h"

std::wstring lookupText(const wchar_t* key)
{
    return wstringFromWx(PreferenceManager::texts().getString(key));
}
