// The update check against a small HTTP server on 127.0.0.1 that each test
// starts: answer kinds, refused and failed answers, time-outs, the proxy, and
// the version and proxy rules.
#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "base/UpdateCheck.h"

#include "ScriptedHttpServer.h"

#include <Poco/Net/ServerSocket.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

using Kind = UpdateOutcome::Kind;

class UpdateCheckTest : public ::testing::Test {
protected:
    wxString base() const { return server.address("/qvl/update/test/"); }
    // Sets up the answer first and then runs the check in the calling thread, without a proxy, as
    // version 3.4.5. The time-out of three seconds ends a test whose server does not answer.
    UpdateOutcome answer(const std::string& body, int status = 200)
    {
        script.body = body;
        script.status = status;
        return checkForUpdate(UpdateEndpoint{base(), {}, std::chrono::milliseconds(3000)}, "3.4.5");
    }

    // Must stay declared before script, which is a reference into it.
    qvtest::ScriptedHttpServer server;
    qvtest::Script& script = server.script;
};

TEST_F(UpdateCheckTest, EachAnswerKindIsRecognised)
{
    struct Case {
        const char* body;
        Kind kind;
        int major;
        const char* text; // message or version
    };
    // A major version of 2 is what the outcome holds when the answer names none. "NEW VERSION:
    // 3.10" beats the running 3.4.5 because 10 is greater than 4 as a number, while as text "1"
    // sorts before "4".
    const Case cases[] = {
        {"UPGRADE 4", Kind::Upgrade, 4, ""},
        {"UPGRADE Quarvelyn 5\r\n", Kind::Upgrade, 5, ""},  // number after the last blank; line end dropped
        {"UPGRADE soon", Kind::Upgrade, 0, ""},             // no digits: 0
        {"upgrade 4", Kind::Nothing, 2, ""},                // prefixes are case-sensitive
        {"MESSAGE: Servers move on Friday", Kind::Message, 2, "Servers move on Friday"},
        {"MESSAGE: Gr\xC3\xBC\xC3\x9F" "e", Kind::Message, 2, "Gr\u00FC\u00DFe"}, // UTF-8
        {"NEW VERSION: 3.4.6", Kind::NewVersion, 2, "3.4.6"},
        {"NEW VERSION: 3.10", Kind::NewVersion, 2, "3.10"}, // numeric, not text order
        {"NEW VERSION: 3.4.5", Kind::Nothing, 2, ""},       // the running version
        {"NEW VERSION: 3.4.4", Kind::Nothing, 2, ""},
        {"NEW VERSION: 3.5&u=../../x", Kind::Nothing, 2, ""}, // only digits and dots
        {"NEW VERSION: ", Kind::Nothing, 2, ""},
        {"<html><body>It works!</body></html>", Kind::Nothing, 2, ""},
        {"\xFF\xFEU\0P", Kind::Nothing, 2, ""},
        {"", Kind::Nothing, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const UpdateOutcome outcome = answer(c.body);
        EXPECT_EQ(outcome.kind, c.kind) << outcome.error;
        EXPECT_EQ(outcome.newestMajorVersion, c.major);
        // Only a Message fills the message; for the other kinds the version is looked at, which
        // has to be empty unless a newer one was offered.
        EXPECT_EQ(c.kind == Kind::Message ? outcome.message : outcome.version, wxString::FromUTF8(c.text));
    }
    // Holds the request of the last row. The system and the running version are added to the base
    // address as a query.
    EXPECT_EQ(server.lastUri(), "/qvl/update/test/?os=linux&v=3.4.5");
}

TEST_F(UpdateCheckTest, FailedAnswersAreFailuresNotAnswers)
{
    struct Case {
        const char* what;
        int status;
        std::string body;
        long long announced;
        const char* reason;
    };
    // The bodies of the first two rows would be valid answers with status 200, so the status has
    // to be looked at first. "NEW VERS" is 8 bytes long with 40 announced, hence "8 of 40". The
    // oversized body is longer than the limit by the 9 characters of "MESSAGE: ".
    const Case cases[] = {
        {"not found", 404, "UPGRADE 9", -1, "404"},
        {"server error", 500, "MESSAGE: trace", -1, "500"},
        {"redirect", 302, "", -1, "302"},
        {"short body", 200, "NEW VERS", 40, "8 of 40"},
        {"oversized body", 200, "MESSAGE: " + std::string(UPDATE_ANSWER_LIMIT, 'x'), -1, "longer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script keeps its values from one request to the next, so this is set for every row;
        // otherwise the 40 of the short body would also apply to the oversized one.
        script.announcedLength = c.announced;
        const UpdateOutcome outcome = answer(c.body, c.status);
        EXPECT_EQ(outcome.kind, Kind::Failed);
        EXPECT_TRUE(outcome.error.Contains(c.reason)) << outcome.error;
        EXPECT_EQ(outcome.newestMajorVersion, UPDATE_DEFAULT_MAJOR);
    }
}

TEST_F(UpdateCheckTest, SilentOrAbsentEndpointFails)
{
    script.body = "UPGRADE 9";
    // This test does not release the answer, so only the 200 ms time-out can end the check.
    script.holdUntilReleased = true;
    const UpdateOutcome slow = checkForUpdate(UpdateEndpoint{base(), {}, std::chrono::milliseconds(200)}, "3.4.5");
    EXPECT_EQ(slow.kind, Kind::Failed);
    EXPECT_TRUE(slow.error.Lower().Contains("timeout")) << slow.error;

    // A port nobody listens on.
    int closedPort;
    {
        // Port 0 lets the system choose a free port. The socket closes at the end of the block,
        // which leaves a port number that was just free and has no listener.
        Poco::Net::ServerSocket probe(Poco::Net::SocketAddress("127.0.0.1", 0));
        closedPort = probe.address().port();
    }
    const UpdateOutcome refused = checkForUpdate(
        UpdateEndpoint{wxString::Format("http://127.0.0.1:%d/qvl/update/", closedPort), {}, std::chrono::milliseconds(1000)},
        "3.4.5");
    EXPECT_EQ(refused.kind, Kind::Failed);
    EXPECT_FALSE(refused.error.empty());

    // An address with a scheme other than HTTP has to end as a failure too, not as an exception
    // that reaches the caller.
    const UpdateOutcome notHttp = checkForUpdate(UpdateEndpoint{"file:///etc/passwd", {}}, "3.4.5");
    EXPECT_EQ(notHttp.kind, Kind::Failed);
}

// The server holds its answer until the test has seen that startUpdateCheck() returned without it.
// The outcome then has to arrive twice, through the callback and through the future.
TEST_F(UpdateCheckTest, CheckRunsOffTheCallingThreadAndReportsWhenDone)
{
    script.body = "MESSAGE: late";
    script.holdUntilReleased = true;
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    std::optional<UpdateOutcome> reported;
    std::shared_future<UpdateOutcome> future =
        startUpdateCheck(UpdateEndpoint{base(), {}, std::chrono::milliseconds(5000)}, "3.4.5",
                         [&](const UpdateOutcome& outcome) {
                             // The callback runs on another thread, so the shared optional is
                             // written under the mutex that the waiting test also takes.
                             std::lock_guard lock(doneMutex);
                             reported = outcome;
                             doneSignal.notify_all();
                         });
    // The server holds its answer, so the call came back without it.
    EXPECT_NE(future.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
    server.releaseAnswer();
    std::unique_lock lock(doneMutex);
    // The predicate covers a callback that ran before this wait began, whose notification would
    // otherwise be missed. The ten seconds only bound a test that fails.
    ASSERT_TRUE(doneSignal.wait_for(lock, std::chrono::seconds(10), [&] { return reported.has_value(); }));
    EXPECT_EQ(reported->kind, Kind::Message);
    EXPECT_EQ(reported->message, "late");
    EXPECT_EQ(future.get().message, "late");
}

TEST_F(UpdateCheckTest, ProxyGetsTheAbsoluteAddressAndTheCredentials)
{
    script.body = "UPGRADE 4";
    // The test server plays the proxy. The host in the endpoint uses the reserved "invalid"
    // domain, so the check can only succeed if the request goes to the proxy and the name is not
    // resolved locally.
    const ProxySettings proxy =
        parseProxy(wxString::Format("anna:s3cret@127.0.0.1:%d", server.port()));
    const UpdateOutcome outcome =
        checkForUpdate(UpdateEndpoint{"http://updates.invalid/qvl/update/", proxy, std::chrono::milliseconds(3000)}, "3.4.5");
    EXPECT_EQ(outcome.kind, Kind::Upgrade) << outcome.error;
    // A proxy needs the whole address in the request line, here with the port written out, where a
    // direct request carries just path and query.
    EXPECT_EQ(server.lastUri(), "http://updates.invalid:80/qvl/update/?os=linux&v=3.4.5");
    EXPECT_EQ(script.lastProxyAuthorization, "Basic YW5uYTpzM2NyZXQ="); // anna:s3cret
}

TEST(UpdateRules, ProxyText)
{
    struct Case {
        const char* text;
        const char* host;
        int port;
        const char* user;
        const char* password;
    };
    // Parsing is all or nothing: without a host or with a port that is missing, 0 or above 65535,
    // every field stays empty, so half a proxy is not used.
    const Case cases[] = {
        {"u:p@h:8080", "h", 8080, "u", "p"},
        {"h:8080", "h", 8080, "", ""},
        {"u:a:b@c@proxy.lan:3128", "proxy.lan", 3128, "u", "b"}, // host after the last "@", password after the last ":"
        {"", "", 0, "", ""},
        {"proxy.lan", "", 0, "", ""},      // no port: no proxy
        {"proxy.lan:0", "", 0, "", ""},
        {"proxy.lan:99999", "", 0, "", ""},
        {":8080", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ProxySettings proxy = parseProxy(c.text);
        EXPECT_EQ(proxy.host, c.host);
        EXPECT_EQ(proxy.port, c.port);
        EXPECT_EQ(proxy.user, c.user);
        EXPECT_EQ(proxy.password, c.password);
    }
}

TEST(UpdateRules, Versions)
{
    for (const char* plain : {"3", "3.4.5", "10.0.12"}) {
        SCOPED_TRACE(plain);
        EXPECT_TRUE(isPlainVersion(plain));
    }
    // Each part needs at least one digit, and only ASCII digits count: U+0663 is a digit in
    // Unicode but is refused. Blanks and line ends are not trimmed.
    for (const char* other : {"", ".3", "3.", "3..4", "3.4-beta", " 3.4", "3.4\n", "3/../4", "\u0663.4"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(isPlainVersion(wxString::FromUTF8(other)));
    }
    struct Order {
        const char* a;
        const char* b;
        int sign;
    };
    // Parts are compared as numbers from the left, and a missing part counts as 0: "3.4" equals
    // "3.4.0" and is below "3.4.1".
    const Order orders[] = {
        {"3.4.5", "3.4.5", 0}, {"3.4.10", "3.4.9", 1}, {"3.4", "3.4.0", 0}, {"3.4", "3.4.1", -1}, {"4", "3.99.99", 1},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(std::string(o.a) + " vs " + o.b);
        const int result = compareVersions(o.a, o.b);
        // Reduces the result to -1, 0 or 1, since only its sign matters and not its size.
        EXPECT_EQ((result > 0) - (result < 0), o.sign);
    }
    EXPECT_EQ(majorVersion(PROGRAM_VERSION), 3);
}

TEST(UpdateRules, TestVariantOfTheBaseAddress)
{
    PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(""));
    PreferenceManager::preferences().set(UPDATE_URL, "http://www.tarnwick.example/qvl/update/");
    setTestUrls(false);
    EXPECT_EQ(getUpdateBaseAddress(), "http://www.tarnwick.example/qvl/update/");
    setTestUrls(true);
    EXPECT_EQ(getUpdateBaseAddress(), "http://www.tarnwick.example/qvl/update/test/");
    // The switch is global and would otherwise change the addresses in later tests.
    setTestUrls(false);
}

} // namespace
