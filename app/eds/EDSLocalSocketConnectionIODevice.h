#pragma once

#include "eds/EDSIODevice.h"

class QLocalSocket;

// EDSIODevice over a local socket (not owned); every operation forwards to the socket.
class EDSLocalSocketConnectionIODevice : public EDSIODevice {
    Q_OBJECT
public:
    explicit EDSLocalSocketConnectionIODevice(QLocalSocket* socket);
    ~EDSLocalSocketConnectionIODevice() override;

    qint64 mpWriteData(const char* data, qint64 length) override;
    qint64 mpWrite(const QByteArray& data) override;
    qint64 mpBytesAvailable() override;
    qint64 mpBytesToWrite() override { return 0; }
    QByteArray mpRead(qint64 max) override;
    qint64 mpRead(char* data, qint64 max) override;
    qint64 mpPeek(char* data, qint64 max) override;
    QByteArray mpReadAll() override;
    bool mpFlush() override;

private:
    QLocalSocket* m_socket;
};
