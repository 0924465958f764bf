/*
 * Reads and writes audio files in the RIFF and Wave64 containers. Each open() closes the previous
 * file, sets m_io and then runs initializeReadMode() or initializeWriteMode(), which end by
 * creating the access object for the samples. Reading walks the chunks once to learn the format
 * and where the data lies. Writing first puts down headers with empty sizes, which finishSizes()
 * fills in on close or on a header update. Both directions share the chunk handlers, so
 * selectContainer() has to switch them and the object to the same container before chunks are read
 * or written.
 */
#include <atb/libwavfile/wave_file.h>

#include <atb/libwavfile/chunk_access_wrapper.h>
#include <atb/libwavfile/data_read_access_wrapper.h>
#include <atb/libwavfile/data_write_access_wrapper.h>
#include <atb/libwavfile/file_based_io_handler.h>
#include <atb/libwavfile/io_basic_interface.h>
#include <atb/libwavfile/io_reader_interface.h>
#include <atb/libwavfile/io_writer_interface.h>
#include <atb/libwavfile/read_converter_base.h>
#include <atb/libwavfile/read_converter_factory.h>
#include <atb/libwavfile/write_converter_base.h>
#include <atb/libwavfile/write_converter_factory.h>

#include <zkt/libbase/check.h>
#include <zkt/libbase/string_util.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace atb::frameworks::wavfile {

namespace {

using zkt::frameworks::base::InvalidArgument;
using zkt::frameworks::base::RuntimeError;

// Finds the positioning side of a reader or writer with a dynamic cast. The result shares
// ownership with the caller's pointer, so the stream lives as long as either of them holds it. A
// null pointer ends in the same exception as an object without that interface.
template <typename Side>
std::shared_ptr<IoBasicInterface> basicOf(const std::shared_ptr<Side>& side)
{
    std::shared_ptr<IoBasicInterface> io = std::dynamic_pointer_cast<IoBasicInterface>(side);
    if (!io)
        ZKT_THROW(RuntimeError, "No Basic I/O Interface available.");
    return io;
}

// The largest RIFF data chunk after `otherChunks` bytes of chunks: the RIFF size field (4 +
// chunks + 8 + data + pad byte) must fit in 32 bits.
uint64_t riffDataLimit(uint64_t otherChunks)
{
    constexpr uint64_t c_maxField = 0xFFFFFFFFull;
    const uint64_t fixed = 4 + 8 + otherChunks;
    // Keeps the unsigned subtraction below from wrapping round to a huge limit.
    if (fixed >= c_maxField)
        return 0;
    // Rounded down to even, so data filled up to the limit needs no pad byte. With a 24-byte
    // format chunk, fixed is 36, and 4294967259 becomes 4294967258.
    return (c_maxField - fixed) & ~uint64_t(1);
}

} // namespace

// The list holds plain pointers; this one points to a member and so lives as long as the object.
// Being first, the format chunk is written ahead of those from added handlers.
WaveFile::WaveFile() { m_chunkHandlers.push_back(&m_formatChunkHandler); }

WaveFile::WaveFile(const std::string& fileName, bool ignoreDataChunkSize, bool checkTruncation) : WaveFile()
{
    // Has to be set before open(), whose scan() already consults it.
    m_ignoreDataChunkSize = ignoreDataChunkSize;
    open(fileName, checkTruncation);
}

WaveFile::WaveFile(std::shared_ptr<IoReaderInterface> reader, bool ignoreDataChunkSize, bool checkTruncation)
    : WaveFile()
{
    m_ignoreDataChunkSize = ignoreDataChunkSize;
    open(std::move(reader), checkTruncation);
}

WaveFile::WaveFile(const std::string& fileName, const Format& format, bool updateHeaderOnWrite) : WaveFile()
{
    open(fileName, format, updateHeaderOnWrite);
}

WaveFile::WaveFile(std::shared_ptr<IoWriterInterface> writer, const Format& format, bool updateHeaderOnWrite)
    : WaveFile()
{
    open(std::move(writer), format, updateHeaderOnWrite);
}

WaveFile::~WaveFile()
{
    try {
        close();
    } catch (...) {
        // A destructor cannot report a failed size update; close() called directly does.
    }
}

void WaveFile::open(const std::string& fileName, bool checkTruncation)
{
    m_checkTruncation = checkTruncation;
    close();
    m_io = std::make_shared<FileBasedIoHandler>(fileName, FileBasedIoHandler::FileMode::Read);
    initializeReadMode();
    m_fileName = fileName;
}

