#pragma once

#include "upserver/pipeline/UPElement.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>

class EDSConnectionClient;
class UPTCPVideoCommunication;

// Sends the encoded frames of the screen chain over its own thread's data-plane connection. The
// constructor returns once that thread has created the connection object. The keys of the first
// complete mpSetKeys stay for the element's life; no connection is made before both are known.
class UPVideoOutputElement : public QThread, public UPElement {
    Q_OBJECT
public:
    UPVideoOutputElement(EDSConnectionClient* connectionClient, const QString& host, const QString& descriptor);
    ~UPVideoOutputElement() override;

    // Drops what is queued and outstanding, then stores the flag.
    void mpSetEnabled(bool on) override;
    // Pipeline thread: hands an encoded item to the connection; not-encoded items are skipped.
    void mpProcessData(EDSScreenGrabberDataBase* item) override;
    void mpSetKeys(const QString& encryptionKey, const QString& authenticationKey);

    UPTCPVideoCommunication* communication() const { return mvCommunication.load(std::memory_order_acquire); }
    bool keysSet() const { return mvKeysSet.load(); }

public slots:
    // The data connection came up: asks the encoder upstream for a key frame.
    void onConnected();

protected:
    void run() override;

private:
    QSemaphore mvReady{0};
    EDSConnectionClient* mvConnectionClient;
    const QString mvHost;
    const QString mvDescriptor;
    // Published by the element's thread once created (release), read by the pipeline's threads.
    std::atomic<UPTCPVideoCommunication*> mvCommunication{nullptr}; // owned by the thread
    QElapsedTimer mvFpsTimer;
    int mvFrameCount = 0;
    std::atomic<bool> mvKeysSet{false};
};
