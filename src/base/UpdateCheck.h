// The update check that needs no display: the request to the update endpoint,
// the one-line answer and the version rules. Start-up runs it off the GUI
// thread (startUpdateCheck) and shows the outcome through UpdateDlg.
//
// Answer grammar (one line of UTF-8, prefixes case-sensitive, first match
// decides):
//   "UPGRADE " text       -> a newer major version: the number after the
//                            text's last blank (its leading digits, else 0)
//   "MESSAGE: " text      -> a message for the user
//   "NEW VERSION: " v     -> a newer release, v = digits and dots only
//   anything else         -> nothing to do
#pragma once

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

// The preference holding the base address of the update endpoint (a path
// ending in "/qvl/update/"), and its default.
inline const wxString UPDATE_URL = L"UPDATE_URL";
inline const wxString UPDATE_URL_DEFAULT = L"http://www.tarnwick.example/qvl/update/";

// How long a waiting update check waits for the answer before it goes on
// without it (start-up itself does not wait).
inline constexpr std::chrono::milliseconds UPDATE_START_WAIT{2000};
// Time-out of each step of the request (connect, send, receive).
inline constexpr std::chrono::milliseconds UPDATE_REQUEST_TIMEOUT{5000};
// An answer is one short line; anything longer is not the endpoint's.
inline constexpr size_t UPDATE_ANSWER_LIMIT = 4096;
// Newest major version when no "UPGRADE " answer came.
inline constexpr int UPDATE_DEFAULT_MAJOR = 2;

// The base address of the update endpoint: the preference UPDATE_URL, with
// "test/" appended when the command line asked for the test variant.
void setTestUrls(bool test);
wxString getUpdateBaseAddress();

// "[user ":" password "@"] host ":" port"; an empty text is no proxy.
struct ProxySettings {
    wxString host;
    unsigned short port = 0;
    wxString user;
    wxString password;
    bool empty() const { return host.empty(); }
};
ProxySettings parseProxy(const wxString& proxy);

struct UpdateEndpoint {
    wxString baseAddress;
    ProxySettings proxy;
    std::chrono::milliseconds timeout = UPDATE_REQUEST_TIMEOUT;
};

// The address asked: base + "?os=linux&v=" + the running version.
wxString updateRequestUrl(const wxString& baseAddress, const wxString& runningVersion);

// The body of a plain HTTP GET. Fails (with a reason) on a refused or timed
// out connection, a status other than 200, a body shorter than its announced
// length, or a body longer than `limit` bytes.
struct HttpBody {
    bool ok = false;
    wxString error;
    std::string bytes;
};
HttpBody httpGet(const wxString& url, const ProxySettings& proxy, std::chrono::milliseconds timeout, size_t limit);

// A version text of digits and dots ("3.4.10"); nothing else is accepted.
bool isPlainVersion(const wxString& version);
// <0, 0, >0 as a is older, the same, newer than b (numeric per part, missing
// parts count as 0). Both must be plain versions.
int compareVersions(const wxString& a, const wxString& b);
int majorVersion(const wxString& version);

struct UpdateOutcome {
    enum class Kind { Failed, Nothing, Upgrade, Message, NewVersion };
    Kind kind = Kind::Nothing;
    wxString error;          // Failed: why
    int newestMajorVersion = UPDATE_DEFAULT_MAJOR;
    wxString message;        // Message: the text
    wxString version;        // NewVersion: the announced version
};

// Reads an answer body (the grammar above). A "NEW VERSION: " whose version
// is not plain, or not newer than the running one, is nothing to do.
UpdateOutcome parseUpdateAnswer(const std::string& body, const wxString& runningVersion);

// Request and answer, blocking.
UpdateOutcome checkForUpdate(const UpdateEndpoint& endpoint, const wxString& runningVersion);

// Runs checkForUpdate on a thread of its own. `whenDone`, when given, runs on
// that thread with the outcome after the future became ready; the thread
// outlives the caller's wait when the endpoint is slow.
std::shared_future<UpdateOutcome> startUpdateCheck(const UpdateEndpoint& endpoint, const wxString& runningVersion,
                                                   std::function<void(const UpdateOutcome&)> whenDone = {});
