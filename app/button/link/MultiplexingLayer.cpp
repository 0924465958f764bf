#include "button/link/MultiplexingLayer.h"

#include "button/link/ByteOrder.h"
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/ChannelTCP.h"
#include "button/link/LinkPacket.h"
#include "button/link/LogFormatted.h"

#include <lol/Levels.h>

#include <algorithm>
#include <cstring>

MultiplexingLayer::MultiplexingLayer(LinkClock clock) : m_clock(std::move(clock)), m_current(m_channels.end()) {}

MultiplexingLayer::~MultiplexingLayer() = default;

void MultiplexingLayer::channelsChanged()
{
    m_current = m_channels.begin();
    m_channelCount = m_channels.size();
    m_turnCount = 0;
}

bool MultiplexingLayer::addChannel(uint8_t id, std::shared_ptr<CBlockCircularBuffer> in,
                                   std::shared_ptr<CBlockCircularBuffer> out, uint8_t quota)
{
    if (id == 0) {
        logFormatted(lol::Error, "%s - %d is not an authorized channel ID\n",
                     "bool __thiscall MultiplexingLayer::addChannel(unsigned char,class std::shared_ptr<class "
                     "CBlockCircularBuffer>,class std::shared_ptr<class CBlockCircularBuffer>,unsigned char)",
                     id);
        return false;
    }
    LinkMutexLocker lockIn(mvMutexIn);
    LinkMutexLocker lockOut(mvMutexOut);
    const auto taken = m_channels.find(id);
    if (taken != m_channels.end()) {
        logFormatted(lol::Error, "MultiplexingLayer::addChannel - channel %d already exist\n", id);
        channelsChanged();
        taken->second->reset(true);
        return false;
    }
    auto channel = std::make_unique<ChannelTCP>(id, std::move(in), std::move(out), m_clock);
    channel->setQuota(quota);
    m_channels.emplace(id, std::move(channel));
    channelsChanged();
    return true;
}

void MultiplexingLayer::removeChannel(uint8_t id)
{
    LinkMutexLocker lockIn(mvMutexIn);
    LinkMutexLocker lockOut(mvMutexOut);
    if (m_channels.erase(id) > 0)
        channelsChanged();
}

bool MultiplexingLayer::resetChannel(uint8_t id, bool connectionState)
{
    LinkMutexLocker lockIn(mvMutexIn);
    LinkMutexLocker lockOut(mvMutexOut);
    const auto it = m_channels.find(id);
    if (it == m_channels.end())
        return false;
    if (id == 1 && !connectionState) {
        logFormatted(lol::Error, "%s - do not reset channel %d aChannelID with connectionstate==false!\n",
                     "bool __thiscall MultiplexingLayer::resetChannel(unsigned char,bool)", id);
        connectionState = true;
    }
    it->second->reset(connectionState);
    return true;
}

void MultiplexingLayer::resetAllChannels()
{
    LinkMutexLocker lockIn(mvMutexIn);
    LinkMutexLocker lockOut(mvMutexOut);
    for (auto& entry : m_channels)
        entry.second->reset(entry.first == 1);
}

ChannelBase* MultiplexingLayer::channel(uint8_t id)
{
    LinkMutexLocker lockIn(mvMutexIn);
    const auto it = m_channels.find(id);
    return it == m_channels.end() ? nullptr : it->second.get();
}

bool MultiplexingLayer::processPackets(const char* data, uint16_t size)
{
    {
        LinkMutexLocker lockIn(mvMutexIn);
        if (m_channels.empty())
            return false;
    }
    if (size < TROMPDATAPACKET_HEADERSIZE) {
        logFormatted(lol::Error, "MultiplexingLayer::processPackets, cannot handle size < TROMPDATAPACKET_HEADERSIZE.\n");
        return false;
    }
    if (size > TROMPDATAPACKET_MAXSIZE) {
        logFormatted(lol::Error, "MultiplexingLayer::processPackets, cannot handle size > TROMPDATAPACKET_MAXSIZE.\n");
        return false;
    }
    bool result = true;
    uint32_t processed = 0;
    while (processed < size) {
        const char* packet = data + processed;
        const uint8_t channelId = uint8_t(packet[0]);
        if (channelId == 0)
            break;
        // The header must lie inside the payload before its length field is read.
        if (size - processed < TROMPDATAPACKET_HEADERSIZE) {
            logFormatted(lol::Error,
                         "MultiplexingLayer::processPackets, cannot handle totalSizeOfPacket (%d) > (aSize (%d) - "
                         "bytesProcessed (%d)) on channel %d.\n",
                         TROMPDATAPACKET_HEADERSIZE, size, processed, channelId);
            return false;
        }
        const uint32_t total = uint32_t(readU16BE(packet + 1)) + TROMPDATAPACKET_HEADERSIZE;
        if (total > size - processed) {
            logFormatted(lol::Error,
                         "MultiplexingLayer::processPackets, cannot handle totalSizeOfPacket (%d) > (aSize (%d) - "
                         "bytesProcessed (%d)) on channel %d.\n",
                         total, size, processed, channelId);
            return false;
        }
        if (!dispatch(packet, uint16_t(total)))
            result = false;
        processed += total;
    }
    return result;
}

