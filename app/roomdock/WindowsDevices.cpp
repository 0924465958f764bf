#include "roomdock/WindowsDevices.h"

#include "roomdock/PipelineRunner.h"
#include "roomdock/Speakerphone.h"
#include "roomdock/WindowsCamera.h"

#include <lol/lol.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace lpconference {

WindowsAudioDevice::WindowsAudioDevice(std::unique_ptr<Pipeline> pipeline, std::shared_ptr<Speakerphone> speakerphone)
    : m_runner(std::make_unique<PipelineRunner>(std::move(pipeline))), m_speakerphone(std::move(speakerphone))
{
}

WindowsAudioDevice::~WindowsAudioDevice()
{
    stop();
    m_runner.reset();
}

bool WindowsAudioDevice::isAvailable() { return m_speakerphone && m_speakerphone->isAvailable(); }

void WindowsAudioDevice::start(const DeviceParameters& p)
{
    LOL_INFO << "[WindowsAudioDevice::start] starting the device";
    if (m_running.exchange(true))
        return;
    Pipeline::Configuration c;
    c.host = p.host;
    c.port = 1234;
    c.certificatePem = p.certificatePem;
    c.certificateFile = p.certificateFile;
    c.keyPem = p.privateKeyPem;
    c.keyFile = p.privateKeyFile;
    c.caCertificate = p.caCertificateFile;
    c.useFiles = p.useFiles;
    c.minimumDelayMs = p.minimumDelay;
    c.period = [this] { return period(); };
    c.bytesPerPeriod = [this] { return bytesPerPeriod(); };
    c.level = [this] { return level(); };
    c.diagnostics = [this] { return diagnostics(); };
    c.callbacks = p.callbacks;
    Speakerphone* speakerphone = m_speakerphone.get();
    m_runner->start(
        c, [speakerphone] { return speakerphone->isStreamActive() ? Device::Running : Device::Stopped; }, &m_hooks);
    m_speakerphone->start(m_hooks.speaker, m_hooks.microphone);
}

void WindowsAudioDevice::stop()
{
    LOL_INFO << "[WindowsAudioDevice::stop] stopping the device";
    if (!m_running)
        return;
    m_speakerphone->stop();
    m_runner->stop();
    m_running = false;
}

void WindowsAudioDevice::requestOwnership()
{
    LOL_INFO << "[WindowsAudioDevice::requestOwnership] sending request ownership command";
    if (m_running)
        m_runner->requestOwnership();
}

std::chrono::milliseconds WindowsAudioDevice::period() { return m_speakerphone->period(); }

uint32_t WindowsAudioDevice::bytesPerPeriod() { return m_speakerphone->bytesPerPeriod(); }

int16_t WindowsAudioDevice::levelOf(bool muted, float volume)
{
    if (muted)
        return -32768;
    if (!(volume > 0.0f))
        return -32767; // silence: log10(0) has no value
    const double q = double(float(std::log10(double(volume)))) * 20.0 * 256.0;
    if (q <= -32767.0)
        return -32767;
    if (q >= 0.0)
        return 0;
    return int16_t(q);
}

int16_t WindowsAudioDevice::level() { return levelOf(m_speakerphone->isMuted(), m_speakerphone->volume()); }

AudioDeviceDiagnostics WindowsAudioDevice::diagnostics() { return m_speakerphone->diagnostics(); }

namespace {

std::string readCaText(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::string();
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

WindowsCameraDevice::WindowsCameraDevice(std::unique_ptr<Pipeline> pipeline,
                                         std::shared_ptr<virtualcamera::VideoInputs> inputs)
    : m_runner(std::make_unique<PipelineRunner>(std::move(pipeline))),
      m_camera(std::make_unique<WindowsCamera>(std::move(inputs)))
{
}

WindowsCameraDevice::~WindowsCameraDevice()
{
    stop();
    m_runner.reset(); // the pipeline writes into the camera until it is gone
    m_camera.reset();
}

bool WindowsCameraDevice::isAvailable() { return m_camera->found(); }

void WindowsCameraDevice::start(const DeviceParameters& p)
{
    if (m_running.exchange(true)) {
        LOL_WARNING << "[WindowsCameraDevice::start] camera device already running";
        return;
    }
    m_parameters = p;
    Pipeline::Configuration c;
    c.host = p.host;
    c.port = 9999;
    c.certificatePem = p.certificatePem;
    c.keyPem = p.privateKeyPem;
    c.caCertificate = readCaText(p.caCertificateFile);
    c.useFiles = false;
    c.minimumDelayMs = 0;
    c.frameSink = [this](unsigned char* data, int64_t length) {
        if (!m_running)
            return;
        writeFrameData(data, uint64_t(length));
        if (m_parameters.cameraDataObserver)
            m_parameters.cameraDataObserver(data, uint64_t(length));
    };
    c.callbacks = p.callbacks;
    WindowsCamera* camera = m_camera.get();
    m_runner->start(c, [camera] { return camera->getDeviceRunningState(); }, nullptr);
    LOL_INFO << "[WindowsCameraDevice::start] started camera device";
}

void WindowsCameraDevice::stop()
{
    if (!m_running)
        return;
    m_runner->stop();
    m_running = false;
    LOL_INFO << "[WindowsCameraDevice::stop] stopping camera device";
}

void WindowsCameraDevice::requestOwnership()
{
    if (!m_running)
        return;
    m_runner->requestOwnership();
    LOL_INFO << "[WindowsCameraDevice::requestOwnership] send request ownership command";
}

void WindowsCameraDevice::writeFrameData(const unsigned char* data, uint64_t length)
{
    m_camera->writeFrameData(data, length);
}

} // namespace lpconference
