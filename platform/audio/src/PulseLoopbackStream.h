#pragma once

#include "audio/audio.h"

#include "PulseContext.h"

#include <pulse/stream.h>

namespace audio {

// A record stream on "<default sink>.monitor" in the sink's own format (float32 or a little-endian
// integer format; any other sink format is recorded as float32 with the sink's rate and channels).
// Its own connection to the server; packets are taken with pa_stream_peek by whoever polls.
class PulseLoopbackStream : public LoopbackStream {
public:
    PulseLoopbackStream();
    ~PulseLoopbackStream() override;

    int open() override;
    LoopbackFormat format() const override { return m_format; }
    int start() override;
    bool nextPacket(const uint8_t** data, uint32_t* frames) override;
    void releasePacket() override;
    QString endpointId() const override { return m_sink; }

private:
    void closeStream();

    PulseContext m_pulse;
    pa_stream* m_stream = nullptr;
    LoopbackFormat m_format;
    QString m_sink;
    bool m_peeked = false;
};

} // namespace audio
