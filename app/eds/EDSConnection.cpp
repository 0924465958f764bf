#include "eds/EDSConnection.h"

#include "connection/EDSAbstractConnection.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <new>

EDSConnectionDelegate::~EDSConnectionDelegate() = default;

// ---- bandwidth tracker ----

EDSConnectionBandwidthTracker* EDSConnectionBandwidthTracker::mpGetInstance()
{
    // A function-local static is made once even under concurrent first use.
    static EDSConnectionBandwidthTracker instance;
    return &instance;
}

void EDSConnectionBandwidthTracker::mpAddBandwidthMeasurement(const QString& key, float upstreamMbps,
                                                              float downstreamMbps)
{
    QMutexLocker lock(&m_mutex);
    for (Record& record : m_records) {
        if (record.key == key) {
            record.upstream = upstreamMbps;
            record.downstream = downstreamMbps;
            return;
        }
    }
    m_records.append(Record{key, upstreamMbps, downstreamMbps});
}

void EDSConnectionBandwidthTracker::mpRemoveBandwidthMeasurement(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records[i].key == key) {
            m_records.removeAt(i);
            return;
        }
    }
    LOL_WARNING << "[EDSConnectionBandwidthTracker::mpRemoveBandwidthMeasurement] No record found for key <<"
                << key << ">>.";
}

void EDSConnectionBandwidthTracker::mpGetTotalBandwidth(float* upstreamMbps, float* downstreamMbps)
{
    QMutexLocker lock(&m_mutex);
    float up = 0.0f;
    float down = 0.0f;
    for (const Record& record : m_records) {
        up += record.upstream;
        down += record.downstream;
    }
    if (upstreamMbps)
        *upstreamMbps = up;
    if (downstreamMbps)
        *downstreamMbps = down;
}

// ---- block connection ----

namespace {
EDSConnection::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}
} // namespace

EDSConnection::EDSConnection(EDSAbstractConnection* connection, EDSConnectionDelegate* delegate, const QString& name,
                             bool blockTypeEnabled, Clock clock)
    : m_delegate(delegate),
      m_connection(connection),
      m_name(name),
      m_blockTypeEnabled(blockTypeEnabled),
      m_clock(clock ? std::move(clock) : steadyClock()),
      m_bandwidthTimer(new QTimer(this)),
      m_sendAliveTimer(new QTimer(this)),
      m_checkAliveTimer(new QTimer(this)),
      m_aliveBuffer(650, '\0')
{
    connect(m_bandwidthTimer, &QTimer::timeout, this, &EDSConnection::mpOnBandwidthMeasurementTimeout);
    if (m_connection) {
        connect(m_connection, &EDSAbstractConnection::sgConnected, this, &EDSConnection::mpOnConnected);
        connect(m_connection, &EDSAbstractConnection::sgDisconnected, this, &EDSConnection::mpOnDisconnected);
        connect(m_connection, &EDSAbstractConnection::sgError, this, &EDSConnection::mpOnError);
        connect(m_connection, &EDSIODevice::sgReadyRead, this, &EDSConnection::mpOnReadyRead);
        m_peerAddress = m_connection->mpGetPeerAddress();
    }
    m_aliveStart = m_clock();
    m_sendAliveTimer->setInterval(1000);
    connect(m_sendAliveTimer, &QTimer::timeout, this, &EDSConnection::mpOnSendAliveMessageTimeout);
    m_sendAliveTimer->start();
    m_checkAliveTimer->setInterval(3000);
    connect(m_checkAliveTimer, &QTimer::timeout, this, &EDSConnection::mpOnCheckAliveMessageTimeout);
    m_checkAliveTimer->start();
    m_lastReadPass = m_clock();
}

EDSConnection::~EDSConnection()
{
    EDSConnectionBandwidthTracker::mpGetInstance()->mpRemoveBandwidthMeasurement(mpGetBandwidthKey());
}

QString EDSConnection::mpGetBandwidthKey() const
{
    return QString::number(reinterpret_cast<quintptr>(this));
}

