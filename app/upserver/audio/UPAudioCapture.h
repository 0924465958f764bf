#pragma once

#include "upserver/AudioFormats.h"
#include "upserver/pipeline/UPPipeline.h"

#include <QString>

#include <mutex>

class UPAudioGrabberData;
class UPData;

// The pipeline of one audio source in the element pipeline: the chain UPAudioGrabberElement →
// UPAudioOutputElement, a pool of audio items, the audio parameters and the stream keys. The
// pipeline's started and paused flags become the device capture's state when startElements runs:
// not started → stopCapture, paused → pauseCapture, else startCapture. Lives and runs in its
// grabber thread; the device capture pushes items from its own thread (the chain is thread-safe
// for that, and the device stops before the chain goes).
class UPAudioCapture : public UPPipeline {
public:
    UPAudioCapture(EDSTimestampProvider* timestampProvider, const QString& ownerName);
    ~UPAudioCapture() override;

    // Stores both keys, hands them to the output element (only when both are set) and applies the
    // pipeline's state. The keys are never logged.
    virtual void setKeys(const QString& encryptionKey, const QString& authenticationKey);
    // True: the output element stops sending (capture and chain go on).
    virtual void setOutputPaused(bool paused);
    virtual bool initAudioCapture() { return false; }
    virtual bool startCapture() { return false; }
    virtual bool stopCapture() { return false; }
    virtual bool pauseCapture() { return false; }
    // A free item referenced under the owner name whose buffer holds at least `size` bytes (a
    // larger buffer only when needed); null when none is free or no buffer can be had.
    virtual UPData* getWaveData(unsigned size);
    virtual UPData* getFreeData();

    upserver::AudioGrabberFormat getAudioFormat() const;
    const QString& ownerName() const { return mvOwnerName; }
    void startElements() override;

protected:
    EDSScreenGrabberDataBase* createData(EDSTimestampProvider* timestampProvider) override;
    void createElements() override;
    void destroyElements() override;
    virtual void updateKeys();
    // Fills an item's time stamp and audio header: the capture's format, the audio's time stamp and
    // the header's last byte.
    void stampItem(UPAudioGrabberData* item, uint32_t itemTimestamp, uint64_t audioTimestamp, uint8_t lastByte) const;

    int32_t channelCount = 1;
    int32_t bitsPerSample = 16;
    int32_t sampleRate = 22050;
    int32_t headerValue = 100;
    QString encryptionKey;
    QString authenticationKey;
    int32_t playbackMuted = 0;

private:
    std::mutex keyMutex;
    const QString mvOwnerName;
};
