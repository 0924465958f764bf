#pragma once

#include "roomdock/SessionDevices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace roomdockbus {
class BusHandle;
class RoomDockBus;
} // namespace roomdockbus

namespace lpconference {

// The room-dock bus driver: found through its device-interface class at construction, asked to
// plug the virtual camera (serial 1) and speakerphone (serial 2) in and to unplug everything.
// A missing driver leaves it permanently unavailable. Requests come from the session's threads,
// one at a time (the session serialises them).
class WindowsSessionDevices : public SessionDevices {
public:
    static constexpr const char* kBusInterfaceClass = "{1134D362-3DFB-4BA5-B9AE-14900E448A11}";
    static constexpr uint32_t kPlugInCode = 0x2A4000;
    static constexpr uint32_t kUnplugCode = 0x2A4004;
    static constexpr uint32_t kCameraSerial = 1;
    static constexpr uint32_t kAudioSerial = 2;
    static constexpr const char* kCameraHardwareId = "{B6CC589A-2808-49D5-84AB-B0362338C985}\\LumaportalRoomDockDevice";
    static constexpr const char* kAudioHardwareId = "{933B1C0E-7239-4113-8A92-C441BE68E6E6}\\LumaportalRoomDockDevice";

    // speakerphones: makes a new speakerphone for every request.
    WindowsSessionDevices(std::shared_ptr<roomdockbus::RoomDockBus> bus,
                          std::function<std::shared_ptr<Speakerphone>()> speakerphones);
    ~WindowsSessionDevices() override;

    bool plugInCamera() override;
    bool plugInAudio() override;
    bool unplugAll() override;
    bool isBusAvailable() override { return m_busAvailable; }
    // Throws std::runtime_error: this variant makes its own speakerphones.
    void registerExternalSpeakerphone(std::shared_ptr<Speakerphone> speakerphone) override;
    std::shared_ptr<Speakerphone> createSpeakerphone() override;

    // The plug-in request's input: u32 8, u32 serial, the hardware ID as a UTF-16LE multi-string.
    static std::vector<uint8_t> plugInRequest(uint32_t serial, const std::string& hardwareId);
    // The unplug request's input: u32 16, u32 serial (0: all), 8 zero bytes.
    static std::vector<uint8_t> unplugRequest(uint32_t serial);

private:
    bool plugIn(uint32_t serial, const std::string& hardwareId);

    std::shared_ptr<roomdockbus::RoomDockBus> m_bus;
    std::function<std::shared_ptr<Speakerphone>()> m_speakerphones;
    std::unique_ptr<roomdockbus::BusHandle> m_handle;
    bool m_busAvailable = false;
    bool m_audioPluggedIn = false;
};

} // namespace lpconference
