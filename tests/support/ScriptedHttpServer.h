// A small HTTP server on 127.0.0.1 (a free port) that answers every request
// with a scripted status and body, can hold its answer until released, and
// keeps the last request's address and proxy credentials.
#pragma once

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace qvtest {

// What the server answers, and what it saw.
struct Script {
    int status = 200;
    std::string body;
    long long announcedLength = -1; // -1: the body's own length
    bool holdUntilReleased = false;

    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string lastUri;
    std::string lastProxyAuthorization;
};

class ScriptedHandler : public Poco::Net::HTTPRequestHandler {
public:
    explicit ScriptedHandler(Script& script) : script(script) {}
    void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override
    {
        {
            std::unique_lock lock(script.mutex);
            script.lastUri = request.getURI();
            script.lastProxyAuthorization = request.get("Proxy-Authorization", "");
            if (script.holdUntilReleased)
                script.released.wait_for(lock, std::chrono::seconds(10), [this] { return script.release; });
        }
        response.setKeepAlive(false);
        response.setStatus(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(script.status));
        response.setContentType("text/plain");
        response.setContentLength64(script.announcedLength >= 0 ? script.announcedLength
                                                                 : static_cast<long long>(script.body.size()));
        response.send() << script.body;
    }

private:
    Script& script;
};

class ScriptedFactory : public Poco::Net::HTTPRequestHandlerFactory {
public:
    explicit ScriptedFactory(Script& script) : script(script) {}
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override
    {
        return new ScriptedHandler(script);
    }

private:
    Script& script;
};

// The server, started at construction; destroying it releases a held answer
// first, so no handler thread outlives the test.
class ScriptedHttpServer {
public:
    ScriptedHttpServer()
        : socket(Poco::Net::SocketAddress("127.0.0.1", 0)),
          server(new ScriptedFactory(script), socket, new Poco::Net::HTTPServerParams)
    {
        server.start();
    }
    ~ScriptedHttpServer()
    {
        releaseAnswer();
        server.stopAll(true);
    }
    int port() const { return socket.address().port(); }
    std::string address(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port()) + path;
    }
    void releaseAnswer()
    {
        {
            std::lock_guard lock(script.mutex);
            script.release = true;
        }
        script.released.notify_all();
    }
    std::string lastUri()
    {
        std::lock_guard lock(script.mutex);
        return script.lastUri;
    }

    Script script;

private:
    Poco::Net::ServerSocket socket;
    Poco::Net::HTTPServer server;
};

} // namespace qvtest
