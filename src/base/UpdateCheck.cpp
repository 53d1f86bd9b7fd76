/*
 * Asks an HTTP endpoint about newer versions and turns its one-line answer into an outcome.
 * startUpdateCheck() runs checkForUpdate() on a thread of its own, which builds the address,
 * fetches the body with httpGet() and passes a complete one to parseUpdateAnswer(). Transport
 * problems end as kind Failed with an error text, while an unrecognised answer leaves the outcome
 * at its defaults. Address and proxy reach the worker inside the endpoint argument, so it does not
 * read the preferences itself.
 */
#include "base/UpdateCheck.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/URI.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

std::atomic<bool> testUrls{false};

// Leading decimal digits as a number, 0 when there are none; stops before it
// could overflow.
int leadingNumber(const wxString& text)
{
    int value = 0;
    for (wxUniChar c : text) {
        // The limit is tested before multiplying: 99999999 may still take a ninth digit, and the
        // largest result, 999999999, fits an int. Later digits are ignored.
        if (c < '0' || c > '9' || value > 99999999)
            break;
        value = value * 10 + static_cast<int>(c.GetValue() - '0');
    }
    return value;
}

wxString afterPrefix(const wxString& answer, const wxString& prefix)
{
    return answer.Mid(prefix.length());
}

} // namespace

void setTestUrls(bool test)
{
    testUrls = test;
}

wxString getUpdateBaseAddress()
{
    wxString base = PreferenceManager::preferences().getString(UPDATE_URL);
    // Appended without a separator, so the stored address has to end with a slash to name a folder
    // below it.
    if (testUrls)
        base += "test/";
    return base;
}

ProxySettings parseProxy(const wxString& proxy)
{
    ProxySettings settings;
    if (proxy.empty())
        return settings;
    const int lastAt = proxy.Find('@', true);
    const wxString hostPart = lastAt == wxNOT_FOUND ? proxy : proxy.Mid(lastAt + 1);
    const int colon = hostPart.Find(':', true);
    unsigned long port = 0;
    // The port is what follows the last colon and must be a whole number from 1 to 65535, with a
    // host before it. proxy:8080 passes; proxy, :8080 and proxy:0 do not.
    if (colon == wxNOT_FOUND || colon == 0 || !hostPart.Mid(colon + 1).ToULong(&port) || port == 0 || port > 65535)
        return settings; // no usable host and port: no proxy
    settings.host = hostPart.Left(colon);
    settings.port = static_cast<unsigned short>(port);
    if (lastAt != wxNOT_FOUND) {
        const wxString credentials = proxy.Left(proxy.Find('@'));
        settings.user = credentials.BeforeFirst(':');
        settings.password = credentials.Find(':') == wxNOT_FOUND ? wxString() : credentials.AfterLast(':');
    }
    return settings;
}

wxString updateRequestUrl(const wxString& baseAddress, const wxString& runningVersion)
{
    std::string version;
    // Escapes the characters that would end or split the query value: version 4.1+git is sent as
    // 4.1%2Bgit.
    Poco::URI::encode(runningVersion.ToStdString(wxConvUTF8), "&=#+?/", version);
    return baseAddress + "?os=linux&v=" + wxString::FromUTF8(version);
}

HttpBody httpGet(const wxString& url, const ProxySettings& proxy, std::chrono::milliseconds timeout, size_t limit)
{
    HttpBody result;
    try {
        const Poco::URI uri(url.ToStdString(wxConvUTF8));
        if (uri.getScheme() != "http" || uri.getHost().empty()) {
            result.error = "not a plain HTTP address: " + url;
            return result;
        }
        Poco::Net::HTTPClientSession session(uri.getHost(), uri.getPort());
        const Poco::Timespan span(std::chrono::duration_cast<std::chrono::microseconds>(timeout).count());
        // The three limits are for connecting, sending and receiving, each counted separately, so
        // the whole call can take longer than timeout.
        session.setTimeout(span, span, span);
        if (!proxy.empty()) {
            session.setProxy(proxy.host.ToStdString(wxConvUTF8), proxy.port);
            if (!proxy.user.empty())
                session.setProxyCredentials(proxy.user.ToStdString(wxConvUTF8), proxy.password.ToStdString(wxConvUTF8));
        }
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, uri.getPathAndQuery(),
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        session.sendRequest(request);
        Poco::Net::HTTPResponse response;
        std::istream& body = session.receiveResponse(response);
        // Redirects are not followed, so a 301 is a failure just like a 404.
        if (response.getStatus() != Poco::Net::HTTPResponse::HTTP_OK) {
            result.error = wxString::Format("HTTP status %d", static_cast<int>(response.getStatus()));
            return result;
        }
        char buffer[8192];
        while (body) {
            body.read(buffer, sizeof buffer);
            // The last read usually comes up short and puts the stream in a fail state, yet
            // gcount() still tells how many bytes arrived; appending before the loop test keeps
            // them.
            result.bytes.append(buffer, static_cast<size_t>(body.gcount()));
            // Checked after each block, so at most 8192 bytes beyond the limit are ever held.
            if (result.bytes.size() > limit) {
                result.error = wxString::Format("answer longer than %zu bytes", limit);
                result.bytes.clear();
                return result;
            }
        }
        // A broken connection or a receive time-out ends the stream in a bad
        // state, not at its end: the body is then incomplete.
        if (body.bad()) {
            result.error = "the answer broke off";
            result.bytes.clear();
            return result;
        }
        // A connection closed early can look like a normal end; the announced length reveals it.
        // Without that header the body is taken as it came.
        if (response.hasContentLength() &&
            static_cast<long long>(result.bytes.size()) != response.getContentLength64()) {
            result.error = wxString::Format("the answer has %zu of %lld bytes", result.bytes.size(),
                                            static_cast<long long>(response.getContentLength64()));
            result.bytes.clear();
            return result;
        }
        result.ok = true;
    } catch (const Poco::Exception& e) {
        // Poco::Exception derives from std::exception, so this handler has to stand before the
        // general one to be reached.
        result.error = wxString::FromUTF8(e.displayText());
    } catch (const std::exception& e) {
        result.error = wxString::FromUTF8(e.what());
    }
    return result;
}

