#pragma once

#include "button/link/LinkMutex.h"

#include <cstdint>
#include <memory>
#include <string>

// Byte ring view.
class CCircBufferItf {
public:
    virtual ~CCircBufferItf() = default;
    virtual bool write(const char* data, uint32_t length) = 0;
    virtual bool read(char* destination, uint32_t length, bool consume) = 0;
    virtual bool peek(uint32_t position, char* destination, uint32_t length) = 0;
    virtual uint32_t readPosition() = 0;
    virtual uint32_t writePosition() = 0;
    virtual void consume(uint32_t length) = 0;
};

class ReadDataChunkItf {
public:
    virtual ~ReadDataChunkItf() = default;
    virtual bool getReadChunk(char*& data, uint32_t& length) = 0;
    virtual void releaseReadChunk(char* data) = 0;
};

class WriteDataChunkItf {
public:
    virtual ~WriteDataChunkItf() = default;
    virtual bool getWriteChunk(char*& data, uint32_t& capacity) = 0;
    virtual void commitWriteChunk(char* data, uint32_t length) = 0;
};

class DataChunkItf : public ReadDataChunkItf, public WriteDataChunkItf {};

// A locked byte ring of fixed capacity. Invariants: readable + free = capacity and
// write position = (read position + readable) mod capacity. Every operation but capacity() runs
// under the ring's own mutex, which is always the last lock taken. Chunk access is not offered:
// getReadChunk/getWriteChunk answer false.
class CircularBufferLocked : public DataChunkItf, public CCircBufferItf {
public:
    CircularBufferLocked(uint32_t capacity, const char* name);
    ~CircularBufferLocked() override;
    CircularBufferLocked(const CircularBufferLocked&) = delete;
    CircularBufferLocked& operator=(const CircularBufferLocked&) = delete;

    // All or nothing: false, and nothing changes, when length exceeds the free bytes.
    bool write(const char* data, uint32_t length) override;
    // All or nothing: false when length exceeds the readable bytes; consume false keeps them.
    bool read(char* destination, uint32_t length, bool consume) override;
    // Copies length bytes from an absolute ring position without consuming; false unless all of
    // them lie in the readable region (resends read unacknowledged bytes again in place).
    bool peek(uint32_t position, char* destination, uint32_t length) override;
    uint32_t readPosition() override;
    uint32_t writePosition() override;
    // The caller guarantees length <= readable.
    void consume(uint32_t length) override;

    bool getReadChunk(char*& data, uint32_t& length) override;
    void releaseReadChunk(char* data) override;
    bool getWriteChunk(char*& data, uint32_t& capacity) override;
    void commitWriteChunk(char* data, uint32_t length) override;

    uint32_t getNumBytesForWrite();
    uint32_t getNumBytesForRead();
    uint32_t writtenTotal();
    uint32_t capacity() const { return m_capacity; }
    void reset();
    const char* name() const { return m_name.empty() ? nullptr : m_name.c_str(); }

private:
    std::unique_ptr<char[]> m_data;
    const uint32_t m_capacity;
    uint32_t m_writePosition = 0;
    uint32_t m_readPosition = 0;
    uint32_t m_readable = 0;
    uint32_t m_free = 0;
    uint32_t m_writtenTotal = 0;
    LinkMutex mvMutex{"CircularBufferLocked::mvMutex"};
    std::string m_name;
};

// The buffer type the channels and connections hold (shared between the connection client, the
// channel and the connection).
class CBlockBuffer {
public:
    CBlockBuffer(uint32_t, const char*, uint32_t) {}
    virtual ~CBlockBuffer() = default;
    virtual void commitWriteChunk(char* data, uint32_t length) = 0;
    virtual void releaseReadChunk(char* data) = 0;
    virtual bool write(const char* data, uint32_t length) = 0;
    virtual bool read(char* destination, uint32_t length, bool consume) = 0;
    virtual bool peek(uint32_t position, char* destination, uint32_t length) = 0;
    virtual bool getWriteChunk(char*& data, uint32_t& capacity) = 0;
    virtual bool getReadChunk(char*& data, uint32_t& length) = 0;
};

class CBlockCircularBuffer : public CBlockBuffer, public CircularBufferLocked {
public:
    CBlockCircularBuffer(uint32_t capacity, const char* name, uint32_t chunkSize)
        : CBlockBuffer(capacity, name, chunkSize), CircularBufferLocked(capacity, name) {}

    void commitWriteChunk(char* data, uint32_t length) override { CircularBufferLocked::commitWriteChunk(data, length); }
    void releaseReadChunk(char* data) override { CircularBufferLocked::releaseReadChunk(data); }
    bool write(const char* data, uint32_t length) override { return CircularBufferLocked::write(data, length); }
    bool read(char* destination, uint32_t length, bool consume) override
    {
        return CircularBufferLocked::read(destination, length, consume);
    }
    bool peek(uint32_t position, char* destination, uint32_t length) override
    {
        return CircularBufferLocked::peek(position, destination, length);
    }
    bool getWriteChunk(char*& data, uint32_t& capacity) override { return CircularBufferLocked::getWriteChunk(data, capacity); }
    bool getReadChunk(char*& data, uint32_t& length) override { return CircularBufferLocked::getReadChunk(data, length); }
};
