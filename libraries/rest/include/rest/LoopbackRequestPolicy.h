#pragma once

#include <cstdint>

struct HttpHeaderInfo;

// What a server listening on loopback serves: only requests addressed to it by name, as automation
// clients (curl, scripts) send them, never one a web page in the user's browser can make.
//  - "Host" must be exactly one header naming this server: "127.0.0.1:<port>" or "localhost:<port>"
//    (any case; without ":<port>" only when the port is 80). A foreign name is DNS rebinding.
//  - No "Origin" header, whatever its value: browsers send one with every cross-site request and
//    every form POST; automation clients send none.
class LoopbackRequestPolicy {
public:
    // nullptr when the request may be served, else why not (for the log; carries no request text).
    static const char* refusal(const HttpHeaderInfo& head, uint16_t listeningPort);
};
