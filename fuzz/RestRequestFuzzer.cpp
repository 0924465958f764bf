// A local client's request to the REST API: the HTTP head parser fed in whole lines as the server's
// connections feed it (in arrival chunks), the loopback request policy, and the router with a route
// table shaped like the client's (static and ":name" routes of every method).
// Input: one byte giving the arrival chunk size (1..256), then the request bytes.
#include "RestServerImpl.h"

#include "rest/DynamicPathMatcherFactory.h"
#include "rest/HttpHeaderInfoParserImpl.h"
#include "rest/HttpServer.h"
#include "rest/LoopbackRequestPolicy.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Method = rest::RestServer::RequestMethod;
using Parameters = rest::RestServer::Parameters;

// Hands the router's request handler to the fuzzer instead of serving a port.
class CapturingHttpServer : public HttpServer {
public:
    explicit CapturingHttpServer(RequestHandler* slot) : m_slot(slot) {}
    void setRequestHandler(RequestHandler handler) override { *m_slot = std::move(handler); }
    uint16_t localPort() override { return 4003; }

private:
    RequestHandler* m_slot;
};

struct Router {
    Router()
    {
        server = std::make_unique<rest::RestServerImpl>(std::make_unique<CapturingHttpServer>(&handler),
                                                        rest::defaultPathValidator, rest::defaultDynamicPathMatcherFactory);
        const char* const routes[] = {
            "/v1.0/clientState", "/v1.0/connect", "/v1.0/share", "/v1.0/exit", "/v1.0/contentview/data",
            "/v1.0/moderation/sourceId/:sourceId/thumbnail",
            "/v1.0/moderation/display/displayId/:displayId/source/sourceId/:sourceId",
            "/v1.0/sharedDesktop/shareableDesktop/id/:id/selectedForSharing/:selectedForSharing",
            "/v1.0/uiAction/:view/:action", "/v1.0/uiObject/:view/:property", "/"};
        for (const char* route : routes) {
            for (const Method method : {Method::Get, Method::Post, Method::Put, Method::Delete}) {
                server->registerHandler(method, route,
                                        rest::RestServer::TextHandler([](const Parameters& p, const std::string& body) {
                                            std::string reply = body;
                                            for (const auto& parameter : p)
                                                reply += parameter.first + "=" + parameter.second;
                                            return reply;
                                        }));
            }
        }
    }
    HttpServer::RequestHandler handler;
    std::unique_ptr<rest::RestServerImpl> server;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Router router; // routes are only read while requests are dispatched
    if (size < 1)
        return 0;
    const size_t chunkSize = size_t(data[0]) + 1;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    HttpHeaderInfoParserImpl parser;
    std::string headRest;
    std::vector<unsigned char> body;
    for (size_t at = 0; at < bytes.size(); at += chunkSize) {
        const std::string chunk = bytes.substr(at, chunkSize);
        if (parser.isComplete()) {
            body.insert(body.end(), chunk.begin(), chunk.end());
            continue;
        }
        headRest += chunk;
        const size_t lastLineFeed = headRest.rfind('\n');
        if (lastLineFeed == std::string::npos)
            continue;
        const int32_t consumed = parser.parse(headRest.substr(0, lastLineFeed + 1));
        if (consumed < 0 || static_cast<size_t>(consumed) > lastLineFeed + 1)
            std::abort(); // the parser claims bytes it was not given
        if (parser.isComplete()) {
            body.insert(body.end(), headRest.begin() + consumed, headRest.end());
            headRest.clear();
        } else {
            headRest.erase(0, lastLineFeed + 1);
        }
    }
    if (!parser.isComplete())
        return 0;
    (void)parser.contentLength();
    const std::unique_ptr<HttpHeaderInfo> head = parser.headerInfo();
    (void)LoopbackRequestPolicy::refusal(*head, 4003);
    std::map<std::string, std::string> headers;
    std::vector<unsigned char> reply;
    bool found = false;
    bool allowed = false;
    router.handler(*head, body, headers, reply, found, allowed);
    if (allowed && !found)
        std::abort();
    return 0;
}
