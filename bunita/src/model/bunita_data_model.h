#pragma once

#include <zkt/libgenericmodel/model/object.h>
#include <zkt/libgenericmodel/model/path.h>

namespace bunita::model {

// The engine's published state and events: one tree rooted at "audiodevices". Created by the
// factory; every access happens under the factory's model lock.
class BunitaDataModel : public zkt::frameworks::genericmodel::model::Object {
public:
    BunitaDataModel();
    ~BunitaDataModel() override;
};

// Names of the engine states 0 to 4, the values "audiodevices.state" accepts.
extern const char* const kEngineStateNames[5];

namespace paths {
using zkt::frameworks::genericmodel::model::Path;

extern const Path kAudioDevices;
extern const Path kGeneral;
extern const Path kGeneralSuspendState;
extern const Path kState;
extern const Path kCardNameSpeaker;
extern const Path kCardNameMicrophone;
extern const Path kStreams;
extern const Path kStreamsContent;
extern const Path kStreamsVoice;
extern const Path kStreamsMicrophone;
extern const Path kStreamsContentState;
extern const Path kStreamsVoiceState;
extern const Path kStreamsMicrophoneState;
extern const Path kVoiceDiagnostics;
extern const Path kVoiceDiagnosticsSpeaker;
extern const Path kVoiceDiagnosticsMicrophone;
extern const Path kVoiceDiagnosticsSpeakerDroppedAudio;
extern const Path kVoiceDiagnosticsSpeakerLostAudio;
extern const Path kVoiceDiagnosticsMicrophoneDroppedAudio;
extern const Path kVoiceDiagnosticsMicrophoneLostAudio;
extern const Path kVoicePeriodicMetrics;
extern const Path kVoicePeriodicMetricsSpeaker;
extern const Path kVoicePeriodicMetricsSpeakerDroppedAudio;
extern const Path kVoicePeriodicMetricsSpeakerLostAudio;
extern const Path kInitDevice;
extern const Path kInitDeviceResult;
extern const Path kRuntimeError;
extern const Path kSpeaker;
extern const Path kSpeakerVolume;
extern const Path kSpeakerMute;
extern const Path kSpeakerCapable;
extern const Path kSpeakerInUse;
extern const Path kSpeakerVolumeUp;
extern const Path kSpeakerVolumeDown;
extern const Path kSpeakerVolumeMuteToggle;
extern const Path kSpeakerDeviceInfo;
extern const Path kSpeakerDeviceInfoVendor;
extern const Path kSpeakerDeviceInfoProduct;
extern const Path kSpeakerDeviceInfoSerial;
extern const Path kSpeakerDeviceInfoUid;
extern const Path kMicrophone;
extern const Path kMicrophoneVolume;
extern const Path kMicrophoneMute;
extern const Path kMicrophoneCapable;
extern const Path kMicrophoneInUse;
extern const Path kMicrophoneDeviceInfo;
extern const Path kMicrophoneDeviceInfoVendor;
extern const Path kMicrophoneDeviceInfoProduct;
extern const Path kMicrophoneDeviceInfoSerial;
extern const Path kMicrophoneDeviceInfoUid;
extern const Path kHidDevice;
extern const Path kHidInputReport;
extern const Path kHidOutputReport;
extern const Path kHidInitDevice;
extern const Path kHidInitDeviceResult;
extern const Path kHidCallOffHook;
extern const Path kHidReportDescriptor;
extern const Path kHidReport;
extern const Path kEnvironment;
extern const Path kEnvironmentCorporateNetwork;
} // namespace paths

} // namespace bunita::model
