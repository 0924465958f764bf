// The EDS message stream (two-byte length, UTF-8 body) reading hostile bytes from its device.
// Input: one byte giving the arrival chunk size (1..256), then the bytes. A zero block ends listening,
// as the stream's users do on its error signal.
#include "eds/EDSIODevice.h"
#include "eds/EDSMessageStream.h"

#include "ArrivalBuffer.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using BufferDevice = ArrivalBuffer<EDSIODevice>;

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
