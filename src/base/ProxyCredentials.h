// The PROXY preference, "[user ":" password "@"] host ":" port", kept in two
// places: prefs.pref holds only host and port, while the user name and
// password live in a file of the data folder that only the user may read
// (mode 0600, replaced atomically), as ~/.netrc and git's credential store
// keep theirs. Reading the preference through here joins both again, so the
// value means what it always meant.
//
// Whenever PROXY is set with credentials (also by an old prefs.pref at load),
// they move to the file at once and the preference keeps the rest; setting it
// without credentials removes the file. The password is never logged.
#pragma once

#include <wx/string.h>

class PreferenceManager;

// The file's name in the data folder.
inline const wxString PROXY_CREDENTIALS_FILE = L"proxy-credentials";

struct ProxyValueParts {
    wxString credentials; // user [":" password], empty when the value has none
    wxString address;     // host ":" port
};
// Splits at the last "@", so that credentials + "@" + address is the value.
ProxyValueParts splitProxyValue(const wxString& value);

// Watches PROXY in the store (the process's preferences, until the next
// call) and keeps its credentials in the file in dataFolder (which ends with
// a separator). Moves credentials that the store holds now into the file:
// prefs.pref written by an older version is cleaned when it is loaded. When
// the file cannot be written the store keeps the value as it is (nothing is
// lost) and an "ERROR: " line is logged.
void guardProxyCredentials(PreferenceManager& preferences, const wxString& dataFolder);

// The full PROXY value: the preference joined with the stored credentials.
wxString getProxyPreference();
// Sets the full value; false when its credentials could not be stored (the
// preference is then unchanged).
bool setProxyPreference(const wxString& value);
