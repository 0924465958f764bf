#pragma once

#include "roomdock/Protocol.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct rdcam_control_info;
struct rdcam_handlers;
struct rdcam_parser;
struct rdcam_serializer;

namespace tlsconnection {
class Connection;
}

namespace lpconference {

// The client end of the room-dock camera link: TCP (ConnectionWrapper) with TLS on top, the laptop
// taking the server role although it dials; rdcam framing. Sends the camera commands, assembles the
// received JPEG frames and hands each complete one to the frame callback, or a placeholder picture
// while the camera reports that it does not stream. A lost link is re-established by the
// connection thread.
//
// Threads: the owner's (construction with the first attempt, commands, destruction); the
// connection thread (further attempts); the connection's receive thread (parser, handlers, frame
// callback, network errors). The send lock serialises the serializer, every write and every
// attempt; the wait lock guards the reconnect and running flags; the frame lock the latest frame.
class CameraProtocol : public Protocol {
public:
    struct Parameters {
        std::string address;
        uint16_t port = 0;
        std::string rootCaCertificate; // PEM; empty: no TLS, which only allowPlainTcp permits
        std::string certificate;
        std::string privateKey;
        std::function<void(const uint8_t*, int64_t)> frameCallback; // may be empty
        bool allowPlainTcp = false; // an empty root CA otherwise fails the attempt as a TLS failure
    };

    struct UvcControl {
        uint32_t id;
        uint32_t value3;
        uint32_t value1;
        uint32_t value2;
        std::string name;
        uint32_t value5;
    };

    // Frames whose wire total is above this are skipped: a peer must not make the client allocate
    // without bound.
    static constexpr uint64_t kMaxFrameTotal = 8u * 1024 * 1024;

    explicit CameraProtocol(Parameters parameters);
    ~CameraProtocol() override;

    void start(int32_t width, int32_t height, int32_t frameRate) override;
    void stop() override;
    void requestOwnership() override;
    std::vector<uint8_t> getLatestFrame() override;
    void setUvcValue(int32_t control, uint32_t value);

    bool isConnected();
    uint32_t getStatus();
    std::string getStatusText();
    std::vector<UvcControl> getUvcControls();

    static std::string errorText(int result);
    static std::string statusText(uint32_t status);

private:
    bool tryToConnect();
    void connectionLoop();
    void requestReconnect();
    void onConnectionError(const std::string& text);
    void onDataReceived(const uint8_t* data, int64_t length);
    void onDataSerializedTobeSend(const uint8_t* data, uint64_t length);
    void onFrameData(const uint8_t* data, uint64_t length, uint64_t total, uint64_t offset);
    void onStatus(uint32_t status);
    void onControlInfo(const rdcam_control_info& info);
    void onControlListReset();
    // n × 1012 bytes: the data of every 1024-byte transfer of `frame`, payload headers dropped.
    static void stripTransfers(const std::vector<uint8_t>& frame, std::vector<uint8_t>& out);

    static void writeThunk(void* user, const uint8_t* data, uint64_t length);

    Parameters m_parameters;
    std::unique_ptr<tlsconnection::Connection> m_connection;
    void (*m_write)(void*, const uint8_t*, uint64_t);
    std::unique_ptr<rdcam_handlers> m_handlers;
    rdcam_serializer* m_serializer = nullptr;
    rdcam_parser* m_parser = nullptr;

    std::vector<uint8_t> m_assembly;    // receive thread only
    std::vector<uint8_t> m_output;      // receive thread only
    std::vector<uint8_t> m_latestFrame; // frame lock
    std::vector<uint8_t> m_queryCopy;   // query lock
    std::mutex m_controlsMutex;
    std::vector<UvcControl> m_controls;
    std::atomic<uint32_t> m_status{3};

    bool m_running = true;
    bool m_reconnectRequested = false;
    std::mutex m_sendMutex;
    std::mutex m_waitMutex;
    std::condition_variable m_waitCondition;
    std::mutex m_frameMutex;
    std::mutex m_queryMutex;
    std::thread m_thread;
};

std::unique_ptr<Protocol> createCameraProtocol(CameraProtocol::Parameters parameters);

} // namespace lpconference
