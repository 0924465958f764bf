/*
 * Connects the C-style codec to virtual C++ methods. A send method calls the encoder, which builds
 * the message and passes it through the write trampoline to sendData before the send returns.
 * Received bytes go to the decoder, which calls the matching slot through its trampoline. Both
 * directions return a result code, and check turns a failure into a protocolError call.
 */
#include "roomdock/speakerphone/ProtocolHandlerBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace speakerphoneprotocol {

namespace {

void boundedCopy(void* destination, size_t capacity, const void* source, size_t count)
{
    std::memcpy(destination, source, std::min(capacity, count));
}

} // namespace

// The codec's callbacks reach the protected slots through these trampolines.
struct HandlerTrampolines {
    // The context must have been stored as a ProtocolHandlerBase pointer, as the constructor does;
    // another type behind the void pointer would make this cast wrong.
    static ProtocolHandlerBase* self(void* context) { return static_cast<ProtocolHandlerBase*>(context); }
    static void write(void* context, const uint8_t* bytes, int64_t length) { self(context)->sendData(bytes, length); }
    static void micMute(void* context, uint8_t state) { self(context)->micMuteReceived(state != 0); }
    static void hidReport(void* context, uint32_t code, uint32_t value)
    {
        self(context)->hidSpeakerphoneReportReceived(HidSpeakerphoneReport{code, value});
    }
    static void micActive(void* context, uint8_t state) { self(context)->micActiveReceived(state != 0); }
};

ProtocolHandlerBase::ProtocolHandlerBase()
    : m_allocator{std::malloc, std::free, boundedCopy}
    , m_write(&HandlerTrampolines::write)
    , m_callbacks{&HandlerTrampolines::micMute, &HandlerTrampolines::hidReport, &HandlerTrampolines::micActive, nullptr,
                  nullptr}
{
    m_encoder = createSpeakerphoneEncoder(&m_allocator, &m_write, this);
    m_decoder = createSpeakerphoneDecoder(&m_allocator, &m_callbacks, this);
    // The destructor does not run when a constructor throws, so whichever half was created is
    // released here. The destroy functions accept the null one.
    if (!m_encoder || !m_decoder) {
        destroySpeakerphoneEncoder(&m_encoder);
        destroySpeakerphoneDecoder(&m_decoder);
        throw std::bad_alloc();
    }
}

ProtocolHandlerBase::~ProtocolHandlerBase()
{
    destroySpeakerphoneEncoder(&m_encoder);
    destroySpeakerphoneDecoder(&m_decoder);
}

void ProtocolHandlerBase::check(int result)
{
    if (result != SpeakerphoneOk)
        protocolError(resultText(result));
}

void ProtocolHandlerBase::onBufferReceived(const uint8_t* bytes, int64_t length)
{
    // Decoding stops at the first message that fails, so one buffer leads to at most one
    // protocolError from here, after the messages before it were delivered.
    check(m_decoder->feed(m_decoder, bytes, length));
}

void ProtocolHandlerBase::sendVersion() { check(m_encoder->version(m_encoder)); }
void ProtocolHandlerBase::sendMicMute(bool muted) { check(m_encoder->micMute(m_encoder, muted ? 1 : 0)); }
void ProtocolHandlerBase::sendHidSpeakerphoneReport(const HidSpeakerphoneReport& report)
{
    // A code whose low byte is 0 or above 7 is refused by the encoder: nothing is sent and
    // protocolError gets "invalid buffer".
    check(m_encoder->hidReport(m_encoder, report.code, report.value));
}
void ProtocolHandlerBase::sendMicActive(bool active) { check(m_encoder->micActive(m_encoder, active ? 1 : 0)); }
void ProtocolHandlerBase::sendRequestTakeover() { check(m_encoder->requestTakeover(m_encoder)); }

std::string ProtocolHandlerBase::resultText(int result) { return speakerphoneResultText(result); }

} // namespace speakerphoneprotocol
