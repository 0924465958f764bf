#include "roomdock/CameraProtocol.h"

#include "roomdock/ConnectionWrapper.h"
#include "roomdock/PlaceholderFrame.h"
#include "roomdock/camera/rdcam.h"

#include <lol/Logger.h>
#include <tlsconnection/Factory.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace lpconference {

namespace {

constexpr int32_t kSizeLimit = 1024;
constexpr uint64_t kReceiveBufferSize = 1024;

void logCamera(int level, const std::string& text) { lol::getThreadLogger().log(text, level); }

void boundedCopy(void* destination, size_t destinationSize, const void* source, size_t sourceSize)
{
    std::memcpy(destination, source, std::min(destinationSize, sourceSize));
}

const rdcam_allocator kHeap = {std::malloc, std::free, boundedCopy};

CameraProtocol* self(void* user) { return static_cast<CameraProtocol*>(user); }

} // namespace

CameraProtocol::CameraProtocol(Parameters parameters)
    : m_parameters(std::move(parameters)), m_write(&CameraProtocol::writeThunk), m_handlers(new rdcam_handlers{})
{
    m_handlers->on_frame_data = [](void* user, const uint8_t* data, uint64_t length, uint64_t total, uint64_t offset) {
        self(user)->onFrameData(data, length, total, offset);
    };
    m_handlers->on_status = [](void* user, uint32_t status) { self(user)->onStatus(status); };
    m_handlers->on_control_info = [](void* user, const rdcam_control_info* info) { self(user)->onControlInfo(*info); };
    m_handlers->on_control_list_reset = [](void* user) { self(user)->onControlListReset(); };
    const rdcam_config config{kSizeLimit, &kHeap, this};
    m_serializer = rdcam_serializer_create(&config, &m_write);
    m_parser = rdcam_parser_create(&config, m_handlers.get());
    if (!m_serializer || !m_parser) {
        rdcam_serializer_destroy(m_serializer);
        rdcam_parser_destroy(m_parser);
        throw std::system_error(std::make_error_code(std::errc::not_enough_memory), "rd-camera framing");
    }
    m_thread = std::thread(&CameraProtocol::connectionLoop, this); // std::system_error when it cannot start
    bool connected;
    {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        connected = tryToConnect();
    }
    if (!connected) {
        logCamera(lol::Error, "lpconference::CameraProtocol failed to connect to RD-Camera, retrying");
        requestReconnect();
    }
}

CameraProtocol::~CameraProtocol()
{
    {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_running = false;
        m_waitCondition.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        m_connection.reset(); // its threads stop: no handler runs after this
    }
    rdcam_parser_destroy(m_parser);
    rdcam_serializer_destroy(m_serializer);
}

std::unique_ptr<Protocol> createCameraProtocol(CameraProtocol::Parameters parameters)
{
    return std::unique_ptr<Protocol>(new CameraProtocol(std::move(parameters)));
}

// Runs with the send lock held.
bool CameraProtocol::tryToConnect()
{
    ConnectionWrapper::Options options;
    options.address = m_parameters.address;
    options.port = m_parameters.port;
    options.receiveBufferSize = kReceiveBufferSize;
    options.errorCallback = [this](const std::string& text) { onConnectionError(text); };
    auto wrapper = std::make_unique<ConnectionWrapper>(std::move(options));
    if (!wrapper->isConnected())
        return false;

    std::unique_ptr<tlsconnection::Connection> connection;
    tlsconnection::TLSConnection* tls = nullptr;
    if (!m_parameters.rootCaCertificate.empty()) {
        logCamera(lol::Info, "[CameraProtocol::tryToConnect] creating a secure connection");
        tlsconnection::factory::Config config;
        config.connection = std::move(wrapper);
        config.errorCallback = [](const std::string& text) {
            logCamera(lol::Error, "[CameraProtocol::tryToConnect] tls failure: " + text);
        };
        config.infoCallback = [](const std::string& text) { logCamera(lol::Info, "[CameraProtocol::tryToConnect] tls: " + text); };
        auto secure = tlsconnection::factory::createTLSServer(
            std::move(config),
            tlsconnection::factory::CertificateTexts{m_parameters.rootCaCertificate, m_parameters.privateKey,
                                                     m_parameters.certificate},
            std::string());
        tls = secure.get();
        connection = std::move(secure);
    } else if (m_parameters.allowPlainTcp) {
        connection = std::move(wrapper);
    } else {
        logCamera(lol::Error, "[CameraProtocol::tryToConnect] tls failure: no root CA certificate to check the camera "
                        "against; plain TCP is not allowed");
        return false;
    }
    if (!connection || !connection->isConnected())
        return false;

    m_connection = std::move(connection);
    rdcam_parser_reset(m_parser);
    m_connection->registerBufferReceivedCallback(
        [this](const uint8_t* data, int64_t length) { onDataReceived(data, length); });
    // The Version goes out once the handshake is done (the TLS send waits for it, bounded): an
    // attempt whose TLS session never comes up is dropped, and the caller asks for another.
    m_serializer->ops.send_version(m_serializer);
    if (tls && !tls->isHandshakeDone()) {
        m_connection.reset();
        return false;
    }
    logCamera(lol::Info, "[CameraProtocol::tryToConnect] connected to the RD-Camera at (" + m_parameters.address + ":"
                       + std::to_string(m_parameters.port) + ")");
    return true;
}

