// The device selector and the connection handler under their threads, with the host, the engine's
// answers, stream wake-ups and new connections coming from other threads at the same time. Built
// over the thread-sanitized toolboxes: any report fails.

#include "engine_fakes.h"
#include "factory_fixture.h"

#include <bunita/src/peripheral/device_selector.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace bunitatest;

// Four sides work on the selector at once: the host calls in this thread, the granter thread, the
// stream states from a third thread and the selector's own work. The outcome is mostly left open;
// what counts is that no fatal error is reported and no data race is found.
TEST(EngineThreads, SelectorWithHostCallsAndEngineAnswersAtOnce)
{
    PartialFactory factory;
    ModelOnly model;
    const uint32_t engine = model.addDelegate("Engine");
    // Plays the engine by answering true from inside the signal handler, so the result is emitted
    // while the request is still being delivered.
    model.subscribeSignal(engine, bunita::kModelSignalInitAudioDevice, [&](const std::any&) {
        model.emitModelSignal(bunita::kModelSignalInitAudioDeviceResult, true);
    });
    model.subscribeSignal(engine, bunita::kModelSignalInitHidDevice, [&](const std::any&) {
        model.emitModelSignal(bunita::kModelSignalInitHidDeviceResult, true);
    });
    {
        bunita::peripheral::DeviceSelector selector(model, 2);
        std::atomic<int> requests{0};
        std::mutex grantsMutex;
        std::vector<bunita::peripheral::DeviceClaim> grants;
        // Only notes the claim. The grant comes later from another thread, as it would from a host
        // that answers asynchronously.
        selector.start(
            [&](const bunita::peripheral::DeviceClaim& c) {
                ++requests;
                std::lock_guard<std::mutex> lock(grantsMutex);
                grants.push_back(c);
            },
            [](const bunita::peripheral::DeviceClaim&) {});
        selector.setFallbackAudioDevice("Dummy");
        std::atomic<bool> done{false};
        std::thread granter([&] {
            while (!done) {
                std::vector<bunita::peripheral::DeviceClaim> now;
                {
                    std::lock_guard<std::mutex> lock(grantsMutex);
                    // Swaps the list out under the lock and grants after releasing it, so the
                    // claim callback can add new entries while the selector handles a grant.
                    now.swap(grants);
                }
                for (const auto& c : now)
                    selector.onClaimGranted(c);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        // Forty steps of 10 ms last about 400 ms, longer than the 300 ms of host calls below, so
        // the two overlap for the whole host loop.
        std::thread streams([&] {
            for (int i = 0; i < 40; ++i) {
                model.setModelValue(bunita::kModelParameterContentStreamState, i % 2 == 0);
                model.setModelValue(bunita::kModelParameterVoiceStreamState, i % 3 == 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        for (int i = 0; i < 20; ++i) {
            selector.addDevice(bunita::DeviceInfo(bunita::kDeviceSpeakerphone, i % 3));
            selector.getPreferredDevice(0);
            selector.getActiveDevice(1);
            selector.setFlexibleMeetingRoomMode(i % 2 == 0);
            // Every fourth step removes the card added in that same step: card 0 at step 3, card 1
            // at step 7, card 2 at step 11.
            if (i % 4 == 3)
                selector.removeDevice([&](const bunita::DeviceInfo& d) { return d.cardIndex == i % 3; });
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        streams.join();
        EXPECT_TRUE(testsupport::waitUntil([&] { return requests.load() > 0; }));
        // The granter keeps running until stop() has returned, so grants may still arrive while
        // the selector shuts down.
        selector.stop();
        done = true;
        granter.join();
        std::string text;
        EXPECT_FALSE(selector.getFatalError(text)) << text;
    }
    // Comes after the selector is gone, so its requests find an answering engine to the end.
    model.removeDelegate(engine);
}

// Wake-ups arrive every 2 ms while connections are added and receive packets, so the handler's
// thread meets changes from two others.
TEST(EngineThreads, HandlerWithWakeUpsNewConnectionsAndTraffic)
{
    PartialFactory factory;
    ActivityOnly activity;
    FakeStream stream;
    stream.speakerActive = true;
    std::vector<std::shared_ptr<FakeConnection>> connections;
    {
        bunita::connection::ConnectionHandler handler(stream, activity);
        std::atomic<bool> done{false};
        std::thread device([&] {
            while (!done) {
                stream.micPackets = 3;
                handler.wakeUp();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        for (int i = 0; i < 12; ++i) {
            // Twelve connections share three peer addresses, four on each, told apart by their
            // ports.
            auto c = std::make_shared<FakeConnection>("127.0.0." + std::to_string(1 + i % 3), uint16_t(5000 + i));
            connections.push_back(c);
            handler.addConnection(c);
            // Pushes 16 and 502 in turn, beginning and ending with 16.
            for (int k = 0; k < 5; ++k)
                c->push(k % 2 ? 502 : 16);
            activity.setMicrophoneInUse(c->id(), i % 2 == 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return std::any_of(connections.begin(), connections.end(), [](auto& c) { return c->sentCount(502) > 0; });
        }));
        done = true;
        // The thread calls into the handler, so it is joined before the handler leaves its scope.
        device.join();
        std::string text;
        EXPECT_FALSE(handler.getFatalError(text)) << text;
    }
    // Checked after the handler was destroyed, by which time every connection it was given must be
    // closed.
    for (auto& c : connections)
        EXPECT_TRUE(c->closed.load());
}

} // namespace
