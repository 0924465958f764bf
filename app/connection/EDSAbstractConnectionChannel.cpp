/*
 * Moves bytes and events between one EDS connection and the protocol library's listener. Bytes go
 * straight to and from the connection and are copied to the recordings while these are switched
 * on. Connected and ready-read signals are handled directly, loss and error signals queued; the
 * latter two end in reportLoss, which tells the listener or, once beginEnding was called, keeps
 * the first reason. The connection may be null, so the methods that use it check for that first.
 */
#include "connection/EDSAbstractConnectionChannel.h"

#include "connection/EDSAbstractConnection.h"

#include <lol/lol.h>

#include <QTimer>

#include <cstdio>

EDSAbstractConnectionChannel::EDSAbstractConnectionChannel(EDSAbstractConnection* connection, bool client)
    : m_connection(connection), m_client(client)
{
    if (!m_connection)
        return;
    // Qt refuses a parent that lives in another thread, so the connection and this channel must
    // belong to the same one.
    m_connection->setParent(this);
    QObject::connect(m_connection, &EDSAbstractConnection::sgConnected, this, &EDSAbstractConnectionChannel::onConnected);
    QObject::connect(m_connection, &EDSAbstractConnection::sgDisconnected, this,
                     &EDSAbstractConnectionChannel::onDisconnected, Qt::QueuedConnection);
    QObject::connect(m_connection, &EDSAbstractConnection::sgError, this, &EDSAbstractConnectionChannel::onError,
                     Qt::QueuedConnection);
    QObject::connect(m_connection, &EDSIODevice::sgReadyRead, this, &EDSAbstractConnectionChannel::onReadyRead);
}

EDSAbstractConnectionChannel::~EDSAbstractConnectionChannel()
{
    LOL_DEBUG << "[EDSAbstractConnectionChannel::~EDSAbstractConnectionChannel]";
    if (!m_connection)
        return;
    if (m_connection->mpIsConnected())
        EDSAbstractConnectionChannel::disconnect();
    // Cut before the delete, so that nothing the connection emits while closing calls into a
    // channel that is being destroyed.
    QObject::disconnect(m_connection, nullptr, this, nullptr);
    delete m_connection;
    m_connection = nullptr;
}

bool EDSAbstractConnectionChannel::connect()
{
    if (!m_connection)
        return false;
    // A client starts connecting and learns the outcome later by signal. The other role starts
    // nothing: the connection's present state is reported to the listener inside this call, as
    // connected or as a loss.
    if (m_client) {
        m_connection->mpConnect();
    } else if (m_connection->mpIsConnected()) {
        onConnected();
    } else {
        onDisconnected();
    }
    return true;
}

void EDSAbstractConnectionChannel::disconnect()
{
    LOL_WARNING << "[EDSAbstractConnectionChannel::disconnect] - disconnect connection";
    // The timer is bound to this object, so a channel deleted before the event loop runs drops the
    // call. onDisconnect is virtual and may be overridden.
    QTimer::singleShot(0, this, SLOT(onDisconnect()));
}

bool EDSAbstractConnectionChannel::closeGracefully(int ms)
{
    if (!m_connection)
        return true;
    // Cut first, because the connection can emit signals during the wait below, and those would
    // call straight into this channel.
    QObject::disconnect(m_connection, nullptr, this, nullptr);
    return m_connection->mpCloseGracefully(ms);
}

void EDSAbstractConnectionChannel::flushWritten()
{
    if (m_connection)
        m_connection->mpFlush();
}

bool EDSAbstractConnectionChannel::isConnected() { return m_client; }

int EDSAbstractConnectionChannel::write(const char* data, int length)
{
    if (!m_connection)
        return -1;
    const int written = int(m_connection->mpWriteData(data, qint64(length)));
    // Records what the connection took, not what was offered: if it accepts 60 of 100 bytes, 60
    // are appended and 60 is returned. A negative result records nothing.
    if (written > 0)
        recordSent(data, written);
    return written;
}

int EDSAbstractConnectionChannel::bytesAvailable() { return m_connection ? int(m_connection->mpBytesAvailable()) : 0; }

int EDSAbstractConnectionChannel::read(char* data, int maxLength)
{
    if (!m_connection)
        return -1;
    const int got = int(m_connection->mpRead(data, qint64(maxLength)));
    if (got > 0)
        recordReceived(data, got);
    return got;
}

void EDSAbstractConnectionChannel::recordSent(const char* data, int length)
{
    if (m_recordSent && length > 0)
        m_recordedSent.append(data, length);
}

void EDSAbstractConnectionChannel::recordReceived(const char* data, int length)
{
    if (m_recordReceived && length > 0)
        m_recordedReceived.append(data, length);
}

QString EDSAbstractConnectionChannel::peerAddress() const
{
    return m_connection ? m_connection->mpGetPeerAddress() : QString();
}

void EDSAbstractConnectionChannel::onReadyRead()
{
    if (_eventListener)
        _eventListener->dataAvailableEvent();
}

void EDSAbstractConnectionChannel::onConnected()
{
    LOL_DEBUG << "[EDSAbstractConnectionChannel::onConnected]";
    if (_eventListener)
        _eventListener->connectedEvent();
    else
        LOL_DEBUG << "[EDSAbstractConnectionChannel::onConnected] No event listener configured.";
}

void EDSAbstractConnectionChannel::onError(QString error) { reportLoss(error.toUtf8().toStdString()); }

void EDSAbstractConnectionChannel::onDisconnected() { reportLoss("socket disconnected"); }

void EDSAbstractConnectionChannel::reportLoss(const std::string& reason)
{
    if (!m_ending) {
        if (_eventListener)
            _eventListener->disconnectedEvent(reason);
    } else if (m_lossWhileEnding.empty()) {
        // An empty m_lossWhileEnding means that no loss came, so an empty reason is replaced by a
        // text. A later reason does not overwrite the first.
        m_lossWhileEnding = reason.empty() ? std::string("connection lost") : reason;
    }
}

void EDSAbstractConnectionChannel::onDisconnect()
{
    if (m_connection)
        m_connection->mpDisconnect();
}

void EDSAbstractConnectionChannel::printData(QByteArray bytes)
{
    const std::string line(59, '-');
    std::printf("%s\n", line.c_str());
    // Written with an explicit size, since the bytes may contain zeros, at which a "%s" format
    // would stop.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::printf("\n%s\n\n", line.c_str());
}
