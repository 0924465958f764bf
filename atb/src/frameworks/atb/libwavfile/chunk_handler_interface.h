#pragma once

#include <atb/libwavfile/format.h>

#include <cstdint>
#include <string>

namespace atb::frameworks::wavfile {

class IoReaderInterface;
class IoWriterInterface;

// The handler of one kind of chunk other than the data chunk. A wave file reads the chunks its
// registered handlers name and writes one chunk per handler.
class ChunkHandlerInterface {
public:
    virtual ~ChunkHandlerInterface() = default;
    // The chunk id for the current container kind.
    virtual std::string getId() const = 0;
    // Writes the payload at the current position.
    virtual void writeData(IoWriterInterface& writer) const = 0;
    // Reads the payload of `size` bytes from the current position.
    virtual void readData(IoReaderInterface& reader, uint64_t size) = 0;
    virtual std::string toString() const { return getId(); }
    virtual void setOperationMode(OperationMode::Value mode) { m_operationMode = mode; }

    void setChunkRead(bool read) { m_chunkRead = read; }
    // The chunk was read in the last scan.
    bool isChunkRead() const { return m_chunkRead; }

protected:
    OperationMode::Value m_operationMode = OperationMode::Riff;
    bool m_chunkRead = false;
};

} // namespace atb::frameworks::wavfile
