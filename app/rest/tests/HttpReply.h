/*
 * Sends one HTTP request through testsupport::exchange() and cuts the raw answer into fields that
 * a test can compare.
 */
#pragma once

#include <testsupport/LoopbackClient.h>

#include <string>

// One request to 127.0.0.1:port and its reply split into status, content type and body.
struct HttpReply {
    int status = 0;
    bool hasContentType = false;
    std::string contentType;
    std::string body;
};

inline HttpReply httpRequest(uint16_t port, const std::string& method, const std::string& target,
                             const std::string& body = std::string())
{
    std::string raw = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
    // A request without a body carries no Content-Length line.
    if (!body.empty())
        raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    const std::string answer = testsupport::exchange(port, raw + "\r\n" + body);
    HttpReply reply;
    const auto headEnd = answer.find("\r\n\r\n");
    // A reply without this prefix or the blank line keeps status 0.
    if (answer.compare(0, 9, "HTTP/1.1 ") != 0 || headEnd == std::string::npos)
        return reply;
    reply.status = std::stoi(answer.substr(9, 3));
    // Keeps the last header's line break, so the value's end is found even there.
    const std::string head = answer.substr(0, headEnd + 2);
    const auto type = head.find("\r\nContent-Type:");
    if (type != std::string::npos) {
        reply.hasContentType = true;
        // 15 is the length of the searched text, its leading line break included.
        auto start = type + 15;
        while (start < head.size() && head[start] == ' ')
            ++start;
        reply.contentType = head.substr(start, head.find("\r\n", start) - start);
    }
    reply.body = answer.substr(headEnd + 4);
    return reply;
}
