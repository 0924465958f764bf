#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lpconference {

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
    virtual std::string createCsrRequest(const std::string& sessionID) { (void)sessionID; return std::string(); }
    // Plugs in and starts the devices the peripheral information asks for; a second running
    // session is refused. Nothing in a session without devices.
    virtual void startSession(const Parameters& parameters, const PeripheralInfo& info) { (void)parameters; (void)info; }
    // Starts streaming with the certificates the Base Unit issued (PEM, in memory) to its host.
    virtual bool startSession(const std::string& rootCaCertificate, const std::string& certificate,
                              const QString& baseUnitHost) = 0;
    // Stops a running session; nothing when none runs.
    virtual void stopSession() = 0;
    // Whether the room-dock audio device could be loaded.
    virtual bool canLoadAudioDevice() = 0;
    // Asks the camera and audio pipelines to request ownership of the room-dock devices.
    virtual void requestOwnership() = 0;
};

// With devices: a session over the room-dock devices; without, the null session. This platform
// has no room-dock device back end yet, so both answer the null session (logged when devices were
// asked for).
std::unique_ptr<RoomDockSession> createRoomDockSession(bool withDevices);

} // namespace lpconference
