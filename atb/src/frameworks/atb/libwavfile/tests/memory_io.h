/*
 * Stands in for a file when WaveFile is tested without a disk, and builds the raw bytes of crafted
 * files. One position serves reads and writes alike, and both move it on by the bytes they really
 * transferred. The byte string is public, so a test can inspect it while a writer is still open or
 * hand it to a second stream.
 */
#pragma once

// An in-memory byte stream with the three I/O interfaces, for chunk and file tests. A write
// limit lets it take fewer bytes than offered.

#include <atb/libwavfile/io_basic_interface.h>
#include <atb/libwavfile/io_reader_interface.h>
#include <atb/libwavfile/io_writer_interface.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace atb_test {

class MemoryIo : public atb::frameworks::wavfile::IoBasicInterface,
                 public atb::frameworks::wavfile::IoReaderInterface,
                 public atb::frameworks::wavfile::IoWriterInterface {
public:
    MemoryIo() = default;
    explicit MemoryIo(std::string bytes) : data(std::move(bytes)) {}

    uint64_t getSize() override { return data.size(); }
    bool setPosition(const uint64_t& p) override
    {
        // Not checked against the size: a read from beyond the end gives 0 bytes, and a write
        // there first fills the gap with zeros.
        position = p;
        return true;
    }
    uint64_t getPosition() override { return position; }
    uint64_t read(const uint64_t& count, char* destination) override
    {
        if (position >= data.size())
            return 0;
        const uint64_t n = std::min<uint64_t>(count, data.size() - position);
        std::memcpy(destination, data.data() + position, n);
        position += n;
        return n;
    }
    uint64_t write(const uint64_t& count, const char* source) override
    {
        const uint64_t n = std::min<uint64_t>(count, writeLimit);
        // The limit is a budget for the whole stream, not for one call: with 10 left, two writes
        // of 8 take 8 and then 2.
        writeLimit -= n;
        if (data.size() < position + n)
            data.resize(position + n, '\0');
        std::memcpy(data.data() + position, source, n);
        position += n;
        return n;
    }

    std::string data;
    uint64_t position = 0;
    uint64_t writeLimit = std::numeric_limits<uint64_t>::max();
};

// Little-endian building blocks of crafted files.
inline std::string u16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
// Low half first, so 0x12345678 becomes the bytes 78 56 34 12.
inline std::string u32(uint32_t v) { return u16(uint16_t(v)) + u16(uint16_t(v >> 16)); }
inline std::string u64(uint64_t v) { return u32(uint32_t(v)) + u32(uint32_t(v >> 32)); }
inline std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

} // namespace atb_test
