#pragma once

#include "rest/RestServer.h"

#include <map>
#include <memory>
#include <set>
#include <shared_mutex>

class HttpServer;
struct HttpHeaderInfo;

namespace rest {

class DynamicPathMatcher;
class DynamicPathMatcherFactory;
class PathValidator;

// The router over one HttpServer. Dispatch runs on the connections' receive threads and takes the
// table lock shared just long enough to pick the handler (which then runs without it); registration
// and removal take it exclusively, so a handler may itself register or remove routes.
class RestServerImpl : public RestServer {
public:
    RestServerImpl(std::unique_ptr<HttpServer> httpServer, const PathValidator& validator,
                   const DynamicPathMatcherFactory& matcherFactory);
    ~RestServerImpl() override;

    bool registerHandler(RequestMethod method, const std::string& path, TextHandler handler) override;
    bool registerHandler(RequestMethod method, const std::string& path, PlainTextHandler handler) override;
    bool registerHandler(RequestMethod method, const std::string& path, ActionHandler handler) override;
    bool registerHandler(RequestMethod method, const std::string& path, PlainActionHandler handler) override;
    bool registerHandler(RequestMethod method, const std::string& path, GeneralHandler handler) override;
    void removeHandler(RequestMethod method, const std::string& path) override;
    uint16_t port() override;

    // The router's part of a request, as the HTTP server calls it.
    void dispatch(const HttpHeaderInfo& head, const std::vector<unsigned char>& body,
                  std::map<std::string, std::string>& responseHeaders, std::vector<unsigned char>& responseBody,
                  bool& pathFound, bool& methodAllowed);

private:
    struct DynamicRoute {
        std::unique_ptr<DynamicPathMatcher> matcher;
        std::vector<std::string> parameterNames;
        GeneralHandler handler;
        std::string path;
    };
    struct RouteOrder {
        bool operator()(const std::shared_ptr<const DynamicRoute>& a,
                        const std::shared_ptr<const DynamicRoute>& b) const;
    };
    using DynamicRouteSet = std::set<std::shared_ptr<const DynamicRoute>, RouteOrder>;

    std::unique_ptr<HttpServer> m_httpServer;
    std::map<std::string, std::map<RequestMethod, GeneralHandler>> m_staticRoutes;
    std::map<RequestMethod, DynamicRouteSet> m_dynamicRoutes;
    const PathValidator& m_validator;
    const DynamicPathMatcherFactory& m_matcherFactory;
    mutable std::shared_mutex m_tablesMutex;
};

} // namespace rest
