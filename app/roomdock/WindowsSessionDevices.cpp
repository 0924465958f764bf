#include "roomdock/WindowsSessionDevices.h"

#include <lol/lol.h>
#include <roomdockbus/roomdockbus.h>

#include <stdexcept>

namespace lpconference {

namespace {

void appendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

} // namespace

WindowsSessionDevices::WindowsSessionDevices(std::shared_ptr<roomdockbus::RoomDockBus> bus,
                                             std::function<std::shared_ptr<Speakerphone>()> speakerphones)
    : m_bus(std::move(bus)), m_speakerphones(std::move(speakerphones))
{
    if (m_bus && !m_bus->driverInstalled()) {
        LOL_INFO << "[WindowsSessionDevices] No room-dock bus driver on Linux: the room dock's camera and "
                    "speakerphone are not added as devices of this computer";
        return;
    }
    uint32_t result = 0;
    const std::vector<std::string> paths = m_bus ? m_bus->interfacePaths(kBusInterfaceClass, result)
                                                 : std::vector<std::string>();
    if (result != 0)
        LOL_ERROR << "[WindowsSessionDevices] Error retrieving device interface list size : " << result;
    if (result != 0 || paths.empty()) {
        LOL_ERROR << "[WindowsSessionDevices] No active device interfaces found. Bus driver loading might have failed";
        return;
    }
    m_busAvailable = !paths.front().empty();
    if (!m_busAvailable)
        return;
    std::string error;
    m_handle = m_bus->open(paths.front(), error);
    if (!m_handle)
        LOL_ERROR << "[WindowsSessionDevices] create device file handle failed " << error;
}

WindowsSessionDevices::~WindowsSessionDevices()
{
    unplugAll();
    m_handle.reset();
}

std::vector<uint8_t> WindowsSessionDevices::plugInRequest(uint32_t serial, const std::string& hardwareId)
{
    std::vector<uint8_t> out;
    appendU32(out, 8);
    appendU32(out, serial);
    // The ID is ASCII; each character becomes one UTF-16LE unit. Two zero units end the multi-string.
    for (unsigned char c : hardwareId) {
        out.push_back(c);
        out.push_back(0);
    }
    out.insert(out.end(), 4, 0);
    return out;
}

std::vector<uint8_t> WindowsSessionDevices::unplugRequest(uint32_t serial)
{
    std::vector<uint8_t> out;
    appendU32(out, 16);
    appendU32(out, serial);
    out.insert(out.end(), 8, 0);
    return out;
}

bool WindowsSessionDevices::plugIn(uint32_t serial, const std::string& hardwareId)
{
    LOL_INFO << "[WindowsSessionDevices] PlugInDevice - SerialNumber of the device to be enumerated: " << serial;
    if (!m_handle) {
        LOL_ERROR << "[WindowsSessionDevices] PlugInDevice - PlugIn failed The handle is invalid.";
        return false;
    }
    const std::vector<uint8_t> request = plugInRequest(serial, hardwareId);
    std::string error;
    if (!m_handle->control(kPlugInCode, request.data(), request.size(), error)) {
        LOL_ERROR << "[WindowsSessionDevices] PlugInDevice - PlugIn failed " << error;
        return false;
    }
    return true;
}

bool WindowsSessionDevices::plugInCamera() { return plugIn(kCameraSerial, kCameraHardwareId); }

bool WindowsSessionDevices::plugInAudio()
{
    if (m_audioPluggedIn)
        return true;
    m_audioPluggedIn = plugIn(kAudioSerial, kAudioHardwareId);
    return m_audioPluggedIn;
}

bool WindowsSessionDevices::unplugAll()
{
    if (!m_busAvailable)
        return false;
    m_audioPluggedIn = false;
    LOL_INFO << "[WindowsSessionDevices] Unplugging Lumaportal Conference devices";
    if (!m_handle) {
        LOL_ERROR << "[WindowsSessionDevices] UnPlug failed The handle is invalid.";
        return false;
    }
    const std::vector<uint8_t> request = unplugRequest(0);
    std::string error;
    if (!m_handle->control(kUnplugCode, request.data(), request.size(), error)) {
        LOL_ERROR << "[WindowsSessionDevices] UnPlug failed " << error;
        return false;
    }
    return true;
}

void WindowsSessionDevices::registerExternalSpeakerphone(std::shared_ptr<Speakerphone>)
{
    throw std::runtime_error("This implementation doesn't allow external speakerphones!");
}

std::shared_ptr<Speakerphone> WindowsSessionDevices::createSpeakerphone()
{
    return m_speakerphones ? m_speakerphones() : nullptr;
}

} // namespace lpconference
