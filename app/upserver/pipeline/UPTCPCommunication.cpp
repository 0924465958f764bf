/*
 * Keeps one data-plane link alive and feeds it from a queue. An attempt sets a channel and starts
 * the accept timer; it ends in connectedEvent, disconnectedEvent or the accept time-out, and the
 * last two arm the reconnection timer. Items enter through process() while connected, and a posted
 * writeData() drains them through the subclass's writeData(UPData*). One mutex guards the client
 * and another the queue, while atomics carry the link state across threads.
 */
#include "upserver/pipeline/UPTCPCommunication.h"

#include "upserver/pipeline/UPData.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSConnectionClient.h"

#include <unifiedprotocoldataplane/DataPlaneClient.h>
#include <unifiedprotocoldataplane/DataPlaneFactories.h>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QThread>

UPTCPCommunication::UPTCPCommunication(unifiedprotocol::Platform* platform, EDSConnectionClient* connectionClient,
                                       const QString& ipAddress, const QString& descriptor)
    : QObject(nullptr), mvClient(unifiedprotocoldataplane::createDataPlaneClient(platform)),
      mvConnectionClient(connectionClient), mvReconnectionTimer(this), mvAcceptTimer(this), mvIpAddress(ipAddress),
      mvDescriptor(descriptor)
{
    mvClient->setEventListener(this);
    mvReconnectionTimer.setInterval(kReconnectionDelayMs);
    // Single shot, and starting a running timer only restarts it, so two reports of the same drop
    // still lead to one new attempt.
    mvReconnectionTimer.setSingleShot(true);
    // The QObject:: prefix is needed because this class's own connect() hides the inherited one.
    QObject::connect(&mvReconnectionTimer, &QTimer::timeout, this, &UPTCPCommunication::onReconnectionTimeout);
    mvAcceptTimer.setInterval(kAcceptTimeoutMs);
    mvAcceptTimer.setSingleShot(true);
    QObject::connect(&mvAcceptTimer, &QTimer::timeout, this, &UPTCPCommunication::onAcceptTimeout);
}

UPTCPCommunication::~UPTCPCommunication()
{
    std::lock_guard<std::mutex> lock(mvClientMutex);
    // Destroyed here because the timers, declared after the client, would otherwise go before it,
    // while it still has this object as its listener.
    mvClient.reset();
}

void UPTCPCommunication::startConnection()
{
    // Runs at once on the object's own thread and is posted from any other.
    QMetaObject::invokeMethod(this, "onStartConnection", Qt::AutoConnection);
}

void UPTCPCommunication::setKeys(const std::string& encryptionKey, const std::string& authenticationKey)
{
    std::lock_guard<std::mutex> lock(mvClientMutex);
    if (mvClient)
        mvClient->setKeys(encryptionKey, authenticationKey);
}

void UPTCPCommunication::onStartConnection()
{
    connect();
}

void UPTCPCommunication::onReconnectionTimeout()
{
    connect();
}

void UPTCPCommunication::connect()
{
    LOL_DEBUG << "[UPTCPCommunication::connect] Connecting....";
    {
        std::lock_guard<std::mutex> lock(mvClientMutex);
        if (!mvClient)
            return;
        EDSAbstractConnection* connection =
            mvConnectionClient ? mvConnectionClient->mpAddConnection(
                                     mvDescriptor, mvIpAddress + QStringLiteral(":%1").arg(kDataPlanePort))
                               : nullptr;
        if (connection) {
            // Qt allows parent and child only in the same thread, so the connection has to move
            // before the channel adopts it.
            connection->moveToThread(QThread::currentThread());
            // The channel makes the connection its child; the data-plane client owns the channel.
            auto* channel = new EDSAbstractConnectionChannel(connection, true);
            // Set before the channel, so that a refusal reported during setChannel already counts
            // as a failed attempt.
            mvAttempting.store(true);
            mvClient->setChannel(std::unique_ptr<unifiedprotocol::Channel>(channel));
            mvAcceptTimer.start();
            return;
        }
    }
    // Treated as a failed attempt: retried after the usual delay.
    LOL_WARNING << "[UPTCPCommunication::connect] No connection for " << mvDescriptor;
    // Without a channel no event will follow, so the retry has to be armed here.
    mvReconnectionTimer.start();
    emit sgLinkFailed();
}

