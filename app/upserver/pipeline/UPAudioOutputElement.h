#pragma once

#include "upserver/pipeline/UPElement.h"

#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>

class EDSConnectionClient;
class UPTCPAudioCommunication;

// Sends the audio items of an audio chain over its own thread's data-plane connection; as the video
// output element, without acknowledgements and frame-rate report, and with a mute switch.
class UPAudioOutputElement : public QThread, public UPElement {
    Q_OBJECT
public:
    UPAudioOutputElement(EDSConnectionClient* connectionClient, const QString& host, const QString& descriptor);
    ~UPAudioOutputElement() override;

    void mpSetEnabled(bool on) override;
    void mpProcessData(EDSScreenGrabberDataBase* item) override;
    void mpSetKeys(const QString& encryptionKey, const QString& authenticationKey);
    void setMuted(bool muted) { mvSending.store(!muted); }

    UPTCPAudioCommunication* communication() const { return mvCommunication.load(std::memory_order_acquire); }

public slots:
    void onConnected();

protected:
    void run() override;

private:
    QSemaphore mvReady{0};
    EDSConnectionClient* mvConnectionClient;
    const QString mvHost;
    const QString mvDescriptor;
    // Published by the element's thread once created (release), read by the pipeline's threads.
    std::atomic<UPTCPAudioCommunication*> mvCommunication{nullptr};
    std::atomic<bool> mvKeysSet{false};
    std::atomic<bool> mvSending{true};
};
