// The EDS block connection (four-byte length, optional type byte) reading hostile bytes, and every
// block it delivers read as a receiver's admin message, as decrypted key data and as a classic
// control message. Input: one byte (bit 0: type byte on; bits 1..7: arrival chunk size - 1), then the
// bytes. An error ends the reading, as the admin and data connections close on it.
#include "connection/ClassicMessages.h"
#include "connection/EDSAbstractConnection.h"
#include "eds/EDSAdminMessages.h"
#include "eds/EDSConnection.h"

#include "ArrivalBuffer.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class BufferConnection : public ArrivalBuffer<EDSAbstractConnection> {
public:
    bool mpIsConnected() override { return true; }
    void mpConnect() override {}
    void mpDisconnect() override {}
    QString mpGetPeerAddress() override { return QStringLiteral("127.0.0.1"); }
};

class Reader : public EDSConnectionDelegate {
public:
    qint64 payloadBytes = 0;
    bool failed = false;
    void mpConnectionEstablished(EDSConnection*) override {}
    void mpConnectionLost(EDSConnection*) override {}
    void mpConnectionError(EDSConnection*, QString) override { failed = true; }
    void mpDataBlockReceived(EDSConnection*, const QByteArray& payload, quint8) override
    {
        if (payload.isEmpty() || quint32(payload.size()) > EDSConnection::kMaxBlockSize)
            std::abort(); // keep-alives and oversized blocks never reach a delegate
        payloadBytes += payload.size();
        const int zero = payload.indexOf('\0');
        const QString text = QString::fromUtf8(zero < 0 ? payload : payload.left(zero));
        const edsadmin::AdminMessage m = edsadmin::parseAdminMessage(text);
        if (m.kind == edsadmin::AdminMessage::Authenticate || m.kind == edsadmin::AdminMessage::ExchangePublicKeys)
            (void)m.action.cloneNode(true); // replies copy the action
        edsadmin::KeyData key;
        edsadmin::parseKeyData(text, key);
        const classic::ReceivedMessage c = classic::parseMessage(text);
        (void)c;
        (void)classic::shouldLogMessage(text);
    }
};

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "eds_block_connection_fuzzer";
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
    const bool typed = data[0] & 1;
    const int chunk = (data[0] >> 1) + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    {
        BufferConnection connection;
        Reader reader;
        EDSConnection block(&connection, &reader, QStringLiteral("Fuzz"), typed);
        for (int at = 0; at < bytes.size() && !reader.failed; at += chunk)
            connection.arrive(bytes.mid(at, chunk));
        if (reader.payloadBytes > bytes.size())
            std::abort(); // more payload than bytes arrived
    }
    return 0;
}
