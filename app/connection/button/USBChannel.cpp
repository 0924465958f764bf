#include "connection/button/USBChannel.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/button/USBSetupThread.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QElapsedTimer>
#include <QThread>

#include <cstring>

USBChannel::USBChannel(EDSConnectionClient* connectionClient, QString descriptor, int readTimeoutMs)
    : m_connectionClient(connectionClient), m_descriptor(std::move(descriptor)), m_readTimeoutMs(readTimeoutMs)
{
}

USBChannel::~USBChannel()
{
    close();
    stopSetupThread();
}

QString USBChannel::connectionName() const
{
    EDSAbstractConnection* connection = m_connection;
    return connection ? connection->mpGetName() : QString();
}

int USBChannel::open()
{
    if (!m_connected) {
        LOL_DEBUG << QStringLiteral("USBChannel: Opening USB channel [%1]").arg(m_descriptor);
        connectToButton();
    }
    if (m_connectFailed)
        return -1;
    if (!(m_greetingSent && m_handshakeValid)) {
        if (!m_greeting.isEmpty()) {
            sendGreeting();
            checkReply();
        } else {
            checkReply();
            sendGreeting();
        }
    }
    if (m_greetingSent && m_handshakeValid)
        emit sgConnected();
    return 0;
}

void USBChannel::connectToButton()
{
    m_connected = false;
    m_connectFailed = false;
    stopSetupThread();
    m_setupThread = new USBSetupThread(this);
    m_setupThread->startAndConnect();
    // The Button link ends every connect attempt with one of the connection's two signals (by its
    // own connect time-out if need be), so this wait has no bound of its own.
    while (!m_connected && !m_connectFailed)
        QThread::msleep(10);
    if (m_connectFailed) {
        stopSetupThread();
        emit sgDisconnected();
        return;
    }
    if (EDSAbstractConnection* connection = m_connection)
        connect(connection, &EDSAbstractConnection::sgDisconnected, this, &USBChannel::mpOnDisconnected);
}

void USBChannel::stopSetupThread()
{
    if (!m_setupThread)
        return;
    m_setupThread->quitAndWait();
    delete m_setupThread;
    m_setupThread = nullptr;
}

void USBChannel::sendGreeting()
{
    if (m_greeting.isEmpty()) {
        m_greetingSent = true;
        return;
    }
    const QByteArray first = m_greeting.left(12);
    m_greetingSent = write(first.constData(), first.size()) > 0;
}

int USBChannel::checkReply()
{
    char buffer[12];
    std::memset(buffer, 0, sizeof buffer);
    const int received = receive(buffer, 12, false, kHandshakeTimeoutMs);
    if (received <= 0) {
        LOL_DEBUG << QStringLiteral("USBChannel: Hand sent, no shake, no joy on %1...").arg(connectionName());
        m_handshakeValid = false;
        return -1;
    }
    const QByteArray expected = m_expectedReply.left(5);
    if (QByteArray(buffer, 5) == expected.leftJustified(5, '\0', true)) {
        LOL_DEBUG << QStringLiteral("USBChannel: Valid handshake performed for %1...").arg(connectionName());
        m_handshakeValid = true;
        return 0;
    }
    LOL_ERROR << QStringLiteral("USBChannel: Invalid handshake performed for %1...").arg(connectionName());
    m_handshakeValid = false;
    return -1;
}

int USBChannel::read(char* buffer, int length) { return receive(buffer, length, false, m_readTimeoutMs); }

int USBChannel::peek(char* buffer, int length) { return receive(buffer, length, true, m_readTimeoutMs); }

int USBChannel::receive(char* buffer, int length, bool keep, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_readLock);
    EDSAbstractConnection* connection = m_connection;
    if (!connection || !connection->mpIsConnected() || !m_connected || length < 0 || !buffer)
        return -1;
    if (m_pending.size() >= length) {
        std::memcpy(buffer, m_pending.constData(), size_t(length));
        if (!keep)
            m_pending.remove(0, length);
        return length;
    }
    int delivered = m_pending.size();
    std::memcpy(buffer, m_pending.constData(), size_t(delivered));
    if (!keep)
        m_pending.clear();
    int remainder = length - delivered;
    QElapsedTimer clock;
    clock.start();
    // Only the whole remainder is taken: a partial arrival stays in the connection.
    while (remainder > 0 && clock.elapsed() < timeoutMs) {
        if (connection->mpBytesAvailable() >= remainder) {
            const qint64 got = connection->mpRead(buffer + delivered, remainder);
            if (got > 0) {
                if (keep)
                    m_pending.append(buffer + delivered, int(got));
                delivered += int(got);
                remainder -= int(got);
            }
        }
        if (remainder == 0 || !connection->mpIsConnected() || !m_connected)
            break;
        QThread::msleep(kPollIntervalMs);
    }
    if (delivered == 0)
        LOL_DEBUG << QStringLiteral("USBChannel: Requested %1 bytes, received %2 bytes (%3) ...")
                         .arg(length)
                         .arg(0)
                         .arg(connection->mpGetName());
    return delivered;
}

int USBChannel::write(const char* data, int length)
{
    std::lock_guard<std::mutex> lock(m_writeLock);
    EDSAbstractConnection* connection = m_connection;
    if (!connection)
        return -1;
    if (!connection->mpIsConnected()) {
        LOL_DEBUG << QStringLiteral("USBChannel: Channel has been disconnected (%1) !!!").arg(connection->mpGetName());
        return -1;
    }
    const qint64 backlog = connection->mpBytesToWrite();
    if (backlog > kMaxBacklog) {
        LOL_WARNING << QStringLiteral("USBChannel: Backlog to write is %1 bytes ...").arg(backlog);
        return -1;
    }
    const qint64 written = connection->mpWriteData(data, length);
    connection->mpFlush();
    return int(written);
}

int USBChannel::waitForData()
{
    std::lock_guard<std::mutex> lock(m_readLock);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        EDSAbstractConnection* connection = m_connection;
        if (!connection || !connection->mpIsConnected() || !m_connected)
            break;
        if (connection->mpBytesAvailable() > 0)
            return 1;
        if (clock.elapsed() >= kWaitForDataMs)
            break;
        QThread::msleep(kPollIntervalMs);
    }
    return m_connected ? 0 : -1;
}

bool USBChannel::isOpen() { return m_connected && m_greetingSent && m_handshakeValid; }

int USBChannel::sync()
{
    std::lock_guard<std::mutex> lock(m_writeLock);
    return 0;
}

void USBChannel::setLabels(const char* greeting, const char* expectedReply)
{
    m_greeting = greeting ? QByteArray(greeting) : QByteArray();
    m_expectedReply = expectedReply ? QByteArray(expectedReply) : QByteArray();
}

int USBChannel::close()
{
    if (!m_connected)
        return 0;
    LOL_DEBUG << QStringLiteral("USBChannel: Closing USB channel [%1]").arg(m_descriptor);
    m_connected = false;
    m_connectFailed = false;
    m_greetingSent = false;
    m_handshakeValid = false;
    if (EDSAbstractConnection* connection = m_connection)
        disconnect(connection, &EDSAbstractConnection::sgDisconnected, this, &USBChannel::mpOnDisconnected);
    stopSetupThread();
    {
        std::lock_guard<std::mutex> lock(m_readLock);
        m_pending.clear();
    }
    emit sgDisconnected();
    return 0;
}

void USBChannel::mpOnDisconnected()
{
    if (!m_connected)
        return;
    LOL_DEBUG << QStringLiteral("USBChannel: Got signal disconnected (%1)...").arg(connectionName());
    close();
}
