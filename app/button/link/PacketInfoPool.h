#pragma once

#include "button/link/LinkPacket.h"

#include <array>
#include <cstdint>

// One outstanding packet of a reliable channel.
struct PacketInfo {
    uint16_t id = 0;
    uint16_t payloadLength = 0;
    uint32_t position = 0; // out-buffer position of the payload
    uint32_t lastSendTime = 0;
    bool pending = false;  // placed in the report being composed
    uint16_t sendCount = 0;

    void clear() { *this = PacketInfo(); }
    void markSent(uint32_t now)
    {
        lastSendTime = now;
        ++sendCount;
        pending = true;
    }
};

// The fixed pool of records with two doubly linked index lists over it (free and sent); moving a
// record between lists or to the tail of one allocates nothing.
class PacketInfoPool {
public:
    static constexpr int kSize = kLinkWindowPackets;
    struct List {
        int head = -1;
        int tail = -1;
        int count = 0;
    };

    PacketInfoPool()
    {
        for (int i = 0; i < kSize; ++i)
            pushBack(free, i);
    }

    PacketInfo& record(int index) { return m_records[size_t(index)]; }
    int next(int index) const { return m_next[size_t(index)]; }

    void pushBack(List& list, int index)
    {
        m_next[size_t(index)] = -1;
        m_prev[size_t(index)] = list.tail;
        if (list.tail >= 0)
            m_next[size_t(list.tail)] = index;
        else
            list.head = index;
        list.tail = index;
        ++list.count;
    }
    void remove(List& list, int index)
    {
        const int p = m_prev[size_t(index)], n = m_next[size_t(index)];
        if (p >= 0)
            m_next[size_t(p)] = n;
        else
            list.head = n;
        if (n >= 0)
            m_prev[size_t(n)] = p;
        else
            list.tail = p;
        m_next[size_t(index)] = m_prev[size_t(index)] = -1;
        --list.count;
    }
    void insertBefore(List& list, int before, int index)
    {
        if (before < 0) {
            pushBack(list, index);
            return;
        }
        const int p = m_prev[size_t(before)];
        m_prev[size_t(index)] = p;
        m_next[size_t(index)] = before;
        m_prev[size_t(before)] = index;
        if (p >= 0)
            m_next[size_t(p)] = index;
        else
            list.head = index;
        ++list.count;
    }

    List free;
    List sent; // in the order of their last send; sorted by id when resend mode begins

private:
    std::array<PacketInfo, kSize> m_records{};
    std::array<int, kSize> m_next{};
    std::array<int, kSize> m_prev{};
};
