#pragma once

#include "codecs/EDSTimestampProvider.h"

#include <atomic>

// What owners hand out instead of their provider, so that the provider can be replaced later (by
// a Button's clock) without telling every grabber. Owns nothing; the pointer is read and written
// atomically. An owner re-points the proxy before it deletes the provider it owned.
class EDSTimestampProxy : public EDSTimestampProvider {
public:
    explicit EDSTimestampProxy(EDSTimestampProvider* provider = nullptr) : mvProvider(provider) {}
    uint32_t getTimestamp() override
    {
        EDSTimestampProvider* p = mvProvider.load(std::memory_order_acquire);
        return p ? p->getTimestamp() : 0;
    }
    void setTimestampProvider(EDSTimestampProvider* provider) { mvProvider.store(provider, std::memory_order_release); }
    EDSTimestampProvider* timestampProvider() const { return mvProvider.load(std::memory_order_acquire); }

private:
    std::atomic<EDSTimestampProvider*> mvProvider;
};
