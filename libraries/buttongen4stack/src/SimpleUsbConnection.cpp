#include "buttongen4stack/connections/SimpleUsbConnection.h"

#include "buttongen4stack/Factory.h"

#include <simpleusb/SimpleUsbDiagram.h>

namespace buttongen4stack {
namespace connections {

SimpleUsbInterface simpleUsbLibrary()
{
    return SimpleUsbInterface{simpleusb_create,
                              simpleusb_getMaxPayloadSize,
                              simpleusb_destroy,
                              simpleusb_setDataReceivedCallback,
                              simpleusb_setDriverDataSendCallback,
                              simpleusb_setConnectionRequestCallback,
                              simpleusb_setConnectedCallback,
                              simpleusb_setDisconnectedCallback,
                              simpleusb_sendData,
                              simpleusb_handleDriverDataReceived,
                              simpleusb_disconnect,
                              simpleusb_handleConnectionLost,
                              simpleusb_connect,
                              simpleusb_preProcessPacket};
}

const char* statusText(int status)
{
    switch (status) {
    case 0: return "no error";
    case 1: return "invalid parameter";
    case 2: return "invalid packet";
    case 3: return "not supported by client";
    case 4: return "not supported by server";
    case 5: return "resource busy";
    case 6: return "driver error";
    case 7: return "connection failed";
    case 8: return "internal failure";
    case 9: return "not connected";
    default: return "unknown error";
    }
}

SimpleUsbConnection::SimpleUsbConnection(const UsbConfig& config, std::unique_ptr<Connection> child,
                                         std::shared_ptr<Logger> logger, const SimpleUsbInterface& interface)
    : ConnectionBase(std::move(child), std::move(logger))
    , m_interface(interface)
    , m_isServer(config.isServer)
    , m_connectTimeoutMs(config.connectTimeoutMs)
    , m_receiveQueue([this](std::vector<uint8_t> unit) { handleUnit(std::move(unit)); })
{
    if (!this->child()) {
        this->logger().error("No child connection provided");
        return;
    }
    if (!config.diagramName.empty())
        m_diagram = std::make_unique<SimpleUsbDiagram>(config.diagramName, false, 0);
    simpleusb_config_t linkConfig{m_isServer ? 0u : 1u, uint32_t(int32_t(config.windowSize)),
                                  uint32_t(this->child()->getMaxBufferSize()), 10, 0, nullptr};
    m_instance = m_interface.create(linkConfig);
    if (!m_instance) {
        this->logger().error("could not create simpleusb instance");
        return;
    }
    m_interface.setDataReceivedCallback(
        m_instance,
        [](void* user, const uint8_t* payload, uint32_t size) {
            static_cast<SimpleUsbConnection*>(user)->deliverToParent(payload, int64_t(size));
        },
        this);
    m_interface.setDriverDataSendCallback(
        m_instance,
        [](void* user, const uint8_t* packet, uint32_t size) {
            return static_cast<SimpleUsbConnection*>(user)->sendToChild(packet, int64_t(size));
        },
        this);
    m_interface.setDisconnectedCallback(
        m_instance, [](void* user) { static_cast<SimpleUsbConnection*>(user)->ConnectionBase::disconnect(); }, this);
}

SimpleUsbConnection::~SimpleUsbConnection()
{
    disconnect();
    waitForDisconnection();
    m_receiveQueue.stop();
    if (m_instance)
        m_interface.destroy(m_instance);
    m_instance = nullptr;
    if (m_diagram)
        m_diagram->close();
    m_diagram.reset();
}

bool SimpleUsbConnection::onStart()
{
    if (m_isServer || !m_instance)
        return false;
    if (m_interface.connect(m_instance, m_connectTimeoutMs, nullptr, 0))
        return true;
    logger().error("Simpleusb_connection failed to connect");
    return false;
}

bool SimpleUsbConnection::onSendBuffer(const uint8_t* data, int64_t size)
{
    const simpleusb_status_t status = m_interface.sendData(m_instance, data, uint32_t(size));
    if (status == simpleusbStatusOK)
        return true;
    logger().warning(std::string("simpleusb_connection sending failure:") + statusText(status));
    return false;
}

void SimpleUsbConnection::onChildBufferReceived(const uint8_t* data, int64_t size)
{
    if (!m_instance || m_interface.preProcessPacket(m_instance, data, uint32_t(size)))
        return;
    m_receiveQueue.push(std::vector<uint8_t>(data, data + size));
}

void SimpleUsbConnection::handleUnit(std::vector<uint8_t> unit)
{
    if (m_diagram)
        m_diagram->logReceivedTransfer(m_isServer ? 1 : 0, unit.data(), uint32_t(unit.size()));
    m_interface.handleDriverDataReceived(m_instance, unit.data(), uint32_t(unit.size()));
}

void SimpleUsbConnection::onDisconnect(bool fromChild)
{
    if (!m_instance)
        return;
    if (fromChild)
        m_interface.handleConnectionLost(m_instance);
    else
        m_interface.disconnect(m_instance);
}

int64_t SimpleUsbConnection::getMaxBufferSize()
{
    return m_instance ? int64_t(m_interface.getMaxPayloadSize(m_instance)) : 0;
}

} // namespace connections

std::unique_ptr<Connection> createSimpleUsbConnection(const UsbConfig& config, std::unique_ptr<Connection> child,
                                                      std::shared_ptr<Logger> logger)
{
    return createSimpleUsbConnection(config, std::move(child), std::move(logger), connections::simpleUsbLibrary());
}

std::unique_ptr<Connection> createSimpleUsbConnection(const UsbConfig& config, std::unique_ptr<Connection> child,
                                                      std::shared_ptr<Logger> logger,
                                                      const connections::SimpleUsbInterface& interface)
{
    auto connection = std::make_unique<connections::SimpleUsbConnection>(
        config, std::move(child), logger ? std::move(logger) : std::make_shared<NullLogger>(), interface);
    if (!connection->hasInstance())
        return nullptr;
    return connection;
}

} // namespace buttongen4stack
