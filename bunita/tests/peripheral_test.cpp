// The device claimer (stepped by hand) and the device selector (its own thread) against a
// scripted host and a scripted engine on the real data model.

#include "engine_fakes.h"
#include "engine_test_support.h"

#include <bunita/src/model/model_value.h>
#include <bunita/src/peripheral/device_claimer.h>
#include <bunita/src/peripheral/device_selector.h>
#include <bunita/src/peripheral/peripheral_constants.h>

#include <gtest/gtest.h>

namespace {

using bunita::DeviceInfo;
using bunita::DeviceInitInfo;
using bunita::peripheral::DeviceClaim;
using bunita::peripheral::DeviceClaimer;
using bunita::peripheral::DeviceSelector;
using namespace bunitatest;

// The host's side of the claim exchange.
struct ClaimLog {
    std::mutex mutex;
    std::vector<DeviceClaim> requests;
    std::vector<DeviceClaim> releases;
    size_t requestCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return requests.size();
    }
    size_t releaseCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return releases.size();
    }
    DeviceClaimer::ClaimCallback request()
    {
        return [this](const DeviceClaim& c) {
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(c);
        };
    }
    DeviceClaimer::ClaimCallback release()
    {
        return [this](const DeviceClaim& c) {
            std::lock_guard<std::mutex> lock(mutex);
            releases.push_back(c);
        };
    }
};

std::shared_ptr<DeviceInfo> usbDevice(uint32_t type, int32_t card, uint16_t vendor, uint16_t product)
{
    auto d = std::make_shared<DeviceInfo>(type, card);
    d->vendorId = vendor;
    d->productId = product;
    return d;
}

class Claimer : public ::testing::Test {
protected:
    Claimer() { claimer.setCallbacks(host.request(), host.release()); }
    void stepUntil(DeviceClaimer::State s)
    {
        for (int i = 0; i < 10 && claimer.getState() != s; ++i)
            claimer.step();
        ASSERT_EQ(claimer.getState(), s) << DeviceClaimer::stateName(claimer.getState());
    }
    LogBook log;
    SteppedClock clock;
    ClaimLog host;
    DeviceClaimer claimer{clock.fn()};
};

TEST_F(Claimer, ASpeakerphoneAsksOnceAPairTwice)
{
    auto phone = speakerphone(3);
    claimer.claim(DeviceInitInfo(phone));
    claimer.step();
    ASSERT_EQ(host.requestCount(), 1u);
    EXPECT_TRUE((host.requests[0] == DeviceClaim{3, {0, 1, 2}}));
    EXPECT_TRUE(log.has("DeviceClaimer : Claiming device \"[SPK/MIC: "));

    claimer.claim(DeviceInitInfo(usbDevice(1, 4, 1, 2), usbDevice(2, 5, 1, 3)));
    claimer.step();
    ASSERT_EQ(host.requestCount(), 3u);
    EXPECT_EQ(host.requests[1].cardIndex, 4);
    EXPECT_EQ(host.requests[2].cardIndex, 5);
    claimer.onClaimGranted({4, {0, 1, 2}});
    EXPECT_FALSE(claimer.isGranted());
    claimer.onClaimGranted({5, {0, 1, 2}});
    stepUntil(DeviceClaimer::Granted);
    EXPECT_TRUE(claimer.isGranted());
    EXPECT_EQ(host.releaseCount(), 0u);
    claimer.release(true);
    EXPECT_EQ(claimer.getState(), DeviceClaimer::Done);
    EXPECT_EQ(host.releaseCount(), 2u);
}

TEST_F(Claimer, AnIncompleteGrantIsHandedBackAndWaitsForAFreeInterface)
{
    auto phone = speakerphone(3);
    claimer.claim(DeviceInitInfo(phone));
    claimer.step();
    claimer.onClaimGranted({3, {0, 1}});
    EXPECT_TRUE(log.has("DeviceClaimer : Claim grant : 3 -> unsuccessful for interface(s) [2]"));
    ASSERT_EQ(host.releaseCount(), 1u);
    EXPECT_TRUE((host.releases[0] == DeviceClaim{3, {0, 1}}));
    stepUntil(DeviceClaimer::Waiting);
    claimer.step();
    EXPECT_TRUE(log.has("DeviceClaimer : Didn't get grant, waiting for device update for retry"));

    DeviceInfo update = *phone;
    update.properties[2] = "someone";
    claimer.onDeviceChanged(update);
    claimer.step();
    EXPECT_EQ(claimer.getState(), DeviceClaimer::Waiting);
    update.properties[2] = "bunita"; // our own claim from an earlier run counts as free
    claimer.onDeviceChanged(update);
    stepUntil(DeviceClaimer::Claim);
    claimer.step();
    EXPECT_EQ(host.requestCount(), 2u);
}

