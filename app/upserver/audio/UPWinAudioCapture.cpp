/*
 * Feeds the loopback capture's sound into the chain and keeps the laptop's playback quiet
 * meanwhile. startCapture reads the playback state once and derives from it whether packets are
 * dropped and whether playback gets muted; stopCapture takes that mute back. onAudioData copies
 * each accepted packet into a pooled item and pushes it to the head of the chain.
 */
#include "upserver/audio/UPWinAudioCapture.h"

#include "upserver/audio/RoomSpeakerphone.h"
#include "upserver/audio/UPAudioGrabberElement.h"
#include "upserver/pipeline/UPAudioGrabberData.h"

#include "codecs/EDSTimestampProvider.h"
#include "content_source/audio/AudioDeviceQueries.h"
#include "content_source/audio/CoreAudio.h"

#include <audio/CapturePlaybackMute.h>
#include <audio/audio.h>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <cstring>

UPWinAudioCapture::UPWinAudioCapture(EDSTimestampProvider* timestampProvider, const QString& ownerName,
                                     CoreAudio* capture, std::shared_ptr<audio::AudioDevices> devices)
    : UPAudioCapture(timestampProvider, ownerName),
      mvCapture(capture ? capture : &CoreAudio::instance()),
      mvDevices(devices ? std::move(devices) : coreaudiocapture::systemAudioDevices())
{
}

UPWinAudioCapture::~UPWinAudioCapture()
{
    // The loopback capture must not meet a chain that is being removed.
    stopCapture();
}

bool UPWinAudioCapture::startCapture()
{
    if (mvCapturing)
        return true; // running already: a second start would see this capture's own mute
    int code = mvCapture->Init(uint16_t(channelCount), uint16_t(bitsPerSample));
    if (code < 0) {
        LOL_ERROR << QStringLiteral("[UPWinAudioCapture::start] InitAudioCapParam failed code=%1.").arg(code);
        return false;
    }
    code = mvCapture->SetSampleRate(sampleRate);
    if (code < 0) {
        LOL_ERROR << QStringLiteral("[UPWinAudioCapture::start] SetAudioCapSampleRate failed code=%1.").arg(code);
        return false;
    }
    mvCapture->SetBufferSize(kPacketSize);
    playbackMuted = mvDevices->isDefaultDeviceMuted(audio::Render) ? 1 : 0;
    // Stored before Start, so that the first packet already meets the right value. It is set
    // nowhere else: unmuting the endpoint later changes nothing until the next start.
    mvDropAll.store(playbackMuted != 0);
    // An unmuted laptop speaker gives drop false and mute true; an endpoint muted beforehand gives
    // drop true and mute false; the room speakerphone, unmuted, gives false for both.
    mutePlaybackWhileCapturing = playbackMuted == 0 && !upserver::isDefaultPlaybackDeviceRoomSpeakerphone(*mvDevices);
    code = mvCapture->Start(this);
    if (code < 0) {
        LOL_ERROR << QStringLiteral("[UPWinAudioCapture::start] StartAudioCap failed code=%1.").arg(code);
        return false;
    }
    mvCapturing = true;
    // Comes after a successful Start, so a failed start leaves playback as it was.
    if (mutePlaybackWhileCapturing)
        setPlaybackMute(true);
    return true;
}

bool UPWinAudioCapture::stopCapture()
{
    // startElements also calls stopCapture on a pipeline that never captured; the mvCapturing test
    // keeps such a call from unmuting an endpoint the user has muted.
    if (mutePlaybackWhileCapturing && mvCapturing)
        setPlaybackMute(false);
    mvCapture->Stop(); // returns once the capture thread has ended
    mvCapturing = false;
    return true;
}

void UPWinAudioCapture::setPlaybackMute(bool mute)
{
    QString error;
    const bool done = mute ? audio::capture_mute::muteDefaultPlayback(*mvDevices, &error)
                           : audio::capture_mute::unmutePlayback(*mvDevices, &error);
    // A failed mute or unmute is only logged; capturing starts or stops regardless.
    if (!done)
        logWindowsError(error);
}

void UPWinAudioCapture::logWindowsError(const QString& error)
{
    if (!error.isEmpty())
        LOL_ERROR << QStringLiteral("[UPWinAudioCapture]: Windows API error %1").arg(error);
}

void UPWinAudioCapture::onAudioData(const char* data, int size)
{
    if (mvDropAll.load())
        return;
    auto* grabber = dynamic_cast<UPAudioGrabberElement*>(element(QStringLiteral("UPAudioGrabberElement")));
    if (!grabber) {
        LOL_ERROR << "[UPWinAudioCapture::ReceiveBuffer] no UPAudioGrabberElement";
        return;
    }
    auto* item = dynamic_cast<UPAudioGrabberData*>(getWaveData(unsigned(size)));
    if (!item) {
        LOL_ERROR << "[UPWinAudioCapture::ReceiveBuffer] no free wave data can be used";
        return;
    }
    // Without a timestamp provider the item is stamped 0. The same value goes into the item and
    // its audio header.
    const uint32_t timestamp = item->timestampProvider ? item->timestampProvider->getTimestamp() : 0;
    stampItem(item, timestamp, timestamp, uint8_t(headerValue));
    std::memcpy(item->payload, data, size_t(size));
    item->payloadSize = size;
    item->ageTimer.restart();
    // The capture's own reference is held across the push, so the item cannot return to the pool
    // while it is being handed over.
    grabber->mpPushData(item);
    item->mpUnRef(ownerName());
}
