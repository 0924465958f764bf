/*
 * Maps byte reads, writes and seeks onto one binary fstream, where the file mode chooses between
 * the get and the put position. Errors stay in the stream state, and the methods turn them into
 * return values.
 */
#include <atb/libwavfile/file_based_io_handler.h>

#include <zkt/libbase/check.h>

#include <limits>

namespace atb::frameworks::wavfile {

namespace {

// The unsigned form of the -1 that tellg and tellp give on failure.
constexpr uint64_t c_failed = std::numeric_limits<uint64_t>::max();

} // namespace

FileBasedIoHandler::FileBasedIoHandler(const std::string& fileName, FileMode mode) : m_fileName(fileName), m_mode(mode)
{
    switch (mode) {
    case FileMode::Read:
        m_stream.open(fileName, std::ios::in | std::ios::binary);
        break;
    case FileMode::Write:
        m_stream.open(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
        break;
    default:
        ZKT_THROW(zkt::frameworks::base::RuntimeError, "Unknown mode.");
    }
    if (!m_stream.is_open())
        ZKT_THROW(zkt::frameworks::base::RuntimeError, "Could not open file " << fileName);
}

FileBasedIoHandler::~FileBasedIoHandler() = default;

uint64_t FileBasedIoHandler::getSize()
{
    // The size is found by seeking to the end, so the position is saved first and restored below,
    // unless it could not be read.
    const uint64_t position = getPosition();
    std::streamoff end = -1;
    if (m_mode == FileMode::Write) {
        m_stream.seekp(0, std::ios::end);
        end = m_stream.tellp();
    } else {
        m_stream.seekg(0, std::ios::end);
        end = m_stream.tellg();
    }
    if (position != c_failed)
        setPosition(position);
    return end < 0 ? 0 : uint64_t(end);
}

bool FileBasedIoHandler::setPosition(const uint64_t& position)
{
    // A larger value would become negative in the signed stream offset.
    if (position > uint64_t(std::numeric_limits<std::streamoff>::max()))
        return false;
    if (m_mode == FileMode::Write)
        m_stream.seekp(std::streamoff(position));
    else
        m_stream.seekg(std::streamoff(position));
    return !m_stream.fail();
}

uint64_t FileBasedIoHandler::getPosition()
{
    const std::streamoff position = m_mode == FileMode::Write ? m_stream.tellp() : m_stream.tellg();
    return position < 0 ? c_failed : uint64_t(position);
}

uint64_t FileBasedIoHandler::read(const uint64_t& count, char* destination)
{
    if (count > uint64_t(std::numeric_limits<std::streamsize>::max()))
        return 0;
    m_stream.read(destination, std::streamsize(count));
    const std::streamsize got = m_stream.gcount();
    // Reading past the end sets both the eof and the fail bit, and later seeks would fail.
    // Clearing them keeps the stream usable; a failure without eof stays set.
    if (m_stream.eof())
        m_stream.clear();
    return uint64_t(got);
}

uint64_t FileBasedIoHandler::write(const uint64_t& count, const char* source)
{
    if (count > uint64_t(std::numeric_limits<std::streamsize>::max()))
        return 0;
    m_stream.write(source, std::streamsize(count));
    // Gives all or nothing: after a failure the result is 0, even if some bytes reached the file.
    return m_stream.fail() ? 0 : count;
}

} // namespace atb::frameworks::wavfile
