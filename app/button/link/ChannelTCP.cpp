#include "button/link/ChannelTCP.h"

#include "button/link/ByteOrder.h"
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/LogFormatted.h"

#include <lol/Levels.h>

#include <algorithm>
#include <atomic>

namespace {

// Two pacing stamps of the acknowledgement log lines, shared by every channel. They only pace log
// lines, but several report threads touch them, so they are atomics.
std::atomic<uint32_t> g_lastAlreadyReceivedLog{0};
std::atomic<uint32_t> g_lastAckReceivedLog{0};

constexpr uint32_t kResendTimeoutMs = 3000;
constexpr uint32_t kResendRequestRepeatMs = 3250;
constexpr uint32_t kAckOnlyPeriodMs = 100;
constexpr uint32_t kAckLogPeriodMs = 5000;
constexpr int kResendAhead = 50;

const char* reasonName(uint8_t reason)
{
    switch (reason) {
    case ResendNone:
        return "None";
    case ResendPacketLost:
        return "Packet Lost";
    case ResendPacketOverflow:
        return "Packet Overflow";
    default:
        return "Unknown";
    }
}

void writeHeader(char* out, uint8_t channel, uint16_t length, uint16_t id, uint16_t ack, uint8_t reason)
{
    out[0] = char(channel);
    writeU16BE(out + 1, length);
    writeU16BE(out + 3, id);
    writeU16BE(out + 5, ack);
    out[7] = char(reason);
}

} // namespace

ChannelTCP::ChannelTCP(uint8_t id, std::shared_ptr<CBlockCircularBuffer> in, std::shared_ptr<CBlockCircularBuffer> out,
                       LinkClock clock)
    : ChannelBase(id, std::move(clock)), mpCircularBufferIn(std::move(in)), m_out(std::move(out))
{
    logFormatted(lol::Warning, "ChannelTCP::ChannelTCP %d\n", mvID);
    reset(true);
    logFormatted(lol::Warning, "ChannelTCP::ChannelTCP %d, DONE\n", mvID);
}

ChannelTCP::~ChannelTCP() = default;

void ChannelTCP::freeRecord(int index)
{
    // Cleared on every path back to the free list, so that a reused record starts with no send
    // count or send time of an earlier life.
    m_pool.remove(m_pool.sent, index);
    m_pool.record(index).clear();
    m_pool.pushBack(m_pool.free, index);
}

void ChannelTCP::clearPendingMarks()
{
    LinkMutexLocker lock(mpBufferMutex);
    for (int i = m_pool.sent.head; i >= 0; i = m_pool.next(i))
        m_pool.record(i).pending = false;
}

bool ChannelTCP::getPacket(char* out, uint16_t& available, uint32_t now, uint32_t* newBytes, uint32_t* resentBytes,
                           bool* sizeProblem)
{
    if (available <= TROMPDATAPACKET_HEADERSIZE) {
        *sizeProblem = true;
        return false;
    }
    LinkMutexLocker lock(mpBufferMutex);
    if (!m_active)
        return false;
    PacketInfo* resend = getPacketToReSend(available, now, sizeProblem);
    if (*sizeProblem)
        return false;
    if (resend) {
        if (!composePacketToResend(*resend, out, available))
            return false;
        if (resentBytes)
            *resentBytes += available;
        return true;
    }
    if (!m_resendMode) {
        if (!composeNewPacket(out, available, sizeProblem))
            return false;
        if (newBytes)
            *newBytes += available;
        return true;
    }
    return false;
}

bool ChannelTCP::getAckPacket(char* out, uint16_t& available)
{
    if (available < TROMPDATAPACKET_HEADERSIZE)
        return false;
    LinkMutexLocker lock(mpBufferMutex);
    if (!m_active || m_resetPhase)
        return false;
    const uint32_t now = nowMs();
    if (mvMostRecentPacketReceived == m_lastAckSent && now - m_lastAckOnlyTime < kAckOnlyPeriodMs)
        return false;
    writeHeader(out, mvID, 0, 0, mvMostRecentPacketReceived, m_reason);
    m_reason = 0;
    available = TROMPDATAPACKET_HEADERSIZE;
    m_lastAckSent = mvMostRecentPacketReceived;
    m_lastAckOnlyTime = now;
    return true;
}

