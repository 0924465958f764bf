#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rest {

// Routes (method, path) to handlers; a path is fixed or has ":name" segments. Replies: 200 with the
// handler's body, 404 for an unknown path, 405 for a known static path without the method; a handler
// that throws rest::BadRequest gets 400, one that throws rest::Refused 409 with its body.
// Handlers run on the connections' receive threads, several at once. Registration and removal may
// happen at any time, also while requests are dispatched.
class RestServer {
public:
    enum class RequestMethod { Get = 0, Post = 1, Put = 2, Delete = 3 };
    using Parameters = std::map<std::string, std::string>;
    // Forms 1-4 reply with content type "application/json": their text, or "{}" for the actions.
    using TextHandler = std::function<std::string(const Parameters&, const std::string&)>;
    using PlainTextHandler = std::function<std::string()>;
    using ActionHandler = std::function<void(const Parameters&, const std::string&)>;
    using PlainActionHandler = std::function<void()>;
    // (parameters, request body, response body, content type): chooses its own body and type.
    using GeneralHandler = std::function<void(const Parameters&, const std::vector<unsigned char>&,
                                              std::vector<unsigned char>&, std::string&)>;

    virtual ~RestServer() = default;
    // False when the path is invalid or the route is taken; the first registration stays.
    virtual bool registerHandler(RequestMethod method, const std::string& path, TextHandler handler) = 0;
    virtual bool registerHandler(RequestMethod method, const std::string& path, PlainTextHandler handler) = 0;
    virtual bool registerHandler(RequestMethod method, const std::string& path, ActionHandler handler) = 0;
    virtual bool registerHandler(RequestMethod method, const std::string& path, PlainActionHandler handler) = 0;
    virtual bool registerHandler(RequestMethod method, const std::string& path, GeneralHandler handler) = 0;
    virtual void removeHandler(RequestMethod method, const std::string& path) = 0;
    // Port listened on (the system's choice when created with port 0).
    virtual uint16_t port() = 0;
};

} // namespace rest
