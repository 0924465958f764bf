#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bunita {

// Path ids of the engine's model interface (index into the model path table).
enum ModelPathId : uint32_t {
    kModelParameterVoiceStreamState = 0,
    kModelParameterMicrophoneMute = 1,
    kModelParameterSpeakerMute = 2,
    kModelParameterMicrophoneInUse = 3,
    kModelParameterHidReportDescriptor = 4,
    kModelParameterSpeakerDroppedAudio = 5,
    kModelParameterSpeakerLostAudio = 6,
    kModelSignalPeriodicSpeakerDroppedAudio = 7,
    kModelSignalPeriodicSpeakerLostAudio = 8,
    kModelParameterCorporateNetwork = 9,
    kModelSignalHidInputReport = 10,
    kModelSignalHidOutputReport = 11,
    kModelSignalSpeakerVolumeUp = 12,
    kModelSignalSpeakerVolumeDown = 13,
    kModelSignalSpeakerVolumeMuteToggle = 14,
    kModelParameterAudioState = 15,
    kModelParameterContentStreamState = 16,
    kModelParameterMicrophoneStreamState = 17,
    kModelParameterHidCallOffHook = 18,
    kModelSignalInitAudioDevice = 19,
    kModelSignalInitAudioDeviceResult = 20,
    kModelSignalInitHidDevice = 21,
    kModelSignalInitHidDeviceResult = 22,
    kModelParameterCardNameSpeaker = 23,
    kModelParameterCardNameMicrophone = 24,
    kModelSignalRuntimeError = 25,
    kModelParameterSuspendState = 26,
};

using ModelCallback = std::function<void(const std::any&)>;

class BunitaModelInterface {
public:
    virtual ~BunitaModelInterface() = default;
    virtual uint32_t addDelegate(const std::string& name) = 0;
    virtual void removeDelegate(uint32_t delegateId) = 0;
    virtual void subscribeParameter(uint32_t delegateId, uint32_t pathId, ModelCallback callback,
                                    bool notifyCurrentValue) = 0;
    virtual void setModelValue(uint32_t pathId, const std::any& value) = 0;
    virtual std::any getModelValue(uint32_t pathId) = 0;
    virtual void emitModelSignal(uint32_t pathId, const std::any& value) = 0;
    virtual void subscribeSignal(uint32_t delegateId, uint32_t pathId, ModelCallback callback) = 0;
};

// How the connection side exchanges packets with the pipelines.
class BunitaStreamInterface {
public:
    virtual ~BunitaStreamInterface() = default;
    virtual void setMicrophoneDataCallback(std::function<void()> callback) = 0;
    // std::runtime_error "Bunita : couldn't register speakerstream." when no slot is free.
    virtual int32_t addSpeakerStream(std::function<void()> wakeUp, int32_t streamType, int32_t sampleRate) = 0;
    virtual bool isSpeakerStreamActive(int32_t streamId) = 0;
    virtual void removeSpeakerStream(int32_t streamId) = 0;
    virtual bool pushSpeakerData(int32_t streamId, const uint8_t* bytes, int32_t length) = 0;
    virtual bool pullMicrophoneData(uint8_t* buffer, int32_t* length) = 0;
};

class BunitaInterface : public BunitaModelInterface, public BunitaStreamInterface {
public:
    virtual float getMicrophoneLevelMeter() = 0;
    virtual void playAudioFile(const std::string& path) = 0;
    virtual bool startUltrasoundPlayback(const std::vector<std::string>& files, int32_t intervalMs, uint8_t volume) = 0;
    virtual bool stopUltrasoundPlayback() = 0;
    virtual void setMetricsUpdateRate(uint32_t periodMs) = 0;
};

// The model operations as the engine's own components reach them.
class BunitaInternalModelInterface {
public:
    virtual ~BunitaInternalModelInterface() = default;
    virtual uint32_t addDelegate(const std::string& name) = 0;
    virtual void removeDelegate(uint32_t delegateId) = 0;
    virtual void subscribeParameter(uint32_t delegateId, uint32_t pathId, ModelCallback callback,
                                    bool notifyCurrentValue) = 0;
    virtual void setModelValue(uint32_t pathId, const std::any& value) = 0;
    virtual std::any getModelValue(uint32_t pathId) = 0;
    virtual void emitModelSignal(uint32_t pathId, const std::any& value) = 0;
    virtual void subscribeSignal(uint32_t delegateId, uint32_t pathId, ModelCallback callback) = 0;
};

class BunitaInternalInterface : public BunitaInterface, public BunitaInternalModelInterface {
};

} // namespace bunita
