#pragma once

#include "button/link/ByteOrder.h"
#include "button/link/LinkClock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linktest {

// A clock the test steps; a sleep advances it, so polling loops end without real waiting.
struct FakeClock {
    std::shared_ptr<std::atomic<uint64_t>> ms = std::make_shared<std::atomic<uint64_t>>(1000000);
    std::shared_ptr<std::atomic<int>> sleeps = std::make_shared<std::atomic<int>>(0);

    LinkClock clock() const
    {
        auto now = ms;
        auto count = sleeps;
        return LinkClock{[now] { return now->load(); }, [now, count](int step) {
                             now->fetch_add(uint64_t(step));
                             count->fetch_add(1);
                         }};
    }
    void advance(uint64_t step) { ms->fetch_add(step); }
};

inline std::string packet(uint8_t channel, uint16_t id, uint16_t ack, uint8_t reason, const std::string& payload)
{
    std::string p(8, '\0');
    p[0] = char(channel);
    writeU16BE(&p[1], uint16_t(payload.size()));
    writeU16BE(&p[3], id);
    writeU16BE(&p[5], ack);
    p[7] = char(reason);
    return p + payload;
}

struct Header {
    uint8_t channel;
    uint16_t length, id, ack;
    uint8_t reason;
};

inline Header header(const char* p)
{
    return Header{uint8_t(p[0]), readU16BE(p + 1), readU16BE(p + 3), readU16BE(p + 5), uint8_t(p[7])};
}

} // namespace linktest
