#include <bunita/src/model/bunita_data_model.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libbase/types/variant.h>
#include <zkt/libgenericmodel/model/no_object_found.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
namespace gm = zkt::frameworks::genericmodel::model;
using bunita::model::BunitaDataModel;
using zkt::frameworks::base::Variant;
using zkt::frameworks::base::VariantList;
namespace p = bunita::model::paths;

enum class Kind { Object, Parameter, Signal };

struct Row {
    const gm::Path* path;
    Kind kind;
    // Parameter: its value; signal: the one parameter's name and value (empty name: none).
    const char* signalParameter;
    Variant initial;
};

const Variant kNone;
const Variant kFalse(false);
const Variant kZero(0.0f);
const Variant kText{std::string()};

// Every node of a fresh model, in the order the lists of each object hold them.
const std::vector<Row>& freshModel()
{
    static const std::vector<Row> rows{
        {&p::kAudioDevices, Kind::Object, "", kNone},
        {&p::kGeneralSuspendState, Kind::Parameter, "", kFalse},
        {&p::kState, Kind::Parameter, "", Variant(std::string("Initializing"))},
        {&p::kCardNameSpeaker, Kind::Parameter, "", kText},
        {&p::kCardNameMicrophone, Kind::Parameter, "", kText},
        {&p::kStreams, Kind::Object, "", kNone},
        {&p::kStreamsContent, Kind::Object, "", kNone},
        {&p::kStreamsVoice, Kind::Object, "", kNone},
        {&p::kStreamsMicrophone, Kind::Object, "", kNone},
        {&p::kStreamsContentState, Kind::Parameter, "", kFalse},
        {&p::kStreamsVoiceState, Kind::Parameter, "", kFalse},
        {&p::kStreamsMicrophoneState, Kind::Parameter, "", kFalse},
        {&p::kVoiceDiagnostics, Kind::Object, "", kNone},
        {&p::kVoiceDiagnosticsSpeaker, Kind::Object, "", kNone},
        {&p::kVoiceDiagnosticsMicrophone, Kind::Object, "", kNone},
        {&p::kVoiceDiagnosticsSpeakerDroppedAudio, Kind::Parameter, "", kZero},
        {&p::kVoiceDiagnosticsSpeakerLostAudio, Kind::Parameter, "", kZero},
        {&p::kVoiceDiagnosticsMicrophoneDroppedAudio, Kind::Parameter, "", kZero},
        {&p::kVoiceDiagnosticsMicrophoneLostAudio, Kind::Parameter, "", kZero},
        {&p::kVoicePeriodicMetrics, Kind::Object, "", kNone},
        {&p::kVoicePeriodicMetricsSpeaker, Kind::Object, "", kNone},
        {&p::kVoicePeriodicMetricsSpeakerDroppedAudio, Kind::Signal, "metricsParams", kZero},
        {&p::kVoicePeriodicMetricsSpeakerLostAudio, Kind::Signal, "metricsParams", kZero},
        {&p::kInitDevice, Kind::Signal, "initDeviceParams", kText},
        {&p::kInitDeviceResult, Kind::Signal, "initDeviceResultParams", kFalse},
        {&p::kRuntimeError, Kind::Signal, "runtimeErrorParams", kText},
        {&p::kSpeaker, Kind::Object, "", kNone},
        {&p::kSpeakerVolume, Kind::Parameter, "", kZero},
        {&p::kSpeakerMute, Kind::Parameter, "", kFalse},
        {&p::kSpeakerCapable, Kind::Parameter, "", kFalse},
        {&p::kSpeakerInUse, Kind::Parameter, "", kFalse},
        {&p::kSpeakerVolumeUp, Kind::Signal, "", kNone},
        {&p::kSpeakerVolumeDown, Kind::Signal, "", kNone},
        {&p::kSpeakerVolumeMuteToggle, Kind::Signal, "", kNone},
        {&p::kSpeakerDeviceInfo, Kind::Object, "", kNone},
        {&p::kSpeakerDeviceInfoVendor, Kind::Parameter, "", kText},
        {&p::kSpeakerDeviceInfoProduct, Kind::Parameter, "", kText},
        {&p::kSpeakerDeviceInfoSerial, Kind::Parameter, "", kText},
        {&p::kSpeakerDeviceInfoUid, Kind::Parameter, "", kText},
        {&p::kMicrophone, Kind::Object, "", kNone},
        {&p::kMicrophoneVolume, Kind::Parameter, "", kZero},
        {&p::kMicrophoneMute, Kind::Parameter, "", kFalse},
        {&p::kMicrophoneCapable, Kind::Parameter, "", kFalse},
        {&p::kMicrophoneInUse, Kind::Parameter, "", kFalse},
        {&p::kMicrophoneDeviceInfo, Kind::Object, "", kNone},
        {&p::kMicrophoneDeviceInfoVendor, Kind::Parameter, "", kText},
        {&p::kMicrophoneDeviceInfoProduct, Kind::Parameter, "", kText},
        {&p::kMicrophoneDeviceInfoSerial, Kind::Parameter, "", kText},
        {&p::kMicrophoneDeviceInfoUid, Kind::Parameter, "", kText},
        {&p::kHidDevice, Kind::Object, "", kNone},
        {&p::kHidInputReport, Kind::Signal, "report", Variant(uint64_t(0))},
        {&p::kHidOutputReport, Kind::Signal, "report", Variant(uint64_t(0))},
        {&p::kHidInitDevice, Kind::Signal, "initDeviceParams", kText},
        {&p::kHidInitDeviceResult, Kind::Signal, "initDeviceResultParams", kFalse},
        {&p::kHidCallOffHook, Kind::Signal, "callOffHookParams", kFalse},
        {&p::kHidReportDescriptor, Kind::Parameter, "", Variant(VariantList())},
        {&p::kEnvironment, Kind::Object, "", kNone},
        {&p::kEnvironmentCorporateNetwork, Kind::Parameter, "", kFalse},
    };
    return rows;
}