TEST_F(Claimer, StrayGrantsAndTheTimeOut)
{
    claimer.onClaimGranted({1, {0, 1, 2}}); // nothing claimed
    EXPECT_TRUE(log.has("DeviceClaimer : Claim granted : 1 -> Currently no claiming in process?!"));
    EXPECT_EQ(host.releaseCount(), 1u);

    claimer.claim(DeviceInitInfo(speakerphone(3)));
    claimer.step();
    claimer.onClaimGranted({8, {0, 1, 2}});
    EXPECT_TRUE(log.has("DeviceClaimer : Claim granted : 8 -> which wasn't requested?!"));
    claimer.onClaimGranted({3, {0, 1, 2}});
    stepUntil(DeviceClaimer::Granted);
    claimer.onClaimGranted({3, {0, 1, 2}}); // again, in Granted
    EXPECT_EQ(host.releaseCount(), 3u);

    claimer.claim(DeviceInitInfo(usbDevice(1, 4, 1, 2), usbDevice(2, 5, 1, 3)));
    EXPECT_EQ(host.releaseCount(), 4u); // the claim before was handed back first
    claimer.step();
    claimer.onClaimGranted({4, {0, 1, 2}});
    clock.advance(10000);
    claimer.step();
    EXPECT_EQ(claimer.getState(), DeviceClaimer::Claim);
    clock.advance(1);
    claimer.step();
    EXPECT_TRUE(log.has("DeviceClaimer : Claim device timeout reached"));
    stepUntil(DeviceClaimer::Done);
    ASSERT_EQ(host.releaseCount(), 5u);
    EXPECT_EQ(host.releases.back().cardIndex, 4);
}

// ---- selector ----

// A scripted engine: records the requests and answers them as told.
class Selector : public ::testing::Test {
protected:
    enum Answer { Yes, No, Silent };
    Selector()
    {
        delegate = model.addDelegate("Engine");
        model.subscribeSignal(delegate, bunita::kModelSignalInitAudioDevice, [this](const std::any& v) {
            events.record(19, v);
            if (audioAnswer != Silent)
                model.emitModelSignal(bunita::kModelSignalInitAudioDeviceResult, audioAnswer == Yes);
        });
        model.subscribeSignal(delegate, bunita::kModelSignalInitHidDevice, [this](const std::any& v) {
            events.record(21, v);
            if (hidAnswer != Silent)
                model.emitModelSignal(bunita::kModelSignalInitHidDeviceResult, true);
        });
    }
    ~Selector() override
    {
        selector.reset();
        model.removeDelegate(delegate);
        bunita::peripheral::setRoomdockUsbIds({});
    }
    void start() { selector->start(host.request(), host.release()); }
    std::string audioState() { return std::any_cast<std::string>(model.getModelValue(bunita::kModelParameterAudioState)); }
    bool waitState(const std::string& s) { return testsupport::waitUntil([&] { return audioState() == s; }); }
    bool waitSelector(DeviceSelector::State s)
    {
        return testsupport::waitUntil([&] { return selector->state() == s; });
    }
    DeviceInitInfo lastRequest()
    {
        DeviceInitInfo pair;
        pair.fromString(events.last<std::string>(19));
        return pair;
    }
    void grantAll()
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return host.requestCount() > granted; }));
        std::vector<DeviceClaim> pending;
        {
            std::lock_guard<std::mutex> lock(host.mutex);
            pending.assign(host.requests.begin() + long(granted), host.requests.end());
            granted = host.requests.size();
        }
        for (const DeviceClaim& c : pending)
            selector->onClaimGranted(c);
    }
    void stream(uint32_t id, bool active) { model.setModelValue(id, active); }

    LogBook log;
    PartialFactory factory;
    ModelOnly model;
    ModelEvents events;
    uint32_t delegate = 0;
    Answer audioAnswer = Yes;
    Answer hidAnswer = Yes;
    SteppedClock clock;
    ClaimLog host;
    size_t granted = 0;
    std::unique_ptr<DeviceSelector> selector = std::make_unique<DeviceSelector>(model, 2, clock.fn());
};

