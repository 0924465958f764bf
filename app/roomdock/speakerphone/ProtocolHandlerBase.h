#pragma once

#include "roomdock/speakerphone/SpeakerphoneCodec.h"

#include <cstdint>
#include <string>

namespace speakerphoneprotocol {

// Binds one codec encoder and one decoder to virtual operations: decoded messages of types 1 to 3
// reach the *Received slots (4 and 5, request takeover and three-state reports, are accepted and
// ignored), every built message goes to sendData, and every codec result other than Ok to
// protocolError with its text. The decoder is fed from one thread; sends must not overlap.
class ProtocolHandlerBase {
public:
    ProtocolHandlerBase();
    virtual ~ProtocolHandlerBase();
    ProtocolHandlerBase(const ProtocolHandlerBase&) = delete;
    ProtocolHandlerBase& operator=(const ProtocolHandlerBase&) = delete;

    void onBufferReceived(const uint8_t* bytes, int64_t length);
    void sendVersion();
    void sendMicMute(bool muted);
    void sendHidSpeakerphoneReport(const HidSpeakerphoneReport& report);
    void sendMicActive(bool active);
    void sendRequestTakeover();

    static std::string resultText(int result);

protected:
    virtual void micMuteReceived(bool muted) = 0;
    virtual void hidSpeakerphoneReportReceived(const HidSpeakerphoneReport& report) = 0;
    virtual void micActiveReceived(bool active) = 0;
    virtual void sendData(const uint8_t* bytes, int64_t length) = 0;
    virtual void protocolError(const std::string& text) = 0;

private:
    friend struct HandlerTrampolines;
    void check(int result);

    SpeakerphoneAllocator m_allocator;
    SpeakerphoneWriteFn m_write;
    SpeakerphoneEncoder* m_encoder = nullptr;
    SpeakerphoneDecoderCallbacks m_callbacks;
    SpeakerphoneDecoder* m_decoder = nullptr;
};

} // namespace speakerphoneprotocol
