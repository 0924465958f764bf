#pragma once

#include "upserver/AudioGrabber.h"

class EDSUSBDongleConnection;

namespace upserver {

// The audio of a Gen2 or Gen3 Button session, carried by the Button's own connection: "Classic"
// 22050 Hz mono, never available to the connection monitor, 10000 ms connect time-out. The
// Button's audio connection ("<descriptor>/edsaudio") opens on resume and closes on pause.
class DongleGen3AudioGrabber : public AudioGrabber {
public:
    explicit DongleGen3AudioGrabber(EDSUSBDongleConnection* dongleConnection) : m_dongleConnection(dongleConnection) {}

    void setAudioGrabberParameters(const QString&, const QString&) override {}
    AudioGrabberFormat getAudioFormat() override { return AudioGrabberFormat{1, 22050, 1, EDSCommon::Classic}; }
    void setAudioGrabberPaused(bool) override {}
    bool isAudioAvailable() override { return false; }
    int64_t getConnectTimeout() override { return 10000; }
    void setTcpStreamingParameters(const QString&, EDSConnectionClient*) override {}
    void setDescriptor(const QString& descriptor) override { m_descriptor = descriptor; }
    void startGrabbing() override {}
    void pauseGrabbing() override { m_audioConnectionOpen = false; }
    void resumeGrabbing() override { m_audioConnectionOpen = m_dongleConnection != nullptr; }

    EDSUSBDongleConnection* dongleConnection() const { return m_dongleConnection; }
    bool isAudioConnectionOpen() const { return m_audioConnectionOpen; }

private:
    EDSUSBDongleConnection* m_dongleConnection;
    QString m_descriptor;
    bool m_audioConnectionOpen = false;
};

} // namespace upserver