bool EDSConnection::mpSendDataBlock(const QByteArray& payload, quint8 blockType)
{
    if (!m_connection || !m_connection->mpIsConnected())
        return false;
    const quint32 n = quint32(payload.size());
    char header[5] = {char((n >> 24) & 0xFF), char((n >> 16) & 0xFF), char((n >> 8) & 0xFF), char(n & 0xFF),
                      char(blockType)};
    const int headerSize = m_blockTypeEnabled ? 5 : 4;
    m_connection->mpWriteData(header, headerSize);
    if (n > 0)
        m_connection->mpWrite(payload);
    m_connection->mpFlush();
    m_sentBytes += quint32(headerSize) + n;
    return true;
}

bool EDSConnection::mpSendMessage(const QString& text, quint8 blockType)
{
    if (!m_connection || !m_connection->mpIsConnected())
        return false;
    return EDSConnection::mpSendDataBlock(text.toUtf8(), blockType);
}

bool EDSConnection::mpSendRawData(const QByteArray& data)
{
    if (!m_connection || !m_connection->mpIsConnected())
        return false;
    m_sentBytes += quint32(data.size());
    return m_connection->mpWrite(data) == data.size();
}

void EDSConnection::mpSetBandwidthMeasurementInterval(int ms)
{
    if (ms == m_bandwidthInterval)
        return;
    m_bandwidthInterval = ms;
    mpApplyBandwidthMeasurement();
}

void EDSConnection::mpSetBandwidthMeasurementEnabled(bool enabled)
{
    if (enabled == m_bandwidthEnabled)
        return;
    m_bandwidthEnabled = enabled;
    mpApplyBandwidthMeasurement();
}

void EDSConnection::mpApplyBandwidthMeasurement()
{
    m_bandwidthTimer->stop();
    if (m_bandwidthEnabled && m_bandwidthInterval != 0) {
        m_bandwidthTimer->setInterval(m_bandwidthInterval);
        m_sentBytes = 0;
        m_receivedBytes = 0;
        m_bandwidthTimer->start();
    }
}

void EDSConnection::mpSetAliveBufferSize(int bytes)
{
    m_aliveBuffer = QByteArray(std::max(0, bytes), '\0');
}

bool EDSConnection::event(QEvent* event)
{
    if (event->type() == EDSConnectionMessageEvent::kType)
        mpSendMessage(static_cast<EDSConnectionMessageEvent*>(event)->mpGetMessage(), 0);
    else if (event->type() == EDSConnectionDataBlockEvent::kType) {
        auto* block = static_cast<EDSConnectionDataBlockEvent*>(event);
        mpSendDataBlock(block->mpGetData(), quint8(block->mpGetBlockType()));
    }
    return QObject::event(event);
}

bool EDSConnection::mpEnsureCapacity(quint32 size)
{
    if (m_capacity >= size && m_buffer)
        return true;
    m_buffer.reset();
    m_capacity = 0;
    m_buffer.reset(new (std::nothrow) char[size]);
    if (!m_buffer)
        return false;
    m_capacity = size;
    return true;
}