std::string parentOf(const gm::Path& path)
{
    if (path == p::kGeneralSuspendState)
        return p::kAudioDevices.toString();
    std::vector<std::string> names = path.getNames();
    names.pop_back();
    return gm::Path(names, false).toString();
}

TEST(BunitaDataModel, FreshModelHoldsEveryRowWithItsKindTypeValueAndOrder)
{
    const BunitaDataModel model;
    ASSERT_EQ(freshModel().size(), 58u);
    struct Lists {
        std::vector<std::string> parameters, signals, objects;
    };
    std::map<std::string, Lists> expected;
    for (const Row& row : freshModel()) {
        SCOPED_TRACE(row.path->toString());
        const std::string& name = row.path->getLast();
        switch (row.kind) {
        case Kind::Object:
            if (row.path->numNodes() > 1) {
                EXPECT_NE(model.findObject(*row.path), nullptr);
                expected[parentOf(*row.path)].objects.push_back(name);
            }
            expected[row.path->toString()];
            break;
        case Kind::Parameter: {
            const gm::Parameter& parameter = model.getParameter(*row.path);
            EXPECT_EQ(parameter.getValue(), row.initial);
            EXPECT_EQ(parameter.getValue().getType(), row.initial.getType());
            expected[parentOf(*row.path)].parameters.push_back(name);
            break;
        }
        case Kind::Signal: {
            const gm::Signal& signal = model.getSignal(*row.path);
            std::vector<std::string> names;
            for (const gm::Parameter& parameter : signal.getParameters()) {
                names.push_back(parameter.getName());
                EXPECT_EQ(parameter.getValue(), row.initial);
                EXPECT_EQ(parameter.getValue().getType(), row.initial.getType());
            }
            EXPECT_EQ(names, *row.signalParameter ? std::vector<std::string>{row.signalParameter}
                                                  : std::vector<std::string>{});
            expected[parentOf(*row.path)].signals.push_back(name);
            break;
        }
        }
    }
    for (const auto& [objectPath, lists] : expected) {
        SCOPED_TRACE(objectPath);
        const gm::Object& object =
            objectPath == "audiodevices" ? static_cast<const gm::Object&>(model) : *model.getObject(gm::Path(objectPath)).object;
        Lists actual;
        for (const gm::Parameter& parameter : object.getParameters())
            actual.parameters.push_back(parameter.getName());
        for (const gm::Signal& signal : object.getSignals())
            actual.signals.push_back(signal.getName());
        for (const gm::ObjectElement& child : object.getObjects())
            actual.objects.push_back(child.object->getName());
        EXPECT_EQ(actual.parameters, lists.parameters);
        EXPECT_EQ(actual.signals, lists.signals);
        EXPECT_EQ(actual.objects, lists.objects);
    }
}

TEST(BunitaDataModel, StateTakesTheFiveNamesAndBoolsTakeOnlyBools)
{
    BunitaDataModel model;
    gm::Parameter& state = model.getParameter(p::kState);
    state.assignValue(Variant(std::string("Roomdock")), false);
    EXPECT_EQ(state.getValue(), Variant(std::string("Roomdock")));
    for (const Variant& refused : {Variant(std::string("Muted")), Variant(true)}) {
        try {
            state.assignValue(refused, false);
            ADD_FAILURE() << "accepted " << refused;
        } catch (const zkt::frameworks::base::Exception& error) {
            EXPECT_STREQ(error.what(), "Parameter value is not in the expected range.");
        }
    }
    EXPECT_EQ(state.getValue(), Variant(std::string("Roomdock")));

    gm::Parameter& mute = model.getParameter(p::kSpeakerMute);
    EXPECT_THROW(mute.assignValue(Variant(1.0f), false), zkt::frameworks::base::Exception);
    mute.assignValue(Variant(true), false);
    EXPECT_EQ(mute.getValue(), Variant(true));
}

TEST(BunitaDataModel, PathResolution)
{
    const BunitaDataModel model;
    EXPECT_EQ(&model.getParameter(p::kGeneralSuspendState), &model.getParameter(gm::Path("audiodevices.suspendState")));
    EXPECT_EQ(p::kHidReport.toString(), "audiodevices.hiddevice.report");
    try {
        model.getParameter(p::kHidReport);
        FAIL() << "found a report parameter";
    } catch (const gm::NoObjectFound& error) {
        EXPECT_STREQ(error.what(), "Subnode doesn't exist (path=/audiodevices/hiddevice/report. )");
    }
    EXPECT_EQ(p::kGeneral.toString(), "general");
}

} // namespace
