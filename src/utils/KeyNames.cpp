/*
 * Turns toolkit key codes into display text through one lookup table, with a character fallback
 * for codes the table lacks. The combination text puts the modifier prefix in front of that name.
 */
#include "utils/KeyNames.h"

#include <unordered_map>

#include <wx/defs.h>

namespace {

const std::unordered_map<int, wxString>& keyNameTable()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::unordered_map<int, wxString> table = [] {
        std::unordered_map<int, wxString> names;
        // Relies on the toolkit numbering these keys without gaps: i = 4 names WXK_F1 + 4 "F5".
        for (int i = 0; i < 24; ++i)
            names[WXK_F1 + i] = wxString::Format("F%d", i + 1);
        for (int i = 0; i < 10; ++i)
            names[WXK_NUMPAD0 + i] = wxString::Format("NUM %d", i);
        names[WXK_MULTIPLY] = L"*";
        names[WXK_ADD] = L"+";
        names[WXK_SUBTRACT] = L"-";
        names[WXK_DIVIDE] = L"/";
        names[WXK_NUMPAD_MULTIPLY] = L"NUM *";
        names[WXK_NUMPAD_ADD] = L"NUM +";
        names[WXK_NUMPAD_SUBTRACT] = L"NUM -";
        names[WXK_NUMPAD_DIVIDE] = L"NUM /";
        names[WXK_LEFT] = L"\u2190";
        names[WXK_UP] = L"\u2191";
        names[WXK_RIGHT] = L"\u2192";
        names[WXK_DOWN] = L"\u2193";
        names[WXK_NUMPAD_LEFT] = L"NUM \u2190";
        names[WXK_NUMPAD_UP] = L"NUM \u2191";
        names[WXK_NUMPAD_RIGHT] = L"NUM \u2192";
        names[WXK_NUMPAD_DOWN] = L"NUM \u2193";
        names[WXK_RETURN] = L"ENTER";
        names[WXK_NUMPAD_ENTER] = L"NUM ENTER";
        names[WXK_BACK] = L"BACKSPACE";
        names[WXK_DELETE] = L"DEL";
        names[WXK_TAB] = L"TAB";
        names[WXK_NUMPAD_TAB] = L"NUM TAB";
        names[WXK_SPACE] = L"SPACE";
        return names;
    }();
    return table;
}

} // namespace

wxString getKeyName(int keyCode)
{
    const auto& table = keyNameTable();
    if (const auto it = table.find(keyCode); it != table.end())
        return it->second;
    // The table already answers for 32 (SPACE) and 127 (DEL), so this serves 33 to 126: 67 gives
    // "C".
    if (keyCode >= 32 && keyCode <= 127)
        return wxString(static_cast<wchar_t>(keyCode));
    return wxString();
}

wxString getKeyCombinationText(int keyCode, bool control, bool shift, bool alt, wxString& modifiers)
{
    // Cleared first, so a reused string keeps no earlier prefix. An unnamed key yields the prefix
    // alone.
    modifiers.clear();
    if (control)
        modifiers += L"CTRL+";
    if (shift)
        modifiers += L"SHIFT+";
    if (alt)
        modifiers += L"ALT+";
    return modifiers + getKeyName(keyCode);
}
