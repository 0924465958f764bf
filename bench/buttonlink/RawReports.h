#pragma once

// The ceiling of the Button link benches: raw reports of `report` bytes over a SOCK_SEQPACKET
// socketpair, as many as the link needs for `bytes` of payload (6 bytes of each report are framing).
// Returns the seconds taken.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

inline double rawReportSeconds(size_t bytes, int report)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) != 0)
        std::abort();
    const size_t count = bytes / size_t(report - 6);
    const auto start = std::chrono::steady_clock::now();
    std::thread reader([&] {
        std::vector<char> buffer(static_cast<size_t>(report));
        for (size_t i = 0; i < count; ++i)
            ::recv(pair[1], buffer.data(), buffer.size(), 0);
    });
    std::vector<char> data(static_cast<size_t>(report), 1);
    for (size_t i = 0; i < count; ++i)
        ::send(pair[0], data.data(), data.size(), 0);
    reader.join();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(pair[0]);
    ::close(pair[1]);
    return s;
}
