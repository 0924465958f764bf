#pragma once

// An EDS device (or connection) in memory: the test pushes the incoming bytes, the written bytes
// are collected and the flushes counted. `Device` is EDSIODevice or one derived from it.
#include <QByteArray>
#include <QObject>

#include <algorithm>
#include <cstring>

namespace edstest {

template <typename Device>
class MemoryDevice : public Device {
public:
    void push(const QByteArray& bytes)
    {
        m_in.append(bytes);
        emit this->sgReadyRead();
    }
    qint64 mpWriteData(const char* data, qint64 length) override
    {
        m_out.append(data, int(length));
        return length;
    }
    qint64 mpWrite(const QByteArray& data) override { return mpWriteData(data.constData(), data.size()); }
    qint64 mpBytesAvailable() override { return m_in.size(); }
    qint64 mpBytesToWrite() override { return 0; }
    QByteArray mpRead(qint64 max) override
    {
        const QByteArray part = m_in.left(int(max));
        m_in.remove(0, part.size());
        return part;
    }
    qint64 mpRead(char* data, qint64 max) override
    {
        const QByteArray part = mpRead(max);
        memcpy(data, part.constData(), size_t(part.size()));
        return part.size();
    }
    qint64 mpPeek(char* data, qint64 max) override
    {
        const int n = int(std::min<qint64>(max, m_in.size()));
        memcpy(data, m_in.constData(), size_t(n));
        return n;
    }
    QByteArray mpReadAll() override { return mpRead(m_in.size()); }
    bool mpFlush() override
    {
        ++m_flushes;
        return true;
    }

    QByteArray m_in, m_out;
    int m_flushes = 0;
};

} // namespace edstest
