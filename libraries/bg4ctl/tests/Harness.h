#pragma once

// A message core context whose device writes into a list the test reads, with both workers
// running; the test plays the peer by feeding framed messages.
#include "bg4ctl/core.h"

#include <osa/osa.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bg4test {

struct Message {
    uint32_t version = 0;
    uint32_t messageClass = 0;
    uint32_t flags = 0;
    uint32_t counter = 0;
    std::vector<uint8_t> payload;
    uint32_t word(size_t index) const
    {
        return payload.size() >= 4 * index + 4 ? bg4ctl_readU32(payload.data() + 4 * index) : 0xFFFFFFFFu;
    }
};

inline std::vector<uint8_t> frame(uint32_t messageClass, uint32_t counter, const std::vector<uint8_t>& payload,
                                  uint32_t version = 0x00010006)
{
    std::vector<uint8_t> bytes(20 + payload.size());
    bg4ctl_writeU32(bytes.data(), version);
    bg4ctl_writeU32(bytes.data() + 4, messageClass);
    bg4ctl_writeU32(bytes.data() + 12, counter);
    bg4ctl_writeU32(bytes.data() + 16, uint32_t(payload.size()));
    std::memcpy(bytes.data() + 20, payload.data(), payload.size());
    return bytes;
}

inline std::vector<uint8_t> words(std::initializer_list<uint32_t> values, size_t extra = 0)
{
    std::vector<uint8_t> bytes(values.size() * 4 + extra);
    size_t at = 0;
    for (uint32_t v : values) {
        bg4ctl_writeU32(bytes.data() + at, v);
        at += 4;
    }
    return bytes;
}

class Harness {
public:
    explicit Harness(bg4ctl_context* existing = nullptr)
        : context(existing ? existing : bg4ctl_create(5))
        , ownsContext(existing == nullptr)
    {
        device = bg4ctl_iodevice_create();
        bg4ctl_setIodevice(context, device);
        bg4ctl_iodevice_setDriverSendCallback(device, &Harness::capture, this);
        if (ownsContext) {
            receiver = std::thread([this] { bg4ctl_receiveThreadEntry(context); });
            sender = std::thread([this] { bg4ctl_sendThreadEntry(context); });
        }
    }
    ~Harness()
    {
        if (ownsContext) {
            bg4ctl_stop(context);
            receiver.join();
            sender.join();
            bg4ctl_destroy(context);
        }
        bg4ctl_iodevice_destroy(device);
    }

    void feed(const std::vector<uint8_t>& bytes)
    {
        if (bytes.size() >= 4)
            lastVersion = bg4ctl_readU32(bytes.data());
        bg4ctl_iodevice_handleDriverDataReceived(device, bytes.data(), uint32_t(bytes.size()), osaWaitForever);
    }

    // Waits until n messages were sent (at most 20 s) and answers all sent so far; the caller checks
    // the count.
    std::vector<Message> waitFor(size_t n)
    {
        return waitUntil([n](const std::vector<Message>& all) { return all.size() >= n; });
    }
    // Waits until what was sent so far satisfies `done` (at most 20 s) and answers it; the caller
    // checks that it does.
    std::vector<Message> waitUntil(const std::function<bool(const std::vector<Message>&)>& done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return done(sent); });
        return sent;
    }
    std::vector<Message> takeAll()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Message> all;
        all.swap(sent);
        return all;
    }

    // Everything sent in answer to what was fed before: a file request of type 5 (normal priority,
    // so the receive worker handles it after every urgent and normal message fed before) goes last,
    // and its answer (status 4) closes the list. It carries the version of the last message fed.
    // The answer is urgent: a normal-priority message queued before it (a file chunk or end of a
    // sending thread) may still follow it, so a test that waits for one of those waits for it by
    // name (waitUntil), not here.
    std::vector<Message> settle()
    {
        feed(frame(bg4ctl_classFileRequest, 0xABCD, words({5}), lastVersion));
        const auto isMarker = [](const Message& m) {
            return m.messageClass == bg4ctl_classFileReply && m.counter == 0xABCD;
        };
        std::unique_lock<std::mutex> lock(mutex);
        if (!changed.wait_for(lock, std::chrono::seconds(20),
                              [&] { return std::any_of(sent.begin(), sent.end(), isMarker); }))
            ADD_FAILURE() << "the peer's closing request was not answered within 20 s";
        std::vector<Message> all;
        all.swap(sent);
        all.erase(std::remove_if(all.begin(), all.end(), isMarker), all.end());
        return all;
    }

    bg4ctl_context* context;
    bg4ctl_iodevice* device;

private:
    static int32_t capture(void* user, const uint8_t* bytes, uint32_t length)
    {
        auto* self = static_cast<Harness*>(user);
        Message m;
        m.version = bg4ctl_readU32(bytes);
        m.messageClass = bg4ctl_readU32(bytes + 4);
        m.flags = bg4ctl_readU32(bytes + 8);
        m.counter = bg4ctl_readU32(bytes + 12);
        m.payload.assign(bytes + 20, bytes + length);
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->sent.push_back(std::move(m));
        }
        self->changed.notify_all();
        return int32_t(length);
    }

    uint32_t lastVersion = 0x00010006;
    bool ownsContext;
    std::thread receiver;
    std::thread sender;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Message> sent;
};

} // namespace bg4test
