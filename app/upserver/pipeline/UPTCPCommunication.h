#pragma once

#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <unifiedprotocoldataplane/EventListener.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class EDSConnectionClient;
class UPData;

namespace unifiedprotocol {
class Platform;
}
namespace unifiedprotocoldataplane {
class DataPlaneClient;
}

// One media connection to the Base Unit's data-plane port 6545 for an output element: connects
// through the session's connection client, queues items handed over by the pipeline thread and
// writes them on its own thread, reconnects 1000 ms after every drop, without limit.
// Lives in (and is used on) its owner's thread; only process() is called from the pipeline thread.
class UPTCPCommunication : public QObject, public unifiedprotocoldataplane::EventListener {
    Q_OBJECT
public:
    static constexpr int kDataPlanePort = 6545;
    static constexpr int kReconnectionDelayMs = 1000;

    // `platform` is not owned and must outlive the object.
    UPTCPCommunication(unifiedprotocol::Platform* platform, EDSConnectionClient* connectionClient,
                       const QString& ipAddress, const QString& descriptor);
    ~UPTCPCommunication() override;

    // Queued to the object's thread when called elsewhere.
    void startConnection();
    void setKeys(const std::string& encryptionKey, const std::string& authenticationKey);
    // Pipeline thread: queues the item while connected, drops it otherwise.
    void process(const EDSScreenGrabberDataWrapper& data);

    // Drops the queued items.
    virtual void clearQueue();
    // Writes one item to the data plane; result unused here.
    virtual bool writeData(UPData* data) = 0;

    bool isConnected() const { return mvConnected.load(); }
    int queuedCount();

    // unifiedprotocoldataplane::EventListener
    void connectedEvent() override;
    void disconnectedEvent(std::string reason) override;

signals:
    void sgConnected();
    void sgDisconnected();

public slots:
    void onStartConnection();
    void onReconnectionTimeout();
    void writeData();

protected:
    unifiedprotocoldataplane::DataPlaneClient* client() const { return mvClient.get(); }
    std::mutex mvQueueMutex;
    QList<EDSScreenGrabberDataWrapper> mvQueue;

private:
    void connect();

    std::mutex mvClientMutex;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneClient> mvClient;
    EDSConnectionClient* mvConnectionClient;
    std::atomic<bool> mvConnected{false};
    QTimer mvReconnectionTimer;
    const QString mvIpAddress;
    const QString mvDescriptor;
};
