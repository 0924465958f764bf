/*
 * Runs lookups, value changes, signals and structural changes on one ready-made device tree, as a
 * program using the model would. The fixture subscribes two recorders of each kind, and all of
 * them write to one log, so the tests can compare the order of events across parameters, signals
 * and objects. Changes are also made on separate threads to show that subscribers are told on the
 * thread that makes the change. Those threads are joined before the log is read.
 */
#include "audio_devices_tree.h"
#include "recording_subscribers.h"

#include <zkt/libbase/exception_types.h>
#include <zkt/libgenericmodel/model/no_object_found.h>

#include <gtest/gtest.h>

#include <thread>

using namespace modeltest;
using model::NoObjectFound;
using model::Object;
using model::Parameter;
using model::Path;
using model::Signal;
using zkt::frameworks::base::RangeError;
using VariantRange = zkt::frameworks::base::Range<Variant>;

namespace {

// The engine-shaped tree, with two parameter, signal and object subscribers everywhere.
class AudioDevicesTree : public testing::Test {
protected:
    AudioDevicesTree()
    {
        attach(parameterSubscribers, log);
        attach(signalSubscribers, log);
        attach(objectSubscribers, log);
        // The three kinds of recorder share one log, so the first letter of each tag is replaced:
        // p for parameters, g for signals, o for objects. The digit after it stays.
        for (auto& s : parameterSubscribers)
            s.tag = "p" + s.tag.substr(1);
        for (auto& s : signalSubscribers)
            s.tag = "g" + s.tag.substr(1);
        for (auto& s : objectSubscribers)
            s.tag = "o" + s.tag.substr(1);
        // Recorder 1 is subscribed before recorder 0, yet the expected logs name 0 first. The
        // order in which subscribers are told is thus not the order of subscription.
        root->subscribeParameters(&parameterSubscribers[1], true);
        root->subscribeParameters(&parameterSubscribers[0], true);
        root->subscribe(&objectSubscribers[1], true);
        root->subscribe(&objectSubscribers[0], true);
        // Signals are subscribed one by one, by path. volumeDown is not among them, so raising it
        // would leave no entry in the log.
        for (const char* path : {"audiodevices.initDevice", "audiodevices.speaker.volumeUp",
                                 "audiodevices.hiddevice.inputreport"}) {
            root->getSignal(Path(path)).subscribe(&signalSubscribers[1]);
            root->getSignal(Path(path)).subscribe(&signalSubscribers[0]);
        }
    }

    std::unique_ptr<Object> root = makeAudioDevicesTree();
    // A single log for all recorders, so the order between different kinds of event can be
    // compared as well.
    Log log;
    RecordingParameterSubscriber parameterSubscribers[2];
    RecordingSignalSubscriber signalSubscribers[2];
    RecordingObjectSubscriber objectSubscribers[2];
};

TEST_F(AudioDevicesTree, LookupsByDottedPath)
{
    EXPECT_EQ(root->getParameter(Path("audiodevices.speaker.volume")).getValue(), Variant(0.0f));
    // Two names: the first is not compared, the root's own properties are searched.
    EXPECT_EQ(&root->getParameter(Path("general.suspendState")), &root->getParameter(Path("audiodevices.suspendState")));
    EXPECT_EQ(root->getParameter(Path("audiodevices.state")).getValue(), Variant("Initializing"));
    try {
        // With two names the first one is skipped, so this looks for "volume" among the root's own
        // properties. It does not go down into the speaker, and the root has no such property.
        root->getParameter(Path("speaker.volume"));
        FAIL() << "no NoObjectFound";
    } catch (const NoObjectFound& error) {
        EXPECT_STREQ(error.what(), "Subnode doesn't exist (path=/speaker/volume. )");
        EXPECT_EQ(error.getTypeText(), "NoObjectFound");
        // The error names the source file of the lookup that raised it, not the caller's.
        EXPECT_EQ(error.getFile(), "zkt/src/frameworks/zkt/libgenericmodel/model/object_lookup.cpp");
    }
    // "report" is a parameter of the signal, not of the object.
    EXPECT_EQ(root->findParameter(Path("audiodevices.hiddevice.report")), nullptr);
    const Signal& inputReport = root->getSignal(Path("audiodevices.hiddevice.inputreport"));
    ASSERT_EQ(inputReport.getParameters().begin()->getName(), "report");
    EXPECT_EQ(inputReport.getParameters().begin()->getValue().getType(), Variant::UInt64);
    // begin equal to end means that this signal carries no parameters.
    EXPECT_EQ(root->getSignal(Path("audiodevices.speaker.volumeDown")).getParameters().begin(),
              root->getSignal(Path("audiodevices.speaker.volumeDown")).getParameters().end());
    EXPECT_EQ(root->getObject(Path("audiodevices.hiddevice")).object->getPath(), Path("audiodevices.hiddevice"));
}

TEST_F(AudioDevicesTree, ChangesReachTheSubscribersInOrderOnTheChangingThread)
{
    Parameter& state = root->getParameter(Path("audiodevices.state"));
    Parameter& volume = root->getParameter(Path("audiodevices.speaker.volume"));
    std::thread changer([&] {
        state.assignValue(Variant("Roomdock"));
        volume.assignValue(Variant(0.75f));
    });
    // The id has to be read before join, because a joined std::thread reports the id of no thread.
    const std::thread::id changerId = changer.get_id();
    changer.join();
    // The number in brackets follows the kind of the value: 5 for the text, 3 for the float. Both
    // recorders hear of the first change before either hears of the second.
    EXPECT_EQ(log, (Log{"p0 state=Roomdock (5)", "p1 state=Roomdock (5)", "p0 volume=0.750000 (3)",
                        "p1 volume=0.750000 (3)"}));
    EXPECT_EQ(parameterSubscribers[0].thread, changerId);
    EXPECT_EQ(parameterSubscribers[1].thread, changerId);

    // Refused values tell no one.
    log.clear();
    try {
        state.assignValue(Variant("Muted"));
        FAIL() << "no RangeError";
    } catch (const RangeError& error) {
        EXPECT_STREQ(error.what(), "Parameter value is not in the expected range.");
    }
    // The mute parameter refuses a float as well, with the same error type as a text outside the
    // allowed set.
    EXPECT_THROW(root->getParameter(Path("audiodevices.speaker.mute")).assignValue(Variant(1.0f)), RangeError);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state.getValue(), Variant("Roomdock"));

