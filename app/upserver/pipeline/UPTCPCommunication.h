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
// writes them on its own thread, reconnects 1000 ms after every drop, without limit. A connection
// whose accept message does not come within kAcceptTimeoutMs (the data plane's alive time-out) is
// closed as failed. Reports for the session: sgConnected (accept received), sgLinkFailed (an
// attempt ended before its accept), sgFrameSent (the first frame after a connect or after
// armFrameReport).
// Lives in (and is used on) its owner's thread; only process() and armFrameReport() are called
// from other threads.
class UPTCPCommunication : public QObject, public unifiedprotocoldataplane::EventListener {
    Q_OBJECT
public:
    static constexpr int kDataPlanePort = 6545;
    static constexpr int kReconnectionDelayMs = 1000;
    static constexpr int kAcceptTimeoutMs = 4000;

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
    // The next frame written reports sgFrameSent (any thread).
    void armFrameReport() { mvFrameReportArmed.store(true); }
    int queuedCount();

    // unifiedprotocoldataplane::EventListener
    void connectedEvent() override;
    void disconnectedEvent(std::string reason) override;

signals:
    void sgConnected();
    void sgDisconnected();
    void sgLinkFailed();
    void sgFrameSent();

public slots:
    void onStartConnection();
    void onReconnectionTimeout();
    void onAcceptTimeout();
    void writeData();

protected:
    unifiedprotocoldataplane::DataPlaneClient* client() const { return mvClient.get(); }
    // Subclasses call it for every frame they wrote.
    void frameWritten();
    std::mutex mvQueueMutex;
    QList<EDSScreenGrabberDataWrapper> mvQueue;

private:
    void connect();

    std::mutex mvClientMutex;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneClient> mvClient;
    EDSConnectionClient* mvConnectionClient;
    std::atomic<bool> mvConnected{false};
    // An attempt is under way (a channel was set, no accept yet): only its end is a failed attempt;
    // the second report of a drop, after the first one has been told, is not.
    std::atomic<bool> mvAttempting{false};
    QTimer mvReconnectionTimer;
    QTimer mvAcceptTimer;
    std::atomic<bool> mvFrameReportArmed{true};
    const QString mvIpAddress;
    const QString mvDescriptor;
};