void WaveFile::open(std::shared_ptr<IoReaderInterface> reader, bool checkTruncation)
{
    // Done before close(), so a stream without the basic interface throws while the current file
    // is still open and unchanged.
    std::shared_ptr<IoBasicInterface> io = basicOf(reader);
    m_checkTruncation = checkTruncation;
    close();
    m_io = std::move(io);
    initializeReadMode();
}

void WaveFile::open(const std::string& fileName, const Format& format, bool updateHeaderOnWrite)
{
    close();
    m_updateHeaderOnWrite = updateHeaderOnWrite;
    // Container and format must be in the handlers before initializeWriteMode(), because
    // writeHeaders() takes both from there.
    selectContainer(format.getOperationMode());
    m_formatChunkHandler.setFormat(format);
    m_io = std::make_shared<FileBasedIoHandler>(fileName, FileBasedIoHandler::FileMode::Write);
    initializeWriteMode();
    m_fileName = fileName;
}

void WaveFile::open(std::shared_ptr<IoWriterInterface> writer, const Format& format, bool updateHeaderOnWrite)
{
    std::shared_ptr<IoBasicInterface> io = basicOf(writer);
    close();
    m_updateHeaderOnWrite = updateHeaderOnWrite;
    selectContainer(format.getOperationMode());
    m_formatChunkHandler.setFormat(format);
    m_io = std::move(io);
    initializeWriteMode();
}

// When writing, the headers still need their final sizes, so m_io, m_writeAccess and m_dataChunk
// must all last until finishSizes() is through. A second call finds no write access and writes
// nothing.
void WaveFile::close()
{
    // Goes before m_io, since it was built on the reader inside it.
    m_readAccess.reset();
    if (m_writeAccess) {
        // Release the access and the handler even when the last size update fails.
        struct Release {
            WaveFile& file;
            ~Release()
            {
                file.m_writeAccess.reset();
                file.m_io.reset();
            }
        } release{*this};
        finishSizes();
    }
    m_io.reset();
    m_dataChunk.reset();
    m_unhandledChunkIds.clear();
}

// Goes by the access objects, which are created as the last step of opening. An open() that throws
// on the way there leaves the object counted as closed.
bool WaveFile::isOpen() const { return m_readAccess || m_writeAccess; }

IoReaderInterface& WaveFile::getReader()
{
    // Asks the current stream each time what it can do. With no stream the cast of a null pointer
    // gives null, so this case ends in the same exception.
    auto* reader = dynamic_cast<IoReaderInterface*>(m_io.get());
    if (!reader)
        ZKT_THROW(RuntimeError, "No reader interface available!");
    return *reader;
}

IoWriterInterface& WaveFile::getWriter()
{
    auto* writer = dynamic_cast<IoWriterInterface*>(m_io.get());
    if (!writer)
        ZKT_THROW(RuntimeError, "No writer interface available!");
    return *writer;
}

void WaveFile::selectContainer(OperationMode::Value mode)
{
    m_operationMode = mode;
    m_headerChunkHandler.setOperationMode(mode);
    // Chunk ids are handled as text in both containers, the GUID's string form in Wave64 and the
    // short name in RIFF, so scan() can compare them in one way.
    m_dataChunkId = mode == OperationMode::Wave64 ? m_dataChunkGuid.toString() : m_dataChunkName;
    for (ChunkHandlerInterface* handler : m_chunkHandlers)
        handler->setOperationMode(mode);
    // writeHeaders() adds up the chunk sizes from here, so a total from an earlier file must not
    // remain.
    m_headerChunkHandler.setSize(0);
}

void WaveFile::initializeReadMode()
{
    scan();
    if (!m_dataChunk)
        ZKT_THROW(InvalidArgument, "No data chunk found!");
    std::shared_ptr<ReadConverterBase> converter;
    try {
        converter = ReadConverterFactory::generate(FormatCode::Value(m_formatChunkHandler.getFormatCode()),
                                                   m_formatChunkHandler.getBitsPerSample(),
                                                   m_formatChunkHandler.getSubFormat());
    } catch (const std::exception&) {
        // Replaces the factory's own error by one that names the format code and bit depth found
        // in the file.
        ZKT_THROW(RuntimeError, "Format not supported, Formatcode: "
                                    << formatCodeToString(m_formatChunkHandler.getFormatCode())
                                    << ", Bits per Sample: " << m_formatChunkHandler.getBitsPerSample());
    }
    if (m_checkTruncation && m_dataSize % converter->getSizeInBytes(1) != 0)
        ZKT_THROW(RuntimeError, "File seems to be truncated - last frame is incomplete!");
    // The scan leaves the stream wherever its last chunk took it, so it has to go back to the
    // first sample before the access object reads.
    m_io->setPosition(m_dataChunk->getDataPosition());
    m_readAccess = std::make_shared<DataReadAccessWrapper>(getReader(), converter, m_dataSize);
}