void ChannelTCP::processPacket(const char* packet, uint16_t total)
{
    if (total < TROMPDATAPACKET_HEADERSIZE)
        return;
    const uint16_t payload = uint16_t(total - TROMPDATAPACKET_HEADERSIZE);
    const uint16_t id = readU16BE(packet + 3);
    const uint16_t ack = readU16BE(packet + 5);
    if (uint8_t(packet[0]) != mvID) {
        logFormatted(lol::Error, "ChannelTCP::processPacket: ChannelId (%d) != mvID (%d) !\n", uint8_t(packet[0]), mvID);
        return;
    }
    LinkMutexLocker lock(mpBufferMutex);
    if (!m_active) {
        logFormatted(lol::Error, "ChannelTCP::processPacket: ChannelId (%d) is NOT ACTIVE !\n", mvID);
        return;
    }
    if (id == 0) {
        if (ack != 0)
            CheckAck(packet, ack, 1);
        if (payload != 0)
            logFormatted(lol::Warning, "ChannelTCP::processPacket: packet with id 0 (ACK) has payload?!\n");
        return;
    }
    if (m_resetPhase) {
        if (mvNextPacketToReceive != 1)
            logFormatted(lol::Error,
                         "ChannelTCP::processPacket: mvNextPacketToReceive==%d should be 1 during active RESET on "
                         "channel %d!\n",
                         mvNextPacketToReceive, mvID);
        if (id != 1) {
            if (!m_resetDropLogged) {
                m_resetDropLogged = true;
                logFormatted(lol::Warning,
                             "ChannelTCP::processPacket: packet with id %d (and following) thrown away during active "
                             "RESET on channel %d!\n",
                             id, mvID);
            }
            return;
        }
        m_resetPhase = false;
    }
    const uint32_t now = nowMs();
    if (id != mvNextPacketToReceive) {
        if (m_resendRequested && now - m_resendRequestTime > kResendRequestRepeatMs)
            m_resendRequested = false;
        if (m_reason == 0 && !m_resendRequested && idDistance(mvNextPacketToReceive, id) > kLinkWindowPackets) {
            m_resendRequestTime = now;
            logFormatted(lol::Warning,
                         "Warning: processPacket received packet %d, expect %d, RESEND requested on channel %d!\n", id,
                         mvNextPacketToReceive, mvID);
            m_reason = ResendPacketLost;
            m_resendRequested = true;
            m_logNextReceived = true;
        }
        return;
    }
    if (payload != readU16BE(packet + 1)) {
        logFormatted(lol::Warning,
                     "Error: ChannelBase::processPacket: payload size does not equal payload size in header");
        return;
    }
    if (ack != 0)
        CheckAck(packet, ack, 0);
    m_reason = 0;
    if (payload == 0) {
        if (m_emptyPacketCount++ == 0)
            logFormatted(lol::Warning,
                         "ChannelTCP::processPacket: packet with id %d !=0 has NO payload on channel %d, count = %u?!",
                         id, mvID, m_emptyPacketCount);
    } else {
        m_emptyPacketCount = 0;
    }
    if (m_logNextReceived) {
        logFormatted(lol::Warning, "%s - new packet received with ID: %d\n",
                     "void __thiscall ChannelTCP::processPacket(char *,unsigned short)", id);
        m_logNextReceived = false;
    }
    if (mpCircularBufferIn->write(packet + TROMPDATAPACKET_HEADERSIZE, payload)) {
        if (id != nextPacketId(mvMostRecentPacketReceived))
            logFormatted(lol::Error, "ChannelTCP::processPacket: packetID error! packetID=%d, mvMostRecentPacketReceived=%d",
                         id, mvMostRecentPacketReceived);
        mvMostRecentPacketReceived = id;
        m_resendRequested = false;
        mvNextPacketToReceive = nextPacketId(id);
    } else {
        logFormatted(lol::Warning,
                     "Warning: packet thrown away due to buffer %d overflow: payloadSize:%d "
                     "mpCircularBufferIn->getNumBytesForWrite():%d\n",
                     mvID, payload, mpCircularBufferIn->getNumBytesForWrite());
        if (m_reason == 0 && !m_resendRequested) {
            m_reason = ResendPacketOverflow;
            m_resendRequested = true;
        }
    }
}

void ChannelTCP::CheckAck(const char* packet, uint16_t acknowledgement, int realAck)
{
    processAckV2(acknowledgement, realAck);
    const auto reason = int8_t(packet[7]);
    if (m_pool.sent.count > 0 && !m_resendMode && reason > 0) {
        m_resendMode = true;
        logFormatted(lol::Warning, "CheckAck: RESEND requested by PEER on channel %d because of %s!\n", mvID,
                     reasonName(uint8_t(reason)));
        sortSentList();
    }
}

