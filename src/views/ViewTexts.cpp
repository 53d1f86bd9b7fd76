/*
 * Looks up texts by key and puts a value in by plain search and replace.
 */
#include "views/ViewTexts.h"

#include "base/PreferenceManager.h"

wxString fillPlaceholder(const wxString& text, const wxString& placeholder, const wxString& value)
{
    // An empty placeholder would match without moving from forward, and the loop would never end.
    if (placeholder.empty())
        return text;
    wxString result;
    size_t from = 0;
    for (size_t found = text.find(placeholder); found != wxString::npos; found = text.find(placeholder, from)) {
        result += text.substr(from, found - from);
        result += value;
        // Continues behind the placeholder in the source text, so a value that contains the
        // placeholder is not replaced again. "%d of %d" with 7 gives "7 of 7".
        from = found + placeholder.length();
    }
    result += text.substr(from);
    return result;
}

wxString textWithName(const wxString& key, const wxString& value)
{
    return fillPlaceholder(PreferenceManager::texts().getString(key), "%ls", value);
}

wxString textWithNumber(const wxString& key, int number)
{
    return fillPlaceholder(PreferenceManager::texts().getString(key), "%d", wxString::Format("%d", number));
}
