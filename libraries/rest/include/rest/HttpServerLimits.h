#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// What one connection may cost the server. Each limit, when hit, gets its status reply
// ("Connection: close", "Content-Length: 0") and the connection is closed.
struct HttpServerLimits {
    std::size_t maxHeadBytes = 16 * 1024;                  // 431 Request Header Fields Too Large
    uint64_t maxContentLength = 1024 * 1024;               // 413 Payload Too Large, once the head is complete
    std::chrono::milliseconds requestTimeout{10000};       // 408 Request Timeout, counted from accept
    // Listen backlog. Connections beyond it wait for a SYN retransmission (1 s and more), which is
    // what bursts of new connections see first.
    int listenBacklog = 8;
};