    // A value from outside, then signals: the arguments first, the raise after.
    const Variant outside(0.5f);
    // notify tells the subscribers the value it is given, here 0.5, without going through
    // assignValue.
    volume.notify(&outside);
    Signal& initDevice = root->getSignal(Path("audiodevices.initDevice"));
    // Assigning a signal's argument adds no entry of its own to the log, although parameters are
    // subscribed recursively from the root. The value shows up when the signal is raised.
    initDevice.getParameters().begin()->assignValue(Variant("usb:1"));
    initDevice.raise();
    root->getSignal(Path("audiodevices.speaker.volumeUp")).raise();
    Signal& inputReport = root->getSignal(Path("audiodevices.hiddevice.inputreport"));
    // 0x0102 is 1 * 256 + 2 = 258, the number the log shows in decimal.
    inputReport.getParameters().begin()->assignValue(Variant(uint64_t(0x0102)));
    std::thread raiser([&] { inputReport.raise(); });
    const std::thread::id raiserId = raiser.get_id();
    raiser.join();
    EXPECT_EQ(log, (Log{"p0 volume=0.500000 (3)", "p1 volume=0.500000 (3)", "g0 initDevice(usb:1)",
                        "g1 initDevice(usb:1)", "g0 volumeUp()", "g1 volumeUp()", "g0 inputreport(258)",
                        "g1 inputreport(258)"}));
    // The recorder holds the thread of its latest event, and that was the raise on the second
    // thread.
    EXPECT_EQ(signalSubscribers[0].thread, raiserId);
}

TEST_F(AudioDevicesTree, StructuralChangesReachTheObjectsSubscribers)
{
    // The reference stays usable to the end of the test, since the removals below take away a
    // signal of the speaker and a different child of the root.
    Object& speaker = *root->getObject(Path("audiodevices.speaker")).object;
    speaker.addParameter(Parameter("balance", Variant(0.0f), VariantRange()));
    root->remove(Path("audiodevices.speaker.volumeDown"));
    root->remove(Path("audiodevices.hiddevice"));
    // volumeDown is already gone, so replacing the signals reports volumeUp as removed and then
    // the new signal as added.
    speaker.setSignals(std::vector<Signal>{Signal("volumeMuteToggle", nullptr, {})});
    // The volume still has its initial 0, which lies inside 0 to 1, so the new constraint changes
    // no value and the log gets no parameter entry.
    speaker.updateConstraints({{"volume", model::Constraint(VariantRange(Variant(0.0f), Variant(1.0f)))}});
    // clear reports one Replaced for the speaker itself and does not list the elements that went
    // away.
    speaker.clear();
    // The recorders subscribed at the root, but the entries carry the full path of the element
    // below the speaker that changed.
    EXPECT_EQ(log, (Log{"o0 /audiodevices/speaker/balance Parameter Added",
                        "o1 /audiodevices/speaker/balance Parameter Added",
                        "o0 /audiodevices/speaker/volumeDown Signal Removed",
                        "o1 /audiodevices/speaker/volumeDown Signal Removed",
                        "o0 /audiodevices/hiddevice Object Removed", "o1 /audiodevices/hiddevice Object Removed",
                        "o0 /audiodevices/speaker/volumeUp Signal Removed",
                        "o1 /audiodevices/speaker/volumeUp Signal Removed",
                        "o0 /audiodevices/speaker/volumeMuteToggle Signal Added",
                        "o1 /audiodevices/speaker/volumeMuteToggle Signal Added",
                        "o0 /audiodevices/speaker Object ConstraintsChanged",
                        "o1 /audiodevices/speaker Object ConstraintsChanged", "o0 /audiodevices/speaker Object Replaced",
                        "o1 /audiodevices/speaker Object Replaced"}));
}

} // namespace
