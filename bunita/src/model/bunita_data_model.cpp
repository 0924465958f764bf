/*
 * Defines the paths by which the audio state is addressed and builds the model tree from them. A
 * path is its parent plus one name; the constructor takes only that last name for a node and gets
 * the position from nesting objects, so paths and nesting have to be changed together. Lasting
 * state becomes a parameter with an initial value, while events and requests become signals.
 * HidCore uses some of these paths for its reports, key signals and mute state.
 */
#include <bunita/src/model/bunita_data_model.h>

#include <zkt/libbase/types/range.h>
#include <zkt/libbase/types/variant.h>

#include <set>
#include <vector>

namespace bunita::model {

// These names form the value range of the state parameter, so its initial value Initializing has
// to remain among them.
const char* const kEngineStateNames[5] = {"Suspended", "Initializing", "Content", "Roomdock", "Error"};

namespace paths {
// Parents have to stand above their children: globals in one source file are initialised in order
// of definition, and a child placed earlier would read an unconstructed parent. Across source
// files that order is not fixed, so a global elsewhere must not use these paths in its own
// constructor.
const Path kAudioDevices("audiodevices");
const Path kGeneral("general");
const Path kGeneralSuspendState(kGeneral, "suspendState");
const Path kState(kAudioDevices, "state");
const Path kCardNameSpeaker(kAudioDevices, "cardNameSpeaker");
const Path kCardNameMicrophone(kAudioDevices, "cardNameMicrophone");
const Path kStreams(kAudioDevices, "streams");
const Path kStreamsContent(kStreams, "content");
const Path kStreamsVoice(kStreams, "voice");
const Path kStreamsMicrophone(kStreams, "microphone");
const Path kStreamsContentState(kStreamsContent, "state");
const Path kStreamsVoiceState(kStreamsVoice, "state");
const Path kStreamsMicrophoneState(kStreamsMicrophone, "state");
// The names droppedaudio and lostaudio recur below diagnostics and periodicMetrics, and only the
// parents tell them apart. Under diagnostics they are stored parameters, under periodicMetrics
// signals.
const Path kVoiceDiagnostics(kStreamsVoice, "diagnostics");
const Path kVoiceDiagnosticsSpeaker(kVoiceDiagnostics, "speaker");
const Path kVoiceDiagnosticsMicrophone(kVoiceDiagnostics, "microphone");
const Path kVoiceDiagnosticsSpeakerDroppedAudio(kVoiceDiagnosticsSpeaker, "droppedaudio");
const Path kVoiceDiagnosticsSpeakerLostAudio(kVoiceDiagnosticsSpeaker, "lostaudio");
const Path kVoiceDiagnosticsMicrophoneDroppedAudio(kVoiceDiagnosticsMicrophone, "droppedaudio");
const Path kVoiceDiagnosticsMicrophoneLostAudio(kVoiceDiagnosticsMicrophone, "lostaudio");
const Path kVoicePeriodicMetrics(kStreamsVoice, "periodicMetrics");
const Path kVoicePeriodicMetricsSpeaker(kVoicePeriodicMetrics, "speaker");
const Path kVoicePeriodicMetricsSpeakerDroppedAudio(kVoicePeriodicMetricsSpeaker, "droppedaudio");
const Path kVoicePeriodicMetricsSpeakerLostAudio(kVoicePeriodicMetricsSpeaker, "lostaudio");
const Path kInitDevice(kAudioDevices, "initDevice");
const Path kInitDeviceResult(kAudioDevices, "initDeviceResult");
const Path kRuntimeError(kAudioDevices, "runtimeError");
const Path kSpeaker(kAudioDevices, "speaker");
const Path kSpeakerVolume(kSpeaker, "volume");
const Path kSpeakerMute(kSpeaker, "mute");
const Path kSpeakerCapable(kSpeaker, "capable");
const Path kSpeakerInUse(kSpeaker, "inuse");
// HidCore emits these three signals when an input report carries a volume key that the device does
// not handle itself.
const Path kSpeakerVolumeUp(kSpeaker, "volumeUp");
const Path kSpeakerVolumeDown(kSpeaker, "volumeDown");
const Path kSpeakerVolumeMuteToggle(kSpeaker, "volumeMuteToggle");
const Path kSpeakerDeviceInfo(kSpeaker, "deviceInfo");
const Path kSpeakerDeviceInfoVendor(kSpeakerDeviceInfo, "vendor");
const Path kSpeakerDeviceInfoProduct(kSpeakerDeviceInfo, "product");
const Path kSpeakerDeviceInfoSerial(kSpeakerDeviceInfo, "serial");
const Path kSpeakerDeviceInfoUid(kSpeakerDeviceInfo, "uid");
const Path kMicrophone(kAudioDevices, "microphone");
const Path kMicrophoneVolume(kMicrophone, "volume");
const Path kMicrophoneMute(kMicrophone, "mute");
const Path kMicrophoneCapable(kMicrophone, "capable");
const Path kMicrophoneInUse(kMicrophone, "inuse");
const Path kMicrophoneDeviceInfo(kMicrophone, "deviceInfo");
const Path kMicrophoneDeviceInfoVendor(kMicrophoneDeviceInfo, "vendor");
const Path kMicrophoneDeviceInfoProduct(kMicrophoneDeviceInfo, "product");
const Path kMicrophoneDeviceInfoSerial(kMicrophoneDeviceInfo, "serial");
const Path kMicrophoneDeviceInfoUid(kMicrophoneDeviceInfo, "uid");
const Path kHidDevice(kAudioDevices, "hiddevice");
// Both directions carry one packed integer. HidCore emits inputreport for reports without a volume
// key and subscribes to outputreport, which it writes to the device.
const Path kHidInputReport(kHidDevice, "inputreport");
const Path kHidOutputReport(kHidDevice, "outputreport");
const Path kHidInitDevice(kHidDevice, "initDevice");
const Path kHidInitDeviceResult(kHidDevice, "initDeviceResult");
const Path kHidCallOffHook(kHidDevice, "callOffHook");
// Holds the descriptor bytes read by HidCore's initDevice, or the single byte 0x01 when opening
// failed.
const Path kHidReportDescriptor(kHidDevice, "reportdescriptor");
// Gets no node of its own: its last part names the parameter of both report signals.
const Path kHidReport(kHidDevice, "report");
const Path kEnvironment(kAudioDevices, "environment");
const Path kEnvironmentCorporateNetwork(kEnvironment, "corporateNetwork");
} // namespace paths

namespace {
namespace gm = zkt::frameworks::genericmodel::model;
using zkt::frameworks::base::Variant;
using zkt::frameworks::base::VariantList;
using VariantRange = zkt::frameworks::base::Range<Variant>;

// Uses the last path part alone as the name, so kSpeakerVolume becomes volume. A wrong path with
// the same last part makes no difference here.
gm::Parameter plain(const gm::Path& path, const Variant& initial)
{
    return gm::Parameter(path.getLast(), initial, VariantRange());
}

gm::Object object(const gm::Path& path)
{
    return gm::Object(path.getLast(), nullptr, nullptr);
}

gm::Signal signal(const gm::Path& path, const std::vector<gm::Parameter>& parameters)
{
    return gm::Signal(path.getLast(), nullptr, parameters);
}

// speaker / microphone: volume, mute, capable, inuse (and the key signals for the speaker), deviceInfo.
gm::Object makeDevice(const gm::Path& device, const gm::Path* const names[8], bool withKeys)
{
    // names is read by position: 0 is the volume, 1 to 3 are the flags and 4 to 7 the device
    // strings. A changed order still compiles but gives nodes the wrong type or parent.
    gm::Object result = object(device);
    result.addParameter(plain(*names[0], Variant(0.0f)));
    for (int i = 1; i < 4; ++i)
        result.addParameter(plain(*names[i], Variant(false)));
    // The three signals take no parameters, which fits the empty std::any that HidCore sends with
    // them.
    if (withKeys) {
        result.addSignal(signal(paths::kSpeakerVolumeUp, {}));
        result.addSignal(signal(paths::kSpeakerVolumeDown, {}));
        result.addSignal(signal(paths::kSpeakerVolumeMuteToggle, {}));
    }
    // The speaker's path serves the microphone too, because object uses only its last part,
    // deviceInfo, which both paths share.
    gm::Object info = object(paths::kSpeakerDeviceInfo);
    for (int i = 4; i < 8; ++i)
        info.addParameter(plain(*names[i], Variant(std::string())));
    result.addObject(info);
    return result;
}
} // namespace

// The root's name has to equal kAudioDevices, the first part of the paths below it.
BunitaDataModel::BunitaDataModel() : gm::Object("audiodevices", nullptr, nullptr)
{
    using namespace paths;
    // The names are wrapped as std::string, like the initial state below, so that both have the
    // same type. The set sorts them, so the order of kEngineStateNames is not kept.
    std::set<Variant> stateNames;
    for (const char* name : kEngineStateNames)
        stateNames.insert(Variant(std::string(name)));
    const VariantRange states(stateNames);

    addParameter(plain(kGeneralSuspendState, Variant(false)));
    addParameter(gm::Parameter(kState.getLast(), Variant(std::string("Initializing")), states));
    addParameter(plain(kCardNameSpeaker, Variant(std::string())));
    addParameter(plain(kCardNameMicrophone, Variant(std::string())));

    // The tree is built from the leaves up: an object gets its parameters, signals and children
    // before it is added to its parent. Keep that order, because adding to an object afterwards
    // would rely on addObject not having taken a copy.
    gm::Object streams = object(kStreams);
    gm::Object content = object(kStreamsContent);
    gm::Object voice = object(kStreamsVoice);
    gm::Object microphoneStream = object(kStreamsMicrophone);
    content.addParameter(plain(kStreamsContentState, Variant(false)));
    voice.addParameter(plain(kStreamsVoiceState, Variant(false)));
    microphoneStream.addParameter(plain(kStreamsMicrophoneState, Variant(false)));

    gm::Object diagnostics = object(kVoiceDiagnostics);
    gm::Object diagnosticsSpeaker = object(kVoiceDiagnosticsSpeaker);
    gm::Object diagnosticsMicrophone = object(kVoiceDiagnosticsMicrophone);
    diagnosticsSpeaker.addParameter(plain(kVoiceDiagnosticsSpeakerDroppedAudio, Variant(0.0f)));
    diagnosticsSpeaker.addParameter(plain(kVoiceDiagnosticsSpeakerLostAudio, Variant(0.0f)));
    diagnosticsMicrophone.addParameter(plain(kVoiceDiagnosticsMicrophoneDroppedAudio, Variant(0.0f)));
    diagnosticsMicrophone.addParameter(plain(kVoiceDiagnosticsMicrophoneLostAudio, Variant(0.0f)));
    diagnostics.addObject(diagnosticsSpeaker);
    diagnostics.addObject(diagnosticsMicrophone);
    voice.addObject(diagnostics);

    const std::vector<gm::Parameter> metricsParams{gm::Parameter("metricsParams", Variant(0.0f), VariantRange())};
    gm::Object periodicMetrics = object(kVoicePeriodicMetrics);
    gm::Object metricsSpeaker = object(kVoicePeriodicMetricsSpeaker);
    metricsSpeaker.addSignal(signal(kVoicePeriodicMetricsSpeakerDroppedAudio, metricsParams));
    metricsSpeaker.addSignal(signal(kVoicePeriodicMetricsSpeakerLostAudio, metricsParams));
    periodicMetrics.addObject(metricsSpeaker);
    voice.addObject(periodicMetrics);

    streams.addObject(content);
    streams.addObject(voice);
    streams.addObject(microphoneStream);
    addObject(streams);

    // These lists describe what the signals carry: a string for the request, a bool for its result
    // and a string for a runtime error. The first two serve the HID device's own pair of signals
    // again.
    const std::vector<gm::Parameter> initDeviceParams{
        gm::Parameter("initDeviceParams", Variant(std::string()), VariantRange())};
    const std::vector<gm::Parameter> initDeviceResultParams{
        gm::Parameter("initDeviceResultParams", Variant(false), VariantRange())};
    const std::vector<gm::Parameter> runtimeErrorParams{
        gm::Parameter("runtimeErrorParams", Variant(std::string()), VariantRange())};
    addSignal(signal(kInitDevice, initDeviceParams));
    addSignal(signal(kInitDeviceResult, initDeviceResultParams));
    addSignal(signal(kRuntimeError, runtimeErrorParams));

    // The order is the one makeDevice reads by index; the microphone's list has to match it entry
    // by entry.
    const gm::Path* const speakerNames[8] = {&kSpeakerVolume,           &kSpeakerMute,
                                             &kSpeakerCapable,          &kSpeakerInUse,
                                             &kSpeakerDeviceInfoVendor, &kSpeakerDeviceInfoProduct,
                                             &kSpeakerDeviceInfoSerial, &kSpeakerDeviceInfoUid};
    const gm::Path* const microphoneNames[8] = {&kMicrophoneVolume,           &kMicrophoneMute,
                                                &kMicrophoneCapable,          &kMicrophoneInUse,
                                                &kMicrophoneDeviceInfoVendor, &kMicrophoneDeviceInfoProduct,
                                                &kMicrophoneDeviceInfoSerial, &kMicrophoneDeviceInfoUid};
    addObject(makeDevice(kSpeaker, speakerNames, true));
    addObject(makeDevice(kMicrophone, microphoneNames, false));

    gm::Object hiddevice = object(kHidDevice);
    // A packed report holds its length in the low byte, so 0 is an empty report. The type needs
    // all 64 bits, for 7 report bytes and the length.
    const std::vector<gm::Parameter> report{gm::Parameter(kHidReport.getLast(), Variant(uint64_t(0)), VariantRange())};
    hiddevice.addSignal(signal(kHidInputReport, report));
    hiddevice.addSignal(signal(kHidOutputReport, report));
    hiddevice.addSignal(signal(kHidInitDevice, initDeviceParams));
    hiddevice.addSignal(signal(kHidInitDeviceResult, initDeviceResultParams));
    const std::vector<gm::Parameter> callOffHookParams{
        gm::Parameter("callOffHookParams", Variant(false), VariantRange())};
    hiddevice.addSignal(signal(kHidCallOffHook, callOffHookParams));
    // The descriptor's length depends on the device, so the parameter is a list, empty at first.
    hiddevice.addParameter(plain(kHidReportDescriptor, Variant(VariantList())));
    addObject(hiddevice);

    gm::Object environment = object(kEnvironment);
    environment.addParameter(plain(kEnvironmentCorporateNetwork, Variant(false)));
    addObject(environment);
}

BunitaDataModel::~BunitaDataModel() = default;

} // namespace bunita::model