void ChannelTCP::processAckV2(uint16_t acknowledgement, int realAck)
{
    if (acknowledgement == 0 || mvLastPacketID == 0 || m_pool.sent.count == 0)
        return;
    const uint32_t now = nowMs();
    if (acknowledgement == m_lastAckReceived) {
        if (m_pool.sent.count >= 75 || now - g_lastAlreadyReceivedLog.load() >= kAckLogPeriodMs) {
            g_lastAlreadyReceivedLog.store(now);
            logFormatted(lol::Info, "processAckV2: ACK %d ALREADY received, ACKS in list = %d for channel %d\n",
                         acknowledgement, m_pool.sent.count, mvID);
        }
        return;
    }
    if (now - g_lastAckReceivedLog.load() >= kAckLogPeriodMs) {
        g_lastAckReceivedLog.store(now);
        logFormatted(lol::Info, "processAckV2: ACK %d received, ACKS in list = %d for channel %d\n", acknowledgement,
                     m_pool.sent.count, mvID);
    }
    if (acknowledgement != m_nextAckExpected && idDistance(acknowledgement, m_nextAckExpected) > kLinkWindowPackets) {
        logFormatted(lol::Warning,
                     "processAckV2: ACK %d received but expecting = %d for channel %d, not a previous packet, realAck "
                     "= %d!\n",
                     acknowledgement, m_nextAckExpected, mvID, realAck);
        return;
    }
    bool foundAny = false;
    for (uint16_t a = m_nextAckExpected;; a = nextPacketId(a)) {
        int found = -1;
        for (int i = m_pool.sent.head; i >= 0; i = m_pool.next(i))
            if (m_pool.record(i).id == a) {
                found = i;
                break;
            }
        if (found >= 0) {
            foundAny = true;
            const uint16_t n = m_pool.record(found).payloadLength;
            freeRecord(found);
            if (n > 0) {
                m_out->consume(n);
                m_outPosition = m_out->readPosition();
                m_bytesInFlight -= std::min<uint32_t>(n, m_bytesInFlight);
            }
        } else if (!foundAny) {
            logFormatted(lol::Warning, "processAckV2: ACK %d not found, aAck = %d!", a, acknowledgement);
        }
        if (m_pool.sent.count == 0)
            m_resendMode = false;
        if (a == acknowledgement)
            break;
    }
    m_lastAckReceived = acknowledgement;
    m_nextAckExpected = nextPacketId(acknowledgement);
    m_lastAckTime = now;
}

PacketInfo* ChannelTCP::getPacketToReSend(uint16_t available, uint32_t now, bool* sizeProblem)
{
    if (m_pool.sent.count == 0)
        return nullptr;
    PacketInfo* p = &m_pool.record(m_pool.sent.head);
    if (p->pending)
        return nullptr;
    if (!m_resendMode && now - p->lastSendTime > kResendTimeoutMs && now - m_lastAckTime > kResendTimeoutMs) {
        logFormatted(lol::Warning, "getPacketToReSend: timeout on packet %d, RESEND requested on channel %d!\n", p->id,
                     mvID);
        m_resendMode = true;
        sortSentList();
        p = &m_pool.record(m_pool.sent.head);
    }
    if (uint32_t(p->payloadLength) + TROMPDATAPACKET_HEADERSIZE > available) {
        if (++m_sizeProblemCount > 10)
            logFormatted(lol::Warning,
                         "getPacketToReSend: could not get Packet to resend because of available size problem! "
                         "Available: %d. Needed: %d. Channel: %d\n",
                         available, p->payloadLength + TROMPDATAPACKET_HEADERSIZE, mvID);
        *sizeProblem = true;
        return nullptr;
    }
    m_sizeProblemCount = 0;
    if (!m_resendMode)
        return nullptr;
    if (mvResendPacketListCnt >= p->sendCount) {
        uint16_t limit = m_nextAckExpected;
        for (int i = 0; i < kResendAhead; ++i)
            limit = nextPacketId(limit);
        if (idDistance(limit, p->id) <= kLinkWindowPackets) {
            const int head = m_pool.sent.head;
            p->markSent(now);
            m_pool.remove(m_pool.sent, head);
            m_pool.pushBack(m_pool.sent, head);
            return p;
        }
        sortSentList();
        return nullptr;
    }
    if (now - p->lastSendTime > kResendTimeoutMs) {
        ++mvResendPacketListCnt;
        logFormatted(lol::Warning, "getPacketToReSend: Channel: %d, mvResendPacketListCnt=%u\n", mvID,
                     mvResendPacketListCnt);
    }
    return nullptr;
}

bool ChannelTCP::composePacketToResend(PacketInfo& p, char* out, uint16_t& available)
{
    const uint16_t n = p.payloadLength;
    if (available < uint32_t(n) + TROMPDATAPACKET_HEADERSIZE) {
        logFormatted(lol::Error,
                     "composePacketToResend: could not compose Packet to resend because of available size problem! "
                     "Available: %d. Needed: %d. Channel: %d\n",
                     available, n + TROMPDATAPACKET_HEADERSIZE, mvID);
        return false;
    }
    writeHeader(out, mvID, n, p.id, mvMostRecentPacketReceived, 0);
    if (n > 0 && !m_out->peek(p.position, out + TROMPDATAPACKET_HEADERSIZE, n)) {
        logFormatted(lol::Error, "%s - COULD NOT READ %d bytes from CIRCULAR BUFFER!!!",
                     "bool __thiscall ChannelTCP::composePacketToResend(class PacketInfo *,char *,unsigned short &)", n);
        return false;
    }
    available = uint16_t(n + TROMPDATAPACKET_HEADERSIZE);
    return true;
}

