#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace atb::frameworks::wavfile {

class IoWriterInterface;
class WriteConverterBase;

// Writes samples into a data chunk through a writer and a converter, counting the bytes
// written, up to a limit the container can describe. The byte buffer is kept between calls.
class DataWriteAccessWrapper {
public:
    // Writes from the writer's current position on (which must also offer IoBasicInterface,
    // std::bad_cast otherwise). maxBytes: the most sample bytes the container can hold.
    DataWriteAccessWrapper(IoWriterInterface& writer, std::shared_ptr<WriteConverterBase> converter,
                           uint64_t maxBytes = std::numeric_limits<uint64_t>::max());

    // Writes count samples; returns count. InvalidArgument "Write error." when the writer takes
    // fewer bytes or the transfer would pass maxBytes (then nothing is written); the count of
    // bytes written does not grow then. Instances: float, int16_t, int32_t.
    template <typename T>
    uint64_t write(uint64_t count, const T* source);

    // In samples.
    uint64_t getPosition() const;
    uint64_t getBytesWritten() const { return m_bytesWritten; }
    uint64_t getMaxBytes() const { return m_maxBytes; }

private:
    IoWriterInterface* m_writer;
    std::shared_ptr<WriteConverterBase> m_converter;
    uint64_t m_bytesWritten = 0;
    uint64_t m_dataStart;
    uint64_t m_maxBytes;
    std::vector<char> m_buffer;
};

} // namespace atb::frameworks::wavfile
