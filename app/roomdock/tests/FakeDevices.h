/*
 * Lets session tests run without hardware, by tying the presence of each fake device to a serial
 * number on a simulated bus. A test hands one bus and one journal to the maker, the session
 * obtains its devices from that maker, and everything it then asks of them ends up in the journal
 * in call order. Bus and journal are held by shared pointers, so the test can still read the
 * journal after the session has destroyed its devices.
 */
#pragma once

// Devices for session tests: an audio and a camera device that become available when the
// simulated bus reports their serial number present, and record what the session asks of them.
#include "roomdock/Device.h"
#include "roomdock/DeviceMaker.h"
#include "roomdock/RoomDockSession.h"
#include "roomdock/Speakerphone.h"

#include <roomdockbus/SimulatedRoomDockBus.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace roomdocktest {

// The mutex covers both lists. all() returns a copy so that a test can compare entries while
// devices may still be adding to them. The starts list is plain data, so reading it directly means
// taking the mutex yourself.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> entries;
    std::vector<lpconference::DeviceParameters> starts;
    void add(const std::string& e)
    {
        std::lock_guard<std::mutex> lock(mutex);
        entries.push_back(e);
    }
    std::vector<std::string> all()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries;
    }
};

// Written over the base type so that audio and camera devices share one recording behaviour and
// differ in their remaining overrides.
template <typename Base>
struct FakeDevice : Base {
    FakeDevice(std::shared_ptr<roomdockbus::SimulatedRoomDockBus> bus, uint32_t serial,
               std::shared_ptr<Journal> journal, std::string name)
        : bus(std::move(bus)), serial(serial), journal(std::move(journal)), name(std::move(name)) {}
    // Destruction is recorded too, which lets a test check that a device was stopped before it was
    // deleted.
    ~FakeDevice() override { journal->add("delete " + name); }
    // Asks the bus afresh on each call, so a test can make the device appear or vanish at any
    // time.
    bool isAvailable() override { return bus->poll(serial); }
    void start(const lpconference::DeviceParameters& p) override
    {
        // add() takes and releases the mutex by itself, so it has to come before the lock below.
        // The mutex is not recursive, and calling add() while holding it would deadlock. Between
        // the two steps the entry is visible before its parameters are.
        journal->add("start " + name);
        std::lock_guard<std::mutex> lock(journal->mutex);
        journal->starts.push_back(p);
    }
    void stop() override { journal->add("stop " + name); }
    void requestOwnership() override { journal->add("ownership " + name); }
    std::shared_ptr<roomdockbus::SimulatedRoomDockBus> bus;
    uint32_t serial;
    std::shared_ptr<Journal> journal;
    std::string name;
};

struct FakeAudio : FakeDevice<lpconference::AudioDevice> {
    using FakeDevice::FakeDevice;
    std::chrono::milliseconds period() override { return std::chrono::milliseconds(10); }
    // Agrees with the 10 ms period: 480 stereo frames of 16-bit samples at 48 kHz are 480 * 2 * 2
    // = 1920 bytes.
    uint32_t bytesPerPeriod() override { return 1920; }
    int16_t level() override { return 0; }
    lpconference::AudioDeviceDiagnostics diagnostics() override { return {}; }
};

struct FakeCamera : FakeDevice<lpconference::CameraDevice> {
    using FakeDevice::FakeDevice;
    void writeFrameData(const unsigned char*, uint64_t) override {}
};

// Reports itself available but never streaming, so a session gets a valid object that produces no
// audio.
struct NoSpeakerphone : lpconference::Speakerphone {
    bool isStreamActive() override { return false; }
    uint32_t bytesPerPeriod() override { return 0; }
    float volume() override { return 0; }
    bool isMuted() override { return false; }
    bool isAvailable() override { return true; }
    std::chrono::milliseconds period() override { return std::chrono::milliseconds(10); }
    lpconference::AudioDeviceDiagnostics diagnostics() override { return {}; }
    void start(Hook, Hook) override {}
    void stop() override {}
};

// Gives the audio device serial 2 and the camera serial 1. A test must use these same numbers on
// the bus to make one or the other appear.
struct FakeMaker : lpconference::DeviceMaker {
    FakeMaker(std::shared_ptr<roomdockbus::SimulatedRoomDockBus> bus, std::shared_ptr<Journal> journal)
        : bus(std::move(bus)), journal(std::move(journal)) {}
    std::unique_ptr<lpconference::AudioDevice> makeAudioDevice(std::shared_ptr<lpconference::Speakerphone>) override
    {
        return std::make_unique<FakeAudio>(bus, 2, journal, "audio");
    }
    std::unique_ptr<lpconference::CameraDevice> makeCameraDevice() override
    {
        return std::make_unique<FakeCamera>(bus, 1, journal, "camera");
    }
    std::shared_ptr<lpconference::Speakerphone> makeSpeakerphone() override
    {
        return std::make_shared<NoSpeakerphone>();
    }
    std::shared_ptr<roomdockbus::SimulatedRoomDockBus> bus;
    std::shared_ptr<Journal> journal;
};

} // namespace roomdocktest
