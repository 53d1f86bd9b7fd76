/*
 * Builds the support mail and hands it to the system as a link. composeSupportMail() joins
 * translated phrases with project counts and system facts; sendSupportMail() opens the result. If
 * opening fails, the same mail supplies the clipboard text and the recipient named in the message.
 */
#include "controllers/SupportMail.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "base/SystemInfo.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "gui/MessageDlg.h"
#include "gui/UrlOpener.h"

#include <wx/clipbrd.h>

namespace {

wxString text(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

wxString number(long long value)
{
    return wxString::Format("%lld", value);
}

void copyToClipboard(const wxString& content)
{
    // The locker opens the clipboard and closes it again on leaving the function. If it cannot be
    // opened, nothing is copied and the caller is not told.
    wxClipboardLocker locker;
    if (!locker)
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(content));
}

} // namespace

Mail composeSupportMail(const std::shared_ptr<Project>& project)
{
    Mail mail(SUPPORT_ADDRESS, text("SUPPORT_MAIL_SUBJECT"));
    mail.addLine(text("SUPPORT_MAIL_SALUTATION"));
    mail.newLine();
    mail.addLine(text("SUPPORT_MAIL_REQUEST"));
    mail.newLine();
    mail.newLine();
    mail.addLine(text("SUPPORT_MAIL_INFORMATION"));
    mail.newLine();

    // These stay zero without a project, so the mail has the same lines either way.
    long long codes = 0, texts = 0, comments = 0, codings = 0;
    if (project) {
        const auto codeList = project->getCodes();
        codes = static_cast<long long>(codeList.size());
        texts = static_cast<long long>(DocumentRegistry::getDocuments(project).size());
        comments = PassageRegistry::getCommentCount(project);
        // Codings are summed code by code: three codes with 2, 0 and 5 codings give 7.
        for (const auto& code : codeList)
            codings += static_cast<long long>(PassageRegistry::getCodingsWithCode(code).size());
    }
    mail.addLine(L"Codes: " + number(codes));
    mail.addLine(L"Texts: " + number(texts));
    mail.addLine(L"Comments: " + number(comments));
    mail.addLine(L"Codings: " + number(codings));

    const SystemInfo& system = SystemInfo::get();
    mail.addLine(L"Operating system: " + system.getOSName() + L" " + number(system.getMajorVersion()));
    // A minor version of -1 means there is none to show: major 11 then stands alone, while 14 and
    // 2 are written as 14, a point and 2.
    if (system.getMinorVersion() != -1) {
        mail.append(L".");
        mail.append(number(system.getMinorVersion()));
    }
    mail.addLine(L"Execution directory: " + AppDirectories::get().getExecutionDirectory());
    // The path is asked for with its volume and without a trailing separator.
    mail.addLine(L"Preference directory: " + AppDirectories::get().getPreferenceDirectory().GetPath(wxPATH_GET_VOLUME));
    return mail;
}

bool sendSupportMail(wxWindow* parent)
{
    const Mail mail = composeSupportMail(ProjectRegistry::getCurrentProject());
    if (openUrl(mail.getLink()))
        return true;
    copyToClipboard(mail.getPlainBody());
    wxString message = text("SUPPORT_MAIL_NO_PROGRAM");
    // The last argument limits the replacement to the first placeholder in the translated text.
    message.Replace(L"%s", mail.getRecipient(), false);
    MessageDlg* dialog = MessageDlg::createOk(parent, message);
    dialog->centreOn(parent);
    dialog->showModal();
    // A wxWidgets window is released with Destroy(), not delete.
    dialog->Destroy();
    return false;
}
