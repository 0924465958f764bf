// The EDS message stream (two-byte length, UTF-8 body) reading hostile bytes from its device.
// Input: one byte giving the arrival chunk size (1..256), then the bytes. A zero block ends listening,
// as the stream's users do on its error signal.
#include "eds/EDSIODevice.h"
#include "eds/EDSMessageStream.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Bytes arrive into a buffer; reads take from its front.
class BufferDevice : public EDSIODevice {
public:
    void arrive(const QByteArray& bytes)
    {
        m_buffer += bytes;
        emit sgReadyRead();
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

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "eds_message_stream_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    if (size < 1)
        return 0;
    const int chunk = data[0] + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    {
        BufferDevice device;
        auto* stream = new EDSMessageStream(&device); // a Qt child of the device
        qint64 received = 0;
        QObject::connect(stream, &EDSMessageStream::sgMessageReceived,
                         [&](const QString& message) { received += message.size(); });
        QObject::connect(stream, &EDSMessageStream::sgErrorEncountered, [&](const QString&) { stream->mpStopListening(); });
        stream->mpStartListening(false);
        for (int at = 0; at < bytes.size(); at += chunk) {
            device.arrive(bytes.mid(at, chunk));
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < 64 && device.mpBytesAvailable() > 0 && stream->mpIsListening(); ++i)
            QCoreApplication::sendPostedEvents(), QCoreApplication::processEvents();
        if (received > bytes.size())
            std::abort(); // more text than bytes arrived
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
