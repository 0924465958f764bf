#pragma once

#include "buttongen4stack/UsbConfig.h"
#include "buttongen4stack/WorkerThreadQueue.h"
#include "buttongen4stack/connections/ConnectionBase.h"

#include <simpleusb/simpleusb.h>

#include <vector>

class SimpleUsbDiagram;

namespace buttongen4stack {
namespace connections {

// The library's functions as the layer calls them: the fourteen entries of the operation table.
struct SimpleUsbInterface {
    simpleusb_t* (*create)(simpleusb_config_t);
    uint32_t (*getMaxPayloadSize)(simpleusb_t*);
    void (*destroy)(simpleusb_t*);
    void (*setDataReceivedCallback)(simpleusb_t*, simpleusb_dataReceivedCallback_t, void*);
    void (*setDriverDataSendCallback)(simpleusb_t*, simpleusb_driverDataSendCallback_t, void*);
    void (*setConnectionRequestCallback)(simpleusb_t*, simpleusb_connectionRequestCallback_t, void*);
    void (*setConnectedCallback)(simpleusb_t*, simpleusb_eventCallback_t, void*);
    void (*setDisconnectedCallback)(simpleusb_t*, simpleusb_eventCallback_t, void*);
    simpleusb_status_t (*sendData)(simpleusb_t*, const uint8_t*, uint32_t);
    simpleusb_status_t (*handleDriverDataReceived)(simpleusb_t*, const uint8_t*, uint32_t);
    simpleusb_status_t (*disconnect)(simpleusb_t*);
    simpleusb_status_t (*handleConnectionLost)(simpleusb_t*);
    bool (*connect)(simpleusb_t*, uint32_t, const uint8_t*, uint32_t);
    bool (*preProcessPacket)(simpleusb_t*, const uint8_t*, uint32_t);
};

SimpleUsbInterface simpleUsbLibrary();
const char* statusText(int status);

// The middle layer: one SimpleUSB link over the child. Units are pre-processed on the child's
// receive thread, copied and processed on this layer's worker, which hands payload upwards.
class SimpleUsbConnection : public ConnectionBase {
public:
    SimpleUsbConnection(const UsbConfig& config, std::unique_ptr<Connection> child, std::shared_ptr<Logger> logger,
                        const SimpleUsbInterface& interface);
    ~SimpleUsbConnection() override;

    int64_t getMaxBufferSize() override;
    bool hasInstance() const { return m_instance != nullptr; }

protected:
    bool onStart() override;
    void onDisconnect(bool fromChild) override;
    bool onSendBuffer(const uint8_t* data, int64_t size) override;
    void onChildBufferReceived(const uint8_t* data, int64_t size) override;

private:
    void handleUnit(std::vector<uint8_t> unit);

    SimpleUsbInterface m_interface;
    bool m_isServer;
    uint32_t m_connectTimeoutMs;
    std::unique_ptr<SimpleUsbDiagram> m_diagram;
    simpleusb_t* m_instance = nullptr;
    WorkerThreadQueue<std::vector<uint8_t>> m_receiveQueue;
};

} // namespace connections
} // namespace buttongen4stack
