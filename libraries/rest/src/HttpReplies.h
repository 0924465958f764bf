/*
 * Builds complete HTTP/1.1 replies as strings ready to be sent in one call. The fixed ones are
 * made by status on first use and then handed out by reference, while conflict builds a new string
 * for each body.
 */
#pragma once

#include <string>

// The server's own replies: fixed ones without a body, and refusals with one; the server closes
// the connection after each.
namespace httpreplies {

inline std::string status(const char* statusLine)
{
    // The zero length tells the client that nothing follows the blank line.
    return std::string("HTTP/1.1 ") + statusLine + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
}

// A refusal with its JSON body (rest::Refused).
inline std::string conflict(const std::string& body)
{
    // The length is the body's size in bytes, as the header requires, not its number of
    // characters.
    return "HTTP/1.1 409 Conflict\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

inline const std::string& badRequest()
{
    // A local static is initialised once even when several receive threads arrive together, and
    // the reference stays valid between calls.
    static const std::string reply = status("400 Bad Request");
    return reply;
}
inline const std::string& forbidden()
{
    static const std::string reply = status("403 Forbidden");
    return reply;
}
inline const std::string& notFound()
{
    static const std::string reply = status("404 Not Found");
    return reply;
}
inline const std::string& methodNotAllowed()
{
    static const std::string reply = status("405 Method Not Allowed");
    return reply;
}
inline const std::string& requestTimeout()
{
    static const std::string reply = status("408 Request Timeout");
    return reply;
}
inline const std::string& payloadTooLarge()
{
    static const std::string reply = status("413 Payload Too Large");
    return reply;
}
inline const std::string& headerFieldsTooLarge()
{
    static const std::string reply = status("431 Request Header Fields Too Large");
    return reply;
}
inline const std::string& internalError()
{
    static const std::string reply = status("500 Internal Server Error");
    return reply;
}

} // namespace httpreplies
