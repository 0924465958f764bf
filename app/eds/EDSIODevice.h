#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// A readable and writable byte device with a name, whatever the transport (TCP, local socket,
// Button link). Lives in the thread that made it; sgReadyRead is emitted each time bytes arrive,
// so readers never poll.
class EDSIODevice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~EDSIODevice() override;

    // Queue bytes for sending: bytes accepted, or -1.
    virtual qint64 mpWriteData(const char* data, qint64 length) = 0;
    virtual qint64 mpWrite(const QByteArray& data) = 0;
    virtual qint64 mpBytesAvailable() = 0;
    // Bytes accepted but not yet handed to the transport (0 where the transport queues itself).
    virtual qint64 mpBytesToWrite() = 0;
    virtual QByteArray mpRead(qint64 max) = 0;
    virtual qint64 mpRead(char* data, qint64 max) = 0;
    virtual qint64 mpPeek(char* data, qint64 max) = 0;
    virtual QByteArray mpReadAll() = 0;
    virtual bool mpFlush() = 0;

    // The name appears in log lines only.
    QString mpGetName() const { return m_name; }
    void mpSetName(const QString& name) { m_name = name; }

signals:
    void sgReadyRead();

private:
    QString m_name;
};
