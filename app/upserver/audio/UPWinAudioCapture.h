#pragma once

#include "upserver/audio/UPAudioCapture.h"

#include "content_source/audio/IReceiver.h"

#include <atomic>
#include <memory>

class CoreAudio;
namespace audio {
class AudioDevices;
}

// The laptop's own sound: the loopback capture at 22050 Hz, mono, 16 bits, in items of whatever
// the capture gathered once it holds 4850 bytes. While it captures, the laptop's playback endpoint
// is muted (the room plays the sound), unless it is the room speakerphone; an endpoint that was
// muted already when the capture started means that nothing is shared.
//
// Threads: start/stop/pause in the grabber thread; onAudioData on the loopback capture's thread.
class UPWinAudioCapture : public UPAudioCapture, public IReceiver {
public:
    static constexpr int kPacketSize = 4850;

    // capture and devices: the process-wide loopback capture and sound system when null.
    UPWinAudioCapture(EDSTimestampProvider* timestampProvider, const QString& ownerName, CoreAudio* capture = nullptr,
                      std::shared_ptr<audio::AudioDevices> devices = nullptr);
    ~UPWinAudioCapture() override;

    bool initAudioCapture() override { return true; }
    bool startCapture() override;
    bool stopCapture() override;
    bool pauseCapture() override { return stopCapture(); }

    void onAudioData(const char* data, int size) override;

    bool isCapturing() const { return mvCapturing; }
    bool isPlaybackMutedAtStart() const { return playbackMuted != 0; }

private:
    void setPlaybackMute(bool mute);
    static void logWindowsError(const QString& error);

    CoreAudio* mvCapture;
    std::shared_ptr<audio::AudioDevices> mvDevices;
    bool mutePlaybackWhileCapturing = false;
    std::atomic<bool> mvCapturing{false}; // grabber thread; atomic so that tests may look
    std::atomic<bool> mvDropAll{false}; // read on the capture's thread
};
