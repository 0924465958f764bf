/*
 * Decides from the parsed head whether a request may be served on the loopback address, returning
 * the reason for a refusal or null to accept.
 */
#include "rest/LoopbackRequestPolicy.h"

#include "rest/HttpHeaderInfo.h"

#include <cctype>
#include <string>

namespace {

bool sameIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    // Both must end together, so "localhost.example" does not pass as "localhost".
    return i == a.size() && b[i] == '\0';
}

bool namesThisServer(const std::string& host, uint16_t port)
{
    const std::string suffix = ":" + std::to_string(port);
    std::string name = host;
    // With port 8080, "localhost:8080" is cut to "localhost", while a bare "localhost" is refused;
    // only port 80 may be left out.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    else if (port != 80)
        return false;
    return name == "127.0.0.1" || sameIgnoringCase(name, "localhost");
}

} // namespace

const char* LoopbackRequestPolicy::refusal(const HttpHeaderInfo& head, uint16_t listeningPort)
{
    if (head.hasOrigin)
        return "a browser's Origin header";
    if (head.hostHeaders != 1)
        return head.hostHeaders == 0 ? "no Host header" : "several Host headers";
    if (!namesThisServer(head.host, listeningPort))
        return "a Host that is not this server";
    return nullptr;
}
