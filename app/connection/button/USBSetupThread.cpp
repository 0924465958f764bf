#include "connection/button/USBSetupThread.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/EDSConnectionClient.h"
#include "connection/button/USBChannel.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTimer>

USBSetupThread::USBSetupThread(USBChannel* channel) : m_channel(channel) {}

USBSetupThread::~USBSetupThread()
{
    if (isRunning())
        quitAndWait();
    {
        std::lock_guard<std::mutex> lock(m_channel->m_readLock);
        delete m_channel->m_connection.exchange(nullptr);
    }
    delete m_worker;
}

void USBSetupThread::startAndConnect()
{
    start(QThread::currentThread()->priority());
    m_started.acquire(1);
    QTimer::singleShot(0, m_worker, &USBSetupThreadWorker::mpConnect);
}

void USBSetupThread::quitAndWait()
{
    quit();
    while (isRunning())
        QThread::msleep(10);
}

void USBSetupThread::run()
{
    LOL_DEBUG << QStringLiteral("USBSetupThread [%1] Running ...").arg(m_channel->descriptor());
    m_worker = new USBSetupThreadWorker(m_channel);
    m_started.release(1);
    exec();
    std::lock_guard<std::mutex> lock(m_channel->m_readLock);
    // The connection lives in this thread: it goes here, while no read can be using it.
    delete m_channel->m_connection.exchange(nullptr);
    LOL_DEBUG << QStringLiteral("USBSetupThread [%1] Finished ...").arg(m_channel->descriptor());
}

USBSetupThreadWorker::USBSetupThreadWorker(USBChannel* channel) : m_channel(channel) {}

void USBSetupThreadWorker::mpConnect()
{
    LOL_DEBUG << QStringLiteral("USBSetupThreadWorker: mpConnect [%1]").arg(m_channel->descriptor());
    EDSAbstractConnection* connection =
        m_channel->m_connectionClient
            ? m_channel->m_connectionClient->mpAddConnection(m_channel->descriptor(), m_channel->descriptor())
            : nullptr;
    if (!connection) {
        // No connection will ever report: the opening thread must not poll for ever.
        LOL_WARNING << QStringLiteral("USBSetupThreadWorker: no connection for [%1]").arg(m_channel->descriptor());
        m_channel->m_connected = false;
        m_channel->m_connectFailed = true;
        return;
    }
    m_channel->m_connection = connection;
    connection->mpSetName(m_channel->descriptor());
    connect(connection, &EDSAbstractConnection::sgConnected, this, &USBSetupThreadWorker::mpOnConnected);
    connect(connection, &EDSAbstractConnection::sgDisconnected, this, &USBSetupThreadWorker::mpOnDisconnected);
    connection->mpConnect();
}

void USBSetupThreadWorker::mpOnConnected()
{
    m_channel->m_connected = true;
    m_channel->m_connectFailed = false;
    release();
}

void USBSetupThreadWorker::mpOnDisconnected()
{
    m_channel->m_connected = false;
    m_channel->m_connectFailed = true;
    release();
}

void USBSetupThreadWorker::release()
{
    if (EDSAbstractConnection* connection = m_channel->m_connection)
        disconnect(connection, nullptr, this, nullptr);
}
