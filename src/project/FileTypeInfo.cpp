/*
 * Describes the file kinds of the save dialogs and settles the paths those dialogs return.
 * Descriptors are built once from the text store, and their wildcards are joined into one filter
 * text. After the dialog closes, withChosenExtension strips the extension of the proposed type and
 * leaves the rest to withExtension, which adds the chosen one.
 */
#include "project/FileTypeInfo.h"

#include <algorithm>
#include <array>

#include <wx/utils.h>

#include "base/PreferenceManager.h"

namespace {

// "*.qvl3" becomes "*.qvl3;*.[qQ][vV][lL]3": GTK matches file patterns by
// case, and the toolkit takes a save dialog's extension from the first
// pattern, so the plain one leads and the case-blind one only widens the list.
wxString patternFor(const wxString& extension)
{
    const wxString plain = "*" + extension;
#ifdef __WXGTK__
    wxString caseless = "*";
    for (const wxUniChar c : extension) {
        const wxString lower = wxString(c).Lower();
        const wxString upper = wxString(c).Upper();
        // A character without case, such as the dot or a digit, stands as it is; an extension
        // without letters thus equals the plain pattern and is not listed twice.
        caseless += lower == upper ? lower : "[" + lower + upper + "]";
    }
    return caseless == plain ? plain : plain + ";" + caseless;
#else
    return plain;
#endif
}

bool isPatternCharacter(wxUniChar c)
{
    return c == '*' || c == '?' || c == '[' || c == ']';
}

} // namespace

FileTypeInfo::FileTypeInfo(wxString extension, wxString description, int type)
    : m_extension(std::move(extension)), m_description(std::move(description)), m_type(type)
{
}

wxString FileTypeInfo::getWildcard() const
{
    return m_description + " (*" + m_extension + ")|" + patternFor(m_extension);
}

const FileTypeInfo& getFileTypeInfo(unsigned int index)
{
    static const std::array<FileTypeInfo, 8> types = [] {
        const PreferenceManager& texts = PreferenceManager::texts();
        return std::array<FileTypeInfo, 8>{
            FileTypeInfo(".qv", texts.getString("FILE_DESCRIPTION_QVL2_PROJECT"), 1),
            FileTypeInfo(".qvl3", texts.getString("FILE_DESCRIPTION_QVL3_PROJECT"), 2),
            // The exchange formats keep their own names in every language.
            FileTypeInfo(".qdc", "REFI-QDA Codebook", 3),
            FileTypeInfo(".qdpx", "REFI-QDA Project", 4),
            FileTypeInfo(".rtf", texts.getString("FILE_DESCRIPTION_RTF"), 5),
            FileTypeInfo(".zip", texts.getString("FILE_DESCRIPTION_ZIP_RTF"), 6),
            FileTypeInfo(".docx", texts.getString("FILE_DESCRIPTION_DOCX"), 7),
            FileTypeInfo(".zip", texts.getString("FILE_DESCRIPTION_ZIP_DOCX"), 8),
        };
    }();
    // The index counts from 1 while the array counts from 0: 2 picks the second entry, and 0 or 9
    // is turned into 2 before the subtraction.
    if (index < 1 || index > types.size())
        index = FILE_TYPE_QVL3_PROJECT;
    return types[index - 1];
}

wxString joinWildcards(const std::vector<FileTypeInfo>& types)
{
    wxString joined;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0)
            joined += "|";
        joined += types[i].getWildcard();
    }
    return joined;
}

wxString withExtension(const wxString& path, const wxString& extension)
{
    wxString result = path;
    const int slash = result.Find('/', true);
    const int dot = result.Find('.', true);
    // A dot before the last slash belongs to a folder: in "/a.b/report" the dot is at 2 and the
    // slash at 4, so nothing is cut. Without a slash the -1 of wxNOT_FOUND lets a dot at any place
    // count.
    if (dot != wxNOT_FOUND && dot > slash) {
        const wxString last = result.Mid(static_cast<size_t>(dot));
        if (std::any_of(last.begin(), last.end(), isPatternCharacter))
            result.Truncate(static_cast<size_t>(dot));
    }
    if (!result.Lower().EndsWith(extension.Lower()))
        result += extension;
    return result;
}

wxString withChosenExtension(const wxString& path, const wxString& proposedExtension, const wxString& extension)
{
    wxString result = path;
    const wxString proposed = proposedExtension.Lower();
    // Truncating first turns "notes.docx" into "notes", which then becomes "notes.rtf"; equal
    // types are left alone, as there is nothing to swap.
    if (!proposed.empty() && proposed != extension.Lower() && result.Lower().EndsWith(proposed))
        result.Truncate(result.length() - proposed.length());
    return withExtension(result, extension);
}

wxString getOpenWildcard(const wxString& key)
{
    const PreferenceManager& texts = PreferenceManager::texts();
#ifdef __WXGTK__
    const wxString platformText = texts.getString(key + "_LINUX");
    // An empty text counts as not stored, so the common key is the fallback.
    if (!platformText.empty())
        return platformText;
#endif
    return texts.getString(key);
}
