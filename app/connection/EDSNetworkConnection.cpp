/*
 * Passes bytes and events between one TCP socket and the connection's user, with the same slots
 * for dialled and accepted sockets. A message stream borrows the socket just for the descriptor:
 * an outgoing connection sends it when the socket connects, an incoming one reads it after
 * mpWaitForDescriptor. In both cases the stream is deleted before the matching signal, sgConnected
 * or sgDescriptorReceived, so listeners take over a connection that no stream reads. m_connected
 * follows the socket's signals and gates mpWriteData, while mpIsConnected asks the socket itself.
 */
#include "connection/EDSNetworkConnection.h"

#include "connection/EDSTcpSocket.h"
#include "eds/EDSMessageStream.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QTimer>

#include <sys/socket.h>

namespace {
constexpr int kDescriptorWaitMs = 2000;
}

EDSNetworkConnection::EDSNetworkConnection(const QString& host, quint16 port, const QString& descriptor)
    : m_socket(new EDSTcpSocket(this)), m_descriptor(descriptor), m_outgoing(true), m_host(host), m_port(port)
{
    // Connects directly, even when the application has a default proxy set.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connectSocket();
    // Nothing is dialled before mpConnect. Without a descriptor there is no stream, and
    // sgConnected follows the socket's connect with nothing sent first.
    if (!descriptor.isEmpty()) {
        m_stream = new EDSMessageStream(this);
        connect(m_stream, &EDSMessageStream::sgErrorEncountered, this, &EDSNetworkConnection::mpOnMessageStreamError,
                Qt::QueuedConnection);
    }
}

// The accepted socket becomes this object's child and is deleted with it. It is connected already
// and will not signal that again, so m_connected starts true; m_outgoing stays false, which makes
// mpConnect do nothing.
EDSNetworkConnection::EDSNetworkConnection(QTcpSocket* acceptedSocket) : m_connected(true), m_socket(acceptedSocket)
{
    m_socket->setParent(this);
    connectSocket();
}

EDSNetworkConnection::~EDSNetworkConnection()
{
    LOL_DEBUG << "[EDSNetworkConnection::~EDSNetworkConnection]";
    // Must come first: closing the socket below would otherwise emit sgDisconnected from an object
    // being destroyed.
    disconnect(m_socket, nullptr, this, nullptr);
    m_socket->close();
    if (m_descriptorTimer) {
        m_descriptorTimer->stop();
        delete m_descriptorTimer;
    }
    deleteStream();
    m_socket->abort();
    delete m_socket;
}

void EDSNetworkConnection::connectSocket()
{
    connect(m_socket, &QTcpSocket::connected, this, &EDSNetworkConnection::mpOnSocketConnectionEstablished);
    connect(m_socket, &QTcpSocket::disconnected, this, &EDSNetworkConnection::mpOnSocketConnectionLost);
    connect(m_socket, &QTcpSocket::readyRead, this, &EDSNetworkConnection::mpOnSocketConnectionDataAvailable);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &EDSNetworkConnection::mpOnSocketConnectionError);
}

void EDSNetworkConnection::deleteStream()
{
    if (!m_stream)
        return;
    disconnect(m_stream, nullptr, this, nullptr);
    m_stream->mpStopListening();
    delete m_stream;
    m_stream = nullptr;
}

qint64 EDSNetworkConnection::mpWriteData(const char* data, qint64 length)
{
    // Reports 0 bytes taken, not -1, while unconnected; the other read and write calls return
    // whatever the socket answers.
    if (!m_connected)
        return 0;
    return m_socket->write(data, length);
}

qint64 EDSNetworkConnection::mpWrite(const QByteArray& data) { return m_socket->write(data); }
qint64 EDSNetworkConnection::mpBytesAvailable() { return m_socket->bytesAvailable(); }
QByteArray EDSNetworkConnection::mpRead(qint64 max) { return m_socket->read(max); }
qint64 EDSNetworkConnection::mpRead(char* data, qint64 max) { return m_socket->read(data, max); }
qint64 EDSNetworkConnection::mpPeek(char* data, qint64 max) { return m_socket->peek(data, max); }
QByteArray EDSNetworkConnection::mpReadAll() { return m_socket->readAll(); }
bool EDSNetworkConnection::mpFlush() { return m_socket->flush(); }