// The Base Unit opened nothing within the data plane's alive time-out: the attempt failed.
void UPTCPCommunication::onAcceptTimeout()
{
    // An accept handled before this slot runs wins, and the link stays open.
    if (mvConnected.load())
        return;
    LOL_WARNING << "[UPTCPCommunication::onAcceptTimeout] No accept message within " << kAcceptTimeoutMs
                << " ms; the data connection is closed.";
    // Cleared before closing, so that a disconnect event caused by the close doesn't report the
    // same failure twice.
    mvAttempting.store(false);
    {
        std::lock_guard<std::mutex> lock(mvClientMutex);
        if (mvClient)
            mvClient->closeChannel();
    }
    mvReconnectionTimer.start();
    emit sgLinkFailed();
}

void UPTCPCommunication::frameWritten()
{
    // The exchange reads and disarms in one step: the first frame after arming reports, the next
    // ones don't.
    if (mvFrameReportArmed.exchange(false))
        emit sgFrameSent();
}

void UPTCPCommunication::connectedEvent()
{
    LOL_DEBUG << "[UPTCPCommunication::connectedEvent]";
    mvReconnectionTimer.stop();
    mvAcceptTimer.stop();
    mvFrameReportArmed.store(true);
    mvAttempting.store(false);
    mvConnected.store(true);
    emit sgConnected();
    // Drops items that process() let in since the connected flag was set; writeData() then sends
    // those queued after this point. The call is virtual, so a subclass can reset its own state
    // for the new link.
    clearQueue();
    writeData();
}

void UPTCPCommunication::disconnectedEvent(std::string)
{
    LOL_DEBUG << "[UPTCPCommunication::disconnectedEvent]";
    // The event comes from inside the channel's own slot: the channel (and its connection) is
    // closed from the event loop once that slot has returned, never under it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Taken only in the posted call, so an event raised while this thread holds the client
            // mutex doesn't lock it again. The connected check spares a link that has come up
            // meanwhile.
            std::lock_guard<std::mutex> lock(mvClientMutex);
            if (mvClient && !mvConnected.load())
                mvClient->closeChannel();
        },
        Qt::QueuedConnection);
    // Declared outside the locked block, so the entries are destroyed after the mutex is free.
    QList<EDSScreenGrabberDataWrapper> dropped;
    {
        std::lock_guard<std::mutex> lock(mvQueueMutex);
        dropped.swap(mvQueue);
    }
    mvAcceptTimer.stop();
    const bool wasConnected = mvConnected.exchange(false);
    // A drop of a working link emits only sgDisconnected, a refused attempt emits sgLinkFailed as
    // well, and a drop after the accept time-out finds both flags false and emits only
    // sgDisconnected.
    const bool attempting = mvAttempting.exchange(false);
    mvReconnectionTimer.start();
    if (!wasConnected && attempting)
        emit sgLinkFailed(); // refused, or shut down at a short, garbled or unencrypted accept
    emit sgDisconnected();
}

void UPTCPCommunication::process(const EDSScreenGrabberDataWrapper& data)
{
    if (!mvConnected.load()) {
        LOL_DEBUG << "[UPTCPCommunication::process] Ignoring frame because connection is not yet set up.";
        return;
    }
    std::lock_guard<std::mutex> lock(mvQueueMutex);
    mvQueue.append(data);
    // From the pipeline thread this call is posted, so the drain takes the queue mutex once this
    // method has released it.
    QMetaObject::invokeMethod(this, "writeData", Qt::AutoConnection);
}

void UPTCPCommunication::clearQueue()
{
    QList<EDSScreenGrabberDataWrapper> dropped;
    std::lock_guard<std::mutex> lock(mvQueueMutex);
    dropped.swap(mvQueue);
}

int UPTCPCommunication::queuedCount()
{
    std::lock_guard<std::mutex> lock(mvQueueMutex);
    return mvQueue.size();
}

void UPTCPCommunication::writeData()
{
    // One call drains the queue, oldest first.
    for (;;) {
        if (!mvConnected.load()) {
            LOL_DEBUG << "[UPTCPCommunication::writeData] Not connected.";
            return;
        }
        EDSScreenGrabberDataWrapper entry;
        bool more = false;
        {
            std::lock_guard<std::mutex> lock(mvQueueMutex);
            if (mvQueue.isEmpty())
                return;
            // The entry holds the item through the write, while the mutex is already free for
            // process() to append more.
            entry = mvQueue.takeFirst();
            // An item appended after this check isn't stranded, because its own process() call
            // posted another writeData(). A call that finds the queue empty just returns.
            more = !mvQueue.isEmpty();
        }
        auto* data = dynamic_cast<UPData*>(entry.data());
        if (!data) {
            LOL_DEBUG << "[UPTCPCommunication::writeData] Data object is empty.";
            return;
        }
        writeData(data);
        if (!more)
            return;
    }
}
