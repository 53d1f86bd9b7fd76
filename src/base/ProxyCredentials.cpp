#include "base/ProxyCredentials.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "utils/AtomicFile.h"
#include "utils/StringConversion.h"

#include <wx/log.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A user name and password are a short line; anything larger is not ours.
constexpr std::size_t maxCredentialBytes = 64 * 1024;
constexpr unsigned privateMode = 0600;

class ProxyGuard : public PreferenceObserver {
public:
    void watch(PreferenceManager& preferences, const wxString& dataFolder)
    {
        // Registered once per store: a second notice would find the value
        // already moved and take it for a value without credentials.
        if (store == &preferences)
            preferences.removeObserver(this, PROXY);
        store = &preferences;
        filePath = utf8FromWx(dataFolder + PROXY_CREDENTIALS_FILE);
        preferences.addObserver(this, PROXY);
        const wxString value = preferences.getString(PROXY);
        if (value.Contains(L"@") && keep(value))
            wxLogMessage("The proxy's user name and password moved from %s to %s", preferences.getFilePath(),
                         wxString::FromUTF8(filePath));
    }

    // Watching the process's preferences (not a store that was replaced).
    bool installed() const { return store != nullptr && store == &PreferenceManager::preferences(); }

    wxString get() const
    {
        const wxString address = store->getString(PROXY);
        // No proxy, or credentials that could not be moved out yet.
        if (address.empty() || address.Contains(L"@"))
            return address;
        const wxString credentials = readCredentials();
        return credentials.empty() ? address : credentials + L"@" + address;
    }

    // The credentials into the file, the address into the preference.
    bool keep(const wxString& value)
    {
        const ProxyValueParts parts = splitProxyValue(value);
        if (!writeCredentials(parts.credentials))
            return false;
        moving = true;
        try {
            store->set(PROXY, parts.address);
        } catch (...) {
            moving = false;
            throw;
        }
        moving = false;
        return true;
    }

    void preferenceChanged(const wxString& key, PreferenceChange kind) override
    {
        if (key != PROXY || kind != PreferenceChange::Set || moving || !store)
            return;
        keep(store->getString(PROXY));
    }

private:
    bool writeCredentials(const wxString& credentials)
    {
        if (credentials.empty()) {
            if (::unlink(filePath.c_str()) != 0 && errno != ENOENT)
                wxLogError("ERROR: Removing %s failed: %s", wxString::FromUTF8(filePath),
                           wxString::FromUTF8(std::strerror(errno)));
            return true;
        }
        std::string error;
        if (!writeFileAtomically(filePath, utf8FromWx(credentials) + "\n", error, privateMode)) {
            wxLogError("ERROR: Storing the proxy's user name and password in %s failed: %s",
                       wxString::FromUTF8(filePath), wxString::FromUTF8(error));
            return false;
        }
        return true;
    }

    wxString readCredentials() const
    {
        std::string bytes;
        if (readWholeFile(filePath, maxCredentialBytes, bytes) != ReadResult::Ok)
            return wxString();
        // A file that others may read (copied in by hand) is made private again.
        struct stat info {};
        if (::stat(filePath.c_str(), &info) == 0 && (info.st_mode & 077) != 0 &&
            ::chmod(filePath.c_str(), privateMode) == 0)
            wxLogWarning("%s was readable by others; it is private again", wxString::FromUTF8(filePath));
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
            bytes.pop_back();
        return wxString::FromUTF8(bytes.data(), bytes.size());
    }

    PreferenceManager* store = nullptr;
    std::string filePath;
    bool moving = false;
};

// Its destructor touches no store: the stores it watched may be gone first.
ProxyGuard& guard()
{
    static ProxyGuard instance;
    return instance;
}

} // namespace

ProxyValueParts splitProxyValue(const wxString& value)
{
    const int at = value.Find('@', true);
    if (at == wxNOT_FOUND)
        return {wxString(), value};
    return {value.Left(at), value.Mid(at + 1)};
}

void guardProxyCredentials(PreferenceManager& preferences, const wxString& dataFolder)
{
    guard().watch(preferences, dataFolder);
}

wxString getProxyPreference()
{
    return guard().installed() ? guard().get() : PreferenceManager::preferences().getString(PROXY);
}

bool setProxyPreference(const wxString& value)
{
    if (!guard().installed()) {
        PreferenceManager::preferences().set(PROXY, value);
        return true;
    }
    return guard().keep(value);
}