bool ChannelTCP::composeNewPacket(char* out, uint16_t& available, bool* sizeProblem)
{
    if (available <= TROMPDATAPACKET_HEADERSIZE) {
        *sizeProblem = true;
        return false;
    }
    const uint32_t readable = m_out->getNumBytesForRead();
    const uint32_t fresh = readable > m_bytesInFlight ? readable - m_bytesInFlight : 0;
    if (fresh == 0)
        return false;
    const auto n = uint16_t(std::min<uint32_t>(fresh, uint32_t(available - TROMPDATAPACKET_HEADERSIZE)));
    if (n == 0) {
        *sizeProblem = true;
        return false;
    }
    if (mvLastPacketID == TROMPDATAPACKET_MAXPACKETID && m_pool.sent.count > 0) {
        logFormatted(lol::Error,
                     "composeNewPacket: could not compose New packet, mvLastPacketID == TROMPDATAPACKET_MAXPACKETID\n");
        return false;
    }
    if (m_pool.sent.count >= kLinkWindowPackets)
        return false;
    if (m_pool.free.count == 0) {
        logFormatted(lol::Error,
                     "composeNewPacket: could not compose New packet, mvFreePacketInfos.size() == 0 on channel %d!\n",
                     mvID);
        return false;
    }
    const uint16_t id = nextPacketId(mvLastPacketID);
    const uint32_t position = uint32_t((uint64_t(m_outPosition) + m_bytesInFlight) % m_out->capacity());
    writeHeader(out, mvID, n, id, mvMostRecentPacketReceived, m_reason);
    if (!m_out->peek(position, out + TROMPDATAPACKET_HEADERSIZE, n))
        return false;
    m_reason = 0;
    mvLastPacketID = id;
    const int index = m_pool.free.head;
    m_pool.remove(m_pool.free, index);
    PacketInfo& record = m_pool.record(index);
    record.clear();
    record.id = id;
    record.payloadLength = n;
    record.position = position;
    record.markSent(nowMs());
    m_pool.pushBack(m_pool.sent, index);
    m_bytesInFlight += n;
    available = uint16_t(n + TROMPDATAPACKET_HEADERSIZE);
    return true;
}

void ChannelTCP::sortSentList()
{
    // Insertion sort by id in modular order: a goes before b when (b - a) mod 65536 <= 150.
    PacketInfoPool::List sorted;
    while (m_pool.sent.count > 0) {
        const int index = m_pool.sent.head;
        m_pool.remove(m_pool.sent, index);
        const uint16_t id = m_pool.record(index).id;
        int before = sorted.head;
        while (before >= 0 && idDistance(id, m_pool.record(before).id) <= kLinkWindowPackets)
            before = m_pool.next(before);
        m_pool.insertBefore(sorted, before, index);
    }
    m_pool.sent = sorted;
    mvResendPacketListCnt = 1;
}

void ChannelTCP::resetChannelSpecific()
{
    logFormatted(lol::Info, "resetChannelSpecific: RESETTING ON CHANNEL %d\n", mvID);
    m_lastAckReceived = 0;
    m_nextAckExpected = 1;
    mvLastPacketID = 0;
    m_reason = 0;
    m_resendMode = false;
    m_resendRequested = false;
    m_resendRequestTime = 0;
    m_resetPhase = true;
    m_resetDropLogged = false;
    while (m_pool.sent.count > 0)
        freeRecord(m_pool.sent.head);
    m_out->reset();
    mvMostRecentPacketReceived = 0;
    m_lastAckSent = 0;
    mvNextPacketToReceive = 1;
    m_lastAckOnlyTime = 0;
    m_lastAckTime = 0;
    m_sizeProblemCount = 0;
    m_emptyPacketCount = 0;
    m_outPosition = m_out->readPosition();
    m_bytesInFlight = 0;
    mvResendPacketListCnt = 1;
    logFormatted(lol::Warning, "resetChannelSpecific: RESET DONE ON CHANNEL %d!!!\n", mvID);
}

int ChannelTCP::outstandingPackets()
{
    LinkMutexLocker lock(mpBufferMutex);
    return m_pool.sent.count;
}

bool ChannelTCP::inResendMode()
{
    LinkMutexLocker lock(mpBufferMutex);
    return m_resendMode;
}

bool ChannelTCP::inResetPhase()
{
    LinkMutexLocker lock(mpBufferMutex);
    return m_resetPhase;
}
