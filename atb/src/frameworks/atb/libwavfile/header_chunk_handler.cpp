/*
 * Reads and writes the header that opens a RIFF or Wave64 file. Reading tells the containers apart
 * by the first four bytes and stores the kind and the size field in the object. Writing emits the
 * layout for the stored kind.
 */
#include <atb/libwavfile/header_chunk_handler.h>

#include <atb/libwavfile/io_reader_interface.h>
#include <atb/libwavfile/io_writer_interface.h>
#include <atb/libwavfile/little_endian.h>

#include <zkt/libbase/check.h>

#include <cstring>

namespace atb::frameworks::wavfile {

namespace {

using zkt::frameworks::base::RuntimeError;

void readExactly(IoReaderInterface& reader, uint8_t* bytes, uint64_t count)
{
    if (reader.read(count, reinterpret_cast<char*>(bytes)) != count)
        ZKT_THROW(RuntimeError, "Read error.");
}

} // namespace

OperationMode::Value HeaderChunkHandler::readHeader(IoReaderInterface& reader)
{
    // The largest single read is the 8 size bytes plus the 16-byte wave GUID.
    uint8_t bytes[24];
    readExactly(reader, bytes, 4);
    if (std::memcmp(bytes, m_riffId.data(), 4) == 0) {
        m_operationMode = OperationMode::Riff;
        readExactly(reader, bytes + 4, 8);
        if (std::memcmp(bytes + 8, m_waveId.data(), 4) != 0)
            ZKT_THROW(RuntimeError, "Format error.");
        m_size = le::u32(bytes + 4);
        return OperationMode::Riff;
    }
    // The RIFF test already consumed four bytes, so twelve more complete the 16-byte GUID.
    readExactly(reader, bytes + 4, 12);
    if (GUuid(bytes) != m_riffGuid)
        ZKT_THROW(RuntimeError, "Unkown File Format.");
    m_operationMode = OperationMode::Wave64;
    readExactly(reader, bytes, 24);
    m_size = le::u64(bytes);
    if (GUuid(bytes + 8) != m_waveGuid)
        ZKT_THROW(RuntimeError, "Unkown File Format.");
    return OperationMode::Wave64;
}

void HeaderChunkHandler::writeHeader(IoWriterInterface& writer, uint64_t additionalSize) const
{
    const uint64_t size = m_size + additionalSize;
    uint8_t bytes[40];
    if (m_operationMode == OperationMode::Wave64) {
        m_riffGuid.toBinary(bytes);
        // The Wave64 size includes the whole 40-byte header: 100 bytes of chunks are stored as
        // 140.
        le::put64(bytes + 16, size + 40);
        m_waveGuid.toBinary(bytes + 24);
        writer.write(40, reinterpret_cast<const char*>(bytes));
    } else {
        std::memcpy(bytes, m_riffId.data(), 4);
        // The RIFF size leaves out the id and the size field itself but includes "WAVE": 100 bytes
        // of chunks are stored as 104.
        le::put32(bytes + 4, uint32_t(size + 4));
        std::memcpy(bytes + 8, m_waveId.data(), 4);
        writer.write(12, reinterpret_cast<const char*>(bytes));
    }
}

} // namespace atb::frameworks::wavfile
