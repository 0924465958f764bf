#include "roomdock/CameraPipeline.h"

#include "roomdock/CameraProtocol.h"

#include <lol/Logger.h>

#include <stdexcept>

namespace lpconference {

namespace {

std::unique_ptr<Protocol> makeCameraProtocol(const std::string& address, uint16_t port, const std::string& rootCa,
                                             const std::string& certificate, const std::string& privateKey,
                                             std::function<void(const uint8_t*, int64_t)> frameCallback)
{
    CameraProtocol::Parameters parameters;
    parameters.address = address;
    parameters.port = port;
    parameters.rootCaCertificate = rootCa;
    parameters.certificate = certificate;
    parameters.privateKey = privateKey;
    parameters.frameCallback = std::move(frameCallback);
    return createCameraProtocol(std::move(parameters));
}

} // namespace

CameraPipeline::CameraPipeline() : CameraPipeline(makeCameraProtocol) {}

CameraPipeline::CameraPipeline(ProtocolFactory factory) : m_factory(std::move(factory)) {}

CameraPipeline::~CameraPipeline()
{
    stop();
    m_protocol.reset();
}

void CameraPipeline::configure(const Configuration& configuration, AudioHooks*)
{
    m_configuration = configuration;
}

bool CameraPipeline::start()
{
    // The text names stop, as the link's peers have always seen it in the log.
    lol::getThreadLogger().log("[CameraPipeline::stop] starting pipeline", lol::Info);
    if (m_configuration.useFiles)
        throw std::invalid_argument("CameraPipeline: File based key/certificate not supported");
    // The previous protocol goes first, so that no two links to the camera overlap.
    m_running = false;
    m_protocol.reset();
    m_protocol = m_factory(m_configuration.host, m_configuration.port, m_configuration.caCertificate,
                           m_configuration.certificatePem, m_configuration.keyPem,
                           [this](const uint8_t* data, int64_t length) { onFrame(data, length); });
    m_running = true;
    m_protocol->start(1280, 720, 15);
    return true;
}

void CameraPipeline::stop()
{
    if (!m_protocol)
        return;
    m_running = false;
    lol::getThreadLogger().log("[CameraPipeline::stop] stopping pipeline", lol::Info);
    m_protocol->stop();
}

void CameraPipeline::requestOwnership()
{
    if (!m_protocol)
        return;
    lol::getThreadLogger().log("[CameraPipeline::requestOwnership] sending request ownership command", lol::Info);
    m_protocol->requestOwnership();
}

// The protocol's receive thread.
void CameraPipeline::onFrame(const uint8_t* data, int64_t length)
{
    if (!m_running)
        return;
    std::lock_guard<std::mutex> lock(m_statisticsMutex);
    m_bytes += uint64_t(length);
    ++m_frames;
    if (m_configuration.frameSink)
        m_configuration.frameSink(const_cast<unsigned char*>(data), length);
}

std::pair<uint64_t, uint64_t> CameraPipeline::readStatistics()
{
    std::lock_guard<std::mutex> lock(m_statisticsMutex);
    const std::pair<uint64_t, uint64_t> since{m_frames - m_framesAtLastRead, m_bytes - m_bytesAtLastRead};
    m_framesAtLastRead = m_frames;
    m_bytesAtLastRead = m_bytes;
    return since;
}

} // namespace lpconference
