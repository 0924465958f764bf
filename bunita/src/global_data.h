#pragma once

#include <atomic>
#include <cstdint>

namespace bunita {

// The audio toolbox's sample-rate codes that the engine uses (code 5 is 48000 Hz).
enum class SampleRate : int32_t { Rate48000 = 5 };
constexpr uint32_t sampleRateHz(SampleRate rate)
{
    return rate == SampleRate::Rate48000 ? 48000u : 0u;
}

class GlobalDataReadAccess {
public:
    virtual ~GlobalDataReadAccess() = default;
    virtual uint32_t getSamplesPerChannel() const = 0;
    virtual SampleRate getSampleRate() const = 0;
    virtual uint32_t getPeriodSize() const = 0;
};

class GlobalDataWriteAccess : public GlobalDataReadAccess {
public:
    virtual void setSamplesPerChannel(uint32_t value) = 0;
};

// The processing domain's rate and period, and the samples per channel of a voice packet.
class GlobalData : public GlobalDataWriteAccess {
public:
    uint32_t getSamplesPerChannel() const override { return m_samplesPerChannel.load(); }
    SampleRate getSampleRate() const override { return SampleRate::Rate48000; }
    uint32_t getPeriodSize() const override { return 128; }
    // 0 is ignored: the microphone stream would send empty packets for ever.
    void setSamplesPerChannel(uint32_t value) override
    {
        if (value != 0)
            m_samplesPerChannel.exchange(value);
    }

private:
    std::atomic<uint32_t> m_samplesPerChannel{336};
};

} // namespace bunita