TEST_F(Selector, NothingToOpenStaysInInitAndStopBeforeStartReturns)
{
    selector->stop(); // never started
    start();
    ASSERT_TRUE(waitState("Initializing"));
    EXPECT_TRUE(log.waitFor("DeviceSelector : State: Init, ClaimState: None"));
    stream(bunita::kModelParameterContentStreamState, true);
    EXPECT_TRUE(log.waitFor("DeviceSelector : Stream status became active"));
    EXPECT_EQ(selector->state(), DeviceSelector::Init);
    EXPECT_EQ(events.count(19), 0u);
    selector->stop();
    EXPECT_TRUE(log.has("DeviceSelector : Termination requested."));
    EXPECT_TRUE(std::any_cast<bool>(model.getModelValue(bunita::kModelParameterSuspendState)));
}

TEST_F(Selector, FallbackOpensWithPeriod1024AndAFailureLatchesUntilTheNameChanges)
{
    selector->setFallbackAudioDevice("Dummy Speakerphone");
    start();
    stream(bunita::kModelParameterContentStreamState, true);
    ASSERT_TRUE(waitState("Content"));
    DeviceInitInfo request = lastRequest();
    EXPECT_EQ(request.get(0).name, "Dummy Speakerphone");
    EXPECT_EQ(request.get(0).periodSize, 1024u);
    EXPECT_EQ(request.get(0).type, 1u);
    EXPECT_FALSE(request.get(1).isValid());
    EXPECT_TRUE(log.has("DeviceSelector : Opening \"Dummy Speakerphone\" for fallback usage."));

    // A device error reopens it.
    model.emitModelSignal(bunita::kModelSignalRuntimeError, std::string("gone"));
    ASSERT_TRUE(log.waitFor("DeviceSelector : Audio I/O issue occurred - trying to reopen audio device."));
    ASSERT_TRUE(events.waitCount(19, 2));

    // A failing open: suspended until the name changes.
    audioAnswer = No;
    selector->setFallbackAudioDevice("Other");
    ASSERT_TRUE(log.waitFor("DeviceSelector : Leaving fallback state"));
    ASSERT_TRUE(log.waitFor("DeviceSelector : Failed opening audio device"));
    ASSERT_TRUE(waitState("Suspended"));
    const size_t requests = events.count(19);
    audioAnswer = Yes;
    selector->setFallbackAudioDevice("Other");
    ASSERT_TRUE(waitState("Content"));
    EXPECT_EQ(events.count(19), requests + 1);
}

TEST_F(Selector, ASpeakerphoneIsClaimedOpenedAndClosedAfterTwoQuietSeconds)
{
    start();
    selector->addDevice(*speakerphone(0));
    ASSERT_TRUE(log.waitFor("DeviceSelector : Initial Claim"));
    grantAll();
    ASSERT_TRUE(waitState("Roomdock"));
    EXPECT_TRUE((host.requests[0] == DeviceClaim{0, {0, 1, 2}}));
    DeviceInitInfo request = lastRequest();
    EXPECT_EQ(request.get(0).cardIndex, 0);
    EXPECT_EQ(request.get(1).cardIndex, 0);
    EXPECT_EQ(request.get(0).numPeriods, 2);
    EXPECT_EQ(events.count(21), 1u);
    EXPECT_EQ(selector->getActiveDevice(0).cardIndex, 0);

    // No stream: closed after more than 2000 ms, and the claim handed back.
    clock.advance(2000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(selector->state(), DeviceSelector::ActiveRoomdock);
    clock.advance(1);
    ASSERT_TRUE(log.waitFor("DeviceSelector : Closing roomdock cause of inactive stream."));
    ASSERT_TRUE(waitState("Initializing"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return host.releaseCount() == 1; }));
    EXPECT_FALSE(lastRequest().isValid());

    // A stream brings it back, claimed again; a device error reopens it.
    stream(bunita::kModelParameterVoiceStreamState, true);
    grantAll();
    ASSERT_TRUE(waitState("Roomdock"));
    EXPECT_TRUE(lastRequest().get(0).volumeInitialized); // the volume was set once
    model.emitModelSignal(bunita::kModelSignalRuntimeError, std::string("gone"));
    ASSERT_TRUE(log.waitFor("DeviceSelector : Audio I/O occurred - trying to reopen audio device."));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.count(19) >= 5 && lastRequest().isValid(); }));

    // Suspend closes it.
    selector->suspendAudioProcessing(true);
    ASSERT_TRUE(log.waitFor("DeviceSelector : Closing roomdock cause of suspend."));
    ASSERT_TRUE(waitState("Suspended"));
}

