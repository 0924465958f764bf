/*
 * Keeps the tables of registered routes and runs the handler that fits each request. Fixed paths
 * are looked up directly by path and then method; paths with parameters are tried one after
 * another among the routes of the request's method. Registration and removal take the tables mutex
 * exclusively and dispatch takes it shared, so routes can change while requests are served. The
 * simpler handler kinds are wrapped step by step until they become a GeneralHandler, the one kind
 * that is stored.
 */
#include "RestServerImpl.h"

#include "rest/DynamicPathMatcherFactory.h"
#include "rest/HttpServer.h"
#include "rest/PathValidator.h"

#include <mutex>

namespace rest {

namespace {

const char* const kJson = "application/json";

RestServer::RequestMethod requestMethodOf(int32_t method)
{
    switch (method) {
    case HttpMethod::Post: return RestServer::RequestMethod::Post;
    case HttpMethod::Put: return RestServer::RequestMethod::Put;
    case HttpMethod::Delete: return RestServer::RequestMethod::Delete;
    // HttpServerImpl answers methods other than these four with 405 before its handler runs, so
    // from there only Get reaches the default.
    default: return RestServer::RequestMethod::Get;
    }
}

} // namespace

bool RestServerImpl::RouteOrder::operator()(const std::shared_ptr<const DynamicRoute>& a,
                                            const std::shared_ptr<const DynamicRoute>& b) const
{
    // Two routes of which neither is less count as the same entry, which is how a duplicate is
    // found on insertion.
    return a->matcher->isLessThan(*b->matcher);
}

RestServerImpl::RestServerImpl(std::unique_ptr<HttpServer> httpServer, const PathValidator& validator,
                               const DynamicPathMatcherFactory& matcherFactory)
    : m_httpServer(std::move(httpServer)), m_validator(validator), m_matcherFactory(matcherFactory)
{
    // Requests may arrive as soon as this is set, on receive threads; the handler uses this
    // object, which is why the destructor ends the HTTP server first.
    m_httpServer->setRequestHandler([this](const HttpHeaderInfo& head, const std::vector<unsigned char>& body,
                                           std::map<std::string, std::string>& responseHeaders,
                                           std::vector<unsigned char>& responseBody, bool& pathFound,
                                           bool& methodAllowed) {
        dispatch(head, body, responseHeaders, responseBody, pathFound, methodAllowed);
    });
}

RestServerImpl::~RestServerImpl()
{
    // No request may be dispatched while the tables go away.
    m_httpServer.reset();
}

uint16_t RestServerImpl::port() { return m_httpServer->localPort(); }

// Returns false for an invalid path and for a route that is already taken; an existing handler is
// never replaced and must be removed first.
bool RestServerImpl::registerHandler(RequestMethod method, const std::string& path, GeneralHandler handler)
{
    if (!m_validator.isValid(path))
        return false;
    if (m_validator.isDynamic(path)) {
        // The matcher is built before the lock is taken, so running requests do not wait for a
        // regular expression to be compiled.
        std::unique_ptr<DynamicPathMatcher> matcher = m_matcherFactory.create(path);
        if (!matcher)
            return false;
        std::shared_ptr<DynamicRoute> route(new DynamicRoute);
        route->matcher = std::move(matcher);
        route->parameterNames = m_validator.parameterNames(path);
        route->handler = std::move(handler);
        route->path = path;
        std::unique_lock<std::shared_mutex> lock(m_tablesMutex);
        // With the regex matchers, /a/:y is refused when /a/:x is registered for the same method,
        // though both fit under different methods.
        return m_dynamicRoutes[method].insert(std::move(route)).second;
    }
    std::unique_lock<std::shared_mutex> lock(m_tablesMutex);
    auto& methods = m_staticRoutes[path];
    return methods.emplace(method, std::move(handler)).second;
}

bool RestServerImpl::registerHandler(RequestMethod method, const std::string& path, TextHandler handler)
{
    return registerHandler(method, path,
                           GeneralHandler([handler](const Parameters& parameters, const std::vector<unsigned char>& body,
                                                    std::vector<unsigned char>& responseBody, std::string& contentType) {
                               // The body is passed on byte for byte as a string; nothing checks
                               // its encoding or that the reply is JSON.
                               const std::string reply = handler(parameters, std::string(body.begin(), body.end()));
                               responseBody.assign(reply.begin(), reply.end());
                               contentType = kJson;
                           }));
}

bool RestServerImpl::registerHandler(RequestMethod method, const std::string& path, PlainTextHandler handler)
{
    return registerHandler(method, path,
                           TextHandler([handler](const Parameters&, const std::string&) { return handler(); }));
}

bool RestServerImpl::registerHandler(RequestMethod method, const std::string& path, ActionHandler handler)
{
    return registerHandler(method, path, TextHandler([handler](const Parameters& parameters, const std::string& body) {
                               handler(parameters, body);
                               // An action has no result of its own, so an empty object keeps the
                               // reply valid JSON.
                               return std::string("{}");
                           }));
}

bool RestServerImpl::registerHandler(RequestMethod method, const std::string& path, PlainActionHandler handler)
{
    return registerHandler(method, path, TextHandler([handler](const Parameters&, const std::string&) {
                               handler();
                               return std::string("{}");
                           }));
}

// A request that has already copied its handler still runs it to the end, so removal does not mean
// that the handler is no longer in use.
void RestServerImpl::removeHandler(RequestMethod method, const std::string& path)
{
    std::unique_lock<std::shared_mutex> lock(m_tablesMutex);
    if (m_validator.isDynamic(path)) {
        const auto routes = m_dynamicRoutes.find(method);
        if (routes == m_dynamicRoutes.end())
            return;
        for (auto it = routes->second.begin(); it != routes->second.end(); ++it) {
            // Compares the path text given at registration, so /a/:y does not remove /a/:x.
            // Leaving the loop after the erase is needed because the iterator is then invalid.
            if ((*it)->path == path) {
                routes->second.erase(it);
                break;
            }
        }
        if (routes->second.empty())
            m_dynamicRoutes.erase(routes);
        return;
    }
    const auto methods = m_staticRoutes.find(path);
    if (methods == m_staticRoutes.end())
        return;
    methods->second.erase(method);
    // An entry left without methods would still make dispatch report the path as found, and the
    // client would get 405 instead of 404.
    if (methods->second.empty())
        m_staticRoutes.erase(methods);
}

void RestServerImpl::dispatch(const HttpHeaderInfo& head, const std::vector<unsigned char>& body,
                              std::map<std::string, std::string>& responseHeaders,
                              std::vector<unsigned char>& responseBody, bool& pathFound, bool& methodAllowed)
{
    pathFound = false;
    methodAllowed = false;
    Parameters parameters = head.parameters;
    const RequestMethod method = requestMethodOf(head.method);

    // Copied under the lock and called after its release, so a slow handler holds up no
    // registration and a handler may itself add or remove routes without deadlock.
    GeneralHandler handler;
    {
        std::shared_lock<std::shared_mutex> lock(m_tablesMutex);
        const auto methods = m_staticRoutes.find(head.path);
        // A fixed path hides parameter routes that would also match: if it lacks the method, the
        // request ends here as not allowed.
        if (methods != m_staticRoutes.end()) {
            pathFound = true;
            const auto chosen = methods->second.find(method);
            if (chosen == methods->second.end())
                return;
            methodAllowed = true;
            handler = chosen->second;
        } else {
            // Just the routes of this method are searched, so a parameter path registered only for
            // another method is reported as not found.
            const auto routes = m_dynamicRoutes.find(method);
            if (routes == m_dynamicRoutes.end())
                return;
            // The first match in the set's order wins, not the route registered first.
            for (const auto& route : routes->second) {
                const std::vector<std::string> values = route->matcher->match(head.path);
                if (values.empty())
                    continue;
                pathFound = true;
                methodAllowed = true;
                std::map<std::string, std::string> pathParameters;
                // For the route /users/:id and the path /users/42 this stores id = "42". If a
                // route repeats a name, its last value stays.
                for (std::size_t i = 0; i < values.size() && i < route->parameterNames.size(); ++i)
                    pathParameters[route->parameterNames[i]] = values[i];
                for (const auto& parameter : pathParameters)
                    parameters.emplace(parameter.first, parameter.second); // a query parameter wins
                handler = route->handler;
                break;
            }
            if (!handler)
                return;
        }
    }
    std::string contentType;
    // Exceptions pass through to HttpServerImpl::dispatch, which turns them into 409, 400 or 500
    // replies.
    handler(parameters, body, responseBody, contentType);
    responseHeaders["Content-Type"] = contentType;
}

} // namespace rest
