/*
 * Shows message boxes that carry a "never show again" box and remembers the user's choice under a
 * preference key. The show functions test the key first, add the box, run the modal loop and then
 * write the state back, with the answer when the box is ticked. A dialog may be destroyed while
 * its loop runs, so box and dialog are held by weak references across showModal.
 * showWithNeverShowAgain takes the dialog over and destroys it, while showModalWithNeverShowAgain
 * leaves it to the caller.
 */
#include "gui/MessageHints.h"

#include "base/PreferenceManager.h"
#include "gui/Fonts.h"
#include "gui/MessageDlg.h"
#include "gui/QvCheckBox.h"
#include "gui/UrlOpener.h"

#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/weakref.h>

namespace {

// The stored value read as an integer: leading digits, anything else 0.
int storedValue(const wxString& key)
{
    return PreferenceManager::preferences().getInt(key);
}

// The box is offered only while the key's value reads as 0.
QvCheckBox* addNeverShowAgain(MessageDlg* dialog, const wxString& key, bool expand)
{
    // With a stored 2 the message still appears but gets no box. storeChoice then receives a null
    // reference, so the 2 survives.
    if (key.empty() || storedValue(key) != 0)
        return nullptr;
    auto* box = new QvCheckBox(dialog->getContentPanel(), wxID_ANY,
                               PreferenceManager::texts().getString("NEVER_SHOW_AGAIN"));
    box->applyLightOnDarkStyle();
    box->setChecked(false);
    box->setFontKind(WIDGET_FONT);
    dialog->addContent(box, BaseSize<int>(20), expand ? wxSizerFlags(0).Expand() : wxSizerFlags(0));
    return box;
}

// The box may have gone with a dialog destroyed during its loop: then
// nothing is stored.
void storeChoice(const wxString& key, const wxWeakRef<QvCheckBox>& box, int answer)
{
    if (!box)
        return;
    PreferenceManager& preferences = PreferenceManager::preferences();
    // An unticked box leaves an earlier answer in place. showWithNeverShowAgain reads it only
    // while the key is 1, and ticking the box here writes a fresh answer along with that 1.
    if (box->isChecked())
        preferences.set(key + hintAnswerSuffix, wxString::Format("%d", answer));
    preferences.set(key, wxString::Format("%d", box->isChecked() ? 1 : 0));
}

} // namespace

bool isMessageSuppressed(const wxString& key)
{
    return !key.empty() && storedValue(key) == 1;
}

int getSuppressedAnswer(const wxString& key)
{
    const wxString answer = PreferenceManager::preferences().getString(key + hintAnswerSuffix);
    long value = 0;
    // ToLong fails unless the whole text is a number, and ids below 1 are refused: "231" gives
    // ID_MSG_YES, while "-1" or "yes" gives ID_MSG_CANCEL.
    return answer.ToLong(&value) && value > 0 ? int(value) : ID_MSG_CANCEL;
}

int showWithNeverShowAgain(MessageDlg* dialog, const wxString& key)
{
    if (isMessageSuppressed(key)) {
        // The dialog belongs to this function on every path, so it goes even though it was never
        // shown. Callers must not touch it after the call.
        dialog->Destroy();
        return getSuppressedAnswer(key);
    }
    wxWeakRef<QvCheckBox> box = addNeverShowAgain(dialog, key, true);
    wxWeakRef<MessageDlg> alive(dialog);
    const int result = dialog->showModal();
    // Has to come before Destroy, because the box is a child inside the dialog and its state is
    // read here.
    storeChoice(key, box, result);
    if (alive)
        alive->Destroy();
    return result;
}

void showModalWithNeverShowAgain(MessageDlg* dialog, const wxString& key)
{
    // A silenced dialog stays as the caller built it and its modal loop never runs. The stored
    // answer is not passed on here; getSuppressedAnswer gives it.
    if (isMessageSuppressed(key))
        return;
    wxWeakRef<QvCheckBox> box = addNeverShowAgain(dialog, key, false);
    const int result = dialog->showModal();
    storeChoice(key, box, result);
}

void showMessageUnlessSuppressed(wxWindow* parent, const wxString& message, const wxString& key)
{
    // Tested before createOk, so that no dialog is built only to be destroyed again.
    if (isMessageSuppressed(key))
        return;
    showWithNeverShowAgain(MessageDlg::createOk(parent, message), key);
}

void showMainFrameMessageUnlessSuppressed(const wxString& message, const wxString& key)
{
    // The lookup gives null while no main window exists, and the message then has no parent.
    showMessageUnlessSuppressed(wxWindow::FindWindowById(mainWindowId), message, key);
}

void showHyperlinkMessage(wxWindow* parent, const wxString& message, const wxString& url, const wxString& key)
{
    if (isMessageSuppressed(key))
        return;
    MessageDlg* dialog = MessageDlg::createOk(parent, message);
    addHyperlink(dialog, url, url);
    showWithNeverShowAgain(dialog, key);
}

void addHyperlink(MessageDlg* dialog, const wxString& label, const wxString& url)
{
    // The generic control: the native one on GTK ignores the colours.
    auto* link = new wxGenericHyperlinkCtrl(dialog->getContentPanel(), wxID_ANY, label, url, wxDefaultPosition,
                                            wxDefaultSize, wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxBORDER_NONE,
                                            "hyperlink");
    link->SetFont(Fonts::getFont(TEXT_FONT_NORMAL));
    link->SetBackgroundColour(dialog->GetBackgroundColour());
    link->SetNormalColour(wxColour(150, 192, 232));
    link->SetHoverColour(wxColour(255, 255, 255));
    link->SetVisitedColour(wxColour(255, 255, 255));
    // The event is not skipped, so it counts as handled and the control does not launch a browser
    // by itself as well.
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent& event) { openUrl(event.GetURL()); });
    dialog->addContent(link, BaseSize<int>(20), wxSizerFlags(0).Expand());
}

wxString fillNumber(const wxString& text, int number)
{
    wxString result = text;
    // The text is never used as a format string: "Version %d, 50% faster" with 3 becomes "Version
    // 3, 50% faster".
    result.Replace("%d", wxString::Format("%d", number), false);
    return result;
}

wxString downloadPageUrl(const wxString& language)
{
    const wxString host = "https://www.tarnwick.example";
    // The match is exact: any code other than "de" leads to the English page.
    return language == "de" ? host + "/downloads" : host + "/english/downloads-en";
}

void showUpgradeNotice(wxWindow* parent, int newMajorVersion)
{
    // Silenced, it opens nothing: not even a download chosen when silencing.
    if (isMessageSuppressed("SHOW_UPGRADE_NOTIFICATION"))
        return;
    const wxString text = fillNumber(PreferenceManager::texts().getString("UPGRADE_AVAILABLE"), newMajorVersion);
    MessageDlg* dialog = MessageDlg::createOk(parent, text);
    dialog->addStretch();
    dialog->addButton(PreferenceManager::texts().getString("DOWNLOAD"), ID_DOWNLOAD);
    // The dialog is gone by now and only the id is left to test. If the box was ticked too, 122 is
    // stored as the answer, yet the page opens just this once because of the check at the top.
    if (showWithNeverShowAgain(dialog, "SHOW_UPGRADE_NOTIFICATION") == ID_DOWNLOAD)
        openUrl(downloadPageUrl(PreferenceManager::preferences().getString("LANGUAGE")));
}
