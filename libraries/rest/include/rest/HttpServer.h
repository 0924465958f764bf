#pragma once

#include "rest/HttpHeaderInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One-request-per-connection HTTP/1.1 server.
class HttpServer {
public:
    // (head, request body, response headers, response body, pathFound, methodAllowed); called on the
    // connection's receive thread, concurrently for different connections.
    using RequestHandler = std::function<void(const HttpHeaderInfo&, const std::vector<unsigned char>&,
                                              std::map<std::string, std::string>&, std::vector<unsigned char>&,
                                              bool&, bool&)>;

    virtual ~HttpServer() = default;
    // May be set while requests arrive (until then they are answered 404).
    virtual void setRequestHandler(RequestHandler handler) = 0;
    // Port listened on (the system's choice for port 0); 0 when the port could not be bound.
    virtual uint16_t localPort() = 0;
};