void EDSConnection::mpOnReadyRead()
{
    if (!m_connection)
        return;
    // Blocks that follow in the same arrival are taken in this loop rather than by recursion, so a
    // burst of small blocks cannot deepen the stack.
    for (;;) {
        qint64 n = std::min<qint64>(m_connection->mpBytesAvailable(), 4294967295LL);
        if (n <= 0)
            return;
        m_aliveStart = m_clock();

        if (!m_reading) {
            const int headerSize = m_blockTypeEnabled ? 5 : 4;
            if (n < headerSize)
                return;
            unsigned char header[5] = {0, 0, 0, 0, 0};
            if (m_connection->mpRead(reinterpret_cast<char*>(header), headerSize) != headerSize)
                return;
            m_receivedBytes += quint32(headerSize);
            m_blockLength = (quint32(header[0]) << 24) | (quint32(header[1]) << 16) | (quint32(header[2]) << 8) |
                            quint32(header[3]);
            m_blockType = m_blockTypeEnabled ? header[4] : 0;
            n -= headerSize;
            m_received = 0;
            if (m_blockLength == 0)
                continue; // keep-alive
            if (m_blockLength > kMaxBlockSize) {
                LOL_ERROR << "[EDSConnection::mpOnReadyRead] Header indicates block of " << m_blockLength
                          << " bytes. Connection name: <<" << m_name << ">>. Disconnecting...";
                const quint32 size = m_blockLength;
                m_blockLength = 0;
                if (m_delegate)
                    m_delegate->mpConnectionError(
                        this, QStringLiteral("Size of data block is bigger than allowed. Size: %1.").arg(size));
                return;
            }
            if (!mpEnsureCapacity(m_blockLength)) {
                LOL_ERROR << "Could not allocate " << m_blockLength << " bytes for connection " << m_name << ".";
                const quint32 size = m_blockLength;
                m_blockLength = 0;
                if (m_delegate)
                    m_delegate->mpConnectionError(
                        this, QStringLiteral("Could not allocate memory for incoming message. Number of bytes of "
                                             "message should be %1.")
                                  .arg(size));
                return;
            }
            m_reading = true;
            m_blockStart = m_clock();
        }

        const qint64 k = std::min<qint64>(qint64(m_blockLength - m_received), n);
        if (k > 0) {
            const qint64 got = m_connection->mpRead(m_buffer.get() + m_received, k);
            if (got <= 0)
                return;
            m_receivedBytes += quint32(got);
            m_received += quint32(got);
        }

        const qint64 now = m_clock();
        if (m_blockTypeEnabled && m_blockType == 2 && now - m_lastReadPass > 150)
            LOL_DEBUG << "[AV] " << (now - m_lastReadPass) << " milliseconds passed since last read attempt for audio ...";
        m_lastReadPass = now;

        if (m_received < m_blockLength)
            return; // the rest of the body comes with a later arrival
        m_reading = false;
        const QByteArray payload(m_buffer.get(), int(m_blockLength));
        const quint8 type = m_blockType;
        m_blockLength = 0;
        m_received = 0;
        if (m_delegate)
            m_delegate->mpDataBlockReceived(this, payload, type);
    }
}

void EDSConnection::mpOnBandwidthMeasurementTimeout()
{
    if (m_bandwidthInterval != 0) {
        const float up = float(m_sentBytes) * 8.0f / (float(m_bandwidthInterval) * 1000.0f);
        const float down = float(m_receivedBytes) * 8.0f / (float(m_bandwidthInterval) * 1000.0f);
        EDSConnectionBandwidthTracker::mpGetInstance()->mpAddBandwidthMeasurement(mpGetBandwidthKey(), up, down);
        emit sgBandwidthMeasurementDone(up, down);
    }
    m_sentBytes = 0;
    m_receivedBytes = 0;
}

void EDSConnection::mpOnSendAliveMessageTimeout()
{
    mpSendMessage(QString(), 0);
}

void EDSConnection::mpOnCheckAliveMessageTimeout()
{
    const qint64 now = m_clock();
    const qint64 silence = now - m_aliveStart;
    m_aliveStart = now;
    if (silence > 2000) {
        LOL_WARNING << "[EDSConnection::mpOnCheckAliveMessageTimeout] No 'Alive' message received on connection "
                    << m_name << " for " << silence << "ms.";
        if (m_delegate)
            m_delegate->mpConnectionLost(this);
    }
    if (m_reading && now - m_blockStart > 1000)
        LOL_WARNING << "[EDSConnection::mpOnCheckAliveMessageTimeout] Reading block took more than 1 second. Size of block: "
                    << m_blockLength << ". Number of bytes read: " << m_received << ". Block type: "
                    << QString(QChar(m_blockType)) << ". Connection ID: " << m_name << ".";
}

void EDSConnection::mpOnConnected()
{
    m_peerAddress.clear();
    if (m_delegate)
        m_delegate->mpConnectionEstablished(this);
}

void EDSConnection::mpOnDisconnected()
{
    if (m_delegate)
        m_delegate->mpConnectionLost(this);
}

void EDSConnection::mpOnError(QString error)
{
    if (m_delegate)
        m_delegate->mpConnectionError(this, error);
}