bool EDSNetworkConnection::mpIsConnected() { return m_socket->state() == QAbstractSocket::ConnectedState; }

bool EDSNetworkConnection::mpWaitForReadyRead(int ms) { return mpIsConnected() && m_socket->waitForReadyRead(ms); }

// True when the peer closed in time or the connection was already down, false when it had to be
// aborted. It blocks the calling thread for up to about `ms`, and no signal of this object reports
// the end.
bool EDSNetworkConnection::mpCloseGracefully(int ms)
{
    // The connection is ending: nothing the socket tells from here on is a loss or an error to
    // anyone, and no reader is handed bytes any more.
    disconnect(m_socket, nullptr, this, nullptr);
    m_connected = false;
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        m_socket->abort(); // already lost: nothing to wait for
        return true;
    }
    // One deadline covers writing and reading: of 1000 ms, 300 spent on writing leave 700 for the
    // peer to close. A negative `ms` becomes 0, since QDeadlineTimer takes -1 as no limit at all.
    QDeadlineTimer deadline(qMax(ms, 0));
    m_socket->flush(); // what the kernel takes now, without a wait
    while (m_socket->bytesToWrite() > 0 && !deadline.hasExpired() &&
           m_socket->waitForBytesWritten(int(deadline.remainingTime())))
        ;
    bool closed = false;
    // With bytes still unsent the half-close is skipped, and the code goes on to the warning and
    // the abort.
    if (m_socket->bytesToWrite() == 0) {
        // Our end after the last bytes; the peer reads them and closes its side, which the wait
        // below sees (what it still sends is read and dropped, so that closing sends no reset).
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        // waitForReadyRead returns false both when the peer closes and when time runs out, so the
        // socket state decides the result afterwards.
        while (!deadline.hasExpired() && m_socket->state() == QAbstractSocket::ConnectedState &&
               m_socket->waitForReadyRead(int(deadline.remainingTime())))
            m_socket->readAll();
        closed = m_socket->state() != QAbstractSocket::ConnectedState;
    }
    if (!closed)
        LOL_WARNING << "[EDSNetworkConnection::mpCloseGracefully] the peer did not close within " << ms
                    << " ms; the connection is aborted (" << m_socket->bytesToWrite() << " bytes unsent)";
    // What arrived unread would make the close a reset, and a reset may take the peer's unread
    // bytes (our last words among them) with it.
    qint64 unread = m_socket->readAll().size();
    // A wait of 0 ms only polls: it collects what has already arrived and does not prolong the
    // close.
    while (m_socket->state() == QAbstractSocket::ConnectedState && m_socket->waitForReadyRead(0))
        unread += m_socket->readAll().size();
    LOL_DEBUG << "[EDSNetworkConnection::mpCloseGracefully] " << unread << " bytes read and dropped";
    m_socket->abort();
    return closed;
}

