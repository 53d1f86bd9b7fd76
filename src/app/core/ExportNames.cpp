/*
 * Builds an export's proposed file name from the project's name and a suffix, then passes the
 * whole through safeFileName.
 */
#include "app/core/ExportNames.h"

#include "utils/FileNames.h"

#include <wx/filename.h>

namespace {

constexpr std::size_t MAX_PROPOSED_NAME_BYTES = 200;

} // namespace

wxString proposedExportFileName(const std::wstring& projectPath, const wxString& suffix)
{
    const wxString name = projectPath.empty() ? wxString() : wxFileName(projectPath).GetName();
    // Project "/a/Study.qvl3" with suffix "Codes" gives "Study - Codes".
    const wxString proposal = name.empty() ? suffix : name + " - " + suffix;
    return wxString(safeFileName(proposal.ToStdWstring(), MAX_PROPOSED_NAME_BYTES));
}
