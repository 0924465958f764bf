// The device monitor: repeated default notifications become one event per direction, the
// microphone's mute only on edges; over the stand-in and over a sound server of the test's own.
#include "content_source/audio/AudioDeviceMonitor.h"

#include <audio/FakeAudioDevices.h>
#include <audio/audio.h>

#include "testsupport/PrivateSoundServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using coreaudiocapture::AudioDeviceEvent;

class Events {
public:
    std::function<void(AudioDeviceEvent)> callback()
    {
        return [this](AudioDeviceEvent event) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back(event);
            m_changed.notify_all();
        };
    }
    std::vector<AudioDeviceEvent> all()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    bool waitFor(int type, int deviceType, const QString& name, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            for (const auto& e : m_events)
                if (e.eventType == type && e.deviceType == deviceType && e.deviceName == name)
                    return true;
            return false;
        });
    }
    int count(int type)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(std::count_if(m_events.begin(), m_events.end(), [&](const auto& e) { return e.eventType == type; }));
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<AudioDeviceEvent> m_events;
};

TEST(DeviceMonitor, RepeatsAreFoldedAndMuteEdgesReported)
{
    auto devices = std::make_shared<audio::FakeAudioDevices>();
    devices->addDevice("mic", audio::Capture, "Microphone");
    devices->addDevice("spk", audio::Render, "Speakers");
    devices->addDevice("usb", audio::Render, "USB Headset");
    devices->setDefault(audio::Capture, "mic");
    devices->setDefault(audio::Render, "spk");
    auto monitor = coreaudiocapture::createAudioDeviceMonitor(devices);
    Events events;
    monitor->setCallback(events.callback());
    monitor->startMonitoring();
    EXPECT_EQ(devices->watchedCaptureId(), "mic");

    // The system reports a new default once per role: one event.
    for (int role = 0; role < 3; ++role)
        devices->notifyDefault(audio::Render, "usb");
    // The first "not muted" says nothing new; two "muted" in a row are one edge.
    devices->notifyCaptureMute(false);
    devices->notifyCaptureMute(true);
    devices->notifyCaptureMute(true);
    devices->notifyCaptureMute(false);
    devices->notifyAdded("usb");
    devices->notifyRemoved("spk");
    for (int state : {1, 2, 4, 8, 16})
        devices->notifyState("usb", state);

    const std::vector<std::tuple<int, int, QString>> expected = {
        {6, 2, "USB Headset"}, {7, 1, "Microphone"}, {8, 1, "Microphone"}, {0, 2, "USB Headset"},
        {1, 2, "Speakers"},    {2, 2, "USB Headset"}, {3, 2, "USB Headset"}, {4, 2, "USB Headset"},
        {5, 2, "USB Headset"},
    };
    const auto got = events.all();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].eventType, std::get<0>(expected[i])) << i;
        EXPECT_EQ(got[i].deviceType, std::get<1>(expected[i])) << i;
        EXPECT_EQ(got[i].deviceName, std::get<2>(expected[i])) << i;
    }
    // A new default microphone renames the mute events, whose source stays the one found at start.
    devices->addDevice("mic2", audio::Capture, "Array Microphone");
    devices->notifyDefault(audio::Capture, "mic2");
    devices->notifyCaptureMute(true);
    EXPECT_TRUE(events.waitFor(7, 1, "Array Microphone", 0));
    monitor->stopMonitoring();
    EXPECT_FALSE(devices->hasListener());
    devices->notifyDefault(audio::Render, "spk");
    EXPECT_EQ(events.count(6), 2);
}

TEST(DeviceMonitor, NoCallbackNoEvents)
{
    auto devices = std::make_shared<audio::FakeAudioDevices>(QStringLiteral("Speakers"));
    devices->addDevice("usb", audio::Render, "USB");
    auto monitor = coreaudiocapture::createAudioDeviceMonitor(devices);
    monitor->startMonitoring(); // no microphone: nothing watched, logged
    EXPECT_TRUE(devices->watchedCaptureId().isEmpty());
    devices->notifyDefault(audio::Render, "usb");
    Events events;
    monitor->setCallback(events.callback());
    devices->notifyCaptureMute(true);
    EXPECT_TRUE(events.all().empty());
}

// "pactl set-source-mute" gives one event 7 or 8, "pactl set-default-sink" one {6, 2, name}.
TEST(DeviceMonitor, OnePulseAudioChangeOneEvent)
{
    testsupport::PrivateSoundServer server;
    if (!server.isRunning())
        GTEST_SKIP() << server.failure();
    ASSERT_FALSE(server.query({"load-module", "module-null-sink", "sink_name=headset",
                               "sink_properties=\"device.description='Headset'\""})
                     .empty());
    auto monitor = coreaudiocapture::createAudioDeviceMonitor();
    Events events;
    monitor->setCallback(events.callback());
    monitor->startMonitoring();

    ASSERT_EQ(server.pactl({"set-source-mute", "microphone", "1"}).exitCode, 0);
    ASSERT_TRUE(events.waitFor(7, 1, "Microphone"));
    ASSERT_EQ(server.pactl({"set-default-sink", "headset"}).exitCode, 0);
    ASSERT_TRUE(events.waitFor(6, 2, "Headset"));
    ASSERT_EQ(server.pactl({"set-source-mute", "microphone", "0"}).exitCode, 0);
    ASSERT_TRUE(events.waitFor(8, 1, "Microphone"));
    // Ordered by what the server did: the events before the last one are complete here.
    ASSERT_EQ(server.pactl({"set-default-sink", "speakers"}).exitCode, 0);
    ASSERT_TRUE(events.waitFor(6, 2, "Laptop Speakers"));
    monitor->stopMonitoring();
    EXPECT_EQ(events.count(7), 1);
    EXPECT_EQ(events.count(8), 1);
    EXPECT_EQ(events.count(6), 2);
    for (const auto& e : events.all()) {
        if (e.eventType == 6) {
            EXPECT_EQ(e.deviceType, 2) << "the default microphone did not change";
        }
    }
}

} // namespace