bool isPlainVersion(const wxString& version)
{
    if (version.empty() || version.length() > 32)
        return false;
    // Demands a digit before each dot and at the end: 4.10.2 passes, while .4, 4..1 and 4. fail.
    bool digitBefore = false;
    for (wxUniChar c : version) {
        if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else if (c == '.' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

int compareVersions(const wxString& a, const wxString& b)
{
    wxString restA = a;
    wxString restB = b;
    // Parts compare as numbers and a missing one counts as 0: 1.10 is above 1.9, and 2.0 equals 2.
    while (!restA.empty() || !restB.empty()) {
        const int partA = leadingNumber(restA.BeforeFirst('.'));
        const int partB = leadingNumber(restB.BeforeFirst('.'));
        if (partA != partB)
            return partA < partB ? -1 : 1;
        restA = restA.Find('.') == wxNOT_FOUND ? wxString() : restA.AfterFirst('.');
        restB = restB.Find('.') == wxNOT_FOUND ? wxString() : restB.AfterFirst('.');
    }
    return 0;
}

int majorVersion(const wxString& version)
{
    return leadingNumber(version.BeforeFirst('.'));
}

UpdateOutcome parseUpdateAnswer(const std::string& body, const wxString& runningVersion)
{
    UpdateOutcome outcome;
    wxString answer = wxString::FromUTF8(body.data(), body.size());
    if (answer.empty() && !body.empty())
        return outcome; // not UTF-8: not the endpoint's
    // The endpoint writes one line; its line end is no part of the answer.
    answer = answer.BeforeFirst('\n');
    if (answer.EndsWith("\r"))
        answer.RemoveLast();
    if (answer.StartsWith("UPGRADE ")) {
        const wxString rest = afterPrefix(answer, "UPGRADE ");
        outcome.kind = UpdateOutcome::Kind::Upgrade;
        // AfterLast() gives the whole text when there is no blank, so a rest of 5 gives 5 just as
        // a rest ending in " 5" does.
        outcome.newestMajorVersion = leadingNumber(rest.AfterLast(' '));
    } else if (answer.StartsWith("MESSAGE: ")) {
        outcome.kind = UpdateOutcome::Kind::Message;
        outcome.message = afterPrefix(answer, "MESSAGE: ");
    } else if (answer.StartsWith("NEW VERSION: ")) {
        const wxString version = afterPrefix(answer, "NEW VERSION: ");
        // The form is checked first because compareVersions() would read junk as 0 or drop its
        // tail. An equal or older version sets nothing: running 4.2 and hearing 4.2 announces no
        // update.
        if (isPlainVersion(version) && compareVersions(version, runningVersion) > 0) {
            outcome.kind = UpdateOutcome::Kind::NewVersion;
            outcome.version = version;
        }
    }
    return outcome;
}

UpdateOutcome checkForUpdate(const UpdateEndpoint& endpoint, const wxString& runningVersion)
{
    const HttpBody body = httpGet(updateRequestUrl(endpoint.baseAddress, runningVersion), endpoint.proxy,
                                  endpoint.timeout, UPDATE_ANSWER_LIMIT);
    if (!body.ok) {
        UpdateOutcome failed;
        failed.kind = UpdateOutcome::Kind::Failed;
        failed.error = body.error;
        return failed;
    }
    return parseUpdateAnswer(body.bytes, runningVersion);
}

std::shared_future<UpdateOutcome> startUpdateCheck(const UpdateEndpoint& endpoint, const wxString& runningVersion,
                                                   std::function<void(const UpdateOutcome&)> whenDone)
{
    auto promise = std::make_shared<std::promise<UpdateOutcome>>();
    std::shared_future<UpdateOutcome> future = promise->get_future().share();
    // The thread is detached and may outlive the caller's arguments, so it works on its own
    // copies. Nothing joins it; waiting goes through the returned future.
    std::thread([promise, endpoint, version = runningVersion, whenDone = std::move(whenDone)] {
        const UpdateOutcome outcome = checkForUpdate(endpoint, version);
        // Set before the callback, so a waiter may continue while whenDone still runs, on this
        // worker thread and not the caller's.
        promise->set_value(outcome);
        if (whenDone)
            whenDone(outcome);
    }).detach();
    return future;
}