void EDSNetworkConnection::mpConnect()
{
    if (m_outgoing)
        m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void EDSNetworkConnection::mpDisconnect() { m_socket->close(); }

QString EDSNetworkConnection::mpGetPeerAddress() { return m_socket->peerAddress().toString(); }

void EDSNetworkConnection::mpOnSocketConnectionEstablished()
{
    m_connected = true;
    // Turns off Nagle's algorithm, so small messages leave at once instead of waiting to be
    // merged.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (!m_outgoing)
        return;
    if (m_stream) {
        // The descriptor goes out before sgConnected, because a listener may write from that
        // signal and its bytes would otherwise reach the peer first.
        m_stream->mpSendMessage(m_descriptor);
        deleteStream();
    }
    emit sgConnected();
}

void EDSNetworkConnection::mpOnSocketConnectionLost()
{
    LOL_DEBUG << "[EDSNetworkConnection::mpOnSocketConnectionLost]";
    m_connected = false;
    emit sgDisconnected();
}

void EDSNetworkConnection::mpOnSocketConnectionDataAvailable() { emit sgReadyRead(); }

void EDSNetworkConnection::mpOnSocketConnectionError(QAbstractSocket::SocketError error)
{
    // A wait of mpWaitForReadyRead that ran out: the connection is as good as before. (A connection
    // attempt that ran out is told unconnected, and is an error.)
    if (error == QAbstractSocket::SocketTimeoutError && m_socket->state() == QAbstractSocket::ConnectedState)
        return;
    // From here mpWriteData refuses data. When the peer closes, Qt reports RemoteHostClosedError
    // and then disconnected, so listeners get sgError followed by sgDisconnected.
    m_connected = false;
    emit sgError(socketErrorName(int(error)));
}

// The table follows the order of QAbstractSocket::SocketError from 0: 5 gives
// "SocketTimeoutError". Values outside 0 to 12, such as -1, give "UnknownSocketError".
QString EDSNetworkConnection::socketErrorName(int error)
{
    static const char* const names[] = {"ConnectionRefusedError",
                                        "RemoteHostClosedError",
                                        "HostNotFoundError",
                                        "SocketAccessError",
                                        "SocketResourceError",
                                        "SocketTimeoutError",
                                        "DatagramTooLargeError",
                                        "NetworkError",
                                        "AddressInUseError",
                                        "SocketAddressNotAvailableError",
                                        "UnsupportedSocketOperationError",
                                        "UnfinishedSocketOperationError",
                                        "ProxyAuthenticationRequiredError"};
    if (error >= 0 && error < int(sizeof(names) / sizeof(names[0])))
        return QString::fromLatin1(names[error]);
    return QStringLiteral("UnknownSocketError");
}

// A second call restarts the wait and reuses the stream if there still is one.
void EDSNetworkConnection::mpWaitForDescriptor()
{
    if (!m_descriptorTimer) {
        m_descriptorTimer = new QTimer(this);
        m_descriptorTimer->setSingleShot(true);
        m_descriptorTimer->setInterval(kDescriptorWaitMs);
        connect(m_descriptorTimer, &QTimer::timeout, this, &EDSNetworkConnection::mpOnDescriptorTimeout,
                Qt::QueuedConnection);
    }
    m_descriptorTimer->start();
    if (!m_stream) {
        m_stream = new EDSMessageStream(this);
        // Queued, because mpOnMessageReceived deletes the stream, which must not happen while the
        // stream is still emitting.
        connect(m_stream, &EDSMessageStream::sgMessageReceived, this, &EDSNetworkConnection::mpOnMessageReceived,
                Qt::QueuedConnection);
        connect(m_stream, &EDSMessageStream::sgErrorEncountered, this, &EDSNetworkConnection::mpOnMessageStreamError,
                Qt::QueuedConnection);
    }
    m_stream->mpStartListening(true);
}

void EDSNetworkConnection::mpOnMessageReceived(QString message)
{
    LOL_DEBUG << "[EDSNetworkConnection::mpOnMessageReceived] Connection: " << m_descriptor
              << ", aMessage: " << message;
    // Null when the time-out came first, and then the delete does nothing.
    delete m_descriptorTimer;
    m_descriptorTimer = nullptr;
    deleteStream();
    m_descriptor = message;
    emit sgDescriptorReceived(message);
}

void EDSNetworkConnection::mpOnDescriptorTimeout()
{
    if (!m_descriptorTimer)
        return; // the descriptor won the race with a timeout already queued
    m_descriptorTimer->stop();
    m_descriptorTimer->deleteLater();
    m_descriptorTimer = nullptr;
    // The stream is kept, so a descriptor that comes late can still reach mpOnMessageReceived and
    // replace this text.
    m_descriptor = QStringLiteral("not_received");
    emit sgError(QStringLiteral("No descriptor received"));
}

void EDSNetworkConnection::mpOnMessageStreamError(QString text)
{
    LOL_ERROR << "[EDSNetworkConnection::mpOnMessageStreamError] Connection: " << m_descriptor << ", Error: <<" << text
              << ">>.";
    emit sgError(text);
}
