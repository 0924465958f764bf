#include "roomdock/RoomDockSessionImpl.h"

#include "roomdock/Devices.h"

#include <certificatehelper/Csr.h>
#include <certificatehelper/Name.h>
#include <certificatehelper/PrivateKey.h>
#include <lol/lol.h>

#include <stdexcept>

namespace lpconference {

RoomDockSessionImpl::RoomDockSessionImpl(std::unique_ptr<Devices> devices) : m_devices(std::move(devices)) {}

RoomDockSessionImpl::~RoomDockSessionImpl()
{
    stopSession();
    m_devices.reset();
}

std::string RoomDockSessionImpl::createCsrRequest(const std::string& sessionID)
{
    if (isRunning())
        return std::string();
    try {
        using namespace certificatehelper;
        const PrivateKey key = PrivateKey::createRsaKey(2048);
        m_privateKeyPem = key.serialize(PEM);
        Name name;
        name.addEntry(Name::C, "BE");
        name.addEntry(Name::ST, "West-Vlaanderen");
        name.addEntry(Name::L, "Kortrijk");
        name.addEntry(Name::O, "Velto");
        name.addEntry(Name::OU, "MR");
        name.addEntry(Name::CN, "Lumaportal-client-" + sessionID);
        Csr csr;
        csr.setSubjectName(name);
        csr.setPublicKey(key.getPublicKey());
        csr.sign(key, SHA256);
        const std::string pem = csr.serialize(PEM);
        LOL_INFO << "[RoomDockSessionImpl::createCsrRequest] request generated";
        return pem;
    } catch (const std::exception& e) {
        LOL_ERROR << "[RoomDockSessionImpl::createCsrRequest] Failed CSR generation : " << e.what();
        return std::string();
    }
}

void RoomDockSessionImpl::startSession(const Parameters& parameters, const PeripheralInfo& info)
{
    if (isRunning()) {
        LOL_WARNING << "[RoomDockSessionImpl::startSession] another roomdock session is running";
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_infoMutex);
        m_info = info;
    }
    m_thread = std::thread([this, parameters] { run(parameters); });
    LOL_INFO << "[RoomDockSessionImpl::startSession] roomdock session started";
}

// The session thread: creates the devices the peripheral information asks for, then starts them.
void RoomDockSessionImpl::run(Parameters parameters)
{
    PeripheralInfo info;
    {
        std::lock_guard<std::mutex> lock(m_infoMutex);
        m_info.callbacks = forwardingCallbacks();
        info = m_info;
    }
    if (!m_devices->createDevicesIfNeeded(info))
        return;
    DeviceParameters device;
    device.host = parameters.host;
    device.certificatePem = parameters.certificatePem;
    device.certificateFile = parameters.certificateFile;
    device.privateKeyPem = m_privateKeyPem.empty() ? parameters.privateKeyPem : m_privateKeyPem;
    device.privateKeyFile = parameters.privateKeyFile;
    device.caCertificateFile = parameters.caCertificateFile;
    device.useFiles = parameters.useFiles;
    device.minimumDelay = m_minimumDelay;
    device.cameraDataObserver = parameters.cameraDataObserver;
    device.callbacks = info.callbacks;
    m_devices->start(device);
}

void RoomDockSessionImpl::stopSession()
{
    if (!isRunning())
        return;
    m_devices->cancelCreation();
    m_thread.join();
    m_devices->stop();
    m_devices->removeDevices();
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        m_callbacks = Callbacks();
    }
    LOL_INFO << "[RoomDockSessionImpl::stopSession] roomdock session stopped";
}

RoomDockSession::PeripheralInfo RoomDockSessionImpl::getPeripheralInfo()
{
    std::lock_guard<std::mutex> lock(m_infoMutex);
    return m_info;
}

bool RoomDockSessionImpl::isAppConferencingSupported() { return m_devices->isSupported(); }

void RoomDockSessionImpl::setCallbacks(const Callbacks& callbacks)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_callbacks = callbacks;
}

void RoomDockSessionImpl::setMinimumDelay(float milliseconds) { m_minimumDelay = milliseconds; }

bool RoomDockSessionImpl::loadAudioDevice() { return m_devices->loadAudioDevice(); }

void RoomDockSessionImpl::registerSpeakerphone(std::shared_ptr<Speakerphone> speakerphone)
{
    if (isRunning())
        throw std::runtime_error("Can't register speakerphone while session is running!");
    m_devices->registerSpeakerphone(std::move(speakerphone));
}

void RoomDockSessionImpl::requestOwnership() { m_devices->requestOwnership(); }

void RoomDockSessionImpl::notify(std::function<void(DeviceType)> Callbacks::*which, DeviceType type)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    const auto& callback = m_callbacks.*which;
    if (callback)
        callback(type);
}

RoomDockSession::Callbacks RoomDockSessionImpl::forwardingCallbacks()
{
    Callbacks c;
    c.deviceCreated = [this](DeviceType t) { notify(&Callbacks::deviceCreated, t); };
    c.deviceRemoved = [this](DeviceType t) { notify(&Callbacks::deviceRemoved, t); };
    c.streamStarted = [this](DeviceType t) { notify(&Callbacks::streamStarted, t); };
    c.streamStopped = [this](DeviceType t) { notify(&Callbacks::streamStopped, t); };
    return c;
}

} // namespace lpconference
