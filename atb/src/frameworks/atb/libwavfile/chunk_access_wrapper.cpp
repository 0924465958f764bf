/*
 * Walks a RIFF or Wave64 container chunk by chunk, holding the id, payload size and header
 * position of the current one. read fills id and size from the stream and writeHeader sets them
 * from its arguments. Payload position and step width are calculated from that state, so a reading
 * cursor must call read before its size means anything. One cursor either reads or writes: the
 * other operation returns silently, which lets operator++ call both.
 */
#include <atb/libwavfile/chunk_access_wrapper.h>

#include <atb/libwavfile/g_uuid.h>
#include <atb/libwavfile/io_basic_interface.h>
#include <atb/libwavfile/io_reader_interface.h>
#include <atb/libwavfile/io_writer_interface.h>
#include <atb/libwavfile/little_endian.h>

#include <zkt/libbase/check.h>

#include <limits>
#include <sstream>

namespace atb::frameworks::wavfile {

namespace {

using zkt::frameworks::base::RuntimeError;

constexpr uint64_t c_riffHeader = 8;
constexpr uint64_t c_wave64Header = 24;
constexpr uint64_t c_max = std::numeric_limits<uint64_t>::max();

// Runs inside the constructors' initializer lists, so an object without the basic interface is
// refused before its position is asked for.
IoBasicInterface* basicOf(void* object, IoBasicInterface* basic)
{
    if (!object || !basic)
        ZKT_THROW(RuntimeError, "No Basic I/O Interface available.");
    return basic;
}

// Restores the I/O position when it leaves scope.
class PositionKeeper {
public:
    explicit PositionKeeper(IoBasicInterface& io) : m_io(io), m_position(io.getPosition()) {}
    ~PositionKeeper() { m_io.setPosition(m_position); }

private:
    IoBasicInterface& m_io;
    uint64_t m_position;
};

} // namespace

ChunkAccessWrapper::ChunkAccessWrapper(IoReaderInterface& reader, OperationMode::Value mode)
    : m_operationMode(mode), m_reader(&reader), m_io(basicOf(&reader, dynamic_cast<IoBasicInterface*>(&reader)))
{
    m_position = m_io->getPosition();
}

ChunkAccessWrapper::ChunkAccessWrapper(IoWriterInterface& writer, OperationMode::Value mode)
    : m_operationMode(mode), m_writer(&writer), m_io(basicOf(&writer, dynamic_cast<IoBasicInterface*>(&writer)))
{
    m_position = m_io->getPosition();
}

// Doubles as the mode check: an unknown mode throws here, before a wrong offset can be calculated.
uint64_t ChunkAccessWrapper::headerSize() const
{
    switch (m_operationMode) {
    case OperationMode::Riff: return c_riffHeader;
    case OperationMode::Wave64: return c_wave64Header;
    }
    ZKT_THROW(RuntimeError, "Unkown Operation Mode.");
}

void ChunkAccessWrapper::read()
{
    if (!m_reader)
        return;
    // Must be set up before the seek, since it saves the position that its destructor puts back on
    // every way out.
    PositionKeeper keep(*m_io);
    m_io->setPosition(m_position);
    uint8_t header[c_wave64Header];
    switch (m_operationMode) {
    case OperationMode::Riff:
        if (m_reader->read(c_riffHeader, reinterpret_cast<char*>(header)) != c_riffHeader)
            ZKT_THROW(RuntimeError, "Read error.");
        m_id.assign(reinterpret_cast<const char*>(header), 4);
        // The RIFF field counts the payload alone, so nothing is subtracted here.
        m_size = le::u32(header + 4);
        return;
    case OperationMode::Wave64:
        if (m_reader->read(c_wave64Header, reinterpret_cast<char*>(header)) != c_wave64Header)
            ZKT_THROW(RuntimeError, "Read error.");
        m_id = GUuid(header).toString();
        // A field of 40 gives a payload of 16. A field of 0 wraps to 2^64 - 24, which operator++
        // recognises.
        m_size = le::u64(header + 16) - c_wave64Header;
        return;
    }
    ZKT_THROW(RuntimeError, "Unkown Operation Mode.");
}

void ChunkAccessWrapper::write()
{
    if (!m_writer)
        return;
    PositionKeeper keep(*m_io);
    m_io->setPosition(m_position);
    uint8_t header[c_wave64Header] = {};
    uint64_t length = 0;
    switch (m_operationMode) {
    case OperationMode::Riff:
        // The id always fills four bytes: "fmt" is padded to "fmt " and a longer id is cut.
        for (size_t i = 0; i < 4; ++i)
            header[i] = i < m_id.size() ? uint8_t(m_id[i]) : uint8_t(' ');
        le::put32(header + 4, uint32_t(m_size));
        length = c_riffHeader;
        break;
    case OperationMode::Wave64:
        GUuid(m_id).toBinary(header);
        le::put64(header + 16, m_size + c_wave64Header);
        length = c_wave64Header;
        break;
    default:
        ZKT_THROW(RuntimeError, "Unkown Operation Mode.");
    }
    if (m_writer->write(length, reinterpret_cast<const char*>(header)) != length)
        ZKT_THROW(RuntimeError, "Write error.");
}

void ChunkAccessWrapper::writeHeader(const std::string& id, uint64_t size, uint64_t& total)
{
    m_id = id;
    m_size = size;
    write();
    const uint64_t header = headerSize();
    const uint64_t offset = getNextChunkOffset();
    total = header + offset;
    // Pads behind a payload that need not be written yet. A Wave64 payload of 5 has an offset of
    // 8, so three zeros go to m_position + 24 + 5. At most seven are needed, which the eight-byte
    // array covers. Near the top of the range the offset can be smaller than the size, and then
    // there is no padding.
    if (m_writer && offset > m_size) {
        PositionKeeper keep(*m_io);
        m_io->setPosition(m_position + header + m_size);
        const char zeros[8] = {};
        m_writer->write(offset - m_size, zeros);
    }
}

void ChunkAccessWrapper::writeEmptyHeader(const std::string& id)
{
    uint64_t total = 0;
    writeHeader(id, 0, total);
}

void ChunkAccessWrapper::readIdAndSize(std::string& id, uint64_t& size)
{
    read();
    id = m_id;
    size = m_size;
}

uint64_t ChunkAccessWrapper::getDataPosition() const { return m_position + headerSize(); }

uint64_t ChunkAccessWrapper::getNextChunkOffset() const
{
    const uint64_t alignment = m_operationMode == OperationMode::Riff ? 2 : 8;
    headerSize(); // rejects an unknown mode
    // Rounding up here would wrap around to 0, so the result stays at the largest aligned value.
    if (m_size > c_max - (alignment - 1))
        return c_max - (c_max % alignment);
    // A size of 5 gives 6 for RIFF and 8 for Wave64; an aligned size stays unchanged.
    return (m_size + alignment - 1) / alignment * alignment;
}

// Although written as a postfix operator, it returns the cursor itself after the step, not a copy
// of the old one.
ChunkAccessWrapper& ChunkAccessWrapper::operator++(int)
{
    read();
    write();
    const uint64_t header = headerSize();
    // The largest size field, 2^64 - 1, gives a payload of 2^64 - 25, exactly the limit. Anything
    // above it can only come from a field below 24 when reading.
    if (m_operationMode == OperationMode::Wave64 && m_size > c_max - c_wave64Header)
        ZKT_THROW(RuntimeError, "Format error.");
    const uint64_t offset = getNextChunkOffset();
    // Compares by subtraction because the sums could overflow. Landing on the highest position
    // makes isAtEnd true, so a scan loop ends.
    if (offset > c_max - header || m_position > c_max - header - offset)
        m_position = c_max;
    else
        m_position += header + offset;
    return *this;
}

bool ChunkAccessWrapper::isAtEnd() const { return m_position >= m_io->getSize(); }

std::string ChunkAccessWrapper::toString() const
{
    std::ostringstream text;
    text << "chunk position : " << m_position << "\n"
         << "id             : " << m_id << "\n"
         << "siz            : " << m_size << "\n";
    return text.str();
}

} // namespace atb::frameworks::wavfile