TEST_F(Selector, CandidatesSpeakerphoneBeforeThePairAndThePairInUseStays)
{
    bunita::peripheral::setRoomdockUsbIds({bunita::peripheral::packUsbId(0x1234, 1), bunita::peripheral::packUsbId(0x1234, 2)});
    selector->addDevice(*usbDevice(1, 1, 0x1234, 1));
    EXPECT_FALSE(selector->getPreferredDevice(0).isValid()); // half a pair is no candidate
    selector->addDevice(*usbDevice(2, 2, 0x1234, 2));
    EXPECT_EQ(selector->getPreferredDevice(0).cardIndex, 1);
    EXPECT_EQ(selector->getPreferredDevice(1).cardIndex, 2);
    selector->addDevice(*speakerphone(5));
    EXPECT_EQ(selector->getPreferredDevice(0).cardIndex, 5);
    EXPECT_EQ(selector->getPreferredDevice(1).cardIndex, 5);
    EXPECT_THROW(selector->getPreferredDevice(2), std::invalid_argument);

    selector->removeDevice([](const DeviceInfo& d) { return d.cardIndex == 5; });
    start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return host.requestCount() == 2; }));
    grantAll();
    ASSERT_TRUE(waitState("Roomdock"));
    selector->addDevice(*speakerphone(5));
    EXPECT_EQ(selector->getPreferredDevice(0).cardIndex, 1); // the pair in use stays

    // A second device without a card index is a re-add.
    selector->addDevice(DeviceInfo(3, "first"));
    selector->addDevice(DeviceInfo(3, "second"));
    EXPECT_TRUE(log.has("DeviceSelector : Trying to re-add an device with an existing card index 4294967295"));
}

TEST_F(Selector, ARemovedDeviceInUseClosesAndAPopulatedListIsSorted)
{
    selector->addDevice(*speakerphone(4));
    start();
    grantAll();
    ASSERT_TRUE(waitState("Roomdock"));
    stream(bunita::kModelParameterVoiceStreamState, true);
    std::vector<DeviceInfo> list = {*speakerphone(9), *speakerphone(2)};
    list[1].name = "b";
    DeviceInfo second = *speakerphone(2);
    second.name = "a";
    list.push_back(second); // the same card again: a re-add
    selector->onPopulateDeviceList(list);
    ASSERT_TRUE(log.waitFor("DeviceSelector : Closing roomdock cause active device was removed."));
    EXPECT_TRUE(log.has("DeviceSelector : removeDevice : "));
    EXPECT_TRUE(log.has("DeviceSelector : Trying to re-add an device with an existing card index 2"));
    // The first of the sorted list is chosen next.
    grantAll();
    ASSERT_TRUE(testsupport::waitUntil([&] { return lastRequest().get(0).cardIndex == 2; }));
    EXPECT_EQ(selector->getPreferredDevice(0).name, "b");
}

TEST_F(Selector, FlexibleModeUsesTheFallbackForContentOnly)
{
    selector->setFlexibleMeetingRoomMode(true);
    selector->setFallbackAudioDevice("Dummy");
    selector->addDevice(*speakerphone(0));
    start();
    grantAll(); // the initial claim and open
    ASSERT_TRUE(waitState("Roomdock"));
    stream(bunita::kModelParameterContentStreamState, true);
    ASSERT_TRUE(log.waitFor("DeviceSelector : Closing roomdock cause of inactive stream."));
    ASSERT_TRUE(waitState("Content"));
    stream(bunita::kModelParameterVoiceStreamState, true);
    ASSERT_TRUE(log.waitFor("DeviceSelector : Leaving fallback state"));
    grantAll();
    ASSERT_TRUE(waitState("Roomdock"));
}

TEST_F(Selector, AnEngineThatNeverAnswersDoesNotHoldStop)
{
    audioAnswer = Silent;
    hidAnswer = Silent;
    selector->addDevice(*speakerphone(0));
    start();
    grantAll();
    ASSERT_TRUE(events.waitCount(19, 1));
    ASSERT_TRUE(waitSelector(DeviceSelector::OpenRoomdock));
    clock.advance(10001);
    ASSERT_TRUE(log.waitFor("DeviceSelector : No answer from the engine."));
    ASSERT_TRUE(log.waitFor("DeviceSelector : Failed opening audio device"));
    // Close requests go unanswered too; stop returns once they count as answered.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        clock.advance(10001);
    });
    selector->stop();
    later.join();
    EXPECT_TRUE(log.has("DeviceSelector : Termination requested."));
    EXPECT_EQ(host.releaseCount(), 1u);
}

} // namespace
