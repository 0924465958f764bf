#pragma once

#include "upserver/pipeline/UPOutputElement.h"

#include <atomic>

class UPTCPAudioCommunication;

// Sends the audio items of an audio chain over its own thread's data-plane connection; as the video
// output element, without acknowledgements and frame-rate report, and with a mute switch.
class UPAudioOutputElement : public UPOutputElement {
    Q_OBJECT
public:
    UPAudioOutputElement(EDSConnectionClient* connectionClient, const QString& host, const QString& descriptor);
    ~UPAudioOutputElement() override;

    void mpProcessData(EDSScreenGrabberDataBase* item) override;
    void setMuted(bool muted) { mvSending.store(!muted); }

    UPTCPAudioCommunication* communication() const;

    void onConnected() override;

private:
    std::atomic<bool> mvSending{true};
};
