/*
 * Defines the container kinds, the sample format codes and a plain value class that carries a wave
 * format between the library's parts. The class checks nothing: its setters accept any value and
 * leave the other fields alone.
 */
#pragma once

#include <cstdint>
#include <string>

namespace atb::frameworks::wavfile {

// Container kind of a wave file.
struct OperationMode {
    enum Value : uint32_t { Riff = 0, Wave64 = 1 };
};

// Sample format code of a wave file's format chunk.
struct FormatCode {
    // The fixed underlying type lets any 16-bit tag from a file be cast to this enum, listed or
    // not. The listed values also fit the 16-bit tag field of the format chunk.
    enum Value : uint32_t { WAVE_PCM = 1, WAVE_IEEE_FLOAT = 3, WAVE_FORMAT_EXTENSIBLE = 0xFFFE };
};

// "WAVE_PCM", "WAVE_IEEE_FLOAT", "WAVE_FORMAT_EXTENSIBLE", else "UNKOWN_FORMAT : <code>".
std::string formatCodeToString(uint32_t code);

// The format of a wave file: sample format, container, bits per sample, rate, channels.
class Format {
public:
    Format() = default;
    Format(FormatCode::Value formatCode, OperationMode::Value operationMode, uint16_t bitsPerSample,
           uint32_t sampleRate, uint16_t numberOfChannels)
        : m_formatCode(formatCode), m_operationMode(operationMode), m_bitsPerSample(bitsPerSample),
          m_sampleRate(sampleRate), m_numberOfChannels(numberOfChannels)
    {
    }

    FormatCode::Value getFormatCode() const { return m_formatCode; }
    OperationMode::Value getOperationMode() const { return m_operationMode; }
    uint16_t getBitsPerSample() const { return m_bitsPerSample; }
    uint32_t getSampleRate() const { return m_sampleRate; }
    uint16_t getNumberOfChannels() const { return m_numberOfChannels; }
    void setFormatCode(FormatCode::Value code) { m_formatCode = code; }
    void setOperationMode(OperationMode::Value mode) { m_operationMode = mode; }
    void setBitsPerSample(uint16_t bits) { m_bitsPerSample = bits; }
    void setSampleRate(uint32_t rate) { m_sampleRate = rate; }
    void setNumberOfChannels(uint16_t channels) { m_numberOfChannels = channels; }

    // The container counts too: equal sample settings in Riff and Wave64 compare as different.
    // This matters for a Format from FormatChunkHandler::getFormat, which always names Riff.
    bool operator==(const Format& o) const
    {
        return m_formatCode == o.m_formatCode && m_operationMode == o.m_operationMode &&
               m_bitsPerSample == o.m_bitsPerSample && m_sampleRate == o.m_sampleRate &&
               m_numberOfChannels == o.m_numberOfChannels;
    }

private:
    // The defaults describe mono 16-bit PCM at 48000 Hz in a RIFF file, which is 96000 bytes per
    // second.
    FormatCode::Value m_formatCode = FormatCode::WAVE_PCM;
    OperationMode::Value m_operationMode = OperationMode::Riff;
    uint16_t m_bitsPerSample = 16;
    uint32_t m_sampleRate = 48000;
    uint16_t m_numberOfChannels = 1;
};

} // namespace atb::frameworks::wavfile
