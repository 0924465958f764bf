#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace atb::frameworks::wavfile {

class IoBasicInterface;
class IoReaderInterface;
class ReadConverterBase;

// Reads samples out of a data chunk through a reader and a converter, never past the chunk's
// data size. Positions count the bytes consumed; a trailing partial sample counts as consumed
// but is never delivered. The byte buffer is kept between calls.
class DataReadAccessWrapper {
public:
    // Starts at the reader's current position, which must be the first sample byte. The reader
    // must also offer IoBasicInterface (std::bad_cast otherwise).
    DataReadAccessWrapper(IoReaderInterface& reader, std::shared_ptr<ReadConverterBase> converter, uint64_t dataSize);

    // Up to count samples into destination; returns the samples delivered. InvalidArgument
    // "Read error." when the reader gives fewer bytes than the data chunk holds (the position
    // does not move then). Instances: float, int16_t, int32_t (24-bit in the upper bytes).
    template <typename T>
    uint64_t read(uint64_t count, T* destination);

    // In samples.
    uint64_t getPosition() const;
    // To a sample index; nothing moves when it is the current one.
    bool setPosition(uint64_t sampleIndex);
    uint64_t getDataSize() const { return m_dataSize; }

private:
    IoReaderInterface* m_reader;
    IoBasicInterface* m_io;
    std::shared_ptr<ReadConverterBase> m_converter;
    uint64_t m_position = 0;
    uint64_t m_dataSize;
    uint64_t m_dataStart;
    std::vector<char> m_buffer;
};

} // namespace atb::frameworks::wavfile
