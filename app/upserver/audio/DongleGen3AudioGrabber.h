#pragma once

#include "upserver/AudioGrabber.h"

class EDSUSBDongleConnection;

namespace upserver {

// The audio of a Gen2 or Gen3 Button session, carried by the Button itself: "Classic" 22050 Hz
// mono, never available to the connection monitor, 10000 ms connect time-out. The Button's audio
// connection ("<descriptor>/edsaudio") opens with the first resume after a descriptor is known and
// closes on pause and on destruction. Session thread only.
class DongleGen3AudioGrabber : public AudioGrabber {
public:
    explicit DongleGen3AudioGrabber(EDSUSBDongleConnection* dongleConnection) : m_connection(dongleConnection) {}
    ~DongleGen3AudioGrabber() override { pauseGrabbing(); }

    void setAudioGrabberParameters(const QString&, const QString&) override {}
    AudioGrabberFormat getAudioFormat() override { return AudioGrabberFormat{1, 22050, 1, EDSCommon::Classic}; }
    void setAudioGrabberPaused(bool) override {}
    bool isAudioAvailable() override { return false; }
    int64_t getConnectTimeout() override { return 10000; }
    void setTcpStreamingParameters(const QString&, EDSConnectionClient*) override {}
    void setDescriptor(const QString& descriptor) override { m_descriptor = descriptor; }
    void startGrabbing() override {}
    void pauseGrabbing() override;
    void resumeGrabbing() override;

    EDSUSBDongleConnection* dongleConnection() const { return m_connection; }
    bool isAudioConnectionOpen() const { return m_audioOpen; }

private:
    EDSUSBDongleConnection* m_connection;
    bool m_audioOpen = false;
    QString m_descriptor;
};

} // namespace upserver
