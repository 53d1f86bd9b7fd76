// Hints the user may silence for good: a "never show again" check box whose
// state is stored in a preference under the hint's own key ("1" silences it,
// "0" or absent shows it with the box, any other number shows it without).
//
// A question silenced together with an answer keeps that answer under the key
// with the suffix "_ANSWER", and a silenced question gives it back: the user
// who ticked the box and said "Yes" keeps getting "Yes", not a cancel.
#pragma once

#include <wx/string.h>

class MessageDlg;
class wxWindow;

inline constexpr const char* hintAnswerSuffix = "_ANSWER";

bool isMessageSuppressed(const wxString& key);
// The answer a silenced hint gives: the one stored when it was silenced, else
// the cancel id.
int getSuppressedAnswer(const wxString& key);
// Shows the dialog (adding the check box where the key allows) and destroys
// it; returns the answer, or the silenced answer without showing anything.
int showWithNeverShowAgain(MessageDlg* dialog, const wxString& key);
// Shows the dialog unless silenced; the caller reads the result and destroys it.
void showModalWithNeverShowAgain(MessageDlg* dialog, const wxString& key);
void showMessageUnlessSuppressed(wxWindow* parent, const wxString& message, const wxString& key);
void showMainFrameMessageUnlessSuppressed(const wxString& message, const wxString& key);

// A hint with a link to the address below the message; the link opens it in
// the default browser.
void showHyperlinkMessage(wxWindow* parent, const wxString& message, const wxString& url, const wxString& key);
// Adds a link below the dialog's texts that opens the address in the default
// browser.
void addHyperlink(MessageDlg* dialog, const wxString& label, const wxString& url);

// The notice of a newer major version, with a button that opens the download
// page for the interface language.
inline constexpr int ID_DOWNLOAD = 122;
void showUpgradeNotice(wxWindow* parent, int newMajorVersion);
wxString downloadPageUrl(const wxString& language);
// The text with its first "%d" replaced by the number; other % signs stay, so
// a translation can never make the text read an argument that is not there.
wxString fillNumber(const wxString& text, int number);
