#pragma once

#include "button/link/ChannelBase.h"
#include "button/link/PacketInfoPool.h"

#include <memory>

class CBlockCircularBuffer;

// A reliable, ordered byte stream over the multiplexed packets: ids 1..65535, cumulative
// acknowledgements, resends on the peer's request or after 3000 ms of silence, a window of 150
// outstanding packets. Bytes to send stay in the out buffer until acknowledged and are read again
// in place for a resend; accepted payloads go to the in buffer. Every operation runs under
// mpBufferMutex; nothing is allocated per packet.
class ChannelTCP : public ChannelBase {
public:
    ChannelTCP(uint8_t id, std::shared_ptr<CBlockCircularBuffer> in, std::shared_ptr<CBlockCircularBuffer> out,
               LinkClock clock);
    ~ChannelTCP() override;

    void clearPendingMarks() override;
    bool getPacket(char* out, uint16_t& available, uint32_t now, uint32_t* newBytes, uint32_t* resentBytes,
                   bool* sizeProblem) override;
    bool getAckPacket(char* out, uint16_t& available) override;
    void processPacket(const char* packet, uint16_t totalSize) override;
    void resetChannelSpecific() override;
    bool composeNewPacket(char* out, uint16_t& available, bool* sizeProblem) override;

    // For tests and diagnosis (take the channel lock).
    int outstandingPackets();
    bool inResendMode();
    bool inResetPhase();

private:
    void CheckAck(const char* packet, uint16_t acknowledgement, int realAck);
    void processAckV2(uint16_t acknowledgement, int realAck);
    PacketInfo* getPacketToReSend(uint16_t available, uint32_t now, bool* sizeProblem);
    bool composePacketToResend(PacketInfo& packet, char* out, uint16_t& available);
    void sortSentList();
    void freeRecord(int index);

    std::shared_ptr<CBlockCircularBuffer> mpCircularBufferIn;
    std::shared_ptr<CBlockCircularBuffer> m_out;
    uint16_t mvMostRecentPacketReceived = 0;
    uint16_t m_lastAckSent = 0;
    uint16_t mvNextPacketToReceive = 1;
    uint32_t m_lastAckOnlyTime = 0;
    uint32_t m_lastAckTime = 0;
    uint8_t m_reason = 0;
    bool m_resendMode = false;
    bool m_resendRequested = false;
    uint32_t m_resendRequestTime = 0;
    bool m_resetPhase = true;
    bool m_resetDropLogged = false;
    uint16_t m_lastAckReceived = 0;
    uint16_t m_nextAckExpected = 1;
    PacketInfoPool m_pool;
    uint32_t m_outPosition = 0;
    uint32_t m_bytesInFlight = 0;
    uint16_t mvLastPacketID = 0;
    uint32_t m_sizeProblemCount = 0;
    uint32_t mvResendPacketListCnt = 1;
    bool m_logNextReceived = false;
    uint32_t m_emptyPacketCount = 0;
};
