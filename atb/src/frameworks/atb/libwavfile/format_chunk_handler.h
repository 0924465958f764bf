#pragma once

#include <atb/libwavfile/chunk_handler_interface.h>
#include <atb/libwavfile/g_uuid.h>

#include <cstdint>

namespace atb::frameworks::wavfile {

// The format chunk ("fmt " / its Wave64 GUID): the six fields of the format payload and, for
// WAVE_FORMAT_EXTENSIBLE, the sub-format GUID. Reading looks at the first 40 bytes only and
// never allocates by the declared size.
class FormatChunkHandler : public ChunkHandlerInterface {
public:
    FormatChunkHandler() = default;

    // "fmt " or "20746D66-ACF3-11D3-8CD1-00C04F8EDB8A"; RuntimeError "FMT-Chunk unkown
    // operation mode" otherwise.
    std::string getId() const override;
    // RuntimeError "FMT-Chunk write error" on a short write.
    void writeData(IoWriterInterface& writer) const override;
    // RuntimeError "FMT-Chunk read error - invalid chunksize" below 16 bytes, "FMT-Chunk read
    // error - i/o problem" when the chunk claims more bytes than the stream has left or a read
    // comes up short, and the two WAVE_FORMAT_EXTENSIBLE texts for extensible chunks we cannot
    // take (below 40 bytes or cbSize below 22; valid bits other than the container bits).
    void readData(IoReaderInterface& reader, uint64_t size) override;
    // Six lines "wFormatTag      : ..." to "wBitsPerSample  : ...".
    std::string toString() const override;

    // Tag, channels, rate and bits from the format; chunk size 16 for WAVE_PCM, else 18.
    void setFormat(const Format& format);
    Format getFormat() const;
    uint16_t getFormatCode() const { return wFormatTag; }
    uint16_t getBitsPerSample() const { return wBitsPerSample; }
    uint16_t getNumberOfChannels() const { return nChannels; }
    uint32_t getSampleRate() const { return nSamplesPerSec; }
    uint16_t getBlockAlign() const { return nBlockAlign; }
    uint32_t getAverageBytesPerSecond() const { return nAvgBytesPerSec; }
    uint32_t getChunkSize() const { return m_chunkSize; }
    const GUuid& getSubFormat() const { return m_subFormat; }
    void setFormatCode(uint16_t code);
    void setBitsPerSample(uint16_t bits);
    void setNumberOfChannels(uint16_t channels);
    void setSampleRate(uint32_t rate);

private:
    void updateDerivedFields();

    uint32_t m_chunkSize = 16;
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 16;
    GUuid m_subFormat{"00000000-0000-0000-0000-000000000000"};
};

} // namespace atb::frameworks::wavfile
