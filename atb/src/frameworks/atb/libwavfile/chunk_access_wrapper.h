#pragma once

#include <atb/libwavfile/format.h>

#include <cstdint>
#include <string>

namespace atb::frameworks::wavfile {

class IoBasicInterface;
class IoReaderInterface;
class IoWriterInterface;

// A cursor on one chunk of a RIFF (8-byte header, 2-aligned) or Wave64 (24-byte header,
// 8-aligned) container: reads, writes and steps over chunk headers through the I/O interfaces.
// Copies are independent cursors on the same I/O object, which the cursor does not own. Reads
// and writes restore the I/O position, also when they throw.
class ChunkAccessWrapper {
public:
    // Start at the object's current position. RuntimeError "No Basic I/O Interface available."
    // when the object does not also offer IoBasicInterface.
    ChunkAccessWrapper(IoReaderInterface& reader, OperationMode::Value mode);
    ChunkAccessWrapper(IoWriterInterface& writer, OperationMode::Value mode);

    // Reads the header at the cursor into the id and payload size (reading cursors only).
    // A Wave64 size field counts the header; a field below 24 leaves a payload size that has
    // wrapped around, which only a data chunk may carry (it is then cut to the bytes present).
    void read();
    // Writes the header from the id and payload size (writing cursors only).
    void write();
    // Sets id and payload size, writes the header and the alignment bytes after the payload;
    // total: the chunk's bytes (header + payload + alignment).
    void writeHeader(const std::string& id, uint64_t size, uint64_t& total);
    void writeEmptyHeader(const std::string& id);
    void readIdAndSize(std::string& id, uint64_t& size);

    uint64_t getDataPosition() const;
    // The payload size rounded up to the alignment.
    uint64_t getNextChunkOffset() const;
    // Re-reads (or rewrites) the current header, then steps to the next chunk. RuntimeError
    // "Format error." for a Wave64 size field below 24, which would step backwards or not at
    // all; a step beyond the addressable range lands at the end.
    ChunkAccessWrapper& operator++(int);
    // The cursor is at or beyond the end of the stream.
    bool isAtEnd() const;

    uint64_t getPosition() const { return m_position; }
    uint64_t getSize() const { return m_size; }
    const std::string& getId() const { return m_id; }
    OperationMode::Value getOperationMode() const { return m_operationMode; }
    std::string toString() const;

private:
    uint64_t headerSize() const;

    OperationMode::Value m_operationMode;
    uint64_t m_size = 0;
    std::string m_id;
    IoWriterInterface* m_writer = nullptr;
    IoReaderInterface* m_reader = nullptr;
    IoBasicInterface* m_io = nullptr;
    uint64_t m_position = 0;
};

} // namespace atb::frameworks::wavfile