void CameraProtocol::connectionLoop()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_waitMutex);
            m_waitCondition.wait(lock, [&] { return m_reconnectRequested || !m_running; });
            m_reconnectRequested = false;
            if (!m_running)
                return;
        }
        bool connected;
        {
            std::lock_guard<std::mutex> lock(m_sendMutex);
            connected = tryToConnect();
        }
        if (!connected)
            requestReconnect();
        // Attempts are paced; the wait ends early only for destruction.
        std::unique_lock<std::mutex> lock(m_waitMutex);
        m_waitCondition.wait_for(lock, std::chrono::seconds(1), [&] { return !m_running; });
    }
}

void CameraProtocol::requestReconnect()
{
    std::lock_guard<std::mutex> lock(m_waitMutex);
    m_reconnectRequested = true;
    m_waitCondition.notify_one();
}

void CameraProtocol::onConnectionError(const std::string& text)
{
    logCamera(lol::Warning, "[CameraProtocol::onConnectionError] connection error to RD-Camera (" + text + ")");
    requestReconnect();
}

void CameraProtocol::onDataReceived(const uint8_t* data, int64_t length)
{
    const int32_t result = m_parser->feed(m_parser, data, length);
    if (result != RDCAM_OK)
        logCamera(lol::Error, "[CameraProtocol::onDataReceived] recieved data: " + errorText(result));
}

void CameraProtocol::writeThunk(void* user, const uint8_t* data, uint64_t length)
{
    self(user)->onDataSerializedTobeSend(data, length);
}

// The caller of the serializer holds the send lock.
void CameraProtocol::onDataSerializedTobeSend(const uint8_t* data, uint64_t length)
{
    if (!m_connection || !m_connection->send(data, int64_t(length)))
        logCamera(lol::Error, "[CameraProtocol::onDataSerializedTobeSend] failed to send " + std::to_string(length) + " bytes");
}

void CameraProtocol::start(int32_t width, int32_t height, int32_t frameRate)
{
    std::lock_guard<std::mutex> lock(m_sendMutex);
    const int32_t result = m_serializer->ops.send_start(m_serializer, 0, width, height, frameRate);
    if (result != RDCAM_OK)
        logCamera(lol::Error, "[CameraProtocol::start] start failed: " + errorText(result));
}

void CameraProtocol::stop()
{
    int32_t result;
    {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        result = m_serializer->ops.send_stop(m_serializer);
    }
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_latestFrame.clear();
    }
    if (result != RDCAM_OK)
        logCamera(lol::Error, "[CameraProtocol::stop] stop failed: " + errorText(result));
}

void CameraProtocol::requestOwnership()
{
    std::lock_guard<std::mutex> lock(m_sendMutex);
    const int32_t result = m_serializer->ops.send_request_ownership(m_serializer);
    if (result != RDCAM_OK)
        logCamera(lol::Error, "[CameraProtocol::requestOwnership] request ownership failed: " + errorText(result));
}

void CameraProtocol::setUvcValue(int32_t control, uint32_t value)
{
    std::lock_guard<std::mutex> lock(m_sendMutex);
    const int32_t id = control >= 1 && control <= 31 ? control : 0;
    const int32_t result = m_serializer->ops.send_set_control(m_serializer, id, value);
    if (result != RDCAM_OK)
        logCamera(lol::Error, "[CameraProtocol::setUvcValue] set uvc value failed: " + errorText(result));
}

void CameraProtocol::stripTransfers(const std::vector<uint8_t>& frame, std::vector<uint8_t>& out)
{
    const size_t length = frame.size();
    const size_t transfers = (length + RDCAM_TRANSFER_SIZE - 1) / RDCAM_TRANSFER_SIZE;
    out.assign(transfers * RDCAM_TRANSFER_DATA, 0);
    for (size_t i = 0; i < transfers; ++i) {
        const size_t begin = i * RDCAM_TRANSFER_SIZE + RDCAM_PAYLOAD_HEADER_SIZE;
        const size_t end = std::min(length, (i + 1) * RDCAM_TRANSFER_SIZE);
        if (begin < end) // a last transfer shorter than its header adds nothing
            std::memcpy(out.data() + i * RDCAM_TRANSFER_DATA, frame.data() + begin, end - begin);
    }
}

