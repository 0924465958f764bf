#pragma once

// Byte connections a test drives: every send is recorded as one call, a send can be refused from
// a given call on, and deliver() plays the connection's receiving thread.
#include "commsstack/BaseUnitConnection.h"
#include "datapump/framemux.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace datapumptest {

using Bytes = std::vector<uint8_t>;

struct FakeLowerConnection : commsstack::LowerLayersConnection {
    bool send(const uint8_t* data, int64_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (refuseFromCall >= 0 && int(calls.size()) >= refuseFromCall) {
            ++refused;
            return false;
        }
        calls.emplace_back(data, data + length);
        return true;
    }
    int64_t blockSize() override { return 0; }
    void setDataReceivedCallback(DataReceived callback) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        receiver = std::move(callback);
        ++callbackChanges;
    }
    bool isConnected() override { return !closed; }
    void close() override
    {
        closed = true;
        ++closeCalls;
    }

    DataReceived currentReceiver()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return receiver;
    }
    void deliver(const Bytes& bytes)
    {
        auto r = currentReceiver();
        if (r)
            r(bytes.data(), int64_t(bytes.size()));
    }
    std::vector<Bytes> takeCalls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::move(calls);
    }
    Bytes stream()
    {
        std::lock_guard<std::mutex> lock(mutex);
        Bytes all;
        for (const auto& c : calls)
            all.insert(all.end(), c.begin(), c.end());
        return all;
    }

    std::mutex mutex;
    std::vector<Bytes> calls;
    DataReceived receiver;
    int callbackChanges = 0;
    int refuseFromCall = -1; // -1: never
    int refused = 0;
    std::atomic<bool> closed{false};
    std::atomic<int> closeCalls{0};
};

struct FakeBaseUnitConnection : commsstack::BaseUnitConnection {
    void setListener(std::weak_ptr<Listener> l) override { listener = std::move(l); }
    std::weak_ptr<commsstack::LowerLayersConnection> getLowerLayersConnection() override { return lower; }
    bool isConnected() override { return lower && lower->isConnected(); }
    void replaceLower(std::shared_ptr<FakeLowerConnection> next)
    {
        lower = std::move(next);
        if (auto l = listener.lock())
            l->onLowerLayersConnectionChanged();
    }
    std::shared_ptr<FakeLowerConnection> lower = std::make_shared<FakeLowerConnection>();
    std::weak_ptr<Listener> listener;
};

// Takes a recorded byte stream apart with a codec of its own: the payload of each channel, and the
// frames' lengths, channels and sequence numbers (headers read directly).
struct Decoded {
    std::map<uint8_t, Bytes> channels;
    struct Header {
        uint16_t length;
        uint8_t channel;
        uint8_t sequence;
    };
    std::vector<Header> headers;
    bool aligned = true;
};

inline Decoded decode(const Bytes& stream)
{
    Decoded out;
    size_t offset = 0;
    while (offset + 4 <= stream.size()) {
        Decoded::Header h{uint16_t(stream[offset] | stream[offset + 1] << 8), stream[offset + 2], stream[offset + 3]};
        out.headers.push_back(h);
        offset += 4;
        auto& bytes = out.channels[h.channel];
        bytes.insert(bytes.end(), stream.begin() + offset, stream.begin() + offset + h.length);
        offset += (h.length + 3u) & ~3u;
    }
    out.aligned = offset == stream.size();
    return out;
}

inline Bytes frame(uint8_t channel, const Bytes& payload, uint8_t sequence = 0)
{
    Bytes out = {uint8_t(payload.size()), uint8_t(payload.size() >> 8), channel, sequence};
    out.insert(out.end(), payload.begin(), payload.end());
    while (out.size() % 4)
        out.push_back(0);
    return out;
}

inline Bytes pattern(size_t size, uint32_t seed)
{
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        out[i] = uint8_t(seed >> 16);
    }
    return out;
}

} // namespace datapumptest
