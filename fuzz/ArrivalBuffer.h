#pragma once
// An EDS device (or connection) whose bytes arrive from the fuzzer into a buffer; reads take from
// its front, writes go nowhere. A negative read size is a fault of the reader under test.
#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>

template <class Device>
class ArrivalBuffer : public Device {
public:
    void arrive(const QByteArray& bytes)
    {
        m_buffer += bytes;
        emit this->sgReadyRead();
    }
    qint64 mpWriteData(const char*, qint64 length) override { return length; }
    qint64 mpWrite(const QByteArray& data) override { return data.size(); }
    qint64 mpBytesAvailable() override { return m_buffer.size(); }
    qint64 mpBytesToWrite() override { return 0; }
    QByteArray mpRead(qint64 max) override
    {
        if (max < 0)
            std::abort();
        const QByteArray taken = m_buffer.left(int(max));
        m_buffer.remove(0, taken.size());
        return taken;
    }
    qint64 mpRead(char* data, qint64 max) override
    {
        if (max < 0)
            std::abort();
        const QByteArray taken = mpRead(max);
        std::memcpy(data, taken.constData(), size_t(taken.size()));
        return taken.size();
    }
    qint64 mpPeek(char* data, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, m_buffer.size());
        std::memcpy(data, m_buffer.constData(), size_t(n));
        return n;
    }
    QByteArray mpReadAll() override { return mpRead(m_buffer.size()); }
    bool mpFlush() override { return true; }

private:
    QByteArray m_buffer;
};
