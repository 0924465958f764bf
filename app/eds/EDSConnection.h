#pragma once

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class EDSAbstractConnection;
class EDSConnection;
class QTimer;

// Receives everything a block connection reports. Implemented by the admin and data connections.
class EDSConnectionDelegate {
public:
    virtual ~EDSConnectionDelegate();
    virtual void mpConnectionEstablished(EDSConnection* connection) = 0;
    // The link reported disconnected, or nothing arrived for more than 2000 ms.
    virtual void mpConnectionLost(EDSConnection* connection) = 0;
    virtual void mpConnectionError(EDSConnection* connection, QString error) = 0;
    // One complete block with a payload of at least one byte.
    virtual void mpDataBlockReceived(EDSConnection* connection, const QByteArray& payload, quint8 blockType) = 0;
};

// A text for a block connection, posted from another thread.
class EDSConnectionMessageEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1000);
    explicit EDSConnectionMessageEvent(const QString& message) : QEvent(kType), m_message(message) {}
    QString mpGetMessage() const { return m_message; }

private:
    QString m_message;
};

// A data block for a block connection, posted from another thread. The bytes are copied deeply
// here so that nothing is shared with the sender's thread.
class EDSConnectionDataBlockEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1001);
    EDSConnectionDataBlockEvent(const QByteArray& data, int blockType)
        : QEvent(kType), m_data(data.constData(), data.size()), m_blockType(blockType)
    {
    }
    const QByteArray& mpGetData() const { return m_data; }
    int mpGetBlockType() const { return m_blockType; }

private:
    QByteArray m_data;
    int m_blockType;
};

// The latest bandwidth of every block connection, process-wide.
class EDSConnectionBandwidthTracker {
public:
    static EDSConnectionBandwidthTracker* mpGetInstance();
    void mpAddBandwidthMeasurement(const QString& key, float upstreamMbps, float downstreamMbps);
    void mpRemoveBandwidthMeasurement(const QString& key);
    void mpGetTotalBandwidth(float* upstreamMbps, float* downstreamMbps);

private:
    struct Record {
        QString key;
        float upstream;
        float downstream;
    };
    QList<Record> m_records;
    QMutex m_mutex;
};

// Frames binary blocks over an EDSAbstractConnection: a 4-byte big-endian length, optionally one
// block-type byte, then the payload. Sends an empty block every second, reports silence of more
// than 2000 ms at each 3000 ms check, and measures bandwidth when asked. Lives in the thread that
// made it; other threads send by posting EDSConnectionMessageEvent / EDSConnectionDataBlockEvent.
class EDSConnection : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kMaxBlockSize = 5242880;
    // Monotonic milliseconds; tests inject their own.
    using Clock = std::function<qint64()>;

    EDSConnection(EDSAbstractConnection* connection, EDSConnectionDelegate* delegate, const QString& name,
                  bool blockTypeEnabled, Clock clock = Clock());
    ~EDSConnection() override;

    virtual bool mpSendDataBlock(const QByteArray& payload, quint8 blockType);
    virtual bool mpSendMessage(const QString& text, quint8 blockType);
    virtual bool mpSendRawData(const QByteArray& data);

    void mpSetBandwidthMeasurementInterval(int ms);
    void mpSetBandwidthMeasurementEnabled(bool enabled);
    void mpSetAliveBufferSize(int bytes);
    void mpSetBlockTypeEnabled(bool enabled) { m_blockTypeEnabled = enabled; }
    QString mpGetPeerAddress() const { return m_peerAddress; }
    QString mpGetName() const { return m_name; }
    // The key of this connection's record in the bandwidth tracker.
    QString mpGetBandwidthKey() const;

    bool event(QEvent* event) override;

signals:
    void sgBandwidthMeasurementDone(float aBandwidthUpstreamMbps, float aBandwidthDownstreamMbps);

public slots:
    void mpOnConnected();
    void mpOnDisconnected();
    void mpOnError(QString error);
    void mpOnReadyRead();
    void mpOnBandwidthMeasurementTimeout();
    void mpOnSendAliveMessageTimeout();
    void mpOnCheckAliveMessageTimeout();

private:
    void mpApplyBandwidthMeasurement();
    bool mpEnsureCapacity(quint32 size);

    EDSConnectionDelegate* m_delegate;
    EDSAbstractConnection* m_connection;
    QString m_name;
    bool m_blockTypeEnabled;
    Clock m_clock;

    std::unique_ptr<char[]> m_buffer;
    quint32 m_capacity = 0;
    bool m_reading = false;
    quint32 m_blockLength = 0;
    quint32 m_received = 0;
    quint8 m_blockType = 0;

    QString m_peerAddress;
    quint32 m_sentBytes = 0;
    quint32 m_receivedBytes = 0;

    bool m_bandwidthEnabled = false;
    int m_bandwidthInterval = 1000;
    QTimer* m_bandwidthTimer;
    QTimer* m_sendAliveTimer;
    QTimer* m_checkAliveTimer;

    qint64 m_aliveStart = 0;
    qint64 m_blockStart = 0;
    qint64 m_lastReadPass = 0;
    QByteArray m_aliveBuffer;
};
