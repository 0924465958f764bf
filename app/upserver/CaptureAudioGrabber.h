#pragma once

#include "upserver/AudioGrabber.h"

class EDSTimestampProvider;

namespace upserver {

// The grabber over an audio capture (the laptop's loopback, or the Gen4 Button's capture): audio
// is available to the session and a connect may take the default 60000 ms. Until the capture
// back ends exist it has no capture and reports the format of a grabber without one (0, 0, 0, 5).
class CaptureAudioGrabber : public AudioGrabber {
public:
    CaptureAudioGrabber(EDSTimestampProvider* timestampProvider, bool gen4Button)
        : m_timestampProvider(timestampProvider), m_gen4Button(gen4Button)
    {
    }

    void setAudioGrabberParameters(const QString&, const QString&) override {}
    AudioGrabberFormat getAudioFormat() override { return AudioGrabberFormat{0, 0, 0, EDSCommon::Unknown}; }
    void setAudioGrabberPaused(bool) override {}
    bool isAudioAvailable() override { return true; }
    int64_t getConnectTimeout() override { return 60000; }
    void setTcpStreamingParameters(const QString&, EDSConnectionClient*) override {}
    void setDescriptor(const QString&) override {}
    void startGrabbing() override {}
    void pauseGrabbing() override {}
    void resumeGrabbing() override {}

    bool isGen4Button() const { return m_gen4Button; }
    EDSTimestampProvider* timestampProvider() const { return m_timestampProvider; }

private:
    EDSTimestampProvider* m_timestampProvider;
    bool m_gen4Button;
};

} // namespace upserver