// Receive thread. One frame arrives as pieces whose offsets run from 0 to the announced total.
void CameraProtocol::onFrameData(const uint8_t* data, uint64_t length, uint64_t total, uint64_t offset)
{
    if (total == 0 || length == 0)
        return;
    if (total > kMaxFrameTotal) {
        if (offset == 0)
            logCamera(lol::Error, "[CameraProtocol::onFrameData] frame of " + std::to_string(total)
                                + " bytes is above the limit of " + std::to_string(kMaxFrameTotal) + ", skipped");
        return;
    }
    if (offset == 0 && m_assembly.size() < total)
        m_assembly.resize(total, 0); // never shortened: buffers keep their capacity
    if (offset < m_assembly.size()) {
        const uint64_t n = std::min<uint64_t>(length, m_assembly.size() - offset);
        std::memcpy(m_assembly.data() + offset, data, n);
    }
    if (offset + length != total)
        return;
    if (m_parameters.frameCallback) {
        stripTransfers(m_assembly, m_output);
        m_parameters.frameCallback(m_output.data(), int64_t(m_output.size()));
    }
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_assembly.swap(m_latestFrame);
}

std::vector<uint8_t> CameraProtocol::getLatestFrame()
{
    std::lock_guard<std::mutex> query(m_queryMutex);
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_queryCopy = m_latestFrame;
    }
    std::vector<uint8_t> result;
    stripTransfers(m_queryCopy, result);
    return result;
}

void CameraProtocol::onStatus(uint32_t status)
{
    m_status = status;
    if (m_parameters.frameCallback && status != 0 && status != RDCAM_STATUS_STARTED)
        m_parameters.frameCallback(placeholderFrame, int64_t(placeholderFrameSize));
}

void CameraProtocol::onControlInfo(const rdcam_control_info& info)
{
    UvcControl control;
    control.id = info.id >= 1 && info.id <= 31 ? info.id : 0;
    control.value3 = info.value[2];
    control.value1 = info.value[0];
    control.value2 = info.value[1];
    control.name.assign(info.name, strnlen(info.name, sizeof info.name));
    control.value5 = info.value[4];
    std::lock_guard<std::mutex> lock(m_controlsMutex);
    m_controls.push_back(std::move(control));
}

void CameraProtocol::onControlListReset()
{
    std::lock_guard<std::mutex> lock(m_controlsMutex);
    m_controls.clear();
}

std::vector<CameraProtocol::UvcControl> CameraProtocol::getUvcControls()
{
    std::lock_guard<std::mutex> lock(m_controlsMutex);
    return m_controls;
}

bool CameraProtocol::isConnected()
{
    std::lock_guard<std::mutex> lock(m_sendMutex);
    return m_connection && m_connection->isConnected();
}

uint32_t CameraProtocol::getStatus() { return isConnected() ? m_status.load() : uint32_t(RDCAM_STATUS_STOPPED); }

std::string CameraProtocol::getStatusText()
{
    return std::string(isConnected() ? "connected  " : "not connected ") + statusText(getStatus());
}

std::string CameraProtocol::errorText(int result)
{
    switch (result) {
    case RDCAM_OK:
        return "ok";
    case RDCAM_ERROR_VERSION:
        return "rd-camera protocol version used in the roomdock does not match with the one in rd-camera";
    case RDCAM_ERROR_INVALID_BUFFER:
        return "invalid buffer";
    case RDCAM_ERROR_INVALID_INSTANCE:
        return "invalid instance";
    case RDCAM_ERROR_INVALID_PARAM:
        return "invalid param";
    case RDCAM_ERROR_UNKNOWN:
        return "unknown error";
    default:
        return "unknown error result";
    }
}

std::string CameraProtocol::statusText(uint32_t status)
{
    switch (status) {
    case RDCAM_STATUS_STARTED:
        return "started";
    case RDCAM_STATUS_STOPPED:
        return "stopped";
    case RDCAM_STATUS_UNAVAILABLE:
        return "unavailable";
    case RDCAM_STATUS_NO_CAMERA:
        return "nocamera";
    case RDCAM_STATUS_BAD_FORMAT:
        return "badformat";
    default:
        return "INVALID_STATUS";
    }
}

} // namespace lpconference
