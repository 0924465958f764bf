/*
 * Translates between the little-endian payload of a format chunk and its fields. The setters
 * recalculate block alignment and byte rate, while readData takes both as stored in the file. The
 * chunk size, set by readData or setFormatCode, decides how many bytes writeData produces. The
 * operation mode affects only the id.
 */
#include <atb/libwavfile/format_chunk_handler.h>

#include <atb/libwavfile/io_basic_interface.h>
#include <atb/libwavfile/io_reader_interface.h>
#include <atb/libwavfile/io_writer_interface.h>
#include <atb/libwavfile/little_endian.h>

#include <zkt/libbase/check.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace atb::frameworks::wavfile {

namespace {

using zkt::frameworks::base::RuntimeError;

// Covers 16 bytes of basic fields, the 2-byte cbSize and the 22-byte extension, whose sub-format
// GUID fills bytes 24 to 39.
constexpr uint64_t c_bytesUsed = 40;

} // namespace

std::string FormatChunkHandler::getId() const
{
    switch (m_operationMode) {
    case OperationMode::Riff: return "fmt ";
    case OperationMode::Wave64: return "20746D66-ACF3-11D3-8CD1-00C04F8EDB8A";
    }
    ZKT_THROW(RuntimeError, "FMT-Chunk unkown operation mode");
}

void FormatChunkHandler::readData(IoReaderInterface& reader, uint64_t size)
{
    if (size < 16)
        ZKT_THROW(RuntimeError, "FMT-Chunk read error - invalid chunksize");
    // Testing the position first keeps end - position from wrapping. A reader without the basic
    // interface skips this test and relies on the short-read check below.
    if (auto* io = dynamic_cast<IoBasicInterface*>(&reader)) {
        const uint64_t end = io->getSize();
        const uint64_t position = io->getPosition();
        if (position > end || size > end - position)
            ZKT_THROW(RuntimeError, "FMT-Chunk read error - i/o problem");
    }
    uint8_t bytes[c_bytesUsed] = {};
    // Bytes of a chunk beyond the first 40 stay unread, so the reader is not left at the end of a
    // longer chunk.
    const uint64_t used = std::min(size, c_bytesUsed);
    if (reader.read(used, reinterpret_cast<char*>(bytes)) != used)
        ZKT_THROW(RuntimeError, "FMT-Chunk read error - i/o problem");
    m_chunkSize = uint32_t(size);
    wFormatTag = le::u16(bytes);
    nChannels = le::u16(bytes + 2);
    nSamplesPerSec = le::u32(bytes + 4);
    nAvgBytesPerSec = le::u32(bytes + 8);
    nBlockAlign = le::u16(bytes + 12);
    wBitsPerSample = le::u16(bytes + 14);
    // The fields are already overwritten here, so a throw below leaves the new values in place.
    // For other tags m_subFormat keeps its earlier value.
    if (wFormatTag == FormatCode::WAVE_FORMAT_EXTENSIBLE) {
        if (size < c_bytesUsed || le::u16(bytes + 16) < 22)
            ZKT_THROW(RuntimeError, "WAVE_FORMAT_EXTENSIBLE FMT-Chunk not supported format.");
        // For example, 24 valid bits in a 32-bit container are refused.
        if (le::u16(bytes + 18) != wBitsPerSample)
            ZKT_THROW(RuntimeError, "WAVE_FORMAT_EXTENSIBLE FMT-Chunk : only standard bitrates supported.");
        m_subFormat = GUuid(bytes + 24);
    }
}

void FormatChunkHandler::writeData(IoWriterInterface& writer) const
{
    // The minimum of 16 guarantees room for the six fields written below, and any bytes after them
    // stay zero.
    std::vector<uint8_t> bytes(std::max<uint32_t>(m_chunkSize, 16), 0);
    le::put16(bytes.data(), wFormatTag);
    le::put16(bytes.data() + 2, nChannels);
    le::put32(bytes.data() + 4, nSamplesPerSec);
    le::put32(bytes.data() + 8, nAvgBytesPerSec);
    le::put16(bytes.data() + 12, nBlockAlign);
    le::put16(bytes.data() + 14, wBitsPerSample);
    // cbSize stays 0 (bytes 16-17) for IEEE float.
    if (writer.write(bytes.size(), reinterpret_cast<const char*>(bytes.data())) != bytes.size())
        ZKT_THROW(RuntimeError, "FMT-Chunk write error");
}

std::string FormatChunkHandler::toString() const
{
    std::ostringstream text;
    text << "wFormatTag      : " << formatCodeToString(wFormatTag) << "\n"
         << "nChannels       : " << nChannels << "\n"
         << "nSamplesPerSec  : " << nSamplesPerSec << "\n"
         << "nAvgBytesPerSec : " << nAvgBytesPerSec << "\n"
         << "nBlockAlign     : " << nBlockAlign << "\n"
         << "wBitsPerSample  : " << wBitsPerSample << "\n";
    return text.str();
}

void FormatChunkHandler::setFormat(const Format& format)
{
    wBitsPerSample = format.getBitsPerSample();
    nChannels = format.getNumberOfChannels();
    nSamplesPerSec = format.getSampleRate();
    // Has to come last, because it recalculates the derived fields from the bits, channels and
    // rate set above.
    setFormatCode(uint16_t(format.getFormatCode()));
}

Format FormatChunkHandler::getFormat() const
{
    // The container is always given as Riff, whatever the handler's mode, so a caller that needs
    // the real one must set it on the result.
    return Format(FormatCode::Value(wFormatTag), OperationMode::Riff, wBitsPerSample, nSamplesPerSec, nChannels);
}

void FormatChunkHandler::setFormatCode(uint16_t code)
{
    wFormatTag = code;
    // The 18 bytes are the basic 16 plus an empty cbSize field.
    m_chunkSize = code == FormatCode::WAVE_PCM ? 16 : 18;
    updateDerivedFields();
}

void FormatChunkHandler::setBitsPerSample(uint16_t bits)
{
    wBitsPerSample = bits;
    updateDerivedFields();
}

void FormatChunkHandler::setNumberOfChannels(uint16_t channels)
{
    nChannels = channels;
    updateDerivedFields();
}

void FormatChunkHandler::setSampleRate(uint32_t rate)
{
    nSamplesPerSec = rate;
    updateDerivedFields();
}

void FormatChunkHandler::updateDerivedFields()
{
    // Multiplying before dividing keeps part-byte samples exact: 12 bits with 2 channels give 24 /
    // 8 = 3 bytes. For 16-bit stereo at 48000 Hz the block is 4 bytes and the rate 192000 bytes
    // per second.
    nBlockAlign = uint16_t(uint32_t(wBitsPerSample) * nChannels / 8);
    nAvgBytesPerSec = uint32_t(wBitsPerSample) * nChannels * nSamplesPerSec / 8;
}

} // namespace atb::frameworks::wavfile
