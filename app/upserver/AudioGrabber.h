#pragma once

#include "upserver/AudioFormats.h"

#include <QString>

#include <cstdint>

class EDSConnectionClient;

namespace upserver {

// The session's source of sound next to the video: the laptop's loopback, a Button's audio path,
// or nothing. The session holds one by unique ownership and never knows which. Connection thread.
class AudioGrabber {
public:
    virtual ~AudioGrabber() = default;
    // The data-plane keys of the audio stream: never logged.
    virtual void setAudioGrabberParameters(const QString& encryptionKey, const QString& authenticationKey) = 0;
    virtual AudioGrabberFormat getAudioFormat() = 0;
    virtual void setAudioGrabberPaused(bool paused) = 0;
    virtual bool isAudioAvailable() = 0;
    // The connect or resume time-out the session allows while this grabber is in place (ms).
    virtual int64_t getConnectTimeout() = 0;
    virtual void setTcpStreamingParameters(const QString& ipAddress, EDSConnectionClient* connectionClient) = 0;
    virtual void setDescriptor(const QString& descriptor) = 0;
    virtual void startGrabbing() = 0;
    virtual void pauseGrabbing() = 0;
    virtual void resumeGrabbing() = 0;
};

// No audio source can exist: every operation returns at once; format 0, 0, 0, 0; time-out 0.
class NullAudioGrabber : public AudioGrabber {
public:
    void setAudioGrabberParameters(const QString&, const QString&) override {}
    AudioGrabberFormat getAudioFormat() override { return AudioGrabberFormat{0, 0, 0, EDSCommon::None}; }
    void setAudioGrabberPaused(bool) override {}
    bool isAudioAvailable() override { return false; }
    int64_t getConnectTimeout() override { return 0; }
    void setTcpStreamingParameters(const QString&, EDSConnectionClient*) override {}
    void setDescriptor(const QString&) override {}
    void startGrabbing() override {}
    void pauseGrabbing() override {}
    void resumeGrabbing() override {}
};

} // namespace upserver
