/*
 * Fetches dialog texts by key and fills values into them by a scan of its own, without a
 * printf-style formatter.
 */
#include "dialogs/PrefTexts.h"

#include "base/PreferenceManager.h"

wxString prefText(const wxString& key)
{
    return PreferenceManager::texts().getString(key);
}

wxString fillTexts(const wxString& text, std::initializer_list<wxString> values)
{
    wxString result;
    auto value = values.begin();
    size_t at = 0;
    while (at < text.length()) {
        const size_t percent = text.find('%', at);
        if (percent == wxString::npos || value == values.end())
            break;
        result += text.substr(at, percent - at);
        size_t length = 0;
        if (text.compare(percent, 2, "%s") == 0)
            length = 2;
        else if (text.compare(percent, 3, "%ls") == 0)
            length = 3;
        if (length == 0) {
            result += '%';
            at = percent + 1;
            continue;
        }
        // The search goes on in the text behind the conversion, so an inserted value is not
        // scanned itself: "A%sB%lsC" with "x" and "%s" gives "AxB%sC".
        result += *value++;
        at = percent + length;
    }
    if (at < text.length())
        result += text.substr(at);
    return result;
}
