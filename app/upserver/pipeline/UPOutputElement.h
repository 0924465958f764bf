#pragma once

#include "upserver/pipeline/UPElement.h"

#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class EDSConnectionClient;
class UPTCPCommunication;
namespace unifiedprotocol {
class Platform;
}

// An element sending the items of its chain over its own thread's data-plane connection. The
// constructor returns once that thread has created the connection object. The keys of the first
// complete mpSetKeys stay for the element's life; no connection is made before both are known.
// Subclasses call stopThread() first in their destructor: onConnected() runs on the element's
// thread and must not reach a half-destroyed subclass.
class UPOutputElement : public QThread, public UPElement {
    Q_OBJECT
public:
    // What the data connection reports (sgLinkEvent): its accept arrived; the first frame since
    // the connect or since the element was enabled went out; an attempt ended without an accept.
    enum LinkEvent { LinkUp = 0, FrameSent = 1, LinkFailed = 2 };

    using CommunicationFactory = std::function<UPTCPCommunication*(
        unifiedprotocol::Platform* platform, EDSConnectionClient* connectionClient, const QString& host,
        const QString& descriptor)>;

    ~UPOutputElement() override;

    // Drops what is queued and outstanding, then stores the flag. Enabling asks for a new
    // FrameSent report.
    void mpSetEnabled(bool on) override;
    void mpSetKeys(const QString& encryptionKey, const QString& authenticationKey);
    bool keysSet() const { return mvKeysSet.load(); }

signals:
    // Emitted on the element's thread.
    void sgLinkEvent(int event);

protected:
    // `create` runs on the element's thread, which owns the object it returns.
    UPOutputElement(const QString& name, CommunicationFactory create, EDSConnectionClient* connectionClient,
                    const QString& host, const QString& descriptor);

    UPTCPCommunication* tcpCommunication() const { return mvCommunication.load(std::memory_order_acquire); }
    // Ends the element's thread (and with it the connection); safe to call twice.
    void stopThread();
    // The element's thread: the data connection came up.
    virtual void onConnected() = 0;

    void run() override;

private:
    QSemaphore mvReady{0};
    const CommunicationFactory mvCreate;
    EDSConnectionClient* mvConnectionClient;
    const QString mvHost;
    const QString mvDescriptor;
    // Published by the element's thread once created (release), read by the pipeline's threads.
    std::atomic<UPTCPCommunication*> mvCommunication{nullptr}; // owned by the thread
    std::atomic<bool> mvKeysSet{false};
};
