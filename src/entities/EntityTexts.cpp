/*
 * Builds display strings from model entities: a code's name with its shortened path, measured on a
 * device context, and the title line of an item's memo. The two functions share no state; the memo
 * title takes its fixed words from the translated texts.
 */
#include "entities/EntityTexts.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/Project.h"
#include "data/Text.h"
#include "gui/DrawingUtils.h"

#include <wx/dc.h>

wxString shortenCodePath(wxDC& dc, const Code& code, const wxFont& font, int maxWidth, wxSize& extent)
{
    dc.SetFont(font);
    const wxString name = code.getName();
    // The name has priority over the path: if it has to be shortened itself, it is returned alone
    // and extent is that of the shortened name.
    const wxString shortName = shortenText(dc, name, maxWidth, extent, false);
    if (shortName != name)
        return shortName;
    const wxString path = code.getPath();
    // Relies on the path ending with the name: a path of 12 characters with a name of 4 leaves the
    // first 8, separator included. A path shorter than the name leaves nothing.
    const wxString ancestors = path.Left(path.length() >= name.length() ? path.length() - name.length() : 0);
    if (ancestors.empty())
        return name;
    wxSize pathExtent;
    const wxString shortPath = shortenText(dc, ancestors, maxWidth - extent.x, pathExtent, false);
    // Only the width grows; the height stays that of the name.
    extent.x += pathExtent.x;
    return shortPath + name;
}

wxString getMemoTitle(const std::shared_ptr<Memoable>& item)
{
    const PreferenceManager& texts = PreferenceManager::texts();
    wxString title = texts.getString("COMMENT");
    if (!item)
        return title;
    if (std::dynamic_pointer_cast<Text>(item)) {
        title = texts.getString("TEXT_COMMENT");
    } else if (const auto code = std::dynamic_pointer_cast<Code>(item)) {
        const auto project = code->getProject();
        // The project's code for all memos is titled with its path instead of the general code
        // title.
        if (project && project->getAllMemoCode() == code)
            title = texts.getString("COMMENT_OF") + " '" + wxString(code->getPath()) + "'";
        else
            title = texts.getString("CODE_COMMENT");
    }
    const auto memo = item->getMemo();
    if (memo && memo != DocumentRegistry::getNullMemo() && !memo->getContent().empty()) {
        constexpr std::size_t kShown = 160;
        const std::wstring& content = memo->getContent();
        title += ": " + wxString(content.substr(0, kShown));
        // Exactly 160 characters are shown whole; the ellipsis starts with the 161st.
        if (content.size() > kShown)
            title += ELLIPSIS;
    }
    return title;
}
