/*
 * Assembles a REST server from the HTTP server, its head parser and the route matching. The
 * shorter overloads all lead to the first one, which creates and checks the listening server
 * before wrapping it.
 */
#include "rest/RestServerFactory.h"

#include "RestServerImpl.h"
#include "rest/HttpHeaderInfoParserImpl.h"
#include "rest/HttpServerImpl.h"

namespace rest {

std::unique_ptr<RestServer> createRestServer(unsigned short port, bool localOnly, const PathValidator& validator,
                                             const DynamicPathMatcherFactory& matcherFactory, HttpServerLimits limits,
                                             HttpAcceptFilter acceptFilter)
{
    // The parser keeps the state of one request, so the factory makes a new one for each
    // connection.
    std::unique_ptr<HttpServerImpl> http(new HttpServerImpl(
        port, localOnly, [] { return std::unique_ptr<HttpHeaderInfoParser>(new HttpHeaderInfoParserImpl); }, limits,
        std::move(acceptFilter)));
    if (!http->isListening())
        return nullptr; // the port cannot be bound: nobody could ever reach this server
    // The server is already listening here; requests that arrive before the constructor installs
    // its handler get a 404.
    return std::unique_ptr<RestServer>(new RestServerImpl(std::move(http), validator, matcherFactory));
}

std::unique_ptr<RestServer> createRestServer(unsigned short port)
{
    return createRestServer(port, false, defaultPathValidator, defaultDynamicPathMatcherFactory);
}

std::unique_ptr<RestServer> createRestServer(unsigned short port, const PathValidator& validator,
                                             const DynamicPathMatcherFactory& matcherFactory)
{
    return createRestServer(port, false, validator, matcherFactory);
}

std::unique_ptr<RestServer> createLocalRestServer(unsigned short port)
{
    return createRestServer(port, true, defaultPathValidator, defaultDynamicPathMatcherFactory);
}

} // namespace rest