bool MultiplexingLayer::dispatch(const char* packet, uint16_t total)
{
    LinkMutexLocker lockIn(mvMutexIn);
    const auto it = m_channels.find(uint8_t(packet[0]));
    if (it == m_channels.end())
        return false;
    it->second->processPacket(packet, total);
    return true;
}

bool MultiplexingLayer::nextPacket(char* out, uint16_t available, uint32_t now, uint32_t* newBytes,
                                   uint32_t* resentBytes, uint16_t& placed)
{
    if (m_channels.empty())
        return false;
    if (m_current == m_channels.end())
        m_current = m_channels.begin();
    for (size_t turn = 0; turn < m_channelCount + 1; ++turn) {
        ChannelBase& channel = *m_current->second;
        bool sizeProblem = false;
        if (m_turnCount < channel.quota()) {
            uint16_t room = available;
            if (channel.getPacket(out, room, now, newBytes, resentBytes, &sizeProblem)) {
                ++m_turnCount;
                placed = room;
                return true;
            }
            if (sizeProblem)
                return false;
        }
        m_turnCount = 0;
        if (++m_current == m_channels.end())
            m_current = m_channels.begin();
    }
    return false;
}

bool MultiplexingLayer::fillPayload(char* out, uint16_t size, uint16_t waitMs, uint32_t* newBytes,
                                    uint32_t* resentBytes)
{
    uint32_t newCount = 0, resentCount = 0;
    if (newBytes)
        *newBytes = 0;
    if (resentBytes)
        *resentBytes = 0;
    if (size <= kLinkAckReserve) {
        std::memset(out, 0, size);
        return false;
    }
    mvMutexOut.lock();
    if (m_channels.empty()) {
        mvMutexOut.unlock();
        std::memset(out, 0, size);
        return false;
    }
    for (auto& entry : m_channels)
        entry.second->clearPendingMarks();
    const uint64_t start = m_clock.nowMs();
    uint32_t remaining = size - kLinkAckReserve;
    uint32_t written = 0;
    for (;;) {
        while (remaining > 0) {
            uint16_t placed = 0;
            const auto offer = uint16_t(std::min<uint32_t>(remaining, TROMPDATAPACKET_MAXSIZE));
            if (!nextPacket(out + written, offer, uint32_t(m_clock.nowMs()), &newCount, &resentCount, placed))
                break;
            written += placed;
            remaining -= placed;
        }
        if (written > 0 || waitMs == 0 || m_clock.nowMs() - start > waitMs || m_channels.empty())
            break;
        mvMutexOut.unlock();
        m_clock.sleepMs(1);
        mvMutexOut.lock();
    }
    remaining += kLinkAckReserve;
    if (!m_channels.empty()) {
        auto visit = [&](ChannelBase& channel) {
            uint16_t room = uint16_t(std::min<uint32_t>(remaining, TROMPDATAPACKET_MAXSIZE));
            if (channel.getAckPacket(out + written, room)) {
                written += room;
                remaining -= room;
            }
        };
        if (written > 0) {
            if (m_current == m_channels.end())
                m_current = m_channels.begin();
            auto it = m_current;
            for (size_t i = 1; i < m_channels.size(); ++i) {
                if (++it == m_channels.end())
                    it = m_channels.begin();
                visit(*it->second);
            }
        } else {
            for (auto& entry : m_channels)
                visit(*entry.second);
        }
    }
    std::memset(out + written, 0, remaining);
    mvMutexOut.unlock();
    if (newBytes)
        *newBytes = newCount;
    if (resentBytes)
        *resentBytes = resentCount;
    return written > 0;
}
