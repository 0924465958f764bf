#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lpconference {

class Speakerphone;

// A room-dock session: the room's camera and speakerphone streamed to the Base Unit while the
// room dock is in use. The session creates one at construction; the null session stands in where
// no room-dock devices exist (Button sessions, and machines without them).
class RoomDockSession {
public:
    enum class DeviceType { Speakerphone = 0, Camera = 1, Both = 2 };
    // The session's device and stream events; an empty callback is skipped.
    struct Callbacks {
        std::function<void(DeviceType)> deviceCreated;
        std::function<void(DeviceType)> deviceRemoved;
        std::function<void(DeviceType)> streamStarted;
        std::function<void(DeviceType)> streamStopped;
    };
    // What the room dock reports about its peripherals (the Base Unit's start reply).
    struct PeripheralInfo {
        std::string cameraName;
        std::string speakerName;
        std::string microphoneName;
        bool cameraConnected = false;
        bool speakerConnected = false;
        bool microphoneConnected = false;
        Callbacks callbacks; // the session installs its own when it starts
    };
    // How to reach the room dock: the Base Unit's host (no port), the client certificate the Base Unit
    // issued and the file of the room dock's chain certificate; the rest stays empty unless a key of
    // the caller's own is used.
    struct Parameters {
        std::string host;
        std::string certificatePem;
        std::string certificateFile;
        std::string caCertificateFile;
        std::string privateKeyPem;
        std::string privateKeyFile;
        bool useFiles = false;
        std::function<void(const unsigned char* data, uint64_t length)> cameraDataObserver;
    };

    virtual ~RoomDockSession() = default;
    // A new key's certificate signing request (PEM) for the sharing session `sessionID`; empty when
    // the session has no devices (then no room dock is asked for).
    virtual std::string createCsrRequest(const std::string& sessionID) = 0;
    // Plugs in and starts the devices the peripheral information asks for.
    virtual void startSession(const Parameters& parameters, const PeripheralInfo& info) = 0;
    // Stops and removes the devices; nothing when none runs.
    virtual void stopSession() = 0;
    // The peripheral information of the current or last session.
    virtual PeripheralInfo getPeripheralInfo() = 0;
    // Whether the bus driver of the virtual devices is usable.
    virtual bool isAppConferencingSupported() = 0;
    // Installs the one set of event callbacks.
    virtual void setCallbacks(const Callbacks& callbacks) = 0;
    // The audio pipeline's minimum delay in milliseconds (50.0 unless set).
    virtual void setMinimumDelay(float milliseconds) = 0;
    // Plugs the audio device into the bus ahead of any session.
    virtual bool loadAudioDevice() = 0;
    // Hands an external speakerphone to the devices.
    virtual void registerSpeakerphone(std::shared_ptr<Speakerphone> speakerphone) = 0;
    // Asks the devices to take the room's devices over for the user's meeting application.
    virtual void requestOwnership() = 0;
};

// What the session's thread hands to every device it starts.
struct DeviceParameters {
    std::string host;
    std::string certificatePem;
    std::string certificateFile;
    std::string privateKeyPem;
    std::string privateKeyFile;
    std::string caCertificateFile;
    bool useFiles = false;
    float minimumDelay = 50.0f; // milliseconds, for the audio pipeline
    std::function<void(const unsigned char* data, uint64_t length)> cameraDataObserver;
    RoomDockSession::Callbacks callbacks;
};

// Device kinds of createRoomDockSession.
enum RoomDockDeviceKind : int { NoDevices = 0, BusDevices = 1, ExternalDevices = 2 };

struct RoomDockPlatform;
class Devices;

// Kind 0: the null session. Kinds 1 (bus devices) and 2 (external devices): the working session
// over the devices of that kind on the default platform, or on the given platform ports.
std::unique_ptr<RoomDockSession> createRoomDockSession(int kind);
std::unique_ptr<RoomDockSession> createRoomDockSession(int kind, const RoomDockPlatform& platform);
// The devices of kind 1 or 2; kind 0 throws std::runtime_error "Null device not supported.".
std::unique_ptr<Devices> createDevices(int kind, const RoomDockPlatform& platform);

} // namespace lpconference
