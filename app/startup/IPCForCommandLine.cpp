#include "startup/IPCForCommandLine.h"

#include "startup/CommandInterpreter.h"
#include "startup/CommandParser.h"
#include "startup/IPCCommandReceiver.h"
#include "eds/EDSLocalCommunication.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <singleinstance/LockFile.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

IPCForCommandLine::IPCForCommandLine(const QString& key, const QString& folder, int sendTimeoutMs,
                                     int receiverSilenceMs)
    : m_key(key), m_sendTimeoutMs(sendTimeoutMs), m_receiverSilenceMs(receiverSilenceMs)
{
    if (m_key.isEmpty() || folder.isEmpty())
        return;
    m_folder = folder;
    m_markerPath = folder + QLatin1Char('/') + m_key + QStringLiteral("#3MeM");
    m_commandServerPath = folder + QLatin1Char('/') + m_key + QStringLiteral("#3IpC");
    m_mutexPath = folder + QLatin1Char('/') + m_key + QStringLiteral("#3Mutex");
}

IPCForCommandLine::~IPCForCommandLine()
{
    release();
    delete m_sender;
    m_sender = nullptr;
    QMutexLocker locker(&m_receiverLock);
    qDeleteAll(m_receivers);
    m_receivers.clear();
}

void IPCForCommandLine::release()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_localCommunication)
        m_localCommunication->mpStopCommunication();
    m_marker.reset();
}

bool IPCForCommandLine::isAnotherInstanceRunning()
{
    if (m_key.isEmpty())
        return false;
    if (m_markerPath.isEmpty())
        return false; // no runtime folder: startServer fails and start-up ends
    // By absolute path: the channel lives in the folder this object was given.
    if (!m_localCommunication)
        m_localCommunication = std::make_shared<EDSLocalCommunication>(m_folder + QLatin1Char('/') + m_key);

    // Held until the marker is taken, so two starts at once cannot both find no instance.
    singleinstance::LockFile mutex(m_mutexPath);
    mutex.lock(3000);

    QLocalSocket::LocalSocketError error = QLocalSocket::UnknownSocketError;
    if (m_localCommunication->mpStartCommunication(1, &error))
        return true;
    if (error == QLocalSocket::SocketAccessError)
        return true;

    auto marker = std::make_unique<singleinstance::LockFile>(m_markerPath);
    if (!marker->tryLock())
        return marker->lastError().isEmpty(); // held by another process; an open failure is no instance
    m_marker = std::move(marker);
    return false;
}

bool IPCForCommandLine::sendArguments(int argc, const char* const* argv)
{
    CommandParser parser;
    if (!parser.parse(argc, argv))
        return false;
    for (int i = 0; i < parser.size(); ++i) {
        if (!sendMessage(parser.jsonAt(i)))
            return false;
        m_sentOptions.append(parser.nameAt(i));
    }
    return true;
}

bool IPCForCommandLine::hasArgument(const QByteArray& option) const { return m_sentOptions.contains(option); }

QList<QByteArray> IPCForCommandLine::sentCommandsNotRun() const
{
    QList<QByteArray> notRun;
    for (const QByteArray& option : m_sentOptions)
        if (CommandInterpreter::runsOnlyWhenTrusted(QString::fromUtf8(option)) && !notRun.contains(option))
            notRun.append(option);
    return notRun;
}

bool IPCForCommandLine::sendMessage(const QByteArray& message)
{
    if (m_commandServerPath.isEmpty())
        return false;
    if (message.size() > kMaxMessage)
        return false;
    if (!m_sender)
        m_sender = new QLocalSocket(this);
    // An instance that has just taken its marker listens a moment later (it is still making its
    // application object): until then its server is missing, or the socket file of an earlier run
    // refuses. Tried again within the send time-out, so a command sent then (an exit) is not lost.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        m_sender->abort();
        m_sender->connectToServer(m_commandServerPath, QIODevice::ReadWrite);
        if (m_sender->waitForConnected(m_sendTimeoutMs))
            break;
        const QLocalSocket::LocalSocketError error = m_sender->error();
        m_sender->abort();
        const bool notYet =
            error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
        if (!notYet || clock.elapsed() >= m_sendTimeoutMs)
            return false;
        QThread::msleep(50);
    }
    m_sender->write(message);
    m_sender->flush();
    while (m_sender->bytesToWrite() > 0) {
        if (!m_sender->waitForBytesWritten(m_sendTimeoutMs)) {
            m_sender->abort();
            return false;
        }
    }
    m_sender->disconnectFromServer();
    if (m_sender->state() != QLocalSocket::UnconnectedState)
        m_sender->waitForDisconnected(m_sendTimeoutMs);
    return true;
}

bool IPCForCommandLine::startServer()
{
    if (m_key.isEmpty()) {
        m_serverError = QStringLiteral("no key");
        return false;
    }
    if (m_commandServerPath.isEmpty()) {
        m_serverError = QStringLiteral("no runtime folder");
        return false;
    }
    if (m_localCommunication && !m_localCommunication->mpStartCommunication(2)) {
        m_serverError = QStringLiteral("cannot listen at %1").arg(m_localCommunication->serverPath());
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_commandServerPath);
    if (m_server->listen(m_commandServerPath))
        connect(m_server, &QLocalServer::newConnection, this, &IPCForCommandLine::onNewConnection);
    else
        LOL_WARNING << "[IPCForCommandLine::startServer] Command server not listening: " << m_server->errorString();
    return true;
}

void IPCForCommandLine::onNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        socket->setParent(nullptr);
        auto* receiver = new IPCCommandReceiver(socket, m_receiverSilenceMs);
        connect(receiver, &IPCCommandReceiver::sgOnJSONCommand, this, &IPCForCommandLine::onRecvJSONCommand);
        connect(receiver, &IPCCommandReceiver::sgOnCommand, this, &IPCForCommandLine::onRecvJSONCommand);
        connect(receiver, &IPCCommandReceiver::sgDropped, this, [this] { onRecvJSONCommand(QByteArray()); });
        QMutexLocker locker(&m_receiverLock);
        m_receivers.append(receiver);
    }
}

void IPCForCommandLine::onRecvJSONCommand(QByteArray)
{
    // Hand on the finished connections at the front, in acceptance order. The messages are
    // emitted after the lock is released: a command may re-enter the event loop and land here.
    QList<QByteArray> messages;
    {
        QMutexLocker locker(&m_receiverLock);
        while (!m_receivers.isEmpty() && m_receivers.front()->isFinished()) {
            IPCCommandReceiver* receiver = m_receivers.takeFirst();
            if (!receiver->message().isEmpty())
                messages.append(receiver->message());
            receiver->deleteLater();
        }
    }
    for (const QByteArray& message : messages)
        emit sgOnRecvDataFromIPC(message);
}