void WaveFile::scan()
{
    // A mark left from an earlier file would make a handler look as if its chunk had been found in
    // this one.
    for (ChunkHandlerInterface* handler : m_chunkHandlers)
        handler->setChunkRead(false);
    m_dataChunk.reset();
    m_dataSize = 0;
    IoReaderInterface& reader = getReader();
    m_io->setPosition(0);
    const OperationMode::Value mode = m_headerChunkHandler.readHeader(reader);
    // The file header decides the container, and without it the ids and sizes of the chunks can't
    // be parsed. This must therefore come before the cursor is made.
    selectContainer(mode);
    ChunkAccessWrapper cursor(reader, mode);
    const uint64_t fileSize = m_io->getSize();
    while (!cursor.isAtEnd()) {
        std::string id;
        uint64_t size = 0;
        cursor.readIdAndSize(id, size);
        // Tested before the handlers, so none of them can claim the data chunk. Upper and lower
        // case in ids make no difference.
        if (zkt::frameworks::base::equalsIgnoreCase(id, m_dataChunkId)) {
            // A copy, because the cursor itself moves on to the following chunks.
            m_dataChunk = std::make_shared<ChunkAccessWrapper>(cursor);
            const uint64_t dataPosition = cursor.getDataPosition();
            const uint64_t present = fileSize > dataPosition ? fileSize - dataPosition : 0;
            // Covers a size field the caller wants ignored and one that promises more than the
            // file holds: with 192000 in the field and 1000 bytes left, the data is 1000 bytes.
            // All the rest of the file then counts as data, so the search for chunks ends here.
            if (m_ignoreDataChunkSize || present < size) {
                m_dataSize = present;
                break;
            }
            m_dataSize = size;
            // No handler reads the data chunk, so a complete one is listed with the unhandled ids;
            // peer_file_test.cpp compares against that list.
            m_unhandledChunkIds.push_back(id);
        } else if (ChunkHandlerInterface* handler = getChunkHandler(id)) {
            m_io->setPosition(cursor.getDataPosition());
            handler->readData(reader, size);
            handler->setChunkRead(true);
        } else {
            m_unhandledChunkIds.push_back(id);
        }
        cursor++;
    }
}

void WaveFile::initializeWriteMode()
{
    m_dataSize = 0;
    // Comes before the choice of a converter, so for an unsupported format open() throws with the
    // headers already in the stream. wave_file_test.cpp expects that.
    writeHeaders();
    std::shared_ptr<WriteConverterBase> converter;
    try {
        converter = WriteConverterFactory::generate(FormatCode::Value(m_formatChunkHandler.getFormatCode()),
                                                    m_formatChunkHandler.getBitsPerSample());
    } catch (const std::exception&) {
        ZKT_THROW(InvalidArgument, "Format not supported!");
    }
    m_io->setPosition(m_dataChunk->getDataPosition());
    // After writeHeaders() the header handler holds the total of the chunks ahead of the data, 24
    // for a plain PCM format chunk. Wave64 has 64-bit sizes and gets no limit of its own.
    const uint64_t limit = m_operationMode == OperationMode::Riff ? riffDataLimit(m_headerChunkHandler.getSize())
                                                                  : std::numeric_limits<uint64_t>::max();
    m_writeAccess = std::make_shared<DataWriteAccessWrapper>(getWriter(), converter, limit);
}

void WaveFile::writeHeaders()
{
    selectContainer(m_operationMode);
    IoWriterInterface& writer = getWriter();
    m_io->setPosition(0);
    m_headerChunkHandler.writeHeader(writer);
    ChunkAccessWrapper cursor(writer, m_operationMode);
    for (ChunkHandlerInterface* handler : m_chunkHandlers) {
        const std::string id = handler->getId();
        // The payload's length is unknown until the handler has written it. The empty header
        // reserves the space, the position after writeData() gives the length, and writeHeader()
        // then fills it in and reports the size of the whole chunk: a payload of 16 bytes gives 24
        // in RIFF.
        cursor.writeEmptyHeader(id);
        m_io->setPosition(cursor.getDataPosition());
        handler->writeData(writer);
        const uint64_t payload = m_io->getPosition() - cursor.getDataPosition();
        uint64_t total = 0;
        cursor.writeHeader(id, payload, total);
        cursor++;
        m_headerChunkHandler.addSize(total);
    }
    // Stays empty until finishSizes(), which reaches it again through the copy in m_dataChunk. A
    // file that is never closed or updated therefore shows no data in its size field.
    cursor.writeEmptyHeader(m_dataChunkId);
    m_dataChunk = std::make_shared<ChunkAccessWrapper>(cursor);
}

// Writes the data size and then the file header. The data chunk's total is passed to writeHeader()
// and not added with addSize(), so repeated calls don't count it twice. For 192000 bytes of 16-bit
// stereo the RIFF size becomes 4 + 24 + 192008 = 192036.
void WaveFile::finishSizes()
{
    IoWriterInterface& writer = getWriter();
    uint64_t total = 0;
    m_dataChunk->writeHeader(m_dataChunkId, m_writeAccess->getBytesWritten(), total);
    m_io->setPosition(0);
    m_headerChunkHandler.writeHeader(writer, total);
}

void WaveFile::updateHeader()
{
    if (!m_updateHeaderOnWrite || !m_writeAccess)
        return;
    // finishSizes() moves the stream to the front of the file. Without going back, the next
    // samples would be written over the headers or the first samples.
    const uint64_t position = m_io->getPosition();
    finishSizes();
    m_io->setPosition(position);
}

uint64_t WaveFile::getNumberOfSamples() const
{
    // While writing, the count follows the bytes taken so far; when reading, it is the size that
    // scan() settled on.
    const uint64_t bytes = m_writeAccess ? m_writeAccess->getBytesWritten() : m_dataSize;
    const uint64_t bytesPerSample = m_formatChunkHandler.getBitsPerSample() / 8;
    // Counts samples over all channels, so 192000 bytes at 16 bits are 96000. A bit depth below 8,
    // also that of a format not yet set to anything, gives 0 bytes and would otherwise divide by
    // zero.
    return bytesPerSample == 0 ? 0 : bytes / bytesPerSample;
}

double WaveFile::getLengthInSeconds() const
{
    const double rate = m_formatChunkHandler.getSampleRate();
    const double channels = m_formatChunkHandler.getNumberOfChannels();
    if (rate == 0 || channels == 0)
        return 0.0;
    // The samples include all channels, hence both divisions: 96000 / 48000 / 2 is 1 second.
    return double(getNumberOfSamples()) / rate / channels;
}

unsigned int WaveFile::getNumberOfChannels() const { return m_formatChunkHandler.getNumberOfChannels(); }

Format WaveFile::getFormat() const
{
    Format format = m_formatChunkHandler.getFormat();
    format.setOperationMode(m_operationMode);
    return format;
}

Format WaveFile::getFormat(const std::string& fileName)
{
    // Opens the file fully, with the truncation check on, so a file without a data chunk or with
    // an unsupported format throws and gives no format.
    WaveFile file(fileName, false, true);
    const Format format = file.getFormat();
    file.close();
    return format;
}

std::string WaveFile::toString() const { return AudioFileBase::toString() + "\n" + m_formatChunkHandler.toString(); }

ChunkHandlerInterface* WaveFile::getChunkHandler(const std::string& id) const
{
    // The first match in the list wins, ignoring case. A null result makes scan() list the chunk
    // as unhandled.
    for (ChunkHandlerInterface* handler : m_chunkHandlers)
        if (zkt::frameworks::base::equalsIgnoreCase(handler->getId(), id))
            return handler;
    return nullptr;
}

// The pointer is kept but not owned, so the handler must live until it is removed or this object
// is done with it. Null is ignored, and so is a handler already in the list, which would otherwise
// write its chunk twice.
void WaveFile::addChunkHandler(ChunkHandlerInterface* handler)
{
    if (handler && std::find(m_chunkHandlers.begin(), m_chunkHandlers.end(), handler) == m_chunkHandlers.end())
        m_chunkHandlers.push_back(handler);
}

void WaveFile::removeChunkHandler(ChunkHandlerInterface* handler)
{
    m_chunkHandlers.erase(std::remove(m_chunkHandlers.begin(), m_chunkHandlers.end(), handler), m_chunkHandlers.end());
}

// The byte multiple that chunks are padded to in the current container.
unsigned int WaveFile::getAlignment() const { return m_operationMode == OperationMode::Riff ? 2 : 8; }

} // namespace atb::frameworks::wavfile
